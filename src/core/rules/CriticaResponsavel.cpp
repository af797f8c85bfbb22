/*
 * Validates the responsible party's record of BD8Resp field by field; each helper gives
 * kSemOcorrencia when its check passes and a message code otherwise. criticaResponsavel runs the
 * field checks in a fixed order and stops at the first failure, pairing the code with the column
 * to blame. It also writes the municipality name and state from the lookup back into the record.
 * inscricaoDigitada undoes the zero-padding of the stored inscription so the typed-length rules
 * can run, and normalizaResponsavel reshapes the fields before posting.
 */
#include "core/rules/CriticaResponsavel.h"

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"

namespace orvela {

// The typed length l decides the route. It is the hint handed to ClassificaInscricaoCpf, so 11
// digits take the CPF path, and it is then checked against the class found: a value classified as
// CNPJ but typed with 13 digits returns 1003.
std::string criticaInscricaoResponsavel(std::string_view digitos, std::string_view tipo, bool* culpaDoTipo)
{
    // The flag is reset first so a caller that reuses it never sees a stale true.
    if (culpaDoTipo)
        *culpaDoTipo = false;
    const int l = int(digitos.size());
    const std::string p = CompletaZeros(digitos, 14);
    const std::string classe = ClassificaInscricaoCpf(p, l);
    const auto k = classeInscricao(classe);
    if (k == ClasseInscricao::Cnpj && l != 14)
        return "1003";
    if (k == ClasseInscricao::Cei && l != 12)
        return "1004";
    if (k == ClasseInscricao::Cpf && l != 11)
        return "3509";
    // ClassificaInscricaoCpf gives any class (the double one as "0049").
    if (!k)
        return classe;
    // An 11-digit CPF was padded with three zeros to 14, and substr(3) hands CriticaInscricaoResp
    // the 11 digits again. Only a failure here, where the type takes part, is charged to the type;
    // each earlier return leaves culpaDoTipo false.
    const std::string c = CriticaInscricaoResp(l == 11 ? p.substr(3) : p, tipo);
    if (c != kSemOcorrencia && culpaDoTipo)
        *culpaDoTipo = true;
    return c;
}

std::string criticaNumeroResponsavel(std::string_view numero)
{
    // CompletaZeros both pads and cuts to 6 characters, so "12" is checked as "000012" and a
    // 7-character number as its first six.
    return CriticaNumeroEndereco(CompletaZeros(Apara(numero), 6));
}

std::string criticaComplementoResponsavel(std::string_view numero, std::string_view complemento)
{
    // The complement's own check comes first; the number-and-complement pairing runs only on a
    // complement that passed it.
    if (auto c = CriticaComplemento(complemento); c != kSemOcorrencia)
        return c;
    return CriticaNumeroOuComplemento(CompletaZeros(Apara(numero), 6), complemento);
}

std::optional<FalhaCampo> criticaTelefoneResponsavel(std::string_view ddd, std::string_view telefone)
{
    // The telephone alone is checked before its pairing with the DDD, so a bad number is charged
    // to NuFoneAssinante even when the DDD is also wrong.
    if (auto c = CriticaTelefone(telefone); c != kSemOcorrencia)
        return FalhaCampo{c, "NuFoneAssinante"};
    if (auto c = CriticaDddTelefone(ddd, telefone); c != kSemOcorrencia)
        return FalhaCampo{c, "NuFoneDDD"};
    return std::nullopt;
}

std::string criticaNascimentoResponsavel(std::string_view d)
{
    // Majority is judged against AnoBase only for a date that CriticaNascimento accepted.
    if (auto c = CriticaNascimento(d); c != kSemOcorrencia)
        return c;
    return CriticaMaioridade(d, AnoBase);
}

std::string inscricaoDigitada(std::string_view armazenada, std::string_view tipo)
{
    // Type 3 drops two leading characters and type 4 drops three, but only from a trimmed
    // 14-character value, so "00123456789012" as type 3 becomes "123456789012". Any other length
    // or type comes back trimmed.
    const std::string_view a = Apara(armazenada);
    if (tipo == "3" && a.size() == 14)
        return std::string(a.substr(2));
    if (tipo == "4" && a.size() == 14)
        return std::string(a.substr(3));
    return std::string(a);
}

std::optional<FalhaCampo> criticaResponsavel(Registro& r, const Referencias& ref)
{
    // v reads a trimmed copy of a column, and falha maps kSemOcorrencia to nullopt so each step
    // below is a single if that returns the first failure.
    auto v = [&](const char* campo) { return std::string(Apara(r[campo])); };
    auto falha = [](std::string codigo, const char* campo) -> std::optional<FalhaCampo> {
        if (codigo == kSemOcorrencia)
            return std::nullopt;
        return FalhaCampo{std::move(codigo), campo};
    };
    const std::string tipo = v("InInscrResponsavel");
    // A type other than 1, 3 or 4 fails before the inscription is read at all.
    if (tipo != "1" && tipo != "3" && tipo != "4")
        return FalhaCampo{"0049", "InInscrResponsavel"};
    bool doTipo = false;
    // The stored 14-digit inscription is un-padded first, and doTipo decides whether the type
    // column or the inscription column is named.
    if (auto c =
            criticaInscricaoResponsavel(inscricaoDigitada(v("CoCgcCeiResponsavel"), tipo), tipo, &doTipo);
        c != kSemOcorrencia)
        return FalhaCampo{c, doTipo ? "InInscrResponsavel" : "CoCgcCeiResponsavel"};
    // The name check gets the stored inscription untrimmed as its second argument.
    if (auto f =
            falha(CriticaNome(v("NoResponsavelArquivo"), r["CoCgcCeiResponsavel"]), "NoResponsavelArquivo"))
        return f;
    if (auto f = falha(CriticaLogradouro(v("EdLogradouroRespArquivo")), "EdLogradouroRespArquivo"))
        return f;
    if (auto f = falha(criticaNumeroResponsavel(v("NuLogradouroRespArquivo")), "NuLogradouroRespArquivo"))
        return f;
    if (auto f =
            falha(criticaComplementoResponsavel(v("NuLogradouroRespArquivo"), v("TxComplementoRespArquivo")),
                  "TxComplementoRespArquivo"))
        return f;
    if (auto f = falha(CriticaBairro(v("NoBairroRespArquivo")), "NoBairroRespArquivo"))
        return f;
    if (auto f = falha(CriticaCep(v("CoCepRespArquivo")), "CoCepRespArquivo"))
        return f;
    // The lookup takes both the municipality code and the CEP.
    const auto m = TCriticaTuka(ref).Critica(v("CoMunicipioRespArquivo"), v("CoCepRespArquivo"));
    // Name and state are written before the status is tested, so a failing lookup still leaves its
    // result in the record.
    r["NoMunicipioRespArquivo"] = m.nomeMunicipio;
    r["SgUfRespArquivo"] = m.sgUf;
    // Status "0" and "4" pass. Status "1" blames the municipality, and any other status blames the
    // CEP.
    if (m.status != "0" && m.status != "4")
        return FalhaCampo{m.codigo, m.status == "1" ? "CoMunicipioRespArquivo" : "CoCepRespArquivo"};
    if (auto f = falha(CriticaDdd(v("NuFoneDDD")), "NuFoneDDD"))
        return f;
    if (auto f = criticaTelefoneResponsavel(v("NuFoneDDD"), v("NuFoneAssinante")))
        return f;
    if (auto f = falha(CriticaEmail(v("TxEMailRespArquivo")), "TxEMailRespArquivo"))
        return f;
    if (auto f = falha(CriticaNomeResponsavel(v("NoResponsavelDeclaracao")), "NoResponsavelDeclaracao"))
        return f;
    if (auto f = falha(CriticaCpfResponsavel(v("CoCpfResponsavel")), "CoCpfResponsavel"))
        return f;
    // The CPF is checked on its own first, then against the inscription as typed and its type.
    if (auto f = falha(CriticaCpfInscricao(v("CoCpfResponsavel"),
                                           inscricaoDigitada(v("CoCgcCeiResponsavel"), tipo), tipo),
                       "CoCpfResponsavel"))
        return f;
    if (auto f = falha(criticaNascimentoResponsavel(v("DaNascimentoRespArquivo")), "DaNascimentoRespArquivo"))
        return f;
    return std::nullopt;
}

void completaCamposOcultos(Registro& r)
{
    auto completa = [&r](const char* campo, const char* valor) {
        // Only fields blank after trimming are filled, so values already present are kept.
        if (Apara(r[campo]).empty())
            r[campo] = valor;
    };
    completa("InRetificacao", "0");
    completa("DaRetificacao", "00000000");
    completa("CoCrea", "000000000000");
}

void normalizaResponsavel(Registro& r)
{
    std::string n(Apara(r["NuLogradouroRespArquivo"]));
    // Only shorter numbers are padded; a number of six or more characters is kept whole, since
    // CompletaZeros would cut it to six.
    if (n.size() < 6)
        n = CompletaZeros(n, 6);
    r["NuLogradouroRespArquivo"] = n;
    r["NuFoneDDD"] = std::string(Apara(r["NuFoneDDD"]));
    r["NuFoneAssinante"] = std::string(Apara(r["NuFoneAssinante"]));
    completaCamposOcultos(r);
}

}  // namespace orvela
