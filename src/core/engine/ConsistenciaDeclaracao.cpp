#include "core/engine/ConsistenciaDeclaracao.h"

#include "core/common/TextoVisivel.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/common/Programa.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/ErrosConsistencia.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/rules/RegrasVinculo.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

using L = ErrosConsistencia::Linha;

bool ok(std::string_view c) { return c == "0000"; }

bool umDe(std::string_view c, std::initializer_list<std::string_view> lista)
{
    return std::find(lista.begin(), lista.end(), c) != lista.end();
}

bool ausenteOuZeros(std::string_view v)
{
    auto t = Apara(v);
    return t.empty() || SoZeros(t);
}

long long centavos(std::string_view v) { return SoDigitos(v) ? ValorNumerico(v) : 0; }

// Reads fields by name through positions looked up once (the names are literals).
class Leitor {
public:
    explicit Leitor(const Tabela& t) : t_(t) {}
    const std::string& operator()(const Registro& r, const char* campo)
    {
        auto it = cache_.find(campo);
        int p;
        if (it == cache_.end()) {
            p = t_.posicao(campo);
            if (p < 0)
                throw std::out_of_range(std::string("campo inexistente: ") + campo + " em " + t_.nome);
            cache_.emplace(campo, p);
        } else
            p = it->second;
        return r.valores()[p];
    }

private:
    const Tabela& t_;
    std::unordered_map<const char*, int> cache_;
};

std::string tipoInscricaoTexto(std::string_view tipo)
{
    auto t = Apara(tipo);
    if (t == "1")
        return "1 (CNPJ)";
    if (t == "3")
        return "3 (CEI)";
    if (t == "4")
        return "4 (CPF)";
    return std::string(tipo);
}

const char* const kValorMes[12] = {"VaJaneiroEmpregado",  "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                   "VaAbrilEmpregado",    "VaMaioEmpregado",      "VaJunhoEmpregado",
                                   "VaJulhoEmpregado",    "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                   "VaOutubroEmpregado",  "VaNovembroEmpregado",  "VaDezembroEmpregado"};
const char* const kHorasMes[12] = {"HoTrabalhadasJaneiro",  "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                   "HoTrabalhadasAbril",    "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                   "HoTrabalhadasJulho",    "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                   "HoTrabalhadasOutubro",  "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};

std::string mes2(int m) { return m < 10 ? "0" + std::to_string(m) : std::to_string(m); }
std::string rotuloMes(int m) { return std::to_string(1640 + m); }  // "1641" January .. "1652"

}  // namespace

// One run: the tables, the reference data and the run state.
class ConsistenciaDeclaracao::Execucao {
public:
    Execucao(ConsistenciaDeclaracao& dono, const ParametrosConsistencia& p)
        : dono_(dono),
          p_(p),
          store_(dono.store_),
          erros_(dono.store_, dono.dialogos_),
          ref_(dono.store_),
          nomes_(ConfiguracaoNomes::padrao()),
          tResp_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Resp" : "BD8Resp")),
          tEmp_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Emp" : "BD8Emp")),
          tVinc_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Vinc" : "BD8Vinc")),
          R_(tResp_),
          E_(tEmp_),
          V_(tVinc_)
    {
        anoB_ = p.anoBase ? std::string(Apara(*p.anoBase)) : std::to_string(AnoBase);
        flag_ = p.flagArquivo ? "1" : "0";
    }

    int executa();

private:
    // ---- plumbing --------------------------------------------------------------
    bool acabou() const { return erros_.excedeuLimite() || erros_.cancelado(); }
    // One rule over one field: its error, if any, under the field's label;
    // false when the run has to stop.
    bool confere(char tipo, const std::string& codigo, const char* rotulo, const std::string& conteudo)
    {
        if (!ok(codigo))
            err(tipo, codigo, {{rotulo, conteudo}});
        return !acabou();
    }
    void err(char tipo, const std::string& codigo, std::initializer_list<L> linhas)
    {
        erros_.erro(tipo, codigo, linhas);
    }
    void war(char tipo, const std::string& codigo, std::initializer_list<L> linhas)
    {
        erros_.aviso(tipo, codigo, linhas);
    }
    bool filtra(const Registro& e) { return !p_.anoBase || Apara(E_(e, "AnBase")) == anoB_; }
    // A control character in any field (NUL included) would break the file's
    // fixed-width records: an error of the record, naming the field.
    void caracteresControle(char tipo, const Registro& r)
    {
        const auto& campos = r.tabela().campos;
        for (size_t i = 0; i < campos.size() && i < r.valores().size(); ++i) {
            const std::string& v = r.valores()[i];
            if (std::none_of(v.begin(), v.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
                continue;
            std::string conteudo = campos[i].nome + ": " + valorVisivel(v, 24);
            // The error list keeps 52 characters; cut on a character boundary.
            size_t n = 0, corte = conteudo.size();
            for (size_t k = 0; k < conteudo.size(); ++k)
                if ((static_cast<unsigned char>(conteudo[k]) & 0xC0) != 0x80 && n++ == 52) {
                    corte = k;
                    break;
                }
            conteudo.resize(corte);
            err(tipo, "0020", {{"", conteudo}});
        }
    }
    void avanca();
    bool verificaParada();
    std::string coUf(std::string_view sgUf);
    std::string condicaoEstab() const
    {
        return "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?";
    }
    std::string ordemChave(const Tabela& t) const;

    // ---- checks ------------------------------------------------------------------
    void responsavel(const Registro& r);
    // The state against municipality and postcode, then the area code against
    // the state; false when the run has to stop.
    bool ufEDdd(char T, const std::string& mun, const std::string& uf, const std::string& cep,
                const std::string& ddd);
    void estabelecimento(const Registro& e);
    void mesmaInscricao(const Registro& e);
    void sindicaisEstabelecimento(const Registro& e);
    void vinculo(const Registro& e, const Registro& v);
    void vinculoRemuneracoes(const Registro& e, const Registro& v);
    void vinculoSindicais(const Registro& e, const Registro& v);
    void vinculoAfastamentos(const Registro& v);
    void vinculoRescisorios(const Registro& v);
    void vinculoHoras(const Registro& e, const Registro& v);
    void carregaCruzamentos();

    ConsistenciaDeclaracao& dono_;
    const ParametrosConsistencia& p_;
    Store& store_;
    ErrosConsistencia erros_;
    Referencias ref_;
    const ConfiguracaoNomes& nomes_;
    const Tabela& tResp_;
    const Tabela& tEmp_;
    const Tabela& tVinc_;
    Leitor R_, E_, V_;
    std::string anoB_;  // B as text
    std::string flag_;  // file flag as the rules take it
    std::string anoR_;  // the bond's reference year R

    std::unordered_map<std::string, std::string> ufs_;
    bool cruzamentosCarregados_ = false;
    std::unordered_set<std::string> duplicados_;
    std::unordered_set<std::string> pisDivergentes_;

    long long total_ = 0, verificados_ = 0, passo_ = 1;
    int barra_ = 0;
    bool aviso3728_ = false;
};

std::string ConsistenciaDeclaracao::Execucao::ordemChave(const Tabela& t) const
{
    std::string o;
    for (int i : Esquema::instancia().tabela(t.nome == "te8Vinc" ? "BD8Vinc" : t.nome).chave()) {
        if (!o.empty())
            o += ", ";
        o += t.campos[i].nome;
    }
    return o;
}

void ConsistenciaDeclaracao::Execucao::avanca()
{
    ++verificados_;
    if (verificados_ % passo_ == 0 && barra_ < 100)
        dono_.progresso_.avanca(++barra_);
}

bool ConsistenciaDeclaracao::Execucao::verificaParada()
{
    const bool pedido = dono_.parada_.exchange(false) | dono_.progresso_.pararSolicitado();
    if (pedido && dono_.dialogos_.confirmaInterrupcao())
        erros_.cancela();
    return acabou();
}

std::string ConsistenciaDeclaracao::Execucao::coUf(std::string_view sgUf)
{
    if (ufs_.empty()) {
        for (const auto& r : seleciona(store_, Esquema::instancia().tabela("TbUf")))
            ufs_.emplace(r["SgUf"], r["CoUf"]);
        ufs_.emplace("", "");
    }
    auto it = ufs_.find(std::string(Apara(sgUf)));
    return it == ufs_.end() ? std::string() : it->second;
}

int ConsistenciaDeclaracao::Execucao::executa()
{
    erros_.inicia();
    SQLite::Transaction tr(store_.db());

    const bool existemTabelas = store_.existeTabela(tEmp_) && store_.existeTabela(tVinc_);

    // First pass: the progress total.
    if (existemTabelas) {
        Cursor c(store_, tEmp_, {}, {}, "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
        size_t i = 0;
        while (c.proximo()) {
            if (!filtra(c.atual()))
                continue;
            bool selecionado = !p_.usaSelecao || (i < p_.selecao.size() && p_.selecao[i]);
            ++i;
            if (selecionado)
                total_ += 1 + std::max(0LL, ValorNumerico(E_(c.atual(), "NuVinculosEstabelecimento")));
        }
    }
    // One step of the bar for each hundredth of the records, never a step of 0.
    passo_ = std::max(1LL, total_ / 100);
    dono_.progresso_.inicia(100, "Verificando Informações ...");
    dono_.progresso_.avanca(0);

    if (p_.verificaResponsavel && store_.existeTabela(tResp_)) {
        Cursor c(store_, tResp_);
        if (c.proximo()) {
            erros_.estabelecimento(nullptr);
            erros_.vinculo(nullptr);
            caracteresControle('0', c.atual());
            responsavel(c.atual());
        }
    }

    if (existemTabelas && !acabou()) {
        Cursor c(store_, tEmp_, {}, {}, "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
        size_t i = 0;
        const std::string ordemV = ordemChave(tVinc_);
        while (!acabou() && c.proximo()) {
            const Registro& e = c.atual();
            if (!filtra(e))
                continue;
            bool selecionado = !p_.usaSelecao || (i < p_.selecao.size() && p_.selecao[i]);
            ++i;
            if (!selecionado)
                continue;

            erros_.estabelecimento(&e);
            erros_.vinculo(nullptr);
            caracteresControle('1', e);
            estabelecimento(e);
            avanca();
            if (verificaParada())
                break;

            anoR_ = AnoReferencia(anoB_, E_(e, "InEncerramentoAtividade"), E_(e, "DaEncerramentoAtividade"));

            long long n = 0;
            Cursor cv(store_, tVinc_, condicaoEstab(),
                      {E_(e, "AnBase"), E_(e, "CoCgcCeiEstabelecimento"), E_(e, "NuPrefixoEstabelecimento")},
                      ordemV);
            while (!acabou() && cv.proximo()) {
                ++n;
                erros_.vinculo(&cv.atual());
                caracteresControle('2', cv.atual());
                vinculo(e, cv.atual());
                avanca();
                if (verificaParada())
                    break;
            }
            erros_.vinculo(nullptr);
            if (acabou())
                break;

            if (n == 0 && Apara(E_(e, "InTukaNegEstabelecimento")) == "0") {
                // Written, not counted.
                erros_.grava("err", '1', "0", "1661", "1673");
                erros_.grava("err", '1', E_(e, "InTukaNegEstabelecimento"), "1622", "1673");
            }
            long long f = std::max(0LL, ValorNumerico(E_(e, "NuEstrangeirosEstabelec")));
            if (n > 4 && f > 0 && n / 3 < f)
                war('1', "1670", {{"1661", std::to_string(n)}, {"1659", std::to_string(f)}});
        }
    }
    tr.commit();
    dono_.erros_ = erros_.erros();
    return erros_.resultado();
}

// ---- responsible party ------------------------------------------------------------

void ConsistenciaDeclaracao::Execucao::responsavel(const Registro& r)
{
    const char T = '0';
    const std::string& insc = R_(r, "CoCgcCeiResponsavel");
    const std::string& tipo = R_(r, "InInscrResponsavel");
    auto sucesso = [](const std::string& c) { return umDe(c, {"0000", "0050", "0051", "0052", "0056"}); };

    // 1 to 3: inscription, its type, and the two together.
    {
        std::string primeiro, final;
        auto passou = [](const std::string& c) { return umDe(c, {"0000", "0050", "0051", "0052"}); };
        if (Apara(tipo) != "4") {
            primeiro = final = ClassificaInscricao(insc);
            if (!passou(final))
                final = ClassificaInscricaoCpf(insc, 11);
        } else {
            primeiro = final = ClassificaInscricaoCpf(insc, 11);
            if (!passou(final))
                final = ClassificaInscricao(insc);
        }
        if (!sucesso(final))
            err(T, primeiro, {{"1599", insc}});
        else if (auto c = CriticaTipoInscricaoResp(tipo); !ok(c))
            err(T, c, {{"1601", tipoInscricaoTexto(tipo)}});
        else if (auto c2 = CriticaInscricaoTipo(insc, tipo); !ok(c2))
            err(T, c2, {{"1601", tipoInscricaoTexto(tipo)}, {"1599", insc}});
    }
    if (acabou()) return;

    const std::string nome(Apara(R_(r, "NoResponsavelArquivo")));
    if (!confere(T, CriticaNome(nome, ""), "1604", nome)) return;
    const std::string& logr = R_(r, "EdLogradouroRespArquivo");
    if (!confere(T, CriticaLogradouro(logr), "1605", logr)) return;
    const std::string& num = R_(r, "NuLogradouroRespArquivo");
    if (!confere(T, CriticaNumeroEndereco(num), "1606", num)) return;
    const std::string& compl_ = R_(r, "TxComplementoRespArquivo");
    if (auto c = CriticaComplemento(compl_); !ok(c))
        err(T, c, {{"1607", compl_}});
    else if (auto c2 = CriticaNumeroOuComplemento(num, compl_); !ok(c2))
        err(T, c2, {{"1606", num}, {"1607", compl_}});
    if (acabou()) return;
    const std::string& bairro = R_(r, "NoBairroRespArquivo");
    if (!confere(T, CriticaBairro(bairro), "1608", bairro)) return;
    const std::string& cep = R_(r, "CoCepRespArquivo");
    if (!confere(T, CriticaCep(cep), "1609", cep)) return;
    const std::string& mun = R_(r, "CoMunicipioRespArquivo");
    if (auto c = CriticaMunicipio(mun, ref_); !ok(c))
        err(T, c, {{"1610", mun}});
    else if (auto c2 = CriticaCepMunicipio(cep, mun, "1", ref_); !ok(c2))
        err(T, c2, {{"1609", cep}, {"1610", mun}});
    if (acabou()) return;
    const std::string& nomeMun = R_(r, "NoMunicipioRespArquivo");
    if (!confere(T, CriticaNomeMunicipio(nomeMun, mun, ref_), "3667", nomeMun)) return;
    const std::string& uf = R_(r, "SgUfRespArquivo");
    const std::string& ddd = R_(r, "NuFoneDDD");
    if (!ufEDdd(T, mun, uf, cep, ddd)) return;
    const std::string& tel = R_(r, "NuFoneAssinante");
    if (auto c = CriticaTelefone(tel); !ok(c))
        err(T, c, {{"1614", tel}});
    else if (auto c2 = CriticaDddTelefone(ddd, tel); !ok(c2))
        err(T, c2, {{"1613", ddd}, {"1614", tel}});
    if (acabou()) return;
    const std::string& inRet = R_(r, "InRetificacao");
    const std::string& daRet = R_(r, "DaRetificacao");
    if (auto c = CriticaDaRetificacao(inRet, daRet); !ok(c))
        err(T, c, {{"1615", daRet}, {"1660", inRet == "1" ? "Assinalado para retificação" : "Não assinalado"}});
    if (acabou()) return;
    const std::string& daGer = R_(r, "DaGeracao");
    if (!confere(T, CriticaDaGeracao(daGer), "1616", daGer)) return;
    const std::string& email = R_(r, "TxEmailRespArquivo");
    if (!confere(T, CriticaEmail(email), "1617", email)) return;
    const std::string& crea = R_(r, "CoCrea");
    const std::string indRet = inRet == "1" ? "1" : "2";
    if (auto c = CriticaCrcRetificacao(crea, indRet); !ok(c))
        err(T, c, {{"3736", crea}, {"1660", indRet}});
    else if (auto c2 = CriticaCrc(crea); !ok(c2))
        err(T, c2, {{"3736", crea}});
    if (acabou()) return;
    const std::string& cpf = R_(r, "CoCpfResponsavel");
    if (!confere(T, CriticaCpfResponsavel(cpf), "3737", cpf)) return;
    if (!confere(T, CriticaCpfInscricao(cpf, insc, tipo), "3737", cpf)) return;
    const std::string& nomeDecl = R_(r, "NoResponsavelDeclaracao");
    if (!confere(T, CriticaNomeResponsavel(nomeDecl), "3738", nomeDecl)) return;
    const std::string& nasc = R_(r, "DaNascimentoRespArquivo");
    if (auto c = CriticaNascimento(nasc); !ok(c))
        err(T, c, {{"3760", nasc}});
    else if (auto c2 = CriticaMaioridade(nasc); !ok(c2))
        err(T, c2, {{"3760", nasc}});
}

bool ConsistenciaDeclaracao::Execucao::ufEDdd(char T, const std::string& mun, const std::string& uf,
                                              const std::string& cep, const std::string& ddd)
{
    if (auto c = CriticaUf(uf, ref_); !ok(c))
        err(T, c, {{"1612", uf}});
    else if (auto c2 = CriticaUfMunicipio(mun, uf, ref_); !ok(c2))
        err(T, c2, {{"1610", mun}, {"1612", uf}});
    else if (auto c3 = CriticaCepUf(cep, coUf(uf), ref_); !ok(c3))
        err(T, c3, {{"1609", cep}, {"1612", uf}});
    if (acabou()) return false;
    if (auto c = CriticaDdd(ddd); !ok(c))
        err(T, c, {{"1613", ddd}});
    else if (auto c2 = CriticaDddUf(ddd, coUf(uf)); !ok(c2))
        war(T, c2, {{"1612", uf}, {"1613", ddd}});
    return !acabou();
}

// ---- establishment -----------------------------------------------------------------

void ConsistenciaDeclaracao::Execucao::estabelecimento(const Registro& e)
{
    const char T = '1';
    const std::string& opcao = E_(e, "InOpcaoAberta");
    if (!Apara(opcao).empty()) {
        // An operation on this establishment was left half done.
        auto o = Apara(opcao);
        std::string texto = (o == "1" || o == "2" || o == "3") ? "Outras opções"
                            : o == "4"                        ? "Exclusão de estabelecimento"
                                                              : "Atualização de estabelecimento";
        err(T, "1677", {{"1666", texto}});
    }
    if (acabou()) return;
    const std::string& ano = E_(e, "AnBase");
    if (Apara(ano) != anoB_) err(T, "1911", {{"1658", ano}});
    if (acabou()) return;

    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& tipo = E_(e, "InInscrEstabelecimento");
    if (auto c = ClassificaInscricao(insc); !umDe(c, {"0000", "0050", "0051", "0052"}))
        err(T, c, {{"1600", insc}});
    else if (auto c2 = CriticaTipoInscricaoEstab(tipo); !ok(c2))
        err(T, c2, {{"1601", tipoInscricaoTexto(tipo)}});
    else if (auto c3 = CriticaInscricaoTipo(insc, tipo); !ok(c3))
        err(T, c3, {{"1601", tipoInscricaoTexto(tipo)}, {"1600", insc}});
    if (acabou()) return;
    const std::string& prefixo = E_(e, "NuPrefixoEstabelecimento");
    if (!confere(T, CriticaPrefixo(prefixo), "1602", prefixo)) return;
    const std::string& nome = E_(e, "NoRazaoEstabelecimento");
    if (!confere(T, CriticaNome(nome, insc), "1604", nome)) return;
    const std::string& logr = E_(e, "EdEstabelecimento");
    if (!confere(T, CriticaLogradouro(logr), "1605", logr)) return;
    const std::string& num = E_(e, "NuEnderecoEstabelecimento");
    if (!confere(T, CriticaNumeroEndereco(num), "1606", num)) return;
    const std::string& compl_ = E_(e, "TxComplemEstabelecimento");
    if (auto c = CriticaComplemento(compl_); !ok(c))
        err(T, c, {{"1607", compl_}});
    else if (auto c2 = CriticaNumeroOuComplemento(num, compl_); !ok(c2))
        err(T, c2, {{"1606", num}, {"1607", compl_}});
    if (acabou()) return;
    const std::string& bairro = E_(e, "NoBairroEstabelecimento");
    if (!confere(T, CriticaBairro(bairro), "1608", bairro)) return;
    const std::string& cep = E_(e, "CoCepEstabelecimento");
    const std::string cepOk = CriticaCep(cep);
    if (!ok(cepOk)) err(T, cepOk, {{"1609", cep}});
    if (acabou()) return;
    const std::string& mun = E_(e, "CoMunicipio");
    if (auto c = CriticaMunicipio(mun, ref_); !ok(c))
        err(T, c, {{"1610", mun}});
    else if (ok(cepOk))
        if (auto c2 = CriticaCepMunicipio(cep, mun, "1", ref_); !ok(c2))
            err(T, c2, {{"1609", cep}, {"1610", mun}});
    if (acabou()) return;
    const std::string& nomeMun = E_(e, "NoMunicEstabelecimento");
    if (auto c = CriticaNomeMunicipio(nomeMun, mun, ref_); !ok(c)) war(T, c, {{"3667", nomeMun}});
    const std::string& uf = E_(e, "SgUf");
    const std::string& ddd = E_(e, "NuDDD");
    if (!ufEDdd(T, mun, uf, cep, ddd)) return;
    const std::string& tel = E_(e, "NuTelefone");
    // Area code and telephone both left empty fail the telephone rule first;
    // the pairing still adds its warning for them.
    const std::string telOk = CriticaTelefone(tel);
    if (!ok(telOk)) err(T, telOk, {{"1614", tel}});
    if (acabou()) return;
    if (auto c2 = CriticaDddTelefone(ddd, tel); c2 == "3102")
        war(T, c2, {{"1613", ddd}, {"1614", tel}});
    else if (!ok(c2) && ok(telOk))
        err(T, c2, {{"1613", ddd}, {"1614", tel}});
    if (acabou()) return;
    const std::string& email = E_(e, "TxEmailEstabelecimento");
    if (!confere(T, CriticaEmail(email), "1617", email)) return;
    const std::string& porte = E_(e, "InPorte");
    if (!confere(T, CriticaPorte(porte), "3520", porte)) return;
    const std::string& simples = E_(e, "InOptanteSimples");
    if (auto c = CriticaOptanteSimples(simples); !ok(c))
        err(T, c, {{"3123", simples}});
    else if (auto c2 = CriticaSimplesPorte(simples, porte); !ok(c2))
        err(T, c2, {{"3520", porte}, {"3123", simples}});
    if (acabou()) return;
    const std::string& cnae = E_(e, "CoCnae2");
    if (auto c = CriticaCnae(cnae, ref_); !ok(c))
        err(T, c, {{"1618", cnae}});
    else if (auto c2 = CriticaCnaeNome(cnae, nome); c2 == "0363")
        war(T, c2, {{"1618", cnae}, {"1604", nome}});
    else if (!ok(c2))
        err(T, c2, {{"1618", cnae}, {"1604", nome}});
    if (acabou()) return;
    const std::string& natJur = E_(e, "CoNaturezaJuridica");
    if (auto c = CriticaNatJur(natJur, ref_); !ok(c))
        err(T, c, {{"1619", natJur}});
    else if (auto c2 = CriticaNatJurNome(natJur, nome); !ok(c2))
        war(T, c2, {{"1619", natJur}, {"1604", nome}});
    if (acabou()) return;
    mesmaInscricao(e);
    if (acabou()) return;
    const std::string& donos = E_(e, "NuProprietEstabelecimento");
    if (!confere(T, ChecaNumerico(donos, 2), "1621", donos)) return;
    const std::string& mesBase = E_(e, "MeDataBase");
    const std::string& semEmp = E_(e, "InTukaNegEstabelecimento");
    if (auto c = CriticaMesDataBase(mesBase); !ok(c))
        err(T, c, {{"1620", mesBase}});
    else if (auto c2 = CriticaMesDataBaseSemEmpregados(mesBase, semEmp); !ok(c2))
        err(T, c2, {{"1620", mesBase}, {"1622", semEmp}});
    if (acabou()) return;
    const std::string& vinculado = E_(e, "CoCgcVinculado");
    const std::string vinc12 = vinculado.size() > 2 ? vinculado.substr(2, 12) : std::string();
    if (auto c = CriticaSemEmpregados(semEmp); !ok(c))
        err(T, c, {{"1622", semEmp}});
    else if (auto c2 = CriticaSemEmpregadosTipo(semEmp, tipo, vinc12); !ok(c2))
        err(T, c2, {{"1622", semEmp}, {"1601", tipoInscricaoTexto(tipo)}, {"1603", vinc12}});
    if (acabou()) return;
    if (vinculado.substr(0, 2) != "00")
        err(T, "0040", {{"1678", vinculado.substr(0, 2)}});
    else if (auto c = CriticaCeiVinculado("00" + vinc12); !ok(c))
        err(T, c, {{"1603", vinc12}});
    else if (auto c2 = CriticaCeiVinculadoTipo(tipo, "00" + vinc12); !ok(c2)) {
        auto t = Apara(tipo);
        std::string texto = t == "1" ? "1 (CGC)" : t == "3" ? "2 (CEI)" : std::string(tipo);
        err(T, c2, {{"1601", texto}, {"1603", vinc12}});
    }
    if (acabou()) return;
    const std::string& inEnc = E_(e, "InEncerramentoAtividade");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");
    if (auto c = CriticaEncerramento(inEnc, daEnc, ano, flag_); c == "3516")
        err(T, c, {{"1668", inEnc == "1" ? "Assinalado para encerramento das atividades" : "Não assinalado"},
                   {"1669", daEnc},
                   {"1658", ano}});
    else if (!ok(c))
        err(T, c, {{"1669", daEnc}});
    if (acabou()) return;
    const std::string& pat = E_(e, "InParticipaPAT");
    if (!confere(T, CriticaParticipaPat(pat), "3122", pat)) return;
    {
        const std::string& maior = E_(e, "NuVinculoPatMaior5");
        const std::string& menor = E_(e, "NuVinculoPatMenor5");
        auto c1 = CriticaQtdPat(maior);
        if (!ok(c1)) err(T, c1, {{"3610", maior}});
        if (acabou()) return;
        auto c2 = CriticaQtdPat(menor);
        if (!ok(c2)) err(T, c2, {{"3611", menor}});
        if (acabou()) return;
        if (ok(c1) && ok(c2)) {
            std::string m = CompletaZeros(Apara(maior), 6), n = CompletaZeros(Apara(menor), 6);
            std::string c = (Apara(pat) == "1" && m == "000000" && n == "000000") ? std::string("3626")
                                                                                   : CriticaTotalPat(pat, m, n);
            if (!ok(c)) err(T, c, {{"3122", pat}, {"3610", maior}, {"3611", menor}});
        }
    }
    if (acabou()) return;
    {
        const char* const pcts[6] = {"PoServicoProprio", "PoAdmCozinha",     "PoRefeicaoConvenio",
                                     "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"};
        std::string v[6];
        for (int i = 0; i < 6; ++i) {
            v[i] = E_(e, pcts[i]);
            std::string rot = std::to_string(3612 + i);
            if (auto c = CriticaPercentualPat(v[i]); c == "3521")
                war(T, c, {{rot, v[i]}});
            else if (!ok(c))
                err(T, c, {{rot, v[i]}});
            if (acabou()) return;
        }
        std::string z[6];
        for (int i = 0; i < 6; ++i)
            z[i] = CompletaZeros(Apara(v[i]), 3);
        if (auto c = CriticaPercentuaisPat(pat, z[0], z[1], z[2], z[3], z[4], z[5]); !ok(c))
            war(T, c, {{"3122", pat}, {"3612", v[0]}, {"3613", v[1]}, {"3614", v[2]}, {"3615", v[3]},
                       {"3616", v[4]}, {"3617", v[5]}});
    }
    if (acabou()) return;
    sindicaisEstabelecimento(e);
    if (acabou()) return;
    const std::string& ativ = E_(e, "InAtividadeAnoBase");
    if (!confere(T, CriticaAtividadeAnoBase(ativ), "3669", ativ)) return;
    const std::string& uso = E_(e, "TxUsoEstabelecimento");
    if (auto c = CriticaTextoUso(uso); !ok(c)) err(T, c, {{"1623", uso}});
}

void ConsistenciaDeclaracao::Execucao::mesmaInscricao(const Registro& e)
{
    Cursor c(store_, tEmp_,
             "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND InInscrEstabelecimento = ? AND CoCgcVinculado = ?",
             {E_(e, "AnBase"), E_(e, "CoCgcCeiEstabelecimento"), E_(e, "InInscrEstabelecimento"),
              E_(e, "CoCgcVinculado")},
             "NuPrefixoEstabelecimento");
    std::vector<Registro> outros;
    while (c.proximo())
        if (E_(c.atual(), "NuPrefixoEstabelecimento") != E_(e, "NuPrefixoEstabelecimento"))
            outros.push_back(c.atual());
    if (outros.empty())
        return;
    struct Tipo {
        const char* campo;
        const char* codigo;
        const char* rotulo;
    };
    const Tipo tipos[3] = {{"NoRazaoEstabelecimento", "3762", "1604"},
                           {"CoNaturezaJuridica", "3764", "1619"},
                           {"CoCnae2", "3763", "1618"}};
    for (const auto& t : tipos) {
        bool primeiro = true;
        for (const auto& o : outros) {
            if (E_(o, t.campo) == E_(e, t.campo))
                continue;
            if (primeiro)
                erros_.grava("err", '1', E_(e, "NuPrefixoEstabelecimento"), "1602", t.codigo),
                    erros_.grava("err", '1', E_(e, t.campo), t.rotulo, t.codigo);
            erros_.grava("err", '1', E_(o, "NuPrefixoEstabelecimento"), "1602", t.codigo);
            erros_.grava("err", '1', E_(o, t.campo), t.rotulo, t.codigo);
            primeiro = false;
        }
        if (!primeiro) {
            erros_.contaErro();
            if (acabou())
                return;
        }
    }
}

void ConsistenciaDeclaracao::Execucao::sindicaisEstabelecimento(const Registro& e)
{
    const char T = '1';
    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& sindicalizada = E_(e, "InSindicalizada");
    struct Entidade {
        const char* cnpj;
        const char* valor;
        const char* tipo;
        const char* rotCnpj;
        const char* rotValor;
    };
    const Entidade ents[4] = {{"CoCnpjSindical", "VaGlobalSindical", "sindical", "3652", "3653"},
                              {"CoCnpjAssociativa", "VaGlobalAssociativa", "associativa", "3650", "3651"},
                              {"CoCnpjAssistencial", "VaGlobalAssistencial", "assistencial", "3654", "3655"},
                              {"CoCnpjConfederativa", "VaGlobalConfederativa", "confederativa", "3656", "3657"}};
    // 30 to 33: the entities' CNPJs.
    for (const auto& en : ents) {
        const std::string& cnpj = E_(e, en.cnpj);
        if (auto c = CriticaObrigatorio(cnpj, flag_); !ok(c))
            err(T, c, {{en.rotCnpj, cnpj}});
        else if (!ausenteOuZeros(cnpj)) {
            if (Apara(cnpj) != "37115367003500")
                if (auto c1 = CriticaEntidadeEmpreg(cnpj, ref_); !ok(c1))
                    war(T, c1, {{en.rotCnpj, cnpj}});
            if (auto c2 = CriticaCnpjEntidadeProprio(cnpj, insc, "0"); !ok(c2))
                err(T, c2, {{en.rotCnpj, cnpj}});
            else if (auto c3 = CriticaCnpjEntidade(cnpj, en.tipo, "0", "1"); !umDe(c3, {"0000", "0050", "0051"}))
                err(T, c3, {{en.rotCnpj, cnpj}});
        }
        if (acabou()) return;
        if (std::string_view(en.tipo) == "associativa")
            if (auto c = CriticaSindicalizadoCnpj(cnpj, sindicalizada, "0"); !ok(c))
                err(T, c, {{en.rotCnpj, cnpj}, {"3703", sindicalizada}});
        if (acabou()) return;
    }
    // 34 to 37: the amounts.
    for (const auto& en : ents) {
        const std::string& cnpj = E_(e, en.cnpj);
        const std::string& valor = E_(e, en.valor);
        if (auto c = CriticaObrigatorio(valor, flag_); !ok(c))
            err(T, c, {{en.rotValor, valor}});
        else if (auto c2 = CriticaValorEntidade(valor); !ok(c2))
            err(T, c2, {{en.rotValor, valor}});
        // A missing employers' union CNPJ is judged below with its exemptions ("3687"
        // there); here only an amount without its CNPJ.
        else if (auto c3 = CriticaValorSemCnpj(cnpj, valor, en.tipo, flag_, ""); c3 == "3744")
            err(T, c3, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        if (acabou()) return;
    }
    // 38: centralised union contribution.
    {
        const std::string& cent = E_(e, "CoCNPJCentralizada");
        const std::string& sindical = E_(e, "CoCnpjSindical");
        const std::string& inCent = E_(e, "InCentralizada");
        if (auto c = CriticaObrigatorio(cent, flag_); !ok(c))
            err(T, c, {{"3705", cent}});
        else if (!ausenteOuZeros(cent)) {
            if (auto c1 = CriticaCentralizadora(cent, insc, flag_); !umDe(c1, {"0000", "0050", "0051"}))
                err(T, c1, {{"3705", cent}});
            else if (auto c2 = CriticaCentralizadaDupla(cent, sindical, flag_); !ok(c2))
                err(T, c2, {{"3705", cent}, {"3652", sindical}});
            else if (auto c3 = CriticaCentralizadaTipo(E_(e, "InInscrEstabelecimento"), cent, inCent, flag_);
                     c3 == "3719")
                err(T, c3, {{"1600", insc}, {"3705", cent}});
            else if (!ok(c3))
                err(T, c3, {{"3726", inCent}, {"3705", cent}});
        } else {
            const std::string& nj = E_(e, "CoNaturezaJuridica");
            if (auto c = CriticaSindicalCentralizada(sindical, cent, E_(e, "InTukaNegEstabelecimento"), flag_,
                                                     E_(e, "InOptanteSimples"), nj.substr(0, 1));
                !ok(c))
                war(T, c, {{"3652", sindical}, {"3705", cent}});
        }
    }
    if (acabou()) return;
    if (auto c = CriticaSindicalizado(sindicalizada); !ok(c)) err(T, c, {{"3703", sindicalizada}});
}

// ---- employment bond ------------------------------------------------------------------

void ConsistenciaDeclaracao::Execucao::carregaCruzamentos()
{
    cruzamentosCarregados_ = true;
    const std::string t = Store::nomeSql(tVinc_);
    auto campo = [](const char* n) { return std::string("ifnull(") + n + ",'')"; };
    const char* chaves[] = {"AnBase",          "CoCgcCeiEstabelecimento", "InInscrEstabelecimento",
                            "CoCgcVinculado",  "CoPisPasepEmpregado",     "DaAdmissaoEmpregado",
                            "DaDesligamentoEmpregado", "CoCbo"};
    std::string sel;
    for (const char* c : chaves)
        sel += (sel.empty() ? "" : " || char(31) || ") + campo(c);
    {
        SQLite::Statement st(store_.db(),
                             "SELECT " + sel + " FROM " + t + " GROUP BY " + sel + " HAVING COUNT(*) > 1");
        while (st.executeStep())
            duplicados_.insert(st.getColumn(0).getString());
    }
    {
        std::string pis = campo("AnBase") + " || char(31) || " + campo("CoPisPasepEmpregado");
        std::string dados = campo("NoEmpregado") + " || char(31) || " + campo("DaNascimentoEmpregado") +
                            " || char(31) || " + campo("CoCpfEmpregado");
        SQLite::Statement st(store_.db(), "SELECT " + pis + " FROM " + t + " GROUP BY " + pis +
                                              " HAVING COUNT(DISTINCT " + dados + ") > 1");
        while (st.executeStep())
            pisDivergentes_.insert(st.getColumn(0).getString());
    }
}

void ConsistenciaDeclaracao::Execucao::vinculo(const Registro& e, const Registro& v)
{
    const char T = '2';
    aviso3728_ = false;
    const std::string& R = anoR_;
    const std::string& pis = V_(v, "CoPisPasepEmpregado");
    const std::string& nome = V_(v, "NoEmpregado");
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& nasc = V_(v, "DaNascimentoEmpregado");
    const std::string& nac = V_(v, "CoNacionalidade");
    const std::string& chegada = V_(v, "AnChegadaEmpregado");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& causa = V_(v, "CoCausaDesligamento");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");

    if (!confere(T, CriticaPisEmpregado(pis), "1624", pis)) return;

    if (auto c = CriticaDaAdmissao(adm); !ok(c))
        err(T, c, {{"1632", adm}});
    else if (auto c2 = CriticaAdmissaoAnoBase(adm, R); !ok(c2))
        err(T, c2, {{"1632", adm}, {"1658", R}});
    else if (auto c3 = CriticaAdmissaoEncerramento(daEnc, adm); !ok(c3))
        err(T, c3, {{"1632", adm}, {"1669", daEnc}});
    else if (auto c4 = CriticaIdadeAdmissao(nasc, adm); c4 == "0171")
        war(T, c4, {{"1632", adm}, {"1626", nasc}});
    else if (!ok(c4))
        err(T, c4, {{"1632", adm}, {"1626", nasc}});
    else if (auto c5 = CriticaChegadaAdmissao(chegada, adm, nac); !ok(c5))
        err(T, c5, {{"1632", adm}, {"1628", chegada}});
    if (acabou()) return;

    if (!cruzamentosCarregados_)
        carregaCruzamentos();
    {
        std::string chave;
        bool primeiro = true;
        for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "InInscrEstabelecimento", "CoCgcVinculado",
                              "CoPisPasepEmpregado", "DaAdmissaoEmpregado", "DaDesligamentoEmpregado", "CoCbo"}) {
            if (!primeiro)
                chave += '\x1f';
            primeiro = false;
            chave += semBrancosADireita(V_(v, c));
        }
        if (duplicados_.count(chave)) {
            if (p_.tabelasTemporarias)
                erros_.grava("err", T, V_(v, "NuSequencialRegistro"), "1662", "1671");
            erros_.grava("err", T, pis, "1624", "1671");
            erros_.grava("err", T, nome, "1625", "1671");
            erros_.grava("err", T, adm, "1632", "1671");
            erros_.grava("err", T, deslig, "1640", "1671");
            erros_.grava("err", T, V_(v, "CoCbo"), "1637", "1671");
            erros_.contaErro();
        }
    }
    if (acabou()) return;

    if (!confere(T, CriticaNomeEmpregado(nome, pis, ref_, nomes_), "1625", nome)) return;
    if (auto c = CriticaNascimento(nasc); !ok(c))
        err(T, c, {{"1626", nasc}});
    else if (auto c2 = CriticaIdadeNascimento(nasc, R); c2 == "0176")
        war(T, c2, {{"1626", nasc}, {"1658", R}});
    else if (!ok(c2))
        err(T, c2, {{"1626", nasc}, {"1658", R}});
    if (acabou()) return;
    const std::string& coDef = V_(v, "CoDeficienteFisico");
    const std::string& inDef = V_(v, "InDeficienteFisico");
    if (auto c = CriticaTipoDeficiencia(coDef, inDef, flag_, ref_); !ok(c))
        err(T, c, {{"3620", inDef}, {"3623", coDef}});
    if (acabou()) return;
    if (!confere(T, CriticaDeficiente(inDef), "3620", inDef)) return;
    const std::string& raca = V_(v, "CoTipoRaca");
    if (!confere(T, CriticaRaca(raca, ref_), "1667", raca)) return;
    if (!confere(T, CriticaNacionalidade(nac, ref_), "1627", nac)) return;
    const std::string& sexo = V_(v, "InSexo");
    if (!confere(T, CriticaSexo(sexo), "3523", sexo)) return;
    if (auto c = CriticaAnoChegada(chegada); !ok(c))
        err(T, c, {{"1628", chegada}});
    else if (auto c2 = CriticaChegadaNacionalidade(chegada, nac); !ok(c2))
        err(T, c2, {{"1628", chegada}, {"1627", nac}});
    else if (auto c3 = CriticaChegadaAnoBase(chegada, R, nac); !ok(c3))
        err(T, c3, {{"1628", chegada}, {"1658", R}});
    else if (auto c4 = CriticaChegadaNascimento(nasc, chegada, nac); !ok(c4))
        err(T, c4, {{"1628", chegada}, {"1626", nasc}});
    if (acabou()) return;
    const std::string& instr = V_(v, "CoInstrucao");
    if (!confere(T, CriticaInstrucao(instr, ref_), "1629", instr)) return;
    {
        const std::string& ctps = V_(v, "NuCartTrabEmpregado");
        const std::string& serie = V_(v, "SeCartTrabEmpregado");
        const std::string& cpf = V_(v, "CoCpfEmpregado");
        if (auto c = CriticaCtps(ctps); !ok(c))
            err(T, c, {{"1630", ctps}});
        else if (auto c2 = CriticaSerieCtps(serie); !ok(c2))
            err(T, c2, {{"3700", serie}});
        else if (auto c3 = CriticaCtpsNumero(ctps); !ok(c3))
            err(T, c3, {{"1630", ctps}});
        else if (auto c4 = CriticaCtpsSerie(ctps, serie); !ok(c4))
            err(T, c4, {{"1630", ctps}, {"3700", serie}});
        else if (auto c5 = CriticaSerieNacionalidade(serie, nac, ctps); !ok(c5))
            err(T, c5, {{"3700", serie}, {"1627", nac}});
        else if (auto c6 = CriticaCtpsOuCpf(ctps, cpf, tipoVinc, deslig); c6 == "3759")
            war(T, c6, {{"1630", ctps}, {"1631", cpf}, {"1638", tipoVinc}});
        else if (!ok(c6))
            err(T, c6, {{"1630", ctps}, {"1631", cpf}, {"1638", tipoVinc}});
        if (acabou()) return;
        if (auto c = CriticaCpfEmpregado(cpf); !ok(c))
            err(T, c, {{"1631", cpf}});
        else if (auto c2 = CriticaCpfVinculo(cpf, tipoVinc, deslig, V_(v, "InAlvaraEmpregado")); !ok(c2))
            err(T, c2, {{"1631", cpf}});
        if (acabou()) return;
    }
    const std::string& tpAdm = V_(v, "CoTipoAdmissao");
    if (!confere(T, CriticaTipoAdmissao(tpAdm, ref_), "1633", tpAdm)) return;
    const std::string& sal = V_(v, "VaSalContratualEmpregado");
    if (!confere(T, CriticaSalarioContratual(sal), "1634", sal)) return;
    const std::string& tpSal = V_(v, "CoTipoSalarioContratual");
    if (auto c = CriticaTipoSalario(tpSal, ref_); !ok(c))
        err(T, c, {{"1635", tpSal}});
    else if (auto c2 = CriticaTipoSalarioValor(sal, tpSal, tipoVinc); c2 == "0230" || c2 == "0231")
        war(T, c2, {{"1635", tpSal}, {"1634", sal}});
    else if (!ok(c2))
        err(T, c2, {{"1635", tpSal}, {"1634", sal}});
    if (acabou()) return;
    const std::string& horasSem = V_(v, "HoSemanaisEmpregado");
    if (!confere(T, CriticaHorasSemanais(horasSem), "1636", horasSem)) return;
    const std::string& cbo = V_(v, "CoCbo");
    if (auto c = CriticaCbo(cbo, ref_); !ok(c))
        err(T, c, {{"1637", cbo}});
    else if (auto c2 = CriticaCboInstrucao(instr, cbo, ref_); !ok(c2))
        err(T, c2, {{"1637", cbo}, {"1629", instr}});
    if (acabou()) return;
    if (auto c = CriticaVinculo(tipoVinc, ref_); !ok(c))
        err(T, c, {{"1638", tipoVinc}});
    else if (auto c2 = CriticaVinculoPis(tipoVinc, pis); !ok(c2))
        err(T, c2, {{"1638", tipoVinc}, {"1624", pis}});
    else if (auto c3 = CriticaVinculoTipoInscricao(tipoVinc, E_(e, "InInscrEstabelecimento")); !ok(c3))
        err(T, c3, {{"1638", tipoVinc}, {"1601", tipoInscricaoTexto(E_(e, "InInscrEstabelecimento"))}});
    else if (auto c4 = CriticaAprendiz(tipoVinc, adm, nasc, inDef); !ok(c4))
        err(T, c4, {{"1638", tipoVinc}, {"1626", nasc}});
    else {
        if (auto c5 = CriticaVinculoCnae(tipoVinc, E_(e, "CoCnae2")); !ok(c5))
            war(T, c5, {{"1638", tipoVinc}, {"1618", E_(e, "CoCnae2")}});
        if (auto c6 = CriticaVinculoNatJur(tipoVinc, E_(e, "CoNaturezaJuridica")); !ok(c6))
            war(T, c6, {{"1638", tipoVinc}, {"1619", E_(e, "CoNaturezaJuridica")}});
    }
    if (acabou()) return;
    const std::string& alvara = V_(v, "InAlvaraEmpregado");
    if (auto c = CriticaAlvara(alvara); !ok(c))
        err(T, c, {{"3621", alvara}});
    else if (auto c2 = CriticaAlvaraIdade(alvara, tipoVinc, nasc, adm); !ok(c2))
        err(T, c2, {{"3621", alvara}, {"1638", tipoVinc}, {"1626", nasc}});
    if (acabou()) return;
    const std::string& inEnc = E_(e, "InEncerramentoAtividade");
    const std::string anoEnc = daEnc.size() >= 8 ? daEnc.substr(4, 4) : std::string();
    if (auto c = CriticaCausaDesligamento(causa, ref_); !ok(c))
        err(T, c, {{"1639", causa}});
    else if (auto c2 = CriticaCausaEncerramento(inEnc, anoEnc, anoB_, causa); !ok(c2))
        err(T, c2, {{"1639", causa}, {"3618", inEnc}});
    if (acabou()) return;

    // 23: dismissal.
    {
        const bool fechouEmB = Apara(inEnc) == "1" && anoEnc == anoB_;
        if (auto c = CriticaDaDesligamento(deslig, anoB_); !ok(c))
            err(T, c, {{"1640", deslig}});
        else if (auto c2 = CriticaCausaData(deslig, causa); !ok(c2))
            err(T, c2, {{"1640", deslig}, {"1639", causa}});
        else if (!ausenteOuZeros(deslig) && R != anoB_)
            err(T, "0294", {{"1640", deslig}, {"1658", R}});
        else {
            if (fechouEmB && !CausaSemDataDesligamento(causa))
                if (auto c3 = CriticaSomaRescisorios(V_(v, "VaGlobalFerias"), V_(v, "VaGlobalMultas"),
                                                     V_(v, "VaGlobalBcoHoras"), V_(v, "VaGlobalDissidio"),
                                                     V_(v, "VaGlobalGratificacoes"));
                    !ok(c3))
                    war(T, c3, {{"3658", V_(v, "VaGlobalFerias")}, {"3659", V_(v, "VaGlobalMultas")},
                                {"3660", V_(v, "VaGlobalBcoHoras")}, {"3662", V_(v, "VaGlobalDissidio")},
                                {"3664", V_(v, "VaGlobalGratificacoes")}});
            if (auto c4 = CriticaDesligamentoAdmissao(deslig, adm, R); !ok(c4))
                err(T, c4, {{"1640", deslig}, {"1632", adm}});
            else if (auto c5 = CriticaDesligamentoEncerramento(deslig, daEnc, R); !ok(c5))
                err(T, c5, {{"1640", deslig}, {"3619", daEnc}});
        }
    }
    if (acabou()) return;
    const std::string& aviso = V_(v, "VaAvisoPrevioEmpregado");
    if (auto c = CriticaValorAvisoPrevio(aviso); !ok(c))
        err(T, c, {{"3511", aviso}});
    else if (auto c2 = CriticaAvisoPrevio(aviso, causa); !ok(c2))
        err(T, c2, {{"1639", causa}, {"3511", aviso}});
    if (acabou()) return;

    vinculoRemuneracoes(e, v);
    if (acabou()) return;
    vinculoAfastamentos(v);
    if (acabou()) return;
    const std::string& uso = V_(v, "TxUsoEmpregado");
    if (!confere(T, CriticaTextoUso(uso), "1623", uso)) return;
    const std::string& munTrab = V_(v, "CoMunicipioTrabalho");
    if (auto c = CriticaObrigatorio(munTrab, flag_); !ok(c))
        err(T, c, {{"3671", munTrab}});
    // An empty place of work is the store's way of leaving it out.
    else if (!ausenteOuZeros(munTrab))
        if (auto c2 = CriticaMunicipioTrabalho(munTrab, ref_); !ok(c2))
            err(T, c2, {{"3671", munTrab}});
    if (acabou()) return;
    vinculoSindicais(e, v);
    if (acabou()) return;
    vinculoRescisorios(v);
    if (acabou()) return;
    vinculoHoras(e, v);
    if (acabou()) return;
    const std::string& sind = V_(v, "InSindicalizadoVinculo");
    if (!confere(T, CriticaSindicalizado(sind), "3703", sind)) return;

    // 76: the same PIS with other personal data.
    {
        std::string chave = semBrancosADireita(V_(v, "AnBase")) + '\x1f' + semBrancosADireita(pis);
        if (pisDivergentes_.count(chave)) {
            if (p_.tabelasTemporarias)
                erros_.grava("err", T, V_(v, "NuSequencialRegistro"), "1662", "3761");
            erros_.grava("err", T, pis, "1624", "3761");
            erros_.grava("err", T, nome, "1625", "3761");
            erros_.grava("err", T, V_(v, "CoCpfEmpregado"), "1631", "3761");
            erros_.grava("err", T, nasc, "1626", "3761");
            erros_.contaErro();
        }
    }
}

void ConsistenciaDeclaracao::Execucao::vinculoRemuneracoes(const Registro& e, const Registro& v)
{
    const char T = '2';
    const std::string& R = anoR_;
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& sal = V_(v, "VaSalContratualEmpregado");
    const std::string& tpSal = V_(v, "CoTipoSalarioContratual");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    const std::string& natJur = E_(e, "CoNaturezaJuridica");
    const std::string& instr = V_(v, "CoInstrucao");
    const std::string& i1 = V_(v, "DaInicioprimeiroAfas");
    const std::string& f1 = V_(v, "DaFinalPrimeiroAfas");
    const std::string& i2 = V_(v, "DaInicioSegundoAfas");
    const std::string& f2 = V_(v, "DaFinalSegundoAfas");
    const std::string& i3 = V_(v, "DaInicioTerceiroAfas");
    const std::string& f3 = V_(v, "DaFinalTerceiroAfas");
    const bool admissaoEmR = adm.size() >= 8 && adm.substr(4, 4) == R;
    const bool comDesligamento = deslig.size() >= 4 && deslig.substr(2, 2) != "00";

    ValoresMensais valores;
    long long S = 0, presentes = 0;
    for (int m = 0; m < 12; ++m) {
        const std::string& valor = V_(v, kValorMes[m]);
        valores.mes[m] = valor;
        long long c = centavos(valor);
        S += c;
        if (c > 0)
            ++presentes;
    }

    // 25: the twelve monthly amounts.
    for (int m = 1; m <= 12; ++m) {
        const std::string& valor = V_(v, kValorMes[m - 1]);
        const std::string M = mes2(m);
        const std::string rot = rotuloMes(m);
        const bool comValor = centavos(valor) > 0;
        if (!aviso3728_)
            if (auto c = CriticaSalarioMinimoProporcional(valor, M, sal, tpSal, tipoVinc, deslig, i1, f1, i2, f2, i3,
                                                          f3);
                !ok(c)) {
                aviso3728_ = true;
                war(T, c, {{"1634", sal}});
            }
        if (auto c = CriticaTetoRemuneracao(valor, M, tipoVinc, tpSal, natJur, adm, R, deslig, i1, f1, i2, f2, i3,
                                            f3);
            !ok(c))
            err(T, c, {{rot, valor}});
        if (acabou()) return;
        // A month's place in the contract matters only when it was paid.
        if (comValor && admissaoEmR)
            if (auto c = CriticaMesAdmissao(M, adm, R); !ok(c))
                err(T, c, {{rot, valor}, {"1632", adm}});
        if (acabou()) return;
        if (comValor && comDesligamento)
            if (auto c = CriticaMesDesligamento(M, deslig); !ok(c))
                war(T, c, {{rot, valor}, {"1640", deslig}});
        if (m > 1) {
            const std::string& anterior = V_(v, kValorMes[m - 2]);
            if (auto c = CriticaSalarioDezVezes(valor, M, anterior); !ok(c))
                war(T, c, {{rotuloMes(m - 1), anterior}, {rot, valor}});
        }
        if (auto c = CriticaSalarioInstrucao(valor, instr, natJur, M); !ok(c))
            war(T, c, {{rot, valor}, {"1629", instr}});
        if (comValor)
            if (auto c = CriticaAprendizIdade(M, tipoVinc, V_(v, "CoDeficienteFisico"),
                                              V_(v, "DaNascimentoEmpregado"), anoB_);
                !ok(c))
                err(T, c, {{rot, valor}, {"1638", tipoVinc}, {"1629", instr}});
        if (acabou()) return;
    }

    // 26 to 29: the 13th salary.
    const std::string& mAd = V_(v, "Me13AdiantamentoEmpregado");
    const std::string& vAd = V_(v, "Va13AdiantamentoEmpregado");
    const std::string& mFi = V_(v, "Me13ParcelaFinalEmpregado");
    const std::string& vFi = V_(v, "Va13ParcelaFinalEmpregado");
    if (auto c = CriticaMes13Adiantamento(mAd); !ok(c))
        err(T, c, {{"1653", mAd}});
    else if (auto c2 = Critica13AdiantamentoAdmissao(mAd, adm, R); !ok(c2))
        err(T, c2, {{"1653", mAd}, {"1632", adm}});
    else if (auto c3 = Critica13AdiantamentoDesligamento(mAd, deslig); !ok(c3))
        war(T, c3, {{"1653", mAd}, {"1640", deslig}});
    if (acabou()) return;
    if (auto c = CriticaValor13Adiantamento(vAd); !ok(c))
        err(T, c, {{"1654", vAd}});
    else if (auto c2 = Critica13AdiantamentoValor(mAd, vAd); c2 == "0332")
        war(T, c2, {{"1654", vAd}, {"1653", mAd}});
    else if (!ok(c2))
        err(T, c2, {{"1654", vAd}, {"1653", mAd}});
    if (acabou()) return;
    if (auto c = CriticaMes13Final(mFi); !ok(c))
        err(T, c, {{"1655", mFi}});
    else if (auto c2 = Critica13Ordem(mAd, mFi); !ok(c2))
        err(T, c2, {{"1655", mFi}, {"1653", mAd}});
    else if (auto c3 = Critica13FinalAdmissao(mFi, adm, R); !ok(c3))
        err(T, c3, {{"1655", mFi}, {"1632", adm}});
    else if (auto c4 = Critica13FinalDesligamento(mFi, deslig); !ok(c4))
        war(T, c4, {{"1655", mFi}, {"1640", deslig}});
    if (acabou()) return;
    if (auto c = CriticaValor13Final(vFi); !ok(c))
        err(T, c, {{"1656", vFi}});
    else if (auto c2 = Critica13FinalValor(mFi, vFi); c2 == "0332")
        war(T, c2, {{"1656", vFi}, {"1655", mFi}});
    else if (!ok(c2))
        err(T, c2, {{"1656", vFi}, {"1655", mFi}});
    if (acabou()) return;

    // 30: no remuneration; 31: the 13th against the monthly average.
    const long long T13 = centavos(vAd) + centavos(vFi);
    const std::string sS = std::to_string(S), sT = std::to_string(T13);
    if ((S == 0 && T13 == 0) || S != 0)
        if (auto c = CriticaSemRemuneracao(V_(v, "CoMotivoPrimAfas"), i1, f1, V_(v, "QtDiasAfas"), valores, adm,
                                           V_(v, "CoCausaDesligamento"), deslig, sS, ValorNumerico(anoB_, AnoBase));
            !ok(c))
            err(T, c, {{"1664", "Não há remuneração informada."}});
    if (acabou()) return;
    if (S != 0 && T13 == 0)
        war(T, "1676", {{"1665", sT}});
    if (S == 0 && T13 != 0)
        war(T, "1675", {{"1664", sS}});
    // Without a paid month there is no average to compare with.
    if (presentes > 0) {
        long long A = S / presentes;
        if (A + A / 2 < T13)
            war(T, "3508", {{"1664", sS}, {"1665", sT}});
    }
}

void ConsistenciaDeclaracao::Execucao::vinculoAfastamentos(const Registro& v)
{
    const char T = '2';
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& ano = V_(v, "AnBase");
    const char* const motivos[3] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    const char* const inicios[3] = {"DaInicioprimeiroAfas", "DaInicioSegundoAfas", "DaInicioTerceiroAfas"};
    const char* const fins[3] = {"DaFinalPrimeiroAfas", "DaFinalSegundoAfas", "DaFinalTerceiroAfas"};
    for (const char* m : motivos) {
        const std::string& mot = V_(v, m);
        if (!confere(T, CriticaMotivoAfastamento(mot), "3636", mot)) return;
    }
    for (int k = 0; k < 3; ++k) {
        const std::string& mot = V_(v, motivos[k]);
        const std::string& ini = V_(v, inicios[k]);
        const std::string& fim = V_(v, fins[k]);
        for (int lado = 0; lado < 2; ++lado) {
            const std::string& d = lado == 0 ? ini : fim;
            if (auto c = CriticaDataAfastamento(d, ano); !ok(c))
                err(T, c, {{"3637", d}});
            else if (auto c2 = CriticaAfastamentoAdmissao(d, adm, ano); !ok(c2))
                err(T, c2, {{"3637", d}, {"1632", adm}});
            else if (auto c3 = CriticaAfastamentoDesligamento(d, deslig); !ok(c3))
                err(T, c3, {{"3637", d}, {"1640", deslig}});
            else if (auto c4 = CriticaMotivoDatas(d, mot, lado == 0 ? "1" : "0"); !ok(c4))
                err(T, c4, {{"3642", mot}, {"3637", d}});
            else if (lado == 1)
                if (auto c5 = CriticaPeriodoAfastamento(ini, fim); !ok(c5))
                    err(T, c5, {{"3637", ini}, {"3637", fim}});
            if (acabou()) return;
        }
    }
    const std::string& dias = V_(v, "QtDiasAfas");
    const std::string& m1 = V_(v, motivos[0]);
    const std::string& m2 = V_(v, motivos[1]);
    const std::string& m3 = V_(v, motivos[2]);
    if (auto c = CriticaQtdDiasAfastamento(dias, m1); !ok(c))
        err(T, c, {{"3641", dias}});
    else if (auto c2 = CriticaDiasComMotivo(m1, m2, m3, dias); !ok(c2))
        err(T, c2, {{"3641", dias}, {"3642", m1}});
    if (acabou()) return;
    if (auto c = CriticaOrdemMotivos(m1, m2, m3); !ok(c))
        err(T, c, {{"3636", m1}, {"3636", m2}, {"3636", m3}});
}

void ConsistenciaDeclaracao::Execucao::vinculoSindicais(const Registro& e, const Registro& v)
{
    const char T = '2';
    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& ind = V_(v, "InSindicalizadoVinculo");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    struct Entidade {
        const char* cnpj;
        const char* valor;
        const char* tipo;
        const char* rotCnpj;
        const char* rotValor;
    };
    const Entidade ents[5] = {
        {"CoCnpjSindical", "VaGlobalSindical", "sindical", "3652", "3653"},
        {"CoCnpjPrimAssociativa", "VaGlobalPrimAssociativa", "associativa", "3754", "3651"},
        {"CoCnpjSegAssociativa", "VaGlobalSegAssociativa", "associativa", "3755", "3651"},
        {"CoCnpjAssistencial", "VaGlobalAssistencial", "assistencial", "3654", "3655"},
        {"CoCnpjConfederativa", "VaGlobalConfederativa", "confederativa", "3656", "3657"}};
    for (int i = 0; i < 5; ++i) {
        const auto& en = ents[i];
        const std::string& cnpj = V_(v, en.cnpj);
        if (auto c = CriticaObrigatorio(cnpj, flag_); !ok(c))
            err(T, c, {{en.rotCnpj, cnpj}});
        else if (!ausenteOuZeros(cnpj)) {
            if (Apara(cnpj) != "37115367003500")
                if (auto c1 = CriticaEntidadeTrab(cnpj, ref_); !ok(c1))
                    war(T, c1, {{en.rotCnpj, cnpj}});
            if (auto c2 = CriticaCnpjEntidadeProprio(cnpj, insc, "1"); !ok(c2))
                err(T, c2, {{en.rotCnpj, cnpj}});
            else if (auto c3 = CriticaCnpjEntidade(cnpj, en.tipo, "1", "1"); !umDe(c3, {"0000", "0050", "0051"}))
                err(T, c3, {{en.rotCnpj, cnpj}});
            else if (i == 2)
                if (auto c4 = CriticaSegundaAssociativa(V_(v, "CoCnpjPrimAssociativa"), cnpj); !ok(c4))
                    err(T, c4, {{"3754", V_(v, "CoCnpjPrimAssociativa")}, {"3755", cnpj}});
        }
        if (acabou()) return;
        if (i == 1)
            if (auto c = CriticaSindicalizadoCnpj(cnpj, ind, "1"); !ok(c))
                err(T, c, {{en.rotCnpj, cnpj}, {"3703", ind}});
        if (i == 2)
            if (auto c = CriticaSindicalizadoSeg(cnpj, ind); !ok(c))
                err(T, c, {{en.rotCnpj, cnpj}, {"3703", ind}});
        if (acabou()) return;
    }
    for (const auto& en : ents) {
        const std::string& cnpj = V_(v, en.cnpj);
        const std::string& valor = V_(v, en.valor);
        if (auto c = CriticaObrigatorio(valor, flag_); !ok(c)) {
            err(T, c, {{en.rotValor, valor}});
            if (acabou()) return;
            continue;
        }
        // A bond without union contributions carries zero amounts: the amount rule
        // judges only an amount that is there.
        if (!ausenteOuZeros(valor))
            if (auto c = CriticaValorEntidadeVinc(valor); !ok(c)) {
                err(T, c, {{en.rotValor, valor}});
                if (acabou()) return;
                continue;
            }
        if (auto c = CriticaValorSemCnpj(cnpj, valor, en.tipo, flag_, tipoVinc); c == "3687")
            war(T, c, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        else if (!ok(c))
            err(T, c, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        if (acabou()) return;
    }
}

void ConsistenciaDeclaracao::Execucao::vinculoRescisorios(const Registro& v)
{
    const char T = '2';
    const std::string& causa = V_(v, "CoCausaDesligamento");
    struct Valor {
        const char* campo;
        const char* rotulo;
    };
    const Valor valores[5] = {{"VaGlobalFerias", "3658"},
                              {"VaGlobalMultas", "3659"},
                              {"VaGlobalBcoHoras", "3660"},
                              {"VaGlobalDissidio", "3662"},
                              {"VaGlobalGratificacoes", "3664"}};
    for (const auto& x : valores) {
        const std::string& va = V_(v, x.campo);
        if (auto c = CriticaValorGlobal(va); !ok(c))
            err(T, c, {{x.rotulo, va}});
        else if (auto c2 = CriticaValorRescisorio(causa, va); c2 == "3675" &&
                                                              std::string_view(x.campo) == "VaGlobalGratificacoes")
            war(T, c2, {{x.rotulo, va}});
        else if (!ok(c2))
            err(T, c2, {{x.rotulo, va}});
        if (acabou()) return;
    }
    struct Meses {
        const char* campo;
        const char* valor;
        const char* rotulo;
        const char* rotValor;
    };
    const Meses meses[3] = {{"QtCompBcoHoras", "VaGlobalBcoHoras", "3661", "3660"},
                            {"QtCompDissidio", "VaGlobalDissidio", "3663", "3662"},
                            {"QtCompGratificacoes", "VaGlobalGratificacoes", "3665", "3664"}};
    for (const auto& x : meses) {
        const std::string& q = V_(v, x.campo);
        const std::string& va = V_(v, x.valor);
        if (auto c = CriticaMesesGlobal(q); !ok(c))
            err(T, c, {{x.rotulo, q}});
        else if (auto c2 = CriticaValorMeses(va, q, x.valor); !ok(c2))
            err(T, c2, {{x.rotValor, va}, {x.rotulo, q}});
        if (acabou()) return;
    }
}

void ConsistenciaDeclaracao::Execucao::vinculoHoras(const Registro& e, const Registro& v)
{
    const char T = '2';
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");
    const std::string anoEnc = daEnc.size() >= 8 ? daEnc.substr(4, 4) : std::string();
    const std::string mesAnoAdm = adm.size() >= 8 ? adm.substr(2, 6) : std::string();
    std::string mesDeslig = deslig.size() >= 4 ? deslig.substr(2, 2) : std::string();
    if (mesDeslig.empty() || SoZeros(mesDeslig))
        mesDeslig = "0";
    for (int m = 1; m <= 12; ++m) {
        const std::string& h = V_(v, kHorasMes[m - 1]);
        const std::string& valor = V_(v, kValorMes[m - 1]);
        const std::string rot = rotuloMes(m);
        if (auto c = CriticaHorasMes(h); !ok(c)) {
            err(T, c, {{"3670", h}});
        } else {
            const std::string vNum = std::to_string(centavos(valor));
            const std::string hNum = std::to_string(SoDigitos(h) ? ValorNumerico(h) : 0);
            if (auto c2 = CriticaHorasVinculo(vNum, hNum, std::to_string(m), anoEnc, mesAnoAdm, mesDeslig,
                                              int(ValorNumerico(anoB_, AnoBase)));
                !ok(c2))
                err(T, c2, {{"3670", h}, {rot, valor}});
            else if (auto c3 = CriticaHorasSemValor(h, valor); !ok(c3))
                err(T, c3, {{"3670", h}, {rot, valor}});
            else if (auto c4 = CriticaLimiteHoras(h); !ok(c4))
                war(T, c4, {{"3670", h}});
        }
        if (acabou()) return;
    }
}

// ---- the object ------------------------------------------------------------------------

ConsistenciaDeclaracao::ConsistenciaDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

ConsistenciaDeclaracao::~ConsistenciaDeclaracao() = default;

int ConsistenciaDeclaracao::executa(const ParametrosConsistencia& parametros)
{
    parada_ = false;
    erros_ = 0;
    Execucao ex(*this, parametros);
    return ex.executa();
}

}  // namespace orvela
