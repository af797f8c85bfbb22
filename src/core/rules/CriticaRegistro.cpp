/*
 * Holds the machinery shared by the record checks, and the check of the responsible-party record.
 * A check calls inicia first to set the SaidaAchados receiver and up to two records, then runs its
 * rules in a fixed order; any code other than kSemOcorrencia becomes an Achado through err or war,
 * and after each step acabou asks the receiver whether to stop. A finding names its field by
 * matching a row's content against the records' own strings by address, and LeitorCampos caches
 * field positions per table.
 */
#include "core/rules/CriticaRegistro.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/Codigos.h"
#include "core/common/TextoVisivel.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"

namespace orvela {

// The cache is keyed by the literal's pointer, so two pointers to equal text take separate
// entries; it is emptied whenever a record of another table arrives, so alternating tables repeats
// the lookups. An unknown name throws std::out_of_range naming field and table.
const std::string& LeitorCampos::operator()(const Registro& r, const char* campo)
{
    const Tabela& t = r.tabela();
    if (&t != tabela_) {
        tabela_ = &t;
        cache_.clear();
    }
    auto it = cache_.find(campo);
    int p;
    if (it == cache_.end()) {
        p = t.posicao(campo);
        if (p < 0)
            throw std::out_of_range(std::string("campo inexistente: ") + campo + " em " + t.nome);
        cache_.emplace(campo, p);
    } else
        p = it->second;
    // A reference into the record's values, good only while the record lives; campoDe relies on
    // these being the record's own strings.
    return r.valores()[p];
}

// flag_ is "1" for records read from a file and "0" otherwise.
CriticaRegistro::CriticaRegistro(ContextoCriticas ctx)
    : ctx_(std::move(ctx)), flag_(ctx_.flagArquivo ? "1" : "0")
{
}

void CriticaRegistro::inicia(SaidaAchados& saida, const Registro* a, const Registro* b)
{
    saida_ = &saida;
    registros_[0] = a;
    registros_[1] = b;
}

// A failing rule is recorded and the method goes on; it returns false only when the receiver has
// stopped, whether or not this rule passed.
bool CriticaRegistro::confere(const std::string& codigo, const char* rotulo, const std::string& conteudo)
{
    if (!ok(codigo))
        err(codigo, {{rotulo, conteudo}});
    return !acabou();
}

void CriticaRegistro::err(const std::string& codigo, std::initializer_list<Linha> linhas)
{
    registra(Gravidade::Erro, codigo, linhas);
}

void CriticaRegistro::war(const std::string& codigo, std::initializer_list<Linha> linhas)
{
    registra(Gravidade::Aviso, codigo, linhas);
}

// The checks pass the record's own strings for the fields they judge, so a
// row's content that is one of them tells which field the finding is about.
std::string CriticaRegistro::campoDe(std::string_view conteudo) const
{
    // Compares address and length, not text: a copy of a field, even with equal characters, never
    // matches, so a row such as "1 (CNPJ)" from tipoInscricaoTexto names no field.
    for (const Registro* r : registros_) {
        if (!r)
            continue;
        const auto& valores = r->valores();
        for (size_t i = 0; i < valores.size(); ++i)
            if (valores[i].data() == conteudo.data() && valores[i].size() == conteudo.size())
                return r->tabela().campos[i].nome;
    }
    return {};
}

void CriticaRegistro::registra(Gravidade g, const std::string& codigo, std::initializer_list<Linha> linhas)
{
    Achado a;
    a.codigo = codigo;
    a.gravidade = g;
    for (const auto& l : linhas) {
        a.linhas.push_back({std::string(l.lbl), std::string(l.conteudo)});
        // The first row whose content is a field decides the finding's field; later rows only add
        // text.
        if (a.campo.empty())
            a.campo = campoDe(l.conteudo);
    }
    saida_->registra(a);
}

void CriticaRegistro::caracteresControle(const Registro& r)
{
    const auto& campos = r.tabela().campos;
    for (size_t i = 0; i < campos.size() && i < r.valores().size(); ++i) {
        const std::string& v = r.valores()[i];
        // A value is skipped unless it holds a byte below 0x20 or the byte 0x7F.
        if (std::none_of(v.begin(), v.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
            continue;
        std::string conteudo = campos[i].nome + ": " + valorVisivel(v, 24);
        // The error list keeps 52 characters; cut on a character boundary.
        size_t n = 0, corte = conteudo.size();
        // Counts UTF-8 lead bytes (those not of the form 10xxxxxx) and cuts before the 53rd
        // character, so no multi-byte character is split; a text of 52 characters or fewer stays
        // whole.
        for (size_t k = 0; k < conteudo.size(); ++k)
            if ((static_cast<unsigned char>(conteudo[k]) & 0xC0) != 0x80 && n++ == 52) {
                corte = k;
                break;
            }
        conteudo.resize(corte);
        // Built here rather than through err, so gravidade keeps Achado's default and campo comes
        // from the index instead of from an address match.
        Achado a;
        a.codigo = "0020";
        a.linhas.push_back({"", conteudo});
        a.campo = campos[i].nome;
        saida_->registra(a);
    }
}

bool CriticaRegistro::ufEDdd(const std::string& mun, const std::string& uf, const std::string& cep,
                             const std::string& ddd)
{
    // A chain: only the first failure is reported, and municipality and postcode are compared only
    // with a state that passed. The area-code chain still runs after a state failure unless the
    // receiver stopped, and an area code that does not match the state is only a warning.
    if (auto c = CriticaUf(uf, ctx_.ref); !ok(c))
        err(c, {{"1612", uf}});
    else if (auto c2 = CriticaUfMunicipio(mun, uf, ctx_.ref); !ok(c2))
        err(c2, {{"1610", mun}, {"1612", uf}});
    else if (auto c3 = CriticaCepUf(cep, ctx_.codigoUf(uf), ctx_.ref); !ok(c3))
        err(c3, {{"1609", cep}, {"1612", uf}});
    if (acabou())
        return false;
    if (auto c = CriticaDdd(ddd); !ok(c))
        err(c, {{"1613", ddd}});
    else if (auto c2 = CriticaDddUf(ddd, ctx_.codigoUf(uf)); !ok(c2))
        war(c2, {{"1612", uf}, {"1613", ddd}});
    return !acabou();
}

bool CriticaRegistro::endereco(const std::string& logradouro, const std::string& numero,
                               const std::string& complemento, const std::string& bairro)
{
    // Street and number report and go on; only a stopped receiver ends the method early.
    if (!confere(CriticaLogradouro(logradouro), "1605", logradouro))
        return false;
    if (!confere(CriticaNumeroEndereco(numero), "1606", numero))
        return false;
    // The number-or-complement pairing runs only when the complement passed its own rule.
    if (auto c = CriticaComplemento(complemento); !ok(c))
        err(c, {{"1607", complemento}});
    else if (auto c2 = CriticaNumeroOuComplemento(numero, complemento); !ok(c2))
        err(c2, {{"1606", numero}, {"1607", complemento}});
    if (acabou())
        return false;
    return confere(CriticaBairro(bairro), "1608", bairro);
}

bool CriticaRegistro::cnpjEntidade(const std::string& cnpj, const EntidadeSindical& en,
                                   const std::string& insc, const char* lado)
{
    // A required but missing CNPJ is an error and ends the entity's checks; a blank or all-zero
    // CNPJ that passed this rule returns false with no finding.
    if (auto c = CriticaObrigatorio(cnpj, flag_); !ok(c)) {
        err(c, {{en.rotCnpj, cnpj}});
        return false;
    }
    if (ausenteOuZeros(cnpj))
        return false;
    // One fixed CNPJ skips the known-entity lookup; for the others, lado "0" looks among the
    // employers' entities and any other value among the workers', and an unknown entity is only a
    // warning.
    if (Apara(cnpj) != "37115367003500") {
        const bool patronal = std::string_view(lado) == "0";
        if (auto c1 = patronal ? CriticaEntidadeEmpreg(cnpj, ctx_.ref) : CriticaEntidadeTrab(cnpj, ctx_.ref);
            !ok(c1))
            war(c1, {{en.rotCnpj, cnpj}});
    }
    if (auto c2 = CriticaCnpjEntidadeProprio(cnpj, insc, lado); !ok(c2)) {
        err(c2, {{en.rotCnpj, cnpj}});
        return false;
    }
    // A CNPJ class code such as "0050" or "0051" counts as passing; "0052" (CEI only) or any other
    // code is an error.
    if (auto c3 = CriticaCnpjEntidade(cnpj, en.tipo, lado, "1"); !ok(c3) && !cnpjValido(c3)) {
        err(c3, {{en.rotCnpj, cnpj}});
        return false;
    }
    return true;
}

bool CriticaRegistro::ok(std::string_view codigo)
{
    return codigo == kSemOcorrencia;
}

// Trimmed first, so "  000 " counts as absent, and so does a blank value.
bool CriticaRegistro::ausenteOuZeros(std::string_view v)
{
    auto t = Apara(v);
    return t.empty() || SoZeros(t);
}

// Trimmed "1", "3" and "4" get their names; any other value comes back untrimmed, as given.
std::string CriticaRegistro::tipoInscricaoTexto(std::string_view tipo)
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

// ---- responsible party ------------------------------------------------------------

void CriticaRegistroResponsavel::executa(const Registro& r, SaidaAchados& saida, bool comDataGeracao)
{
    // Only one record is given, so findings can name only its fields.
    inicia(saida, &r);
    caracteresControle(r);
    const std::string& insc = R_(r, "CoCgcCeiResponsavel");
    const std::string& tipo = R_(r, "InInscrResponsavel");
    // sucesso accepts any class code, CPF included, while passou below accepts only kSemOcorrencia
    // or a CNPJ or CEI class.
    auto sucesso = [](const std::string& c) { return ok(c) || classeInscricao(c); };

    // The inscription, its type, and the two together.
    {
        std::string primeiro, final;
        auto passou = [](const std::string& c) { return ok(c) || inscricaoValida(c); };
        // The reading chosen by the type goes first; when its answer does not pass, the other
        // reading is tried and its answer decides, while primeiro keeps the first answer for the
        // error.
        if (Apara(tipo) != "4") {
            primeiro = final = ClassificaInscricao(insc);
            if (!passou(final))
                final = ClassificaInscricaoCpf(insc, 11);
        } else {
            primeiro = final = ClassificaInscricaoCpf(insc, 11);
            if (!passou(final))
                final = ClassificaInscricao(insc);
        }
        // Type and the inscription-type pairing are checked only once the inscription is accepted;
        // the type row shows it with its name, e.g. "4 (CPF)".
        if (!sucesso(final))
            err(primeiro, {{"1599", insc}});
        else if (auto c = CriticaTipoInscricaoResp(tipo); !ok(c))
            err(c, {{"1601", tipoInscricaoTexto(tipo)}});
        else if (auto c2 = CriticaInscricaoTipo(insc, tipo); !ok(c2))
            err(c2, {{"1601", tipoInscricaoTexto(tipo)}, {"1599", insc}});
    }
    if (acabou())
        return;
    // Trimmed into a copy, so findings on the name name no field.
    const std::string nome(Apara(R_(r, "NoResponsavelArquivo")));
    if (!confere(CriticaNome(nome, ""), "1604", nome))
        return;
    if (!endereco(R_(r, "EdLogradouroRespArquivo"), R_(r, "NuLogradouroRespArquivo"),
                  R_(r, "TxComplementoRespArquivo"), R_(r, "NoBairroRespArquivo")))
        return;
    const std::string& cep = R_(r, "CoCepRespArquivo");
    if (!confere(CriticaCep(cep), "1609", cep))
        return;
    const std::string& mun = R_(r, "CoMunicipioRespArquivo");
    // The postcode-municipality pairing runs only for a municipality that passed its own rule.
    if (auto c = CriticaMunicipio(mun, ctx_.ref); !ok(c))
        err(c, {{"1610", mun}});
    else if (auto c2 = CriticaCepMunicipio(cep, mun, "1", ctx_.ref); !ok(c2))
        err(c2, {{"1609", cep}, {"1610", mun}});
    if (acabou())
        return;
    const std::string& nomeMun = R_(r, "NoMunicipioRespArquivo");
    if (!confere(CriticaNomeMunicipio(nomeMun, mun, ctx_.ref), "3667", nomeMun))
        return;
    const std::string& uf = R_(r, "SgUfRespArquivo");
    const std::string& ddd = R_(r, "NuFoneDDD");
    if (!ufEDdd(mun, uf, cep, ddd))
        return;
    const std::string& tel = R_(r, "NuFoneAssinante");
    if (auto c = CriticaTelefone(tel); !ok(c))
        err(c, {{"1614", tel}});
    else if (auto c2 = CriticaDddTelefone(ddd, tel); !ok(c2))
        err(c2, {{"1613", ddd}, {"1614", tel}});
    if (acabou())
        return;
    const std::string& inRet = R_(r, "InRetificacao");
    const std::string& daRet = R_(r, "DaRetificacao");
    // The retification row shows one text for "1" and "Não assinalado" for any other value.
    if (auto c = CriticaDaRetificacao(inRet, daRet); !ok(c))
        err(c, {{"1615", daRet}, {"1660", inRet == "1" ? "Assinalado para retificação" : "Não assinalado"}});
    if (acabou())
        return;
    const std::string& daGer = R_(r, "DaGeracao");
    // With comDataGeracao false the generation-date rule is skipped entirely.
    if (comDataGeracao && !confere(CriticaDaGeracao(daGer), "1616", daGer))
        return;
    const std::string& email = R_(r, "TxEmailRespArquivo");
    if (!confere(CriticaEmail(email), "1617", email))
        return;
    const std::string& crea = R_(r, "CoCrea");
    // Any retification flag other than "1" is passed on as "2".
    const std::string indRet = inRet == "1" ? "1" : "2";
    // The CRC rule against the retification flag goes first; the CRC's own rule runs only when
    // that passes.
    if (auto c = CriticaCrcRetificacao(crea, indRet); !ok(c))
        err(c, {{"3736", crea}, {"1660", indRet}});
    else if (auto c2 = CriticaCrc(crea); !ok(c2))
        err(c2, {{"3736", crea}});
    if (acabou())
        return;
    const std::string& cpf = R_(r, "CoCpfResponsavel");
    if (!confere(CriticaCpfResponsavel(cpf), "3737", cpf))
        return;
    // The same CPF is checked on its own and then against the inscription and its type, both under
    // the 3737 label.
    if (!confere(CriticaCpfInscricao(cpf, insc, tipo), "3737", cpf))
        return;
    const std::string& nomeDecl = R_(r, "NoResponsavelDeclaracao");
    if (!confere(CriticaNomeResponsavel(nomeDecl), "3738", nomeDecl))
        return;
    const std::string& nasc = R_(r, "DaNascimentoRespArquivo");
    // Age is judged only for a date that passed its own rule; nothing follows, so no stop check is
    // needed.
    if (auto c = CriticaNascimento(nasc); !ok(c))
        err(c, {{"3760", nasc}});
    else if (auto c2 = CriticaMaioridade(nasc); !ok(c2))
        err(c2, {{"3760", nasc}});
}

}  // namespace orvela
