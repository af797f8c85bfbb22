/*
 * Runs the consistency check of a declaration over the store tables or their te8 copies, writing
 * findings through ErrosConsistencia. Each executa call builds a fresh Execucao. It counts records
 * for the progress bar, checks the responsible-party row, then checks each selected establishment
 * in key order, each followed by its employment rows. Record checks call back into Execucao
 * through registra, parou and the cross-record methods. vinculoRepetido and pisComOutrosDados
 * share sets built once, by grouping queries, on first use. All work happens inside one
 * transaction committed at the end, and the error count is copied back to the owner.
 */
#include "core/engine/ConsistenciaDeclaracao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/common/Programa.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/CriticaRegistro.h"
#include "core/rules/CriticaRegistroEstabelecimento.h"
#include "core/rules/CriticaRegistroVinculo.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/store/AcessoTabela.h"
#include "core/store/ErrosConsistencia.h"

namespace orvela {

// One run: the tables, the reference data and the run state. The record
// checks write their findings here, into te8errwa, and ask here whether to
// go on; the checks across records read the store from here.
class ConsistenciaDeclaracao::Execucao : public SaidaAchados,
                                         public CriticaRegistroEstabelecimento::Cruzamentos,
                                         public CriticaRegistroVinculo::Cruzamentos {
public:
    // The tables follow tabelasTemporarias, and anoB_ is the trimmed anoBase when one is given,
    // else the program's AnoBase. ref_ and anoB_ are declared before the three checkers, so
    // contexto() sees them already initialised.
    Execucao(ConsistenciaDeclaracao& dono, const ParametrosConsistencia& p)
        : dono_(dono),
          p_(p),
          store_(dono.store_),
          erros_(dono.store_, dono.dialogos_),
          ref_(dono.store_),
          tResp_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Resp" : "BD8Resp")),
          tEmp_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Emp" : "BD8Emp")),
          tVinc_(Esquema::instancia().tabela(p.tabelasTemporarias ? "te8Vinc" : "BD8Vinc")),
          anoB_(p.anoBase ? std::string(Apara(*p.anoBase)) : std::to_string(AnoBase)),
          responsavel_(contexto()),
          estabelecimento_(contexto()),
          vinculo_(contexto(), ConfiguracaoNomes::padrao())
    {
    }

    ResultadoVerificacao executa();

    // ---- where the record checks write -----------------------------------------
    void registra(const Achado& a) override
    {
        // An error writes each line under "err" and is counted once. A warning writes under "war"
        // and adds nothing to the error count.
        if (a.erro()) {
            for (const auto& l : a.linhas)
                erros_.grava("err", tipo_, l.conteudo, l.rotulo, a.codigo);
            erros_.contaErro();
        } else {
            for (const auto& l : a.linhas)
                erros_.grava("war", tipo_, l.conteudo, l.rotulo, a.codigo);
        }
    }
    bool parou() const override { return acabou(); }

    // ---- checks across records ---------------------------------------------------
    void mesmaInscricao(const Registro& e) override;
    void vinculoRepetido(const Registro& v) override;
    void pisComOutrosDados(const Registro& v) override;

private:
    ContextoCriticas contexto()
    {
        // UF lookups are passed as a callback, so the checkers resolve state codes through this
        // run's cache.
        return {ref_, anoB_, p_.flagArquivo, [this](std::string_view sg) { return coUf(sg); }};
    }
    bool acabou() const { return erros_.excedeuLimite() || erros_.cancelado(); }
    // Without anoBase every row passes; with it, only rows whose trimmed AnBase equals anoB_.
    bool filtra(const Registro& e) { return !p_.anoBase || Apara(E_(e, "AnBase")) == anoB_; }
    void avanca();
    bool verificaParada();
    std::string coUf(std::string_view sgUf);
    std::string condicaoEstab() const
    {
        return "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?";
    }
    std::string ordemChave(const Tabela& t) const;
    void carregaCruzamentos();
    // A finding of several rows under one code, counted once.
    void erroDeVarias(const char* codigo, const Registro& v,
                      std::initializer_list<std::pair<const char*, const char*>> rotulosCampos);

    ConsistenciaDeclaracao& dono_;
    const ParametrosConsistencia& p_;
    Store& store_;
    ErrosConsistencia erros_;
    Referencias ref_;
    const Tabela& tResp_;
    const Tabela& tEmp_;
    const Tabela& tVinc_;
    LeitorCampos E_, V_;
    std::string anoB_;                             // B as text
    char tipo_ = ErrosConsistencia::kResponsavel;  // record type of the rows being written

    CriticaRegistroResponsavel responsavel_;
    CriticaRegistroEstabelecimento estabelecimento_;
    CriticaRegistroVinculo vinculo_;

    std::unordered_map<std::string, std::string> ufs_;
    bool cruzamentosCarregados_ = false;
    std::unordered_set<std::string> duplicados_;
    std::unordered_set<std::string> pisDivergentes_;

    long long total_ = 0, verificados_ = 0, passo_ = 1;
    int barra_ = 0;
};

std::string ConsistenciaDeclaracao::Execucao::ordemChave(const Tabela& t) const
{
    std::string o;
    // te8Vinc takes the key of BD8Vinc, so the copy is walked in the same order as the store
    // table.
    for (int i : Esquema::instancia().tabela(t.nome == "te8Vinc" ? "BD8Vinc" : t.nome).chave()) {
        if (!o.empty())
            o += ", ";
        o += t.campos[i].nome;
    }
    return o;
}

void ConsistenciaDeclaracao::Execucao::avanca()
{
    // With total_ 250, passo_ is 2 and the bar moves every second record, reaching 100 at record
    // 200. After that barra_ stays capped.
    ++verificados_;
    if (verificados_ % passo_ == 0 && barra_ < 100)
        dono_.progresso_.avanca(++barra_);
}

bool ConsistenciaDeclaracao::Execucao::verificaParada()
{
    // A confirmed stop marks the run cancelled, which acabou then reports.
    if (dono_.parada_.confirmado(dono_.dialogos_, &dono_.progresso_))
        erros_.cancela();
    return acabou();
}

std::string ConsistenciaDeclaracao::Execucao::coUf(std::string_view sgUf)
{
    // The "" entry keeps the map non-empty even when TbUf has no rows, so the table is read only
    // once per run. Unknown and blank codes both resolve to "".
    if (ufs_.empty()) {
        for (const auto& r : seleciona(store_, Esquema::instancia().tabela("TbUf")))
            ufs_.emplace(r["SgUf"], r["CoUf"]);
        ufs_.emplace("", "");
    }
    auto it = ufs_.find(std::string(Apara(sgUf)));
    return it == ufs_.end() ? std::string() : it->second;
}

ResultadoVerificacao ConsistenciaDeclaracao::Execucao::executa()
{
    erros_.inicia();
    SQLite::Transaction tr(store_.db());

    // Both tables must exist; otherwise only the responsible party can be checked.
    const bool existemTabelas = store_.existeTabela(tEmp_) && store_.existeTabela(tVinc_);

    // First pass: the progress total.
    if (existemTabelas) {
        Cursor c(store_, tEmp_, {}, {}, "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
        size_t i = 0;
        while (c.proximo()) {
            if (!filtra(c.atual()))
                continue;
            // selecao is indexed by establishments that pass the filter, in cursor order, so both
            // passes must filter and order alike. An index past its end counts as not selected.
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
            // The record context is cleared so responsible-party findings are not attached to an
            // establishment or employment row.
            erros_.estabelecimento(nullptr);
            erros_.vinculo(nullptr);
            tipo_ = ErrosConsistencia::kResponsavel;
            // With a generation date, a copy of the row gets its hidden fields filled and
            // DaGeracao replaced. The third argument is true only for a non-empty date.
            if (p_.dataGeracao) {
                Registro r = c.atual();
                completaCamposOcultos(r);
                r["DaGeracao"] = *p_.dataGeracao;
                responsavel_.executa(r, *this, !p_.dataGeracao->empty());
            } else {
                responsavel_.executa(c.atual(), *this);
            }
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
            tipo_ = ErrosConsistencia::kEstabelecimento;
            estabelecimento_.executa(e, *this, this);
            avanca();
            // A stop confirmed after the establishment check leaves its employment rows unchecked.
            if (verificaParada())
                break;

            const std::string anoR =
                AnoReferencia(anoB_, E_(e, "InEncerramentoAtividade"), E_(e, "DaEncerramentoAtividade"));

            long long n = 0;
            // Only the employment rows matching this establishment's base year, inscription and
            // prefix, in key order.
            Cursor cv(store_, tVinc_, condicaoEstab(),
                      {E_(e, "AnBase"), E_(e, "CoCgcCeiEstabelecimento"), E_(e, "NuPrefixoEstabelecimento")},
                      ordemV);
            while (!acabou() && cv.proximo()) {
                ++n;
                erros_.vinculo(&cv.atual());
                tipo_ = ErrosConsistencia::kVinculo;
                vinculo_.executa(e, cv.atual(), anoR, *this, this);
                avanca();
                if (verificaParada())
                    break;
            }
            // The context is reset so findings written after the loop belong to the establishment
            // alone.
            erros_.vinculo(nullptr);
            if (acabou())
                break;

            // n counts the rows actually read, not the declared number.
            if (n == 0 && Apara(E_(e, "InTukaNegEstabelecimento")) == "0") {
                // Written, not counted.
                erros_.grava("err", '1', "0", "1661", "1673");
                erros_.grava("err", '1', E_(e, "InTukaNegEstabelecimento"), "1622", "1673");
            }
            long long f = std::max(0LL, ValorNumerico(E_(e, "NuEstrangeirosEstabelec")));
            // Integer division: with n 10, f 4 gives 10/3 = 3 < 4 and a warning, while f 3 gives
            // none. Establishments with four or fewer rows never get this warning.
            if (n > 4 && f > 0 && n / 3 < f)
                erros_.aviso(ErrosConsistencia::kEstabelecimento, "1670",
                             {{"1661", std::to_string(n)}, {"1659", std::to_string(f)}});
        }
    }
    // Reached only without an exception; otherwise SQLite::Transaction rolls the work back.
    tr.commit();
    dono_.erros_ = erros_.erros();
    return erros_.resultado();
}

// ---- checks across records ----------------------------------------------------------

void ConsistenciaDeclaracao::Execucao::mesmaInscricao(const Registro& e)
{
    // These are the rows sharing AnBase, CoCgcCeiEstabelecimento, InInscrEstabelecimento and
    // CoCgcVinculado with e. The row with e's own prefix is excluded below.
    Cursor c(
        store_, tEmp_,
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
    // For each field, e's prefix and value are written once, at the first differing row, followed
    // by each differing row's prefix and value. A field with any difference counts one error, so
    // two other rows differing in CoCnae2 give six lines and one count.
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

void ConsistenciaDeclaracao::Execucao::carregaCruzamentos()
{
    // The flag is set first, so the sets are built once per run even when they come out empty.
    cruzamentosCarregados_ = true;
    const std::string t = Store::nomeSql(tVinc_);
    auto campo = [](const char* n) { return std::string("ifnull(") + n + ",'')"; };
    // The order and the char(31) separator must match the key that vinculoRepetido builds with
    // '\x1f'.
    const char* chaves[] = {"AnBase",
                            "CoCgcCeiEstabelecimento",
                            "InInscrEstabelecimento",
                            "CoCgcVinculado",
                            "CoPisPasepEmpregado",
                            "DaAdmissaoEmpregado",
                            "DaDesligamentoEmpregado",
                            "CoCbo"};
    std::string sel;
    for (const char* c : chaves)
        sel += (sel.empty() ? "" : " || char(31) || ") + campo(c);
    {
        // ifnull turns NULL columns into '' so the concatenated key is never NULL. Only keys found
        // on more than one row are kept.
        SQLite::Statement st(store_.db(),
                             "SELECT " + sel + " FROM " + t + " GROUP BY " + sel + " HAVING COUNT(*) > 1");
        while (st.executeStep())
            duplicados_.insert(st.getColumn(0).getString());
    }
    {
        std::string pis = campo("AnBase") + " || char(31) || " + campo("CoPisPasepEmpregado");
        std::string dados = campo("NoEmpregado") + " || char(31) || " + campo("DaNascimentoEmpregado") +
                            " || char(31) || " + campo("CoCpfEmpregado");
        // Keeps the base year and PIS pairs that carry more than one distinct combination of name,
        // birth date and CPF.
        SQLite::Statement st(store_.db(), "SELECT " + pis + " FROM " + t + " GROUP BY " + pis +
                                              " HAVING COUNT(DISTINCT " + dados + ") > 1");
        while (st.executeStep())
            pisDivergentes_.insert(st.getColumn(0).getString());
    }
}

void ConsistenciaDeclaracao::Execucao::erroDeVarias(
    const char* codigo, const Registro& v,
    std::initializer_list<std::pair<const char*, const char*>> rotulosCampos)
{
    // The sequence-number line is written only over the te8 tables.
    if (p_.tabelasTemporarias)
        erros_.grava("err", tipo_, V_(v, "NuSequencialRegistro"), "1662", codigo);
    for (const auto& [rotulo, campo] : rotulosCampos)
        erros_.grava("err", tipo_, V_(v, campo), rotulo, codigo);
    erros_.contaErro();
}

void ConsistenciaDeclaracao::Execucao::vinculoRepetido(const Registro& v)
{
    if (!cruzamentosCarregados_)
        carregaCruzamentos();
    std::string chave;
    bool primeiro = true;
    for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "InInscrEstabelecimento", "CoCgcVinculado",
                          "CoPisPasepEmpregado", "DaAdmissaoEmpregado", "DaDesligamentoEmpregado", "CoCbo"}) {
        if (!primeiro)
            chave += '\x1f';
        primeiro = false;
        chave += semBrancosADireita(V_(v, c));
    }
    // Every row whose key occurs more than once reports itself, so a duplicated pair gives two
    // counted errors.
    if (duplicados_.count(chave))
        erroDeVarias("1671", v,
                     {{"1624", "CoPisPasepEmpregado"},
                      {"1625", "NoEmpregado"},
                      {"1632", "DaAdmissaoEmpregado"},
                      {"1640", "DaDesligamentoEmpregado"},
                      {"1637", "CoCbo"}});
}

void ConsistenciaDeclaracao::Execucao::pisComOutrosDados(const Registro& v)
{
    if (!cruzamentosCarregados_)
        carregaCruzamentos();
    std::string chave =
        semBrancosADireita(V_(v, "AnBase")) + '\x1f' + semBrancosADireita(V_(v, "CoPisPasepEmpregado"));
    if (pisDivergentes_.count(chave))
        erroDeVarias("3761", v,
                     {{"1624", "CoPisPasepEmpregado"},
                      {"1625", "NoEmpregado"},
                      {"1631", "CoCpfEmpregado"},
                      {"1626", "DaNascimentoEmpregado"}});
}

// ---- the object ------------------------------------------------------------------------

ConsistenciaDeclaracao::ConsistenciaDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

ConsistenciaDeclaracao::~ConsistenciaDeclaracao() = default;

ResultadoVerificacao ConsistenciaDeclaracao::executa(const ParametrosConsistencia& parametros)
{
    // The stop request and the error count are reset on each call, so nothing carries over from an
    // earlier run.
    parada_.limpa();
    erros_ = 0;
    // Execucao lives only for this call and holds a reference to parametros, which outlives it.
    Execucao ex(*this, parametros);
    return ex.executa();
}

}  // namespace orvela
