/*
 * Checks the fields of one employment-bond record. Each public Critica function takes raw text
 * fields and returns either an occurrence code or kSemOcorrencia when nothing is wrong. The
 * helpers in the anonymous namespaces trim the text and treat blank or all-zero text as absent.
 * They also turn DDMMYYYY dates into YYYYMMDD keys and DDMM dates into month*100+day, so dates
 * compare as integers, and they work out ages from anniversaries. Table lookups go through
 * Referencias, and salary floors, ceilings and bond or cause classes come from the included rules
 * headers. The functions share no state and can be called in any order. Many of the cross-field
 * checks return no occurrence when a related input is not digits or is zero.
 */
#include "core/rules/RegrasVinculo.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "core/common/Codigos.h"
#include "core/common/Maiusculas.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/NaturezaJuridica.h"
#include "core/rules/TiposVinculo.h"

namespace orvela {

namespace {

// The code of a check that found nothing.

inline bool ausente(std::string_view s)  // empty or all zeros
{
    // Surrounding spaces are trimmed first, so blank text and " 00 " both count as absent.
    auto t = Apara(s);
    return t.empty() || SoZeros(t);
}
inline bool presente(std::string_view s)
{
    return !ausente(s);
}

// All numeric conversions in this file go through here, with 0 as ValorNumerico's second argument;
// callers that may see non-numeric text test SoDigitos first.
inline long long num(std::string_view s)
{
    return ValorNumerico(s, 0);
}

// A code among `lista`, compared as a number ("5" and "05" are the same code).
bool codigoEm(std::string_view s, std::initializer_list<int> lista)
{
    // Text that is not digits is never in the list, whatever its value. Example: "05" converts to
    // 5, so it matches a list holding 5.
    if (!SoDigitos(s))
        return false;
    long long v = num(s);
    return std::find(lista.begin(), lista.end(), v) != lista.end();
}

// DDMM of four digits completed with `ano` to a valid date; zeros mean none.
std::string diaMesDoAno(std::string_view ddmm, std::string_view ano, const char* invalidaCod)
{
    // The four-digit format is checked first, so malformed text returns that check's own code
    // rather than invalidaCod.
    if (auto c = ChecaNumerico(ddmm, 4); c != kSemOcorrencia)
        return c;
    // A DDMM of "0000" means no date and passes without the year being consulted.
    if (SoZeros(ddmm))
        return kSemOcorrencia;
    // Example: ddmm "1503" with ano "2024" builds "15032024" for DataValida to judge.
    std::string completa(ddmm);
    completa += Apara(ano);
    return DataValida(completa) ? kSemOcorrencia : invalidaCod;
}

// A required code of `digitos` digits that must be in a reference table:
// `ausenteCod` when blank or zeros, the numeric check's code, `desconhecidoCod`
// when the table does not have it.
std::string codigoDeTabela(std::string_view campo, int digitos, const Referencias& ref, TabelaRef tabela,
                           const char* ausenteCod, const char* desconhecidoCod)
{
    auto t = Apara(campo);
    // Blank or zero is tested before the format, so "00" gives ausenteCod rather than a format
    // code.
    if (ausente(t))
        return ausenteCod;
    if (auto c = ChecaNumerico(t, digitos); c != kSemOcorrencia)
        return c;
    // Only a well-formed code reaches the table, and the trimmed text is the key.
    if (!ref.existe(tabela, t))
        return desconhecidoCod;
    return kSemOcorrencia;
}

// Amounts reach the rules as cents or, from the forms, as "0,00".
bool valorZero(std::string_view s)
{
    // Any character other than '0', ',' or '.' makes the amount non-zero. "0,00", "000000000" and
    // blank text all count as zero.
    for (char c : Apara(s))
        if (c != '0' && c != ',' && c != '.')
            return false;
    return true;
}

// DDMMYYYY of 8 digits; parts are 0 when the text is not one.
struct Data {
    int dia = 0, mes = 0, ano = 0;
    bool ok = false;
    // Orders dates as YYYYMMDD. For example, 15/03/2024 gives 20240315, so comparing keys compares
    // dates.
    long long chave() const { return ano * 10000LL + mes * 100 + dia; }
};

Data data8(std::string_view s)
{
    Data d;
    s = Apara(s);
    // Only length and digits are checked, not the calendar, so "00000000" still parses with ok
    // set. Callers add SoZeros or DataValida when they need a real date.
    if (s.size() != 8 || !SoDigitos(s))
        return d;
    // Example: "15032024" gives dia 15, mes 3, ano 2024.
    d.dia = (s[0] - '0') * 10 + (s[1] - '0');
    d.mes = (s[2] - '0') * 10 + (s[3] - '0');
    d.ano = static_cast<int>(num(s.substr(4)));
    d.ok = true;
    return d;
}

bool data8NaoZero(std::string_view s)
{
    // Used as the guard for dates that may arrive as eight zeros when not given.
    return data8(s).ok && !SoZeros(Apara(s));
}

// DDMM of 4 digits, not all zeros: month * 100 + day (compares month, then day); 0 otherwise.
int ddmm(std::string_view s)
{
    s = Apara(s);
    // Rejected text yields 0, which every caller reads as no date.
    if (s.size() != 4 || !SoDigitos(s) || SoZeros(s))
        return 0;
    int dia = (s[0] - '0') * 10 + (s[1] - '0');
    int mes = (s[2] - '0') * 10 + (s[3] - '0');
    // Example: "1503" gives 315 and "0104" gives 401, so the integers sort in calendar order
    // within a year.
    return mes * 100 + dia;
}
inline int mesDdmm(std::string_view s)
{
    // Gives 0 when ddmm rejects the text; "1503" gives 3.
    return ddmm(s) / 100;
}

// A year given as text; -1 when it is not digits.
long long anoTexto(std::string_view s)
{
    // Returning -1 lets callers tell text that is not a year apart from the year 0.
    return SoDigitos(s) ? num(s) : -1;
}

// The date (DDMMYYYY) falls in the year given as text.
bool emAno(std::string_view data, std::string_view ano)
{
    Data d = data8(data);
    // Both the date and the year text must be digits; "2024" matches any date in 2024.
    return d.ok && SoDigitos(ano) && d.ano == num(ano);
}
bool emAno(std::string_view data, long long ano)
{
    Data d = data8(data);
    return d.ok && d.ano == ano;
}

bool bissexto(int a)
{
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

// The day `anos` whole years after a date; 29 February falls on the 28th of a common year.
long long aniversario(const Data& nasc, int anos)
{
    // Example: born 29/02/2008, anos 1 gives year 2009, which is not a leap year, so the key is
    // 20090228.
    int a = nasc.ano + anos;
    int dia = nasc.dia;
    if (nasc.mes == 2 && dia == 29 && !bissexto(a))
        dia = 28;
    return a * 10000LL + nasc.mes * 100 + dia;
}

// Whole years of age on a day.
int idadeEm(const Data& nasc, const Data& dia)
{
    // Example: born 20/05/2010, on 10/03/2024 anos starts at 14. The key 20240310 is before the
    // birthday 20240520, so the age becomes 13. The anos > 0 guard leaves a same-year day at 0.
    int anos = dia.ano - nasc.ano;
    if (anos > 0 && dia.chave() < aniversario(nasc, anos))
        --anos;
    return anos;
}

std::string_view primeiraPalavra(std::string_view s, bool& temBranco)
{
    auto p = s.find(' ');
    temBranco = p != std::string_view::npos;
    // temBranco reports whether a space exists at all, i.e. whether the text has more than one
    // word.
    return temBranco ? s.substr(0, p) : s;
}

}  // namespace

// ---- identity and documents ---------------------------------------------------

std::string CriticaPisEmpregado(std::string_view pis)
{
    // Listed numbers are refused before the check digit is computed, and they give the same code
    // as a failed check digit.
    static constexpr std::string_view kIndevidos[] = {
        "11111111116", "10000000016", "10000000024", "10000000032", "10000000040", "10000000059",
        "10000000067", "10000000075", "10000000091", "10000000105", "10000000121", "10000000148",
        "10000000156", "10000000164", "10000000172", "10000000199", "10000000202"};
    auto t = Apara(pis);
    // All zeros yields 0150 and empty text yields 0153, tested in that order.
    if (SoZeros(t))
        return "0150";
    if (t.empty())
        return "0153";
    for (auto p : kIndevidos)
        if (t == p)
            return "0150";
    // A format failure returns ChecaNumerico's own code before ValidaPis sees the text.
    if (auto c = ChecaNumerico(t, 11); c != kSemOcorrencia)
        return c;
    if (!ValidaPis(t))
        return "0150";
    return kSemOcorrencia;
}

std::string CriticaNomeEmpregado(std::string_view nome, std::string_view pis, const Referencias& ref,
                                 const ConfiguracaoNomes& cfg)
{
    // Checks run in a fixed order: empty, SemRepeticao, single word, then ChecaNome. Each returns
    // at its first failure.
    auto t = Apara(nome);
    if (t.empty())
        return "0160";
    if (!SemRepeticao(nome))
        return "3100";
    if (ContaPalavras(nome) == 1)
        return "0161";
    if (auto c = ChecaNome(nome); c != kSemOcorrencia)
        return c;
    // Without a PIS there is nothing to compare the name against.
    auto p = Apara(pis);
    if (p.empty())
        return kSemOcorrencia;
    // When the reference data holds a name for this PIS, a conflict needs both names to have more
    // than one word and different first words, compared exactly. For example, "ANA LIMA" against
    // "ANA SOUZA" passes, but against "BIA LIMA" it gives 3647.
    if (auto registrado = ref.nomePisIndevido(p)) {
        bool brancoNome = false, brancoRegistrado = false;
        auto a = primeiraPalavra(t, brancoNome);
        auto b = primeiraPalavra(Apara(*registrado), brancoRegistrado);
        if (brancoNome && brancoRegistrado && a != b)
            return "3647";
    }
    // A name configured for the PIS must match in full once both sides go through Maiusculas. This
    // applies to every configured entry with the same PIS.
    for (const auto& vinculado : cfg.pis)
        if (vinculado.pis == p && Maiusculas(t) != Maiusculas(Apara(vinculado.nome)))
            return "3647";
    return kSemOcorrencia;
}

std::string CriticaIdadeNascimento(std::string_view daNascimento, std::string_view anoReferencia)
{
    // Missing or non-digit dates pass, since only whole years are compared. Born 2010 with
    // reference 2024 differs by 14 and gives 0176. Born 2015 differs by 9 and gives 0172, and a
    // birth year after the reference gives 0174.
    Data n = data8(daNascimento);
    if (!n.ok || SoZeros(Apara(daNascimento)) || !SoDigitos(anoReferencia) || SoZeros(Apara(anoReferencia)))
        return kSemOcorrencia;
    long long r = num(anoReferencia);
    if (n.ano > r)
        return "0174";
    if (r - n.ano < 10)
        return "0172";
    if (r - n.ano < 15)
        return "0176";
    return kSemOcorrencia;
}

std::string CriticaDeficiente(std::string_view inDeficiente)
{
    auto t = Apara(inDeficiente);
    return (t == "1" || t == "2") ? kSemOcorrencia : "0001";
}

std::string CriticaTipoDeficiencia(std::string_view coDeficiencia, std::string_view inDeficiente,
                                   std::string_view flagArquivo, const Referencias& ref)
{
    auto tipo = Apara(coDeficiencia);
    auto ind = Apara(inDeficiente);
    // With flag "1", the type must be a number from 0 to 6, and empty type text is not digits.
    // Type 0 with indicator "1", or a non-zero type with indicator "2", gives 3701.
    if (Apara(flagArquivo) == "1") {
        if (!SoDigitos(tipo) || num(tipo) >= 7)
            return "3701";
        bool zero = num(tipo) == 0;
        if ((zero && ind == "1") || (!zero && ind == "2"))
            return "3701";
        return kSemOcorrencia;
    }
    // Without the flag, the indicator is required and "1" needs a type found in the Deficiencia
    // table. "2" allows only an empty type or exactly "0", compared as text, so "00" is refused.
    if (ind.empty())
        return "3701";
    if (ind == "1" && (tipo.empty() || !ref.existe(TabelaRef::Deficiencia, tipo)))
        return "3701";
    if (ind == "2" && !tipo.empty() && tipo != "0")
        return "3701";
    return kSemOcorrencia;
}

std::string CriticaRaca(std::string_view raca, const Referencias& ref)
{
    // Empty gives 0480; any other text goes straight to the table with no format check.
    auto t = Apara(raca);
    if (t.empty())
        return "0480";
    if (!ref.existe(TabelaRef::Raca, t))
        return "0481";
    return kSemOcorrencia;
}

std::string CriticaNacionalidade(std::string_view nacionalidade, const Referencias& ref)
{
    return codigoDeTabela(nacionalidade, 2, ref, TabelaRef::Nacionalidade, "0180", "0181");
}

std::string CriticaSexo(std::string_view sexo)
{
    auto t = Apara(sexo);
    return (t == "1" || t == "2") ? kSemOcorrencia : "3524";
}

std::string CriticaAnoChegada(std::string_view anoChegada)
{
    // Only the four-digit format is checked here; how the year relates to other fields is left to
    // the CriticaChegada checks.
    return ChecaNumerico(anoChegada, 4);
}

std::string CriticaChegadaNacionalidade(std::string_view anoChegada, std::string_view nacionalidade)
{
    auto ano = Apara(anoChegada);
    auto nac = Apara(nacionalidade);
    if (!SoDigitos(ano) || !SoDigitos(nac))  // empty is not digits
        return kSemOcorrencia;
    // Year and nationality both zero means neither was given. Otherwise code 10, the case the code
    // calls brasileira, must have no arrival year (0190), and any other nationality must have one
    // (0191).
    bool anoZero = SoZeros(ano);
    if (anoZero && SoZeros(nac))
        return kSemOcorrencia;
    bool brasileira = num(nac) == 10;
    if (!brasileira && anoZero)
        return "0191";
    if (brasileira && !anoZero)
        return "0190";
    return kSemOcorrencia;
}

std::string CriticaChegadaAnoBase(std::string_view anoChegada, std::string_view anoReferencia,
                                  std::string_view nacionalidade)
{
    // These inputs are not trimmed, so text with spaces is not digits and the check passes.
    if (!SoDigitos(anoChegada) || !SoDigitos(anoReferencia) || !SoDigitos(nacionalidade))
        return kSemOcorrencia;
    long long chegada = num(anoChegada), r = num(anoReferencia), nac = num(nacionalidade);
    if (chegada == 0 || r == 0)
        return kSemOcorrencia;
    // Nationalities 0 and 10 are exempt. For the others, arrival 2025 against reference year 2024
    // gives 0192, while an equal year passes.
    if (nac != 0 && nac != 10 && r < chegada)
        return "0192";
    return kSemOcorrencia;
}

std::string CriticaChegadaNascimento(std::string_view daNascimento, std::string_view anoChegada,
                                     std::string_view nacionalidade)
{
    if (!SoDigitos(daNascimento) || !SoDigitos(anoChegada) || !SoDigitos(nacionalidade))
        return kSemOcorrencia;
    Data n = data8(daNascimento);
    long long chegada = num(anoChegada), nac = num(nacionalidade);
    if (!n.ok || SoZeros(Apara(daNascimento)) || chegada == 0)
        return kSemOcorrencia;
    // Arrival before the birth year gives 0193, for example born 2000 and arrived 1999. Arriving
    // in the birth year passes.
    if (nac != 0 && nac != 10 && chegada < n.ano)
        return "0193";
    return kSemOcorrencia;
}

std::string CriticaChegadaAdmissao(std::string_view anoChegada, std::string_view daAdmissao,
                                   std::string_view nacionalidade)
{
    auto chegada = Apara(anoChegada);
    auto adm = Apara(daAdmissao);
    auto nac = Apara(nacionalidade);
    if (!SoDigitos(chegada) || !SoDigitos(adm) || !SoDigitos(nac))
        return kSemOcorrencia;
    // The exact lengths guarantee that data8 parses the admission date and that the arrival is a
    // four-digit year.
    if (SoZeros(chegada) || SoZeros(adm) || SoZeros(nac) || adm.size() != 8 || chegada.size() != 4)
        return kSemOcorrencia;
    // Admission in a year before arrival gives 0194 unless the nationality is 10.
    if (num(nac) != 10 && data8(adm).ano < num(chegada))
        return "0194";
    return kSemOcorrencia;
}

std::string CriticaInstrucao(std::string_view instrucao, const Referencias& ref)
{
    return codigoDeTabela(instrucao, 2, ref, TabelaRef::Instrucao, "0200", "0201");
}

std::string CriticaCtps(std::string_view numero)
{
    // The number is not trimmed. Empty text is not digits and so also gives 0212.
    return SoDigitos(numero) ? kSemOcorrencia : "0212";
}

std::string CriticaCtpsNumero(std::string_view numero)
{
    // An absent number passes; a present one must be eight digits.
    if (ausente(numero))
        return kSemOcorrencia;
    return ChecaNumerico(numero, 8);
}

std::string CriticaSerieCtps(std::string_view serie)
{
    return TextoImprimivel(serie) ? kSemOcorrencia : "0020";
}

std::string CriticaCtpsSerie(std::string_view numero, std::string_view serie)
{
    auto s = Apara(serie);
    // Over five characters, unless all zeros, gives 0215 before pairing is looked at.
    if (ContaCaracteres(s) > 5 && !SoZeros(s))
        return "0215";
    // Number and series must come together: a series without a number gives 3723, and a number
    // without a series gives 0214.
    bool numeroPresente = presente(numero);
    bool seriePresente = presente(s);
    if (!numeroPresente && seriePresente)
        return "3723";
    if (!seriePresente && numeroPresente)
        return "0214";
    return kSemOcorrencia;
}

std::string CriticaSerieNacionalidade(std::string_view serie, std::string_view nacionalidade,
                                      std::string_view numero)
{
    auto s = Apara(serie);
    // Checked only when both the number and the series are present, so s is non-empty and s[0]
    // exists below.
    if (ausente(numero) || ausente(s))
        return kSemOcorrencia;
    auto nac = Apara(nacionalidade);
    // For nationalities other than "10" and "20", the series must be exactly five characters, a
    // letter or digit followed by four digits, e.g. "A1234". The cast to unsigned char keeps
    // isalnum defined for bytes above 127.
    if (nac != "10" && nac != "20") {
        if (!std::isalnum(static_cast<unsigned char>(s[0])))
            return "0213";
        if (s.size() != 5 || !SoDigitos(s.substr(1)))
            return "0213";
        return kSemOcorrencia;
    }
    // For "10" and "20", the series must be digits only and at most five of them.
    if (!SoDigitos(s) || s.size() > 5)
        return "0213";
    return kSemOcorrencia;
}

std::string CriticaCtpsOuCpf(std::string_view ctps, std::string_view cpf, std::string_view tipoVinculo,
                             std::string_view daDesligamento)
{
    // A bond type that is not digits skips the whole check.
    if (!SoDigitos(tipoVinculo))
        return kSemOcorrencia;
    // Without a CTPS, a CPF is required (0340). With a CPF present, any CTPS state passes. With a
    // CTPS but no CPF, only a record carrying a dismissal date gives 3759.
    if (ausente(ctps))
        return presente(cpf) ? kSemOcorrencia : "0340";
    if (presente(cpf))
        return kSemOcorrencia;
    if (ausente(daDesligamento))
        return kSemOcorrencia;
    return "3759";
}

std::string CriticaCpfEmpregado(std::string_view cpf)
{
    auto t = Apara(cpf);
    // An empty CPF passes here. Requiring one for certain bonds is CriticaCpfVinculo's job.
    if (t.empty())
        return kSemOcorrencia;
    if (auto c = ChecaNumerico(t, 11); c != kSemOcorrencia)
        return c;
    // All zeros passes as not given. Otherwise ValidaCpf and DigitosDiferentes must both hold, or
    // the result is 0210.
    if (SoZeros(t) || (ValidaCpf(t) && DigitosDiferentes(t)))
        return kSemOcorrencia;
    return "0210";
}

std::string CriticaCpfVinculo(std::string_view cpf, std::string_view tipoVinculo,
                              std::string_view daDesligamento, std::string_view inAlvara)
{
    if (presente(cpf))
        return kSemOcorrencia;
    // A missing CPF, where "00" also counts as missing, is an occurrence only for the listed bond
    // types. It also needs an alvará indicator other than "1" and no dismissal date. The codes
    // compare as numbers, so "010" matches 10.
    if (Apara(inAlvara) != "1" &&
        codigoEm(tipoVinculo, {10, 15, 30, 31, 35, 40, 50, 60, 65, 80, 90, 95, 96, 97}) &&
        ausente(daDesligamento))
        return "3722";
    return kSemOcorrencia;
}

// ---- admission and bond ---------------------------------------------------------

std::string CriticaDaAdmissao(std::string_view daAdmissao)
{
    auto t = Apara(daAdmissao);
    // Blank or zero gives 0392 before the format check.
    if (ausente(t))
        return "0392";
    if (auto c = ChecaNumerico(t, 8); c != kSemOcorrencia)
        return c;
    // Example: "01011910" gives 0390, since the year must be after 1910.
    if (!DataValida(t) || data8(t).ano <= 1910)
        return "0390";
    return kSemOcorrencia;
}

std::string CriticaAdmissaoAnoBase(std::string_view daAdmissao, std::string_view anoReferencia)
{
    auto adm = Apara(daAdmissao);
    auto r = Apara(anoReferencia);
    if (!SoDigitos(adm) || !SoDigitos(r) || SoZeros(adm) || SoZeros(r) || adm.size() != 8)
        return kSemOcorrencia;
    // An admission year after the reference year, e.g. 2025 against 2024, gives 0391.
    return data8(adm).ano > num(r) ? "0391" : kSemOcorrencia;
}

std::string CriticaAdmissaoEncerramento(std::string_view daEncerramento, std::string_view daAdmissao)
{
    Data enc = data8(daEncerramento);
    Data adm = data8(daAdmissao);
    // A closing date that does not parse or is all zeros means none, and the admission date must
    // parse.
    if (!enc.ok || SoZeros(Apara(daEncerramento)) || !adm.ok)
        return kSemOcorrencia;
    // Example: closing 20240110 against admission 20240215 gives 0394.
    return enc.chave() < adm.chave() ? "0394" : kSemOcorrencia;
}

std::string CriticaIdadeAdmissao(std::string_view daNascimento, std::string_view daAdmissao, int anoBase)
{
    if (!data8NaoZero(daNascimento) || !data8NaoZero(daAdmissao))
        return kSemOcorrencia;
    Data nasc = data8(daNascimento);
    Data adm = data8(daAdmissao);
    // For admissions after 2007, being under 10 on the admission day gives 0173 in any year. Being
    // under 14 gives 0171 only when the admission is in the base year. Example: born 10/06/2012
    // and admitted 01/03/2025 with anoBase 2025 is before 20260610, so 0171.
    if (adm.ano > 2007) {
        if (adm.chave() < aniversario(nasc, 10))
            return "0173";
        if (adm.chave() < aniversario(nasc, 14) && adm.ano == anoBase)
            return "0171";
        return kSemOcorrencia;
    }
    // Admissions up to 2007 only need the ninth birthday reached.
    return adm.chave() < aniversario(nasc, 9) ? "0169" : kSemOcorrencia;
}

std::string CriticaTipoAdmissao(std::string_view tipo, const Referencias& ref)
{
    return codigoDeTabela(tipo, 1, ref, TabelaRef::TipoAdmissao, "0221", "0220");
}

std::string CriticaAlvara(std::string_view inAlvara)
{
    auto t = Apara(inAlvara);
    return (t == "1" || t == "2") ? kSemOcorrencia : "0001";
}

std::string CriticaAlvaraIdade(std::string_view inAlvara, std::string_view tipoVinculo,
                               std::string_view daNascimento, std::string_view daAdmissao, int anoBase)
{
    if (!data8NaoZero(daNascimento) || !data8NaoZero(daAdmissao))
        return kSemOcorrencia;
    Data nasc = data8(daNascimento);
    // idade is the age on the admission day. anosNoAnoBase counts whole years only, without month
    // or day.
    int idade = idadeEm(nasc, data8(daAdmissao));
    int anosNoAnoBase = anoBase - nasc.ano;
    bool alvara = Apara(inAlvara) == "1";
    bool aprendiz = codigoEm(tipoVinculo, {55});
    // At 14 or 15, with at most 16 by years in the base year, exactly one of alvará or apprentice
    // bond 55 is expected. Neither gives 3133, both give 3531. Example: age 15 at admission, born
    // 2010 with anoBase 2026, no alvará and bond 10 gives 3133.
    if ((idade == 14 || idade == 15) && anosNoAnoBase <= 16) {
        if (!alvara && !aprendiz)
            return "3133";
        if (alvara && aprendiz)
            return "3531";
        return kSemOcorrencia;
    }
    // At 10 to 13, with at most 14 by years, alvará is required (3133) and bond 55 is refused
    // (3531).
    if (idade >= 10 && idade <= 13 && anosNoAnoBase <= 14) {
        if (!alvara)
            return "3133";
        if (aprendiz)
            return "3531";
        return kSemOcorrencia;
    }
    // Ages that fit no branch, such as 14 with anosNoAnoBase 17, fall through. Here only 16 or
    // over with alvará is refused.
    if (idade >= 16 && anosNoAnoBase >= 16 && alvara)
        return "3531";
    return kSemOcorrencia;
}

std::string CriticaVinculo(std::string_view tipoVinculo, const Referencias& ref)
{
    return codigoDeTabela(tipoVinculo, 2, ref, TabelaRef::Vinculo, "0273", "0270");
}

std::string CriticaVinculoPis(std::string_view tipoVinculo, std::string_view pis)
{
    auto p = Apara(pis);
    // At least three PIS digits are needed to read the prefix.
    if (!SoDigitos(tipoVinculo) || !SoDigitos(p) || p.size() < 3)
        return kSemOcorrencia;
    long long inicio = num(p.substr(0, 3));
    // The first three digits, as a number, form a reserved set. For example, PIS "11012345678"
    // starts with 110, and with bond 10 it gives 0272. Only bonds 35 and 80 may use the set.
    bool reservado =
        (inicio >= 109 && inicio <= 119) || inicio == 167 || inicio == 168 || inicio == 267 || inicio == 268;
    if (reservado && !codigoEm(tipoVinculo, {35, 80}))
        return "0272";
    return kSemOcorrencia;
}

std::string CriticaVinculoTipoInscricao(std::string_view tipoVinculo, std::string_view tipoInscricao)
{
    if (ausente(tipoVinculo) || ausente(tipoInscricao))
        return kSemOcorrencia;
    auto tipo = Apara(tipoInscricao);
    // Inscription types "1" and "3" each accept only their listed bond codes, and bond 55 is in
    // both lists. Any other inscription type passes.
    if (tipo == "1" && !codigoEm(tipoVinculo, {10, 20, 30, 31, 35, 40, 50, 55, 60, 70, 80, 90, 95, 96, 97}))
        return "0271";
    if (tipo == "3" && !codigoEm(tipoVinculo, {15, 25, 55, 65, 75}))
        return "0271";
    return kSemOcorrencia;
}

std::string CriticaAprendiz(std::string_view tipoVinculo, std::string_view daAdmissao,
                            std::string_view daNascimento, std::string_view inDeficiente, int anoBase)
{
    // Applies only to bond "55", compared as text, with both dates present and non-zero.
    if (!data8NaoZero(daAdmissao) || Apara(tipoVinculo) != "55" || !data8NaoZero(daNascimento))
        return kSemOcorrencia;
    auto ind = Apara(inDeficiente);
    // The age limits are not applied to an apprentice with a deficiency.
    if (ind != "2" && !ind.empty())
        return kSemOcorrencia;
    Data nasc = data8(daNascimento);
    Data adm = data8(daAdmissao);
    // Counted by years only. Born 2005 with anoBase 2030 gives 25, which gives 3502.
    int anos = anoBase - nasc.ano;
    if (anos > 24 || anos < 14)
        return "3502";
    // When admission is in the base year, the admission day must also lie between the 14th and
    // 24th birthdays, both days included.
    if (adm.ano == anoBase && (adm.chave() < aniversario(nasc, 14) || adm.chave() > aniversario(nasc, 24)))
        return "3502";
    return kSemOcorrencia;
}

std::string CriticaAprendizIdade(std::string_view mes, std::string_view tipoVinculo,
                                 std::string_view coDeficiencia, std::string_view daNascimento,
                                 std::string_view anoBase)
{
    auto def = Apara(coDeficiencia);
    // Applies only to bond 55 with no deficiency code ("" or exactly "0").
    if (Apara(tipoVinculo) != "55" || !(def.empty() || def == "0"))
        return kSemOcorrencia;
    Data nasc = data8(daNascimento);
    if (!nasc.ok || !SoDigitos(mes) || !SoDigitos(anoBase))
        return kSemOcorrencia;
    long long m = num(mes);
    long long anos = num(anoBase) - nasc.ano;
    // At the limits the month decides. In the year of turning 24, a month after the birth month
    // gives 3503, e.g. born in May with m = 6. In the year of turning 14, a month before the birth
    // month gives 3503.
    if (anos == 24 && nasc.mes < m)
        return "3503";
    if (anos == 14 && m < nasc.mes)
        return "3503";
    return kSemOcorrencia;
}

std::string CriticaVinculoCnae(std::string_view tipoVinculo, std::string_view cnae)
{
    // The trimmed CNAE is matched on its leading "84". Such records accept only bond types 30, 31,
    // 35, 96 and 97.
    if (Apara(cnae).starts_with("84") && !codigoEm(tipoVinculo, {30, 31, 35, 96, 97}))
        return "3507";
    return kSemOcorrencia;
}

std::string CriticaVinculoNatJur(std::string_view tipoVinculo, std::string_view natJur)
{
    // Same bond list as the CNAE rule, applied when ClasseNaturezaJuridica reports
    // AdministracaoPublica.
    if (ClasseNaturezaJuridica(natJur) == ClasseNatureza::AdministracaoPublica &&
        !codigoEm(tipoVinculo, {30, 31, 35, 96, 97}))
        return "3519";
    return kSemOcorrencia;
}

// ---- contract and salary --------------------------------------------------------

std::string CriticaSalarioContratual(std::string_view salario)
{
    return ChecaNumerico(salario, 9);
}

std::string CriticaTipoSalario(std::string_view tipo, const Referencias& ref)
{
    return codigoDeTabela(tipo, 1, ref, TabelaRef::TipoSalario, "0241", "0240");
}

std::string CriticaTipoSalarioValor(std::string_view salario, std::string_view tipoSalario,
                                    std::string_view tipoVinculo)
{
    // Non-digit inputs or bond type 0 skip the check.
    if (!SoDigitos(salario) || !SoDigitos(tipoSalario) || !SoDigitos(tipoVinculo) || num(tipoVinculo) == 0)
        return kSemOcorrencia;
    // Bond types reported by VinculoSemSalario need no salary at all.
    if (VinculoSemSalario(tipoVinculo))
        return kSemOcorrencia;
    long long valor = num(salario);
    if (valor == 0)
        return "0232";
    // Only salary type "1" is compared against the floor and ceiling, with 12 as the argument
    // where the monthly checks pass the month.
    if (Apara(tipoSalario) == "1") {
        if (AbaixoDoMinimo(valor, 12))
            return "0230";
        if (AcimaDoTeto(valor, 12))
            return "0231";
    }
    return kSemOcorrencia;
}

std::string CriticaSalarioVinculo(std::string_view tipoVinculo, std::string_view salario)
{
    // Only bond types for which VinculoExigeSalario holds are checked. Their salary must be nine
    // digits and non-zero.
    if (!VinculoExigeSalario(tipoVinculo))
        return kSemOcorrencia;
    if (auto c = ChecaNumerico(salario, 9); c != kSemOcorrencia)
        return c;
    return num(salario) == 0 ? "0232" : kSemOcorrencia;
}

std::string CriticaHorasSemanais(std::string_view horas)
{
    auto t = Apara(horas);
    // Empty and zero both give 0251. Hours above 44 give 0250, so 44 itself passes.
    if (t.empty())
        return "0251";
    if (auto c = ChecaNumerico(t, 2); c != kSemOcorrencia)
        return c;
    long long h = num(t);
    if (h == 0)
        return "0251";
    if (h > 44)
        return "0250";
    return kSemOcorrencia;
}

std::string CriticaCbo(std::string_view cbo, const Referencias& ref)
{
    // Elected and appointed offices, then occupations that cannot be declared here.
    static constexpr std::string_view kCargosEletivos[] = {"111105", "111110", "111115", "111120",
                                                           "111205", "111210", "111230", "111235",
                                                           "111240", "111245", "111250", "111255"};
    static constexpr std::string_view kNaoDeclaraveis[] = {"514210", "514220", "516135", "991405", "991410",
                                                           "991415", "223615", "223620", "842305"};
    // Both lists are matched on the trimmed text before any format check, so a listed code always
    // gets its list's code.
    auto t = Apara(cbo);
    for (auto c : kCargosEletivos)
        if (t == c)
            return "3645";
    for (auto c : kNaoDeclaraveis)
        if (t == c)
            return "3747";
    if (t.empty())
        return "0261";
    // The character count is checked before ChecaNumerico, so "12345" gives 0030 regardless of its
    // digits.
    if (ContaCaracteres(t) != 6)
        return "0030";
    if (auto c = ChecaNumerico(t, 6); c != kSemOcorrencia)
        return c;
    if (SoZeros(t))
        return "0261";
    if (!ref.existe(TabelaRef::Cbo, t))
        return "0260";
    return kSemOcorrencia;
}

std::string CriticaCboInstrucao(std::string_view instrucao, std::string_view cbo, const Referencias& ref)
{
    if (!SoDigitos(instrucao) || !SoDigitos(cbo) || ausente(instrucao) || ausente(cbo))
        return kSemOcorrencia;
    // A CBO with no flag entry in the reference data passes.
    auto flags = ref.cbo(Apara(cbo));
    if (!flags)
        return kSemOcorrencia;
    long long instr = num(instrucao);
    // criticaCbo requires instruction 9, 10 or 11 (3501), and criticaAna refuses instruction 1
    // (3635). If both apply, the first is reported.
    if (flags->criticaCbo && instr != 9 && instr != 10 && instr != 11)
        return "3501";
    if (flags->criticaAna && instr == 1)
        return "3635";
    return kSemOcorrencia;
}

// ---- dismissal and termination pay ---------------------------------------------

std::string CriticaCausaDesligamento(std::string_view causa, const Referencias& ref)
{
    auto t = Apara(causa);
    if (t.empty())
        return "0280";
    if (auto c = ChecaNumericoCurto(t, 2); c != kSemOcorrencia)
        return c;
    // A zero cause means no dismissal and passes. A non-zero cause missing from the table gives
    // 0280, the same code as empty.
    if (SoZeros(t))
        return kSemOcorrencia;
    if (!ref.existe(TabelaRef::Desligamento, t))
        return "0280";
    return kSemOcorrencia;
}

std::string CriticaCausaEncerramento(std::string_view inEncerramento, std::string_view ano1,
                                     std::string_view ano2, std::string_view causa)
{
    auto a = Apara(ano1), b = Apara(ano2);
    // The years are equal numerically when both are digits, otherwise as exact text. Either one
    // empty means not equal.
    bool iguais = !a.empty() && !b.empty() && (SoDigitos(a) && SoDigitos(b) ? num(a) == num(b) : a == b);
    // With equal years, closing indicator "1" and no cause according to SemCausaDesligamento, the
    // result is 0281.
    if (iguais && Apara(inEncerramento) == "1" && SemCausaDesligamento(causa))
        return "0281";
    return kSemOcorrencia;
}

std::string CriticaDaDesligamento(std::string_view data, std::string_view ano)
{
    auto t = Apara(data);
    if (t.empty())
        return "0292";
    // Only empty text gets 0292 directly. "0000" passes through diaMesDoAno as no date, and a day
    // and month invalid in that year also gives 0292.
    return diaMesDoAno(t, ano, "0292");
}

std::string CriticaDesligamentoAdmissao(std::string_view data, std::string_view daAdmissao,
                                        std::string_view ano)
{
    int deslig = ddmm(data);  // no dismissal, nothing to compare
    // The comparison is made only when the admission date falls in the given year.
    if (deslig == 0 || !emAno(daAdmissao, ano))
        return kSemOcorrencia;
    Data adm = data8(daAdmissao);
    // Example: dismissal "1002" (210) against admission on 15/03 (315) gives 0290, and the same
    // day passes.
    return deslig < adm.mes * 100 + adm.dia ? "0290" : kSemOcorrencia;
}

std::string CriticaDesligamentoEncerramento(std::string_view data, std::string_view daEncerramento,
                                            std::string_view anoReferencia)
{
    int deslig = ddmm(data);
    if (deslig == 0 || !data8NaoZero(daEncerramento) || !SoDigitos(anoReferencia))
        return kSemOcorrencia;
    Data enc = data8(daEncerramento);
    // The comparison is made only when the closing date falls in the reference year.
    if (enc.ano != num(anoReferencia))
        return kSemOcorrencia;
    // A closing day before the dismissal day gives 3603.
    return enc.mes * 100 + enc.dia < deslig ? "3603" : kSemOcorrencia;
}

std::string CriticaCausaData(std::string_view data, std::string_view causa)
{
    // An empty date is no date, as all zeros is.
    bool comData = presente(data);
    bool semCausa = SemCausaDesligamento(causa);
    // Causes flagged by CausaAposentadoriaSemRescisao must have no date (3512) and skip the
    // pairing rule.
    if (CausaAposentadoriaSemRescisao(causa)) {
        if (comData)
            return "3512";
        return kSemOcorrencia;
    }
    // Otherwise cause and date go together: a cause without a date gives 0291, and a date without
    // a cause gives 0293.
    if (!semCausa && !comData)
        return "0291";
    if (semCausa && comData)
        return "0293";
    return kSemOcorrencia;
}

std::string CriticaAvisoPrevio(std::string_view valor, std::string_view causa)
{
    // Only causes that CausaPermiteAvisoPrevio rejects are checked, and for them any non-zero
    // amount gives 0335.
    if (CausaPermiteAvisoPrevio(causa))
        return kSemOcorrencia;
    return valorZero(valor) ? kSemOcorrencia : "0335";
}

std::string CriticaValorAvisoPrevio(std::string_view valor)
{
    // Empty gives 0335 before the nine-digit format check.
    if (Apara(valor).empty())
        return "0335";
    return ChecaNumerico(valor, 9);
}

std::string CriticaValorRescisorio(std::string_view causa, std::string_view valor)
{
    // A present cause ends the check, and presente treats "00" as no cause. Without a cause, any
    // non-zero amount gives 3675.
    if (presente(causa))
        return kSemOcorrencia;
    return valorZero(valor) ? kSemOcorrencia : "3675";
}

std::string CriticaValorGlobal(std::string_view valor)
{
    // Any format failure is reported as 3648 instead of the format check's own code.
    return ChecaNumerico(valor, 8) == kSemOcorrencia ? kSemOcorrencia : "3648";
}

std::string CriticaMesesGlobal(std::string_view meses)
{
    return ChecaNumerico(meses, 2) == kSemOcorrencia ? kSemOcorrencia : "3648";
}

std::string CriticaValorMeses(std::string_view valor, std::string_view meses, std::string_view tipo)
{
    // After Maiusculas, a leading "VAGLOBAL" is removed, so "VAGLOBALDISSIDIO" and "DISSIDIO"
    // select the same rule.
    std::string k = Maiusculas(Apara(tipo));
    if (k.starts_with("VAGLOBAL"))
        k.erase(0, 8);
    std::string semValor;
    if (k == "BCOHORAS")
        semValor = "3681";
    else if (k == "DISSIDIO")
        semValor = "3682";
    else if (k == "GRATIFICACOES")
        semValor = "3683";
    else
        return "X";
    // Value and months go together. Both missing passes, months without a value gives the type's
    // own code, and a value without months gives 3680.
    bool valorAusente = valorZero(valor);
    bool mesesAusentes = ausente(meses);
    if (valorAusente && mesesAusentes)
        return kSemOcorrencia;
    if (valorAusente)
        return semValor;
    if (mesesAusentes)
        return "3680";
    return kSemOcorrencia;
}

std::string CriticaSomaRescisorios(std::string_view v1, std::string_view v2, std::string_view v3,
                                   std::string_view v4, std::string_view v5)
{
    // Each amount goes through num, and 3758 comes only when all five give 0.
    for (auto v : {v1, v2, v3, v4, v5})
        if (num(v) != 0)
            return kSemOcorrencia;
    return "3758";
}

// ---- absences -------------------------------------------------------------------

std::string CriticaMotivoAfastamento(std::string_view motivo)
{
    // The two-digit format is checked first. Zero means no reason and passes.
    if (auto c = ChecaNumerico(motivo, 2); c != kSemOcorrencia)
        return c;
    if (SoZeros(Apara(motivo)))
        return kSemOcorrencia;
    // A non-zero reason must be one of 10, 20, 30, 40, 50, 60 or 70.
    return codigoEm(motivo, {10, 20, 30, 40, 50, 60, 70}) ? kSemOcorrencia : "3629";
}

std::string CriticaDataAfastamento(std::string_view data, std::string_view ano)
{
    auto t = Apara(data);
    // Unlike the dismissal date, there is no separate empty case; the trimmed text goes straight
    // to diaMesDoAno.
    return diaMesDoAno(t, ano, "3630");
}

std::string CriticaAfastamentoAdmissao(std::string_view data, std::string_view daAdmissao,
                                       std::string_view ano)
{
    int afast = ddmm(data);
    // The comparison is made only when admission is in the given year. For example, an absence
    // "1002" against admission on 15/03 gives 3632.
    if (afast == 0 || !emAno(daAdmissao, ano))
        return kSemOcorrencia;
    Data adm = data8(daAdmissao);
    return afast < adm.mes * 100 + adm.dia ? "3632" : kSemOcorrencia;
}

std::string CriticaAfastamentoDesligamento(std::string_view afastamento, std::string_view desligamento)
{
    int afast = ddmm(afastamento), deslig = ddmm(desligamento);
    if (afast == 0 || deslig == 0)
        return kSemOcorrencia;
    // Both dates must parse. An absence starting after the dismissal day gives 3631, and the same
    // day passes.
    return afast > deslig ? "3631" : kSemOcorrencia;
}

std::string CriticaMotivoDatas(std::string_view data, std::string_view motivo, std::string_view inicio)
{
    // A reason counts only when it is digits and not zero.
    bool semMotivo = !SoDigitos(motivo) || SoZeros(Apara(motivo));
    bool semData = ausente(data);
    // A reason without a date gives 3638 when inicio is "1" and 3643 otherwise. A date without a
    // reason gives 3646.
    if (!semMotivo && semData)
        return Apara(inicio) == "1" ? "3638" : "3643";
    if (semMotivo && !semData)
        return "3646";
    return kSemOcorrencia;
}

std::string CriticaPeriodoAfastamento(std::string_view inicio, std::string_view fim)
{
    int i = ddmm(inicio), f = ddmm(fim);
    if (i == 0 || f == 0)
        return kSemOcorrencia;
    // Example: start "1005" (510) with end "0105" (501) gives 3633.
    return f < i ? "3633" : kSemOcorrencia;
}

std::string CriticaQtdDiasAfastamento(std::string_view dias, std::string_view primeiroMotivo)
{
    // Three-digit format first. Zero days pass, 366 or more gives 3640, and any other count needs
    // a first reason (3753).
    if (auto c = ChecaNumerico(dias, 3); c != kSemOcorrencia)
        return c;
    long long d = num(dias);
    if (d == 0)
        return kSemOcorrencia;
    if (d >= 366)
        return "3640";
    if (ausente(primeiroMotivo))
        return "3753";
    return kSemOcorrencia;
}

std::string CriticaDiasComMotivo(std::string_view motivo1, std::string_view motivo2, std::string_view motivo3,
                                 std::string_view dias)
{
    // Any reason present requires a day count, where "000" counts as missing.
    bool comMotivo = presente(motivo1) || presente(motivo2) || presente(motivo3);
    return comMotivo && ausente(dias) ? "3644" : kSemOcorrencia;
}

std::string CriticaOrdemMotivos(std::string_view motivo1, std::string_view motivo2, std::string_view motivo3)
{
    bool m1 = presente(motivo1), m2 = presente(motivo2), m3 = presente(motivo3);
    // Reasons must fill in order. Only motivo3 present gives 3749, and only motivo2 present gives
    // 3748.
    if (m3 && (!m1 || !m2))
        return "3749";
    if (m2 && !m1)
        return "3748";
    return kSemOcorrencia;
}

// ---- place of work and hours ------------------------------------------------------

std::string CriticaMunicipioTrabalho(std::string_view municipio, const Referencias& ref)
{
    auto t = Apara(municipio);
    // Seven-digit format first; there is no separate empty code before the table lookup.
    if (auto c = ChecaNumerico(t, 7); c != kSemOcorrencia)
        return c;
    if (!ref.existe(TabelaRef::Municipio, t))
        return "0090";
    return kSemOcorrencia;
}

std::string CriticaHorasMes(std::string_view horas)
{
    return ChecaDigitos(horas);
}

std::string CriticaLimiteHoras(std::string_view horas)
{
    // Hours above 100 give 3698. Non-digit text passes, since its format is checked elsewhere.
    return SoDigitos(horas) && num(horas) > 100 ? "3698" : kSemOcorrencia;
}

std::string CriticaHorasSemValor(std::string_view horas, std::string_view valor)
{
    if (!SoDigitos(horas) || !SoDigitos(valor))
        return kSemOcorrencia;
    // Hours without a value give 3677, and zero hours pass.
    return num(valor) == 0 && num(horas) != 0 ? "3677" : kSemOcorrencia;
}

std::string CriticaHorasVinculo(std::string_view valor, std::string_view horas, std::string_view mes,
                                std::string_view anoEncerramento, std::string_view mesAnoAdmissao,
                                std::string_view mesDesligamento, int anoBase)
{
    // Conversions here have no digits check; a month with no hours passes.
    long long h = num(horas);
    if (h <= 0)
        return kSemOcorrencia;
    long long v = num(valor);
    long long m = num(mes);
    long long mesDeslig = num(mesDesligamento);
    auto adm = Apara(mesAnoAdmissao);
    long long mesAdm = 0, anoAdm = 0;
    // mesAnoAdmissao is read as MMYYYY, e.g. "032024" gives month 3 and year 2024. Any other shape
    // leaves both at 0.
    if (adm.size() == 6 && SoDigitos(adm)) {
        mesAdm = num(adm.substr(0, 2));
        anoAdm = num(adm.substr(2));
    }
    // With a dismissal month, that is the only test. Hours in a later month give 3710, and the
    // value is not examined.
    if (mesDeslig != 0)
        return mesDeslig < m ? "3710" : kSemOcorrencia;
    // When admitted in or after the base year, hours in a month before the admission month give
    // 3711. This needs the closing year to be absent, zero or equal to the admission year.
    if (anoAdm >= anoBase) {
        auto enc = Apara(anoEncerramento);
        bool encerramentoOk = enc.empty() || SoZeros(enc) || (SoDigitos(enc) && num(enc) == anoAdm);
        if (m < mesAdm && encerramentoOk)
            return "3711";
    }
    // Otherwise, hours with a zero value give 3677.
    return v == 0 ? "3677" : kSemOcorrencia;
}

// ---- monthly remuneration ----------------------------------------------------------

namespace {

// Absence dates as DDMM pairs; a pair with only one date runs from January or to December.
bool afastamentoNoMes(std::string_view inicio, std::string_view fim, int mes)
{
    int i = ddmm(inicio), f = ddmm(fim);
    if (i == 0 && f == 0)
        return false;
    // Example: "1503" with "2005" covers months 3 to 5. Both missing means no absence.
    int mesInicio = i ? i / 100 : 1;
    int mesFim = f ? f / 100 : 12;
    return mesInicio <= mes && mes <= mesFim;
}

// A month counts as whole when admission came on or before its 1st, or in an earlier year, the
// dismissal month is later, and no absence pair touches the month.
bool mesIntegral(int mes, std::string_view daAdmissao, std::string_view anoReferencia,
                 std::string_view desligamento, std::initializer_list<std::string_view> afastamentos)
{
    Data adm = data8(daAdmissao);
    long long r = anoTexto(anoReferencia);
    // If the admission date or the reference year is unusable, the admission test is skipped.
    if (adm.ok && r >= 0) {
        if (adm.ano > r)
            return false;
        // Example: admitted 02/05 of the reference year, month 5 is not whole, but month 6 is.
        if (adm.ano == r && (adm.mes > mes || (adm.mes == mes && adm.dia > 1)))
            return false;
    }
    int deslig = mesDdmm(desligamento);
    // A dismissal within the month itself makes it partial; 0 means no dismissal.
    if (deslig != 0 && deslig <= mes)
        return false;
    // Absence dates come as consecutive start/end pairs. An odd last item is never read.
    for (auto it = afastamentos.begin(); it + 1 < afastamentos.end(); it += 2)
        if (afastamentoNoMes(*it, *(it + 1), mes))
            return false;
    return true;
}

}  // namespace

std::string CriticaTetoRemuneracao(std::string_view valor, std::string_view mes, std::string_view tipoVinculo,
                                   std::string_view tipoSalario, std::string_view natJur,
                                   std::string_view daAdmissao, std::string_view anoReferencia,
                                   std::string_view ddmmDesligamento, std::string_view inicio1,
                                   std::string_view fim1, std::string_view inicio2, std::string_view fim2,
                                   std::string_view inicio3, std::string_view fim3)
{
    // Empty gives 0315, then the nine-digit format is checked. Zero amounts and bonds reported by
    // VinculoSemSalario pass.
    auto v = Apara(valor);
    if (v.empty())
        return "0315";
    if (auto c = ChecaNumerico(v, 9); c != kSemOcorrencia)
        return c;
    if (SoZeros(v))
        return kSemOcorrencia;
    if (VinculoSemSalario(tipoVinculo))
        return kSemOcorrencia;
    long long centavos = num(v);
    int m = static_cast<int>(num(mes));
    // Falling below the floor is an occurrence only when three things hold. The salary type is
    // "1", the legal nature is outside the listed codes, and mesIntegral confirms no admission,
    // dismissal or absence touched the month.
    if (Apara(tipoSalario) == "1" && AbaixoDoMinimo(centavos, m) &&
        !codigoEm(natJur, {1015, 1040, 1074, 1104, 1139, 1163}) &&
        mesIntegral(m, daAdmissao, anoReferencia, ddmmDesligamento,
                    {inicio1, fim1, inicio2, fim2, inicio3, fim3}))
        return "0312";
    // The ceiling applies whatever the salary type or the month's coverage.
    if (AcimaDoTeto(centavos, m))
        return "0313";
    return kSemOcorrencia;
}

std::string CriticaSalarioMinimoProporcional(std::string_view valor, std::string_view mes,
                                             std::string_view salarioContratual, std::string_view tipoSalario,
                                             std::string_view tipoVinculo, std::string_view ddmmDesligamento,
                                             std::string_view inicio1, std::string_view fim1,
                                             std::string_view inicio2, std::string_view fim2,
                                             std::string_view inicio3, std::string_view fim3)
{
    // The inputs are not trimmed, and non-digit text skips the check.
    if (!SoDigitos(valor) || !SoDigitos(mes) || !SoDigitos(salarioContratual) || !SoDigitos(tipoVinculo))
        return kSemOcorrencia;
    long long v = num(valor), salario = num(salarioContratual);
    // Continues only when the value is under 70% of the contractual salary, compared in integers.
    // Example: salario 200000 and v 130000 give 1300000 < 1400000, so it continues.
    if (v <= 0 || v * 10 >= salario * 7)
        return kSemOcorrencia;
    if (Apara(tipoSalario) != "1" || VinculoSemSalario(tipoVinculo))
        return kSemOcorrencia;
    long long m = num(mes);
    // An absence date in this month, or a date that is present but not a valid DDMM, ends the
    // check without an occurrence.
    for (auto d : {inicio1, fim1, inicio2, fim2, inicio3, fim3}) {
        if (ausente(d))
            continue;
        if (ddmm(d) == 0)  // not a date of four digits
            return kSemOcorrencia;
        if (mesDdmm(d) == m)
            return kSemOcorrencia;
    }
    // A present dismissal must parse and fall after this month; otherwise the check ends.
    if (presente(ddmmDesligamento)) {
        int deslig = mesDdmm(ddmmDesligamento);
        if (deslig == 0 || m >= deslig)
            return kSemOcorrencia;
    }
    // A month well below the contractual salary with no absence or dismissal in it gives 3728.
    return "3728";
}

std::string CriticaSalarioDezVezes(std::string_view valor, std::string_view mes,
                                   std::string_view valorAnterior)
{
    // Runs from month 2 on, comparing against the previous month's amount.
    if (!SoDigitos(mes) || num(mes) < 2 || !SoDigitos(valor) || !SoDigitos(valorAnterior))
        return kSemOcorrencia;
    long long v = num(valor), anterior = num(valorAnterior);
    if (v == 0 || anterior == 0)
        return kSemOcorrencia;
    // Exactly ten times the previous amount gives 0314, e.g. 150000 after 15000.
    return v == anterior * 10 ? "0314" : kSemOcorrencia;
}

std::string CriticaSalarioInstrucao(std::string_view valor, std::string_view instrucao,
                                    std::string_view natJur, std::string_view mes)
{
    auto nj = Apara(natJur);
    const auto classe = ClasseNaturezaJuridica(nj);
    // Skipped for class Nenhuma, public administration, and natures "2011" and "2038".
    if (classe == ClasseNatureza::Nenhuma || classe == ClasseNatureza::AdministracaoPublica || nj == "2011" ||
        nj == "2038")
        return kSemOcorrencia;
    if (!SoDigitos(valor) || !SoDigitos(instrucao) || !SoDigitos(mes))
        return kSemOcorrencia;
    long long v = num(valor), instr = num(instrucao);
    // Instruction 1 to 7 above 10 minimum salaries, or 8 to 11 above 20, gives 3768. Other
    // instruction levels pass.
    long long minimo = SalarioMinimo(static_cast<int>(num(mes)));
    if (instr >= 1 && instr <= 7 && v > 10 * minimo)
        return "3768";
    if (instr >= 8 && instr <= 11 && v > 20 * minimo)
        return "3768";
    return kSemOcorrencia;
}

std::string CriticaSemRemuneracao(std::string_view motivo1, std::string_view inicio1, std::string_view fim1,
                                  std::string_view qtDiasAfas, const ValoresMensais& valores,
                                  std::string_view daAdmissao, std::string_view causa,
                                  std::string_view ddmmDesligamento, std::string_view soma, int anoBase)
{
    auto ini = Apara(inicio1), fim = Apara(fim1), deslig = Apara(ddmmDesligamento);
    // Works in two phases. A zero yearly sum gives 1674 unless an exemption applies. Then, if
    // nothing was found, it checks the months before a first absence that ends in the dismissal
    // month.
    std::string resultado = kSemOcorrencia;
    if (num(soma) == 0) {
        resultado = "1674";
        Data adm = data8(daAdmissao);
        std::string inicioAdmissao;
        // The first four characters of an admission date are its DDMM, to be compared with the
        // absence start.
        if (adm.ok)
            inicioAdmissao = std::string(Apara(daAdmissao).substr(0, 4));
        // Exemptions: the absence ends on the dismissal day, or covers 0101 to 3112, or runs from
        // the admission day to 3112 in the admission year. Listed causes, a January dismissal and
        // 365 absence days are also exempt.
        if (!deslig.empty() && deslig != "0000" && deslig == fim)
            resultado = kSemOcorrencia;
        else if (ini == "0101" && fim == "3112")
            resultado = kSemOcorrencia;
        else if (emAno(daAdmissao, anoBase) && ini == inicioAdmissao && fim == "3112")
            resultado = kSemOcorrencia;
        else if (codigoEm(causa, {30, 31, 60, 70, 72, 73, 74, 75, 76, 79}))
            resultado = kSemOcorrencia;
        else if (deslig.size() == 4 && deslig.substr(2) == "01")
            resultado = kSemOcorrencia;
        else if (Apara(qtDiasAfas) == "365")
            resultado = kSemOcorrencia;
    }
    // The second phase needs the first to have passed and both the admission date and the absence
    // start to be digits.
    if (resultado != kSemOcorrencia || !SoDigitos(daAdmissao) || !SoDigitos(ini))
        return resultado;

    // Months before an absence that ends with the dismissal must carry some remuneration.
    // An empty DDMM stands for "0000".
    auto mesDe = [](std::string_view ddmmTexto) -> std::string_view {
        // The month is compared as text. "1506" and "3006" both give "06", and blank DDMM gives
        // "00".
        return ddmmTexto.size() >= 4 ? ddmmTexto.substr(2, 2) : std::string_view{"00"};
    };
    if (mesDe(deslig) != mesDe(fim))
        return kSemOcorrencia;
    Data adm = data8(daAdmissao);
    long long mesInicio = ini.size() >= 4 ? num(ini.substr(2, 2)) : 0;
    // The first month to examine is 1 when admitted in an earlier year, or the admission month
    // when admitted earlier within the base year. Otherwise there is nothing to check.
    int primeiro = 0;
    if (adm.ok && adm.ano < anoBase)
        primeiro = 1;
    else if (adm.ok && adm.ano == anoBase && adm.mes < mesInicio)
        primeiro = adm.mes;
    if (primeiro == 0 || primeiro >= mesInicio)
        return kSemOcorrencia;
    // Month m reads valores.mes[m - 1]. Example: admitted in 2023 with an absence starting "1004",
    // months 1 to 3 all zero give 1674.
    for (int m = primeiro; m < mesInicio && m <= 12; ++m)
        if (!valorZero(valores.mes[m - 1]))
            return kSemOcorrencia;
    return "1674";
}

// ---- 13th salary and months ------------------------------------------------------------

std::string CriticaMes13Adiantamento(std::string_view mes)
{
    auto t = Apara(mes);
    if (t.empty())
        return "0322";
    if (auto c = ChecaNumerico(t, 2); c != kSemOcorrencia)
        return c;
    long long m = num(t);
    // "00" passes as no month, and 13 or above gives 0322.
    return m <= 12 ? kSemOcorrencia : "0322";
}

std::string CriticaMes13Final(std::string_view mes)
{
    auto t = Apara(mes);
    if (t.empty())
        return "0322";
    if (auto c = ChecaNumerico(t, 2); c != kSemOcorrencia)
        return c;
    long long m = num(t);
    // Same as the advance check, but 99 is also accepted as the final month.
    return (m <= 12 || m == 99) ? kSemOcorrencia : "0322";
}

std::string CriticaValor13Adiantamento(std::string_view valor)
{
    if (Apara(valor).empty())
        return "0333";
    return ChecaNumerico(valor, 9);
}

std::string CriticaValor13Final(std::string_view valor)
{
    if (Apara(valor).empty())
        return "0334";
    return ChecaNumerico(valor, 9);
}

namespace {

std::string criticaValor13(std::string_view mes, std::string_view valor, const char* semMes,
                           const char* semValor)
{
    // Month and value go together. A value without a month gives semMes, and a month without a
    // value gives semValor.
    bool mesZero = ausente(mes);
    bool valorNulo = valorZero(valor);
    if (mesZero && !valorNulo)
        return semMes;
    if (!mesZero && valorNulo)
        return semValor;
    // The ceiling check is given the month and value texts as they stand.
    if (AcimaDoTeto(valor, mes))
        return "0332";
    return kSemOcorrencia;
}

std::string critica13Admissao(std::string_view mes, std::string_view daAdmissao, std::string_view ano)
{
    if (!SoDigitos(mes) || !emAno(daAdmissao, ano))
        return kSemOcorrencia;
    long long m = num(mes);
    // Month 0 means none. A month before the admission month of that year gives 0320.
    return m != 0 && m < data8(daAdmissao).mes ? "0320" : kSemOcorrencia;
}

std::string critica13Desligamento(std::string_view mes, std::string_view desligamento)
{
    int deslig = mesDdmm(desligamento);
    if (deslig == 0 || !SoDigitos(mes))
        return kSemOcorrencia;
    // A month after the dismissal month gives 0321; dismissal 0 means none.
    return deslig < num(mes) ? "0321" : kSemOcorrencia;
}

}  // namespace

std::string Critica13AdiantamentoValor(std::string_view mes, std::string_view valor)
{
    return criticaValor13(mes, valor, "0324", "0330");
}

std::string Critica13FinalValor(std::string_view mes, std::string_view valor)
{
    return criticaValor13(mes, valor, "0325", "0331");
}

std::string Critica13Ordem(std::string_view mesAdiantamento, std::string_view mesFinal)
{
    if (!SoDigitos(mesAdiantamento) || !SoDigitos(mesFinal))
        return kSemOcorrencia;
    long long adiantamento = num(mesAdiantamento), final = num(mesFinal);
    if (adiantamento == 0 || final == 0)
        return kSemOcorrencia;
    // The final month must come after the advance: 11 and 11 gives 0323. A final month of 99 after
    // a real advance gives 0326.
    if (final <= adiantamento)
        return "0323";
    if (final == 99)
        return "0326";
    return kSemOcorrencia;
}

std::string Critica13AdiantamentoAdmissao(std::string_view mes, std::string_view daAdmissao,
                                          std::string_view ano)
{
    return critica13Admissao(mes, daAdmissao, ano);
}

std::string Critica13FinalAdmissao(std::string_view mes, std::string_view daAdmissao, std::string_view ano)
{
    return critica13Admissao(mes, daAdmissao, ano);
}

std::string Critica13AdiantamentoDesligamento(std::string_view mes, std::string_view ddmmDesligamento)
{
    return critica13Desligamento(mes, ddmmDesligamento);
}

std::string Critica13FinalDesligamento(std::string_view mes, std::string_view ddmmDesligamento)
{
    // A final month of 99 is exempt from the dismissal comparison.
    if (SoDigitos(mes) && num(mes) == 99)
        return kSemOcorrencia;
    return critica13Desligamento(mes, ddmmDesligamento);
}

std::string CriticaMesAdmissao(std::string_view mes, std::string_view daAdmissao,
                               std::string_view anoReferencia)
{
    if (!SoDigitos(mes) || !emAno(daAdmissao, anoReferencia))
        return kSemOcorrencia;
    // A month before the admission month in the reference year gives 0310. Unlike the 13th-salary
    // checks, month 0 is not set aside.
    return num(mes) < data8(daAdmissao).mes ? "0310" : kSemOcorrencia;
}

std::string CriticaMesDesligamento(std::string_view mes, std::string_view ddmmDesligamento)
{
    int deslig = mesDdmm(ddmmDesligamento);
    if (deslig == 0 || !SoDigitos(mes))
        return kSemOcorrencia;
    // A month after the dismissal month gives 0311; no parsable dismissal means nothing to
    // compare.
    return deslig < num(mes) ? "0311" : kSemOcorrencia;
}

}  // namespace orvela
