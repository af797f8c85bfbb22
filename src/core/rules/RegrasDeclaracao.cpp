/*
 * Field rules of a declaration: each Critica function checks one field, or a group of related
 * fields, given as stored text, and returns a message code, or kSemOcorrencia when nothing is
 * wrong. Most single-field rules run in the same order: presence, then the numeric shape through
 * ChecaNumerico, then all-zero values, then the value itself, so the first step that fails decides
 * the code. Rules that need reference data read it through a Referencias, whose tables load on
 * first use. Rules between fields usually stay silent when an input is missing, leaving that to
 * the field's own rule.
 */
#include "core/rules/RegrasDeclaracao.h"

#include <initializer_list>

#include "core/common/Codigos.h"
#include "core/common/Maiusculas.h"
#include "core/rules/NaturezaJuridica.h"
#include "core/rules/TiposVinculo.h"

namespace orvela {

namespace {

// The code of a check that found nothing.

bool vazio(std::string_view s)
{
    return Apara(s).empty();
}
// Empty or made only of zeros (after trimming).
bool vazioOuZeros(std::string_view s)
{
    // Trimming first means " 000 " counts as zeros; SoZeros itself does not trim.
    auto t = Apara(s);
    return t.empty() || SoZeros(t);
}
bool presente(std::string_view s)
{
    return !vazioOuZeros(s);
}

// Upper case without accents, for comparing names that may be typed either way
// ("São Paulo" and "SAO PAULO" name the same municipality).
std::string semAcentosMaiusculas(std::string_view s)
{
    // Only two-byte UTF-8 sequences led by 0xC3 are folded: the continuation byte, 0x80..0xBF,
    // indexes this table, giving one output byte for the pair. Other multi-byte sequences pass
    // through byte by byte, and ASCII letters are upper-cased by arithmetic.
    static const char* latin1 = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c == 0xC3) && i + 1 < s.size()) {
            auto d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0xBF) {
                r += latin1[d - 0x80];
                ++i;
                continue;
            }
        }
        r += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
    }
    return r;
}

// Exact comparison, so callers trim first; " 1" matches nothing.
bool umDe(std::string_view valor, std::initializer_list<std::string_view> lista)
{
    for (auto v : lista)
        if (valor == v)
            return true;
    return false;
}

bool letraOuDigito(char c)
{
    // Only upper-case letters count; a lower-case letter fails.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// A date compared as YYYYMMDD against a year and a month-day.
std::string limite(long long ano, const char* mmdd)
{
    // Example: year 2023 and "0101" give "20230101". The year is zero-padded to four digits so
    // that comparing this text with DataInvertida's YYYYMMDD orders dates correctly.
    return CompletaZeros(std::to_string(ano), 4) + mmdd;
}

// The common shape: required, numeric of a width, not zeros, in its table.
std::string formaComum(std::string_view valor, int largura, const char* obrigatorio, const char* foraDaTabela,
                       const Referencias& ref, TabelaRef tabela)
{
    auto t = Apara(valor);
    if (t.empty())
        return obrigatorio;
    auto r = ChecaNumerico(t, largura);
    if (r != kSemOcorrencia)
        return r;
    // Zeros count as absent, so an all-zero code gets the required message, not the not-in-table
    // one.
    if (SoZeros(t))
        return obrigatorio;
    // The table is searched with the trimmed text, leading zeros included.
    if (!ref.existe(tabela, t))
        return foraDaTabela;
    return kSemOcorrencia;
}

}  // namespace

// ---- address and identity ---------------------------------------------------

std::string CriticaDaGeracao(std::string_view daGeracao, int anoBase)
{
    // The generation date must fall in the year after the base year. With anoBase 2022, 15032023
    // passes, 31122022 gives 0420 and 01012024 gives 0423. An all-zero date also gives 0420.
    auto r = ChecaNumerico(daGeracao, 8);
    if (r != kSemOcorrencia)
        return r;
    auto t = Apara(daGeracao);
    if (SoZeros(t))
        return "0420";
    if (!DataValida(t))
        return "0421";
    auto inv = DataInvertida(t);
    if (inv < limite(anoBase + 1, "0101"))
        return "0420";
    if (inv > limite(anoBase + 1, "1231"))
        return "0423";
    return kSemOcorrencia;
}

std::string CriticaDaRetificacao(std::string_view inRetificacao, std::string_view daRetificacao, int anoBase)
{
    auto r = ChecaNumerico(daRetificacao, 8);
    if (r != kSemOcorrencia)
        return r;
    auto t = Apara(daRetificacao);
    // When the rectification flag is on, the date must be a real day of the year after the base
    // year, as in CriticaDaGeracao but with its own codes. When the flag is off, anything but
    // zeros gives 0411.
    if (flagLigada(inRetificacao)) {
        if (SoZeros(t))
            return "0410";
        if (!DataValida(t))
            return "0412";
        auto inv = DataInvertida(t);
        if (inv < limite(anoBase + 1, "0101"))
            return "0410";
        if (inv > limite(anoBase + 1, "1231"))
            return "0413";
        return kSemOcorrencia;
    }
    return SoZeros(t) ? kSemOcorrencia : "0411";
}

std::string CriticaPrefixo(std::string_view prefixo)
{
    auto t = Apara(prefixo);
    if (t.empty())
        return "0061";
    // A first character that is not an upper-case letter or digit gives 0060 before the length is
    // looked at. A single valid character gives 0062.
    if (!letraOuDigito(t[0]))
        return "0060";
    if (t.size() == 2)
        return letraOuDigito(t[1]) ? kSemOcorrencia : "0060";
    if (t.size() == 1)
        return "0062";
    return "X";
}

std::string CriticaNome(std::string_view nome, std::string_view inscricao, const ConfiguracaoNomes& cfg)
{
    auto t = Apara(nome);
    if (t.empty())
        return "0110";
    auto r = ChecaNome(t);
    if (r != kSemOcorrencia)
        return r;
    auto m = Maiusculas(t);
    // Names that are only the word MATRIZ or FILIAL are refused after upper-casing.
    if (m == "MATRIZ" || m == "FILIAL")
        return "0111";
    // For each configured root equal to the first eight characters of the inscription, the
    // upper-cased name must start with that root's prefix, otherwise 3727. An inscription shorter
    // than eight characters skips this check.
    if (inscricao.size() >= 8) {
        auto raiz = inscricao.substr(0, 8);
        for (const auto& par : cfg.raizes)
            if (raiz == par.raiz && m.compare(0, par.inicio.size(), par.inicio) != 0)
                return "3727";
    }
    return kSemOcorrencia;
}

std::string CriticaNome(std::string_view nome, std::string_view inscricao)
{
    return CriticaNome(nome, inscricao, ConfiguracaoNomes::padrao());
}

std::string CriticaLogradouro(std::string_view logradouro)
{
    // The order decides the code: repetition (3100) is checked before ChecaNome, so a text failing
    // both reports 3100.
    if (vazio(logradouro))
        return "0120";
    if (!SemRepeticao(logradouro))
        return "3100";
    return ChecaNome(logradouro);
}

std::string CriticaNumeroEndereco(std::string_view numero)
{
    return ChecaNumerico(numero, 6);
}

std::string CriticaComplemento(std::string_view complemento)
{
    auto t = Apara(complemento);
    if (t.empty())
        return kSemOcorrencia;
    if (!TextoImprimivel(t))
        return "0020";
    if (!SemRepeticao(t))
        return "3100";
    return kSemOcorrencia;
}

std::string CriticaNumeroOuComplemento(std::string_view numero, std::string_view complemento)
{
    // Fires only when both are missing; either one is enough.
    return vazioOuZeros(numero) && vazio(complemento) ? "0120" : kSemOcorrencia;
}

std::string CriticaBairro(std::string_view bairro)
{
    if (vazio(bairro))
        return kSemOcorrencia;
    return ChecaNome(bairro);
}

std::string CriticaCep(std::string_view cep)
{
    auto t = Apara(cep);
    if (t.empty())
        return "0081";
    auto r = ChecaNumerico(t, 8);
    if (r != kSemOcorrencia)
        return r;
    if (SoZeros(t))
        return "0081";
    // An eight-digit CEP starting with "00" gives 0080. An all-zero CEP is caught earlier and
    // gives 0081.
    if (t.substr(0, 2) == "00")
        return "0080";
    return kSemOcorrencia;
}

std::string CriticaMunicipio(std::string_view codigo, const Referencias& ref)
{
    return formaComum(codigo, 7, "0092", "0090", ref, TabelaRef::Municipio);
}

std::string CriticaNomeMunicipio(std::string_view nome, std::string_view codigoMunicipio,
                                 const Referencias& ref)
{
    // An invalid municipality code is left to CriticaMunicipio, so this rule stays silent instead
    // of adding a second message.
    if (CriticaMunicipio(codigoMunicipio, ref) != kSemOcorrencia)
        return kSemOcorrencia;  // no municipality found to compare with
    const auto* m = ref.municipio(Apara(codigoMunicipio));
    if (!m)
        return kSemOcorrencia;
    // Compares after trimming, ignoring case and accents on both sides through
    // semAcentosMaiusculas.
    return semAcentosMaiusculas(Apara(nome)) == semAcentosMaiusculas(Apara(m->nome)) ? kSemOcorrencia
                                                                                     : "3666";
}

std::string CriticaUf(std::string_view sgUf, const Referencias& ref)
{
    auto t = Apara(sgUf);
    if (t.empty() || SoZeros(t))
        return "0101";
    return ref.existeSiglaUf(t) ? kSemOcorrencia : "0100";
}

std::string CriticaUfMunicipio(std::string_view codigoMunicipio, std::string_view sgUf,
                               const Referencias& ref)
{
    auto cod = Apara(codigoMunicipio);
    if (cod.empty() || SoZeros(cod))
        return kSemOcorrencia;
    auto sg = Apara(sgUf);
    if (sg.empty())
        return kSemOcorrencia;
    // The first two characters of the municipality code are the state code. A state code missing
    // from TbUf passes. The comparison ignores case and surrounding blanks.
    auto sigla = ref.siglaUf(cod.substr(0, 2));
    if (sigla && Maiusculas(Apara(*sigla)) != Maiusculas(sg))
        return "0091";
    return kSemOcorrencia;
}

// Decides from a fixed list per state code: p is the five-digit CEP prefix, matched against single
// values or an inclusive range. For a state code without a case, both the result and *ufConhecida
// are false, which lets callers tell an unknown state from a refused CEP. ufConhecida may be null,
// as cepPelaListaDaUf passes none.
bool CepAceitoNaUf(int coUf, long p, bool* ufConhecida)
{
    auto em = [p](std::initializer_list<long> l) {
        for (long v : l)
            if (v == p)
                return true;
        return false;
    };
    auto entre = [p](long a, long b) { return p >= a && p <= b; };
    bool conhecida = true;
    bool aceito = false;
    switch (coUf) {
    case 11: aceito = em({78939}); break;
    case 17: aceito = em({77714, 77785}); break;
    case 21: aceito = em({65368}); break;
    case 22: aceito = em({64180, 64764}); break;
    case 23: aceito = em({62230, 62790, 62980, 63165}); break;
    case 24: aceito = em({59182, 59245, 59260, 59270, 59290, 59440, 59680, 59950}); break;
    case 25: aceito = entre(58124, 58978); break;
    case 26: aceito = entre(53400, 56870); break;
    case 27: aceito = em({57150, 57180, 57420, 57490, 57525, 57630, 57700}); break;
    case 28: aceito = em({49130, 49500, 49580, 49670, 49700, 49945, 49970}); break;
    case 29: aceito = entre(44270, 48895); break;
    case 31: aceito = entre(33000, 39848); break;
    case 32: aceito = em({29135, 29350, 29845}); break;
    case 33: aceito = em({25880, 27600, 28380, 28500, 28660}); break;
    case 35: aceito = entre(11300, 19300) || p == 9000; break;
    case 41: aceito = entre(84950, 87840); break;
    case 42: aceito = entre(88180, 89998); break;
    case 43: aceito = entre(94800, 99950); break;
    case 50: aceito = entre(79000, 79980); break;
    case 51: aceito = entre(78110, 78795); break;
    case 52: aceito = entre(73860, 76530); break;
    case 53: aceito = entre(70640, 73499); break;
    default: conhecida = false;
    }
    if (ufConhecida)
        *ufConhecida = conhecida;
    return aceito;
}

// Same scheme for the DDD: a value list or inclusive range per state code, and false with
// *ufConhecida false for a state without a case. A DDD can be accepted for more than one state; 61
// is listed under both 52 and 53.
bool DddAceitoNaUf(int coUf, int ddd, bool* ufConhecida)
{
    auto em = [ddd](std::initializer_list<int> l) {
        for (int v : l)
            if (v == ddd)
                return true;
        return false;
    };
    auto entre = [ddd](int a, int b) { return ddd >= a && ddd <= b; };
    bool conhecida = true;
    bool aceito = false;
    switch (coUf) {
    case 11: aceito = em({69}); break;
    case 12: aceito = em({68}); break;
    case 13: aceito = em({92, 97}); break;
    case 14: aceito = em({95}); break;
    case 15: aceito = em({91, 93, 94}); break;
    case 16: aceito = em({96}); break;
    case 17: aceito = em({63}); break;
    case 21: aceito = em({98, 99}); break;
    case 22: aceito = em({86, 89}); break;
    case 23: aceito = em({85, 88}); break;
    case 24: aceito = em({84}); break;
    case 25: aceito = em({83}); break;
    case 26: aceito = em({81, 87}); break;
    case 27: aceito = em({82}); break;
    case 28: aceito = em({79}); break;
    case 29: aceito = em({71, 73, 74, 75, 77}); break;
    case 31: aceito = entre(31, 35) || em({37, 38}); break;
    case 32: aceito = em({27, 28}); break;
    case 33: aceito = em({21, 22, 24}); break;
    case 35: aceito = entre(11, 19); break;
    case 41: aceito = entre(41, 46); break;
    case 42: aceito = entre(47, 49); break;
    case 43: aceito = em({51, 53, 54, 55}); break;
    case 50: aceito = em({67}); break;
    case 51: aceito = em({65, 66}); break;
    case 52: aceito = em({61, 62, 64}); break;
    case 53: aceito = em({61}); break;
    default: conhecida = false;
    }
    if (ufConhecida)
        *ufConhecida = conhecida;
    return aceito;
}

namespace {

// The state list of fixed CEP prefixes decides.
std::string cepPelaListaDaUf(std::string_view cep, std::string_view municipio)
{
    // Non-digit input passes here, leaving format errors to other rules. Example: CEP 12345678
    // with municipality 3512345 gives state 35 and prefix 12345, which lies in that state's range
    // 11300..19300, so it passes.
    if (!SoDigitos(cep) || !SoDigitos(municipio))
        return kSemOcorrencia;
    int uf = int(ValorNumerico(municipio.substr(0, 2), -1));
    long p = long(ValorNumerico(cep.substr(0, 5), -1));
    return CepAceitoNaUf(uf, p) ? kSemOcorrencia : "0082";
}

bool cepNaFaixa(long long cep, const std::string& inicial, const std::string& final)
{
    // The stored bounds are five-digit prefixes. Appending 000 and 999 widens them to full CEPs,
    // so bounds 12000 and 12999 cover 12000000..12999999. Both bounds empty means no range, and an
    // unreadable bound (-1) rejects.
    if (inicial.empty() && final.empty())
        return false;
    long long de = ValorNumerico(inicial + "000", -1);
    long long ate = ValorNumerico(final + "999", -1);
    return de >= 0 && ate >= 0 && cep >= de && cep <= ate;
}

}  // namespace

std::string CriticaCepMunicipio(std::string_view cepTexto, std::string_view codigoMunicipio,
                                std::string_view estrito, const Referencias& ref)
{
    auto cep = Apara(cepTexto);
    auto mun = Apara(codigoMunicipio);
    // A missing CEP or municipality is left to the rules of those fields.
    if (cep.empty() || SoZeros(cep) || mun.empty() || SoZeros(mun))
        return kSemOcorrencia;
    const auto* m = ref.municipio(mun);
    // An unknown municipality passes; CriticaMunicipio reports it.
    if (!m)
        return kSemOcorrencia;
    // When InFaixa is anything but "0", the CEP is tested against the municipality's two tb8FXCEP
    // ranges. Without a range row the result is 0082 at once; outside both ranges, the state list
    // has the last say.
    if (m->faixa != "0") {
        const auto* f = ref.faixaCep(mun);
        if (!f)
            return "0082";
        long long v = ValorNumerico(cep, -1);
        if (v >= 0 &&
            (cepNaFaixa(v, f->cep1Inicial, f->cep1Final) || cepNaFaixa(v, f->cep2Inicial, f->cep2Final)))
            return kSemOcorrencia;
        return cepPelaListaDaUf(cep, mun);
    }
    // Otherwise the municipality's stored five-digit prefix must equal the CEP's first five
    // characters. An empty stored prefix passes when estrito is on; in every other case the state
    // list decides.
    if (!m->cep.empty() && m->cep == cep.substr(0, 5))
        return kSemOcorrencia;
    if (m->cep.empty() && flagLigada(estrito))
        return kSemOcorrencia;
    return cepPelaListaDaUf(cep, mun);
}

// Accepts when the five-digit prefix lies within any tbUfCep range of the state, bounds inclusive.
// A state with no ranges gives 0083 for every CEP.
std::string CriticaCepUf(std::string_view cepTexto, std::string_view coUf, const Referencias& ref)
{
    auto cep = Apara(cepTexto);
    auto uf = Apara(coUf);
    if (cep.empty() || uf.empty() || SoZeros(cep) || SoZeros(uf) || !SoDigitos(cep))
        return kSemOcorrencia;
    long p = long(ValorNumerico(cep.substr(0, 5), -1));
    for (const auto& f : ref.faixasUf(uf))
        if (p >= f.inicial && p <= f.final)
            return kSemOcorrencia;
    return "0083";
}

std::string CriticaDdd(std::string_view ddd)
{
    auto t = Apara(ddd);
    if (t.empty() || SoZeros(t) || !SoDigitos(t))
        return "3674";
    return kSemOcorrencia;
}

std::string CriticaTelefone(std::string_view telefone)
{
    auto t = Apara(telefone);
    if (t.empty())
        return "3674";
    // Length is counted in characters before the digit test, so a nine-digit number gives 3101,
    // not 3674.
    if (ContaCaracteres(t) != 8)
        return "3101";
    if (SoZeros(t) || !SoDigitos(t))
        return "3674";
    return kSemOcorrencia;
}

std::string CriticaDddTelefone(std::string_view ddd, std::string_view telefone)
{
    // Both missing gives 3102; exactly one missing gives 3101.
    bool semDdd = vazioOuZeros(ddd), semTelefone = vazioOuZeros(telefone);
    if (semDdd && semTelefone)
        return "3102";
    if (semDdd != semTelefone)
        return "3101";
    return kSemOcorrencia;
}

std::string CriticaDddUf(std::string_view ddd, std::string_view coUf)
{
    // Example: DDD "11" becomes "011" and reads as 11. An empty DDD becomes "0", which is all
    // zeros and passes.
    auto d = "0" + std::string(ddd.substr(0, 2));
    auto uf = Apara(coUf);
    if (!SoDigitos(d) || SoZeros(d) || uf.empty() || SoZeros(uf) || !SoDigitos(uf))
        return kSemOcorrencia;
    bool conhecida = false;
    bool aceito = DddAceitoNaUf(int(ValorNumerico(uf, -1)), int(ValorNumerico(d, 0)), &conhecida);
    // States without a case in DddAceitoNaUf are not judged.
    if (!conhecida)
        return kSemOcorrencia;
    return aceito ? kSemOcorrencia : "0402";
}

std::string CriticaEmail(std::string_view email)
{
    auto t = Apara(email);
    if (t.empty())
        return kSemOcorrencia;
    if (!TextoImprimivel(t))
        return "0020";
    if (!EmailValido(t))
        return "3627";
    return kSemOcorrencia;
}

std::string CriticaTextoUso(std::string_view texto)
{
    return TextoImprimivel(texto) ? kSemOcorrencia : "0020";
}

std::string CriticaObrigatorio(std::string_view valor, std::string_view flag)
{
    if (!flagLigada(flag))
        return kSemOcorrencia;
    return vazio(valor) ? "0030" : kSemOcorrencia;
}

// Combines the municipality and CEP rules into a status: "0" when both pass, "1" for a bad
// municipality code, "3" for a CEP outside the state's ranges. Otherwise a CEP not matching the
// municipality gives "2" when the municipality has its own CEP prefix and "4" when it has none.
// The name and state abbreviation are filled in once the code is valid.
TCriticaTuka::Resultado TCriticaTuka::Critica(std::string_view codigoMunicipio, std::string_view cep) const
{
    Resultado r;
    r.status = "0";
    r.codigo = CriticaMunicipio(codigoMunicipio, ref_);
    if (r.codigo != kSemOcorrencia) {
        r.status = "1";
        return r;
    }
    auto mun = Apara(codigoMunicipio);
    const auto* m = ref_.municipio(mun);
    if (m)
        r.nomeMunicipio = m->nome;
    auto uf = std::string(mun.substr(0, 2));
    r.sgUf = ref_.siglaUf(uf).value_or("");
    auto primeiro = CriticaCepMunicipio(cep, mun, "0", ref_);
    if (primeiro == kSemOcorrencia)
        return r;
    // The state check runs only when the municipality check fails, and its code takes precedence.
    auto segundo = CriticaCepUf(cep, uf, ref_);
    if (segundo != kSemOcorrencia) {
        r.status = "3";
        r.codigo = segundo;
    } else {
        r.status = m && !m->cep.empty() ? "2" : "4";
        r.codigo = primeiro;
    }
    return r;
}

// ---- responsible party ------------------------------------------------------

std::string CriticaTipoInscricaoResp(std::string_view tipo)
{
    auto t = Apara(tipo);
    if (t.empty())
        return "0128";
    auto r = ChecaNumerico(t, 1);
    if (r != kSemOcorrencia)
        return r;
    return umDe(t, {"1", "3", "4"}) ? kSemOcorrencia : "0129";
}

std::string CriticaInscricaoResp(std::string_view inscricao, std::string_view tipo)
{
    auto i = Apara(inscricao);
    auto t = Apara(tipo);
    // A missing inscription or type is left to other rules.
    if (vazioOuZeros(i) || vazioOuZeros(t))
        return kSemOcorrencia;
    if (t == "1")
        return ValidaCnpj(i) ? kSemOcorrencia : "0131";
    if (t == "3")
        return ValidaCei(i) ? kSemOcorrencia : "0131";
    if (t == "4") {
        // In the 14-character field a CPF stands as "000" and its 11 digits.
        auto cpf = i.size() == 14 && i.substr(0, 3) == "000" ? i.substr(3) : i;
        return ValidaCpf(cpf) ? kSemOcorrencia : "0131";
    }
    return kSemOcorrencia;
}

std::string CriticaCpfResponsavel(std::string_view cpf)
{
    auto t = Apara(cpf);
    if (t.empty())
        return "3718";
    auto r = ChecaNumerico(t, 11);
    if (r != kSemOcorrencia)
        return r;
    // A CPF with valid check digits made of one repeated digit is still refused.
    if (SoZeros(t) || !(ValidaCpf(t) && DigitosDiferentes(t)))
        return "0210";
    return kSemOcorrencia;
}

std::string CriticaCpfInscricao(std::string_view cpf, std::string_view inscricao, std::string_view tipo)
{
    auto i = Apara(inscricao);
    // An inscription longer than 11 characters is cut from index 3, as in the 14-character form
    // with "000" in front. The cut happens before the type is tested.
    if (i.size() > 11)
        i = i.substr(3, 11);
    if (Apara(tipo) != "4")
        return kSemOcorrencia;
    return Apara(cpf) == i ? kSemOcorrencia : "0210";
}

std::string CriticaNomeResponsavel(std::string_view nome)
{
    if (vazio(nome))
        return "3717";
    if (!SemRepeticao(nome))
        return "3100";
    // A one-word name gives 3716. ContaPalavras receives the untrimmed text.
    if (ContaPalavras(nome) == 1)
        return "3716";
    return ChecaNome(nome);
}

std::string CriticaNascimento(std::string_view daNascimento)
{
    auto t = Apara(daNascimento);
    if (t.empty() || SoZeros(t))
        return "0170";
    auto r = ChecaNumerico(t, 8);
    if (r != kSemOcorrencia)
        return r;
    // Years up to 1900 are refused even when the date is a real day.
    if (!DataValida(t) || ValorNumerico(t.substr(4, 4), 0) <= 1900)
        return "0175";
    return kSemOcorrencia;
}

std::string CriticaMaioridade(std::string_view daNascimento, int anoBase)
{
    if (daNascimento.size() < 8)
        return kSemOcorrencia;
    auto ano = daNascimento.substr(4, 4);
    if (!SoDigitos(ano) || SoZeros(ano))
        return kSemOcorrencia;
    // Compares years only, ignoring day and month. With anoBase 2023, birth year 2005 gives 18 and
    // passes, while 2006 gives 17 and returns 0179. A short or non-digit year passes.
    return anoBase - ValorNumerico(ano, 0) > 17 ? kSemOcorrencia : "0179";
}

std::string CriticaCrc(std::string_view crc)
{
    auto t = Apara(crc);
    if (t.size() != 12 || !SoDigitos(t))
        return "0040";
    // Twelve zeros pass. Otherwise the first digit must be 1..9, the second must be 9, and not
    // every digit may be equal.
    if (SoZeros(t))
        return kSemOcorrencia;
    if (t[0] < '1' || t[0] > '9' || t[1] != '9')
        return "3734";
    if (!DigitosDiferentes(t))
        return "3734";
    return kSemOcorrencia;
}

std::string CriticaCrcRetificacao(std::string_view crc, std::string_view indicador)
{
    auto t = Apara(crc);
    // Without indicator "1", any non-empty CRC other than twelve zeros gives 3735. With it, an
    // empty CRC gives 3739 and an all-zero one 3734.
    if (Apara(indicador) != "1")
        return !t.empty() && t != "000000000000" ? "3735" : kSemOcorrencia;
    if (t.empty())
        return "3739";
    if (SoZeros(t))
        return "3734";
    return kSemOcorrencia;
}

// ---- establishment ------------------------------------------------------------

std::string CriticaTipoInscricaoEstab(std::string_view tipo)
{
    auto t = Apara(tipo);
    if (t.empty())
        return "0132";
    auto r = ChecaNumerico(t, 1);
    if (r != kSemOcorrencia)
        return r;
    return umDe(t, {"1", "3"}) ? kSemOcorrencia : "0130";
}

std::string CriticaInscricaoTipo(std::string_view inscricao, std::string_view tipo)
{
    auto i = Apara(inscricao);
    auto t = Apara(tipo);
    if (i.empty() || vazioOuZeros(t))
        return kSemOcorrencia;
    // Type "1" failures give 0134 and type "3" failures 0135; any other type passes.
    if (t == "1")
        return ValidaCnpj(i) && !SoZeros(i) ? kSemOcorrencia : "0134";
    if (t == "3")
        return !ValidaCei(i) || SoZeros(i) ? "0135" : kSemOcorrencia;
    return kSemOcorrencia;
}

std::string CriticaCeiVinculado(std::string_view ceiVinculado)
{
    auto t = Apara(ceiVinculado);
    if (t.empty())
        return "0431";
    auto r = ChecaNumerico(t, 14);
    if (r != kSemOcorrencia)
        return r;
    // All zeros passes as no linked CEI.
    if (SoZeros(t) || ValidaCei(t))
        return kSemOcorrencia;
    return "0430";
}

std::string CriticaCeiVinculadoTipo(std::string_view tipo, std::string_view ceiVinculado)
{
    if (vazioOuZeros(ceiVinculado))
        return kSemOcorrencia;
    // A linked CEI is refused only when the establishment type is "3".
    if (Apara(tipo) != "3")
        return kSemOcorrencia;
    return "0350";
}

std::string CriticaCnae(std::string_view cnae, const Referencias& ref)
{
    return formaComum(cnae, 7, "0360", "0361", ref, TabelaRef::Cnae);
}

namespace {
bool nomeDePrefeitura(const std::string& m)
{
    // Takes at most the first ten characters of the upper-cased name and compares them whole with
    // each text.
    auto dez = m.substr(0, 10);
    return dez == "PREFEITURA" || dez == "PREF" || dez == "PREF.";
}
}  // namespace

std::string CriticaCnaeNome(std::string_view cnae, std::string_view nome)
{
    auto m = Maiusculas(Apara(nome));
    auto c = Apara(cnae);
    // A name starting CONDOMINIO or EDIFICIO needs CNAE 8112500, and a name matched by
    // nomeDePrefeitura needs a CNAE starting "84".
    if ((m.substr(0, 10) == "CONDOMINIO" || m.substr(0, 8) == "EDIFICIO") && c != "8112500")
        return "0362";
    if (nomeDePrefeitura(m) && c.substr(0, 2) != "84")
        return "0363";
    return kSemOcorrencia;
}

std::string CriticaNatJur(std::string_view natJur, const Referencias& ref)
{
    return formaComum(natJur, 4, "0370", "0371", ref, TabelaRef::NatJur);
}

std::string CriticaNatJurNome(std::string_view natJur, std::string_view nome)
{
    // A name matched by nomeDePrefeitura needs NatJur 1031.
    if (nomeDePrefeitura(Maiusculas(Apara(nome))) && Apara(natJur) != "1031")
        return "0372";
    return kSemOcorrencia;
}

std::string CriticaPorte(std::string_view porte)
{
    return umDe(Apara(porte), {"1", "2", "3", "4"}) ? kSemOcorrencia : "3124";
}

std::string CriticaOptanteSimples(std::string_view optante)
{
    return umDe(Apara(optante), {"1", "2"}) ? kSemOcorrencia : "3604";
}

std::string CriticaSimplesPorte(std::string_view optante, std::string_view porte)
{
    // Porte "3" requires optante "2".
    return Apara(porte) == "3" && Apara(optante) != "2" ? "3125" : kSemOcorrencia;
}

std::string CriticaAtividadeAnoBase(std::string_view atividade)
{
    return umDe(Apara(atividade), {"1", "2"}) ? kSemOcorrencia : "3668";
}

std::string CriticaSemEmpregados(std::string_view indicador)
{
    auto t = Apara(indicador);
    if (t.empty())
        return "0140";
    auto r = ChecaNumerico(t, 1);
    if (r != kSemOcorrencia)
        return r;
    // A single digit above 1 gives 0140, so only 0 and 1 pass.
    return ValorNumerico(t, 0) > 1 ? "0140" : kSemOcorrencia;
}

std::string CriticaSemEmpregadosTipo(std::string_view indicador, std::string_view tipo,
                                     std::string_view inscricaoVinculada)
{
    // With indicator "1", type "3" always fails, and type "1" fails when a linked inscription
    // other than zeros is present.
    if (Apara(indicador) != "1")
        return kSemOcorrencia;
    auto t = Apara(tipo);
    if (t == "3")
        return "0133";
    if (t == "1" && presente(inscricaoVinculada))
        return "0133";
    return kSemOcorrencia;
}

std::string CriticaMesDataBase(std::string_view mes)
{
    auto t = Apara(mes);
    if (t.empty())
        return "0030";
    auto r = ChecaNumerico(t, 2);
    if (r != kSemOcorrencia)
        return r;
    // Month 00 passes here; CriticaMesDataBaseSemEmpregados refuses it when the indicator is "0".
    return ValorNumerico(t, 0) > 12 ? "0071" : kSemOcorrencia;
}

std::string CriticaMesDataBaseSemEmpregados(std::string_view mes, std::string_view indicador)
{
    if (Apara(indicador) != "0")
        return kSemOcorrencia;
    return SoZeros(Apara(mes)) ? "0070" : kSemOcorrencia;
}

std::string CriticaEncerramento(std::string_view indicador, std::string_view daEncerramento,
                                std::string_view ano, std::string_view flagArquivo)
{
    auto d = Apara(daEncerramento);
    // Without indicator "1", a four-character or zero date passes. With the file flag on, an empty
    // date gives 3514; with it off, an empty date passes.
    if (Apara(indicador) != "1") {
        if (flagLigada(flagArquivo)) {
            if (d.empty())
                return "3514";
            if (d.size() == 4 || SoZeros(d))
                return kSemOcorrencia;
            return "3515";
        }
        if (d.empty() || SoZeros(d) || d.size() == 4)
            return kSemOcorrencia;
        return "3515";
    }
    if (d.empty() || SoZeros(d))
        return "3513";
    auto r = ChecaNumerico(d, 8);
    if (r != kSemOcorrencia)
        return r;
    if (!DataValida(d))
        return "3514";
    // ano falls back to AnoBase when it is not numeric. With indicator "1" and ano "2022", the
    // date must lie between 20220101 and 20231231.
    long long y = ValorNumerico(ano, AnoBase);
    auto inv = DataInvertida(d);
    if (inv < limite(y, "0101") || inv > limite(y + 1, "1231"))
        return "3516";
    return kSemOcorrencia;
}

std::string CriticaParticipaPat(std::string_view indicador)
{
    auto t = Apara(indicador);
    if (t.empty())
        return "3608";
    return umDe(t, {"1", "2"}) ? kSemOcorrencia : "3602";
}

std::string CriticaQtdPat(std::string_view quantidade)
{
    if (vazio(quantidade))
        return kSemOcorrencia;
    return ChecaNumerico(quantidade, 6);
}

std::string CriticaTotalPat(std::string_view indicador, std::string_view maior5, std::string_view menor5)
{
    if (Apara(indicador) != "2")
        return kSemOcorrencia;
    long long soma =
        ValorNumerico(CompletaZeros(Apara(maior5), 6), 0) + ValorNumerico(CompletaZeros(Apara(menor5), 6), 0);
    return soma != 0 ? "3525" : kSemOcorrencia;
}

std::string CriticaPercentualPat(std::string_view percentual)
{
    auto t = Apara(percentual);
    if (t.empty())
        return kSemOcorrencia;
    auto r = ChecaNumerico(t, 3);
    if (r != kSemOcorrencia)
        return r;
    return ValorNumerico(t, 0) > 100 ? "3521" : kSemOcorrencia;
}

std::string CriticaPercentuaisPat(std::string_view indicador, std::string_view p1, std::string_view p2,
                                  std::string_view p3, std::string_view p4, std::string_view p5,
                                  std::string_view p6)
{
    if (Apara(indicador) == "1")
        return kSemOcorrencia;
    // Unless the indicator is "1", all six percentages must be zero or empty. Unreadable ones
    // count as 0.
    long long soma = 0;
    for (auto p : {p1, p2, p3, p4, p5, p6})
        soma += ValorNumerico(CompletaZeros(Apara(p), 3), 0);
    return soma != 0 ? "3526" : kSemOcorrencia;
}

std::string CriticaCentralizadora(std::string_view cnpjCentralizada, std::string_view cnpjProprio,
                                  std::string_view flag)
{
    auto c = Apara(cnpjCentralizada);
    auto r = ChecaNumerico(c, 14);
    if (r != kSemOcorrencia)
        return r;
    // After the 14-digit shape check, zeros pass only with the flag on, otherwise 3746. The own
    // CNPJ gives 3742, and a different eight-character root gives 3740.
    if (SoZeros(c))
        return flagLigada(flag) ? kSemOcorrencia : "3746";
    auto proprio = Apara(cnpjProprio);
    if (c == proprio)
        return "3742";
    if (c.substr(0, 8) != proprio.substr(0, std::min<std::size_t>(8, proprio.size())))
        return "3740";
    // An invalid CNPJ gives 0059. A valid one ends on 0050 when it also passes the CEI test, and
    // on 0051 otherwise.
    if (!ValidaCnpj(c))
        return "0059";
    return ValidaCei(c) ? "0050" : "0051";
}

// ---- union contributions --------------------------------------------------------

std::string CriticaCnpjEntidade(std::string_view cnpj, std::string_view tipo, std::string_view flagA,
                                std::string_view flagB)
{
    auto c = Apara(cnpj);
    auto r = ChecaNumerico(c, 14);
    if (r != kSemOcorrencia)
        return r;
    if (SoZeros(c))
        return flagLigada(flagB) ? kSemOcorrencia : "3746";
    auto k = Apara(tipo);
    // For a CNPJ that NaoEhMatriz reports as not a head office, the three named contribution kinds
    // get their own codes. Every other kind fails with 0059, except one fixed CNPJ.
    if (NaoEhMatriz(c)) {
        if (k == "associativa")
            return "3684";
        if (k == "assistencial")
            return "3690";
        if (k == "confederativa")
            return "3692";
        // The union contribution goes to a head office, but for the one central account.
        return c == "37115367003500" ? kSemOcorrencia : "0059";
    }
    // Otherwise the code tells which check-digit tests pass: both 0050, CNPJ only 0051, CEI only
    // 0052, neither 0059.
    bool cnpjValido = ValidaCnpj(c), ceiValido = ValidaCei(c);
    if (cnpjValido && ceiValido)
        return "0050";
    if (cnpjValido)
        return "0051";
    if (ceiValido)
        return "0052";
    return "0059";
}

std::string CriticaCnpjEntidadeProprio(std::string_view cnpj, std::string_view inscricaoPropria,
                                       std::string_view flagA)
{
    auto c = Apara(cnpj);
    if (c.empty())
        return kSemOcorrencia;
    // The entity's own inscription gives 3743 with flagA on and 3742 with it off.
    if (c == Apara(inscricaoPropria))
        return flagLigada(flagA) ? "3743" : "3742";
    // Two fixed CNPJs are refused with 3741.
    if (c == "00000000000191" || c == "00360305000104")
        return "3741";
    return kSemOcorrencia;
}

std::string CriticaEntidadeTrab(std::string_view cnpj, const Referencias& ref)
{
    // Looked up trimmed, and matched against the stored text with its leading zeros.
    return ref.existe(TabelaRef::Trabalhadores, Apara(cnpj)) ? kSemOcorrencia : "3689";
}

std::string CriticaEntidadeEmpreg(std::string_view cnpj, const Referencias& ref)
{
    return ref.existe(TabelaRef::Empregadores, Apara(cnpj)) ? kSemOcorrencia : "3688";
}

std::string CriticaValorEntidade(std::string_view valor)
{
    if (vazio(valor))
        return "3648";
    return ChecaNumerico(valor, 9);
}

std::string CriticaValorEntidadeVinc(std::string_view valor)
{
    if (vazio(valor))
        return "3648";
    auto r = ChecaNumerico(valor, 8);
    if (r != kSemOcorrencia)
        return r;
    // Unlike CriticaValorEntidade, a zero amount is refused as well.
    return ValorNumerico(valor, 0) > 0 ? kSemOcorrencia : "3648";
}

std::string CriticaValorSemCnpj(std::string_view cnpj, std::string_view valor, std::string_view tipo,
                                std::string_view flag, std::string_view tipoVinculo)
{
    auto v = Apara(valor);
    // An amount counts only when it is not empty, not zeros and not the text "0,00".
    bool comValor = !v.empty() && !SoZeros(v) && v != "0,00";
    bool semCnpj = vazioOuZeros(cnpj);
    if (comValor && semCnpj)
        return "3744";
    // Without a CNPJ, the sindical kind is refused even with no amount, unless VinculoSemSalario
    // accepts the link type.
    if (semCnpj && Apara(tipo) == "sindical" && !VinculoSemSalario(tipoVinculo))
        return "3687";
    return kSemOcorrencia;
}

std::string CriticaSindicalCentralizada(std::string_view cnpjSindical, std::string_view cnpjCentralizada,
                                        std::string_view semEmpregados, std::string_view flag,
                                        std::string_view optanteSimples,
                                        std::string_view natJurPrimeiroDigito)
{
    // The flag selects what absent means: with it both CNPJs must be all zeros, without it both
    // must be empty.
    bool ausentes = flagLigada(flag) ? SoZeros(Apara(cnpjSindical)) && SoZeros(Apara(cnpjCentralizada))
                                     : vazio(cnpjSindical) && vazio(cnpjCentralizada);
    if (!ausentes || Apara(semEmpregados) == "1")
        return kSemOcorrencia;
    // Public administration and non-profit entities under the simplified
    // regime owe no union contribution; everyone else is reminded.
    const auto classe = ClasseNaturezaJuridica(natJurPrimeiroDigito);
    if (classe != ClasseNatureza::AdministracaoPublica && classe != ClasseNatureza::SemFinsLucrativos)
        return "3687";
    // Even those entities get 3687 unless OptanteSimples accepts the option.
    if (!OptanteSimples(optanteSimples))
        return "3687";
    return kSemOcorrencia;
}

std::string CriticaCentralizadaDupla(std::string_view cnpj1, std::string_view cnpj2, std::string_view flag)
{
    // Both present gives 3706. Present means not empty or zeros with the flag on, and not empty
    // without it.
    if (flagLigada(flag))
        return presente(cnpj1) && presente(cnpj2) ? "3706" : kSemOcorrencia;
    return !vazio(cnpj1) && !vazio(cnpj2) ? "3706" : kSemOcorrencia;
}

std::string CriticaCentralizadaTipo(std::string_view tipo, std::string_view cnpj,
                                    std::string_view inCentralizada, std::string_view flag)
{
    // Type "3" with a CNPJ gives 3719. Otherwise the CNPJ must be present exactly when
    // inCentralizada is "1".
    bool tem = flagLigada(flag) ? presente(cnpj) : !vazio(cnpj);
    if (Apara(tipo) == "3" && tem)
        return "3719";
    bool centralizada = Apara(inCentralizada) == "1";
    if (centralizada && !tem)
        return "3725";
    if (!centralizada && tem)
        return "3725";
    return kSemOcorrencia;
}

std::string CriticaSindicalizado(std::string_view indicador)
{
    return umDe(Apara(indicador), {"1", "2"}) ? kSemOcorrencia : "3704";
}

std::string CriticaSindicalizadoCnpj(std::string_view cnpj, std::string_view indicador,
                                     std::string_view flagA)
{
    // Indicator "1" needs a CNPJ and "2" must have none; flagA picks one of two codes for each
    // case.
    bool tem = presente(cnpj);
    auto ind = Apara(indicador);
    if (ind == "1" && !tem)
        return flagLigada(flagA) ? "3702" : "3713";
    if (ind == "2" && tem)
        return flagLigada(flagA) ? "3757" : "3756";
    return kSemOcorrencia;
}

std::string CriticaSindicalizadoSeg(std::string_view cnpjSegundo, std::string_view indicador)
{
    return Apara(indicador) == "2" && presente(cnpjSegundo) ? "3757" : kSemOcorrencia;
}

std::string CriticaSegundaAssociativa(std::string_view primeira, std::string_view segunda)
{
    auto a = Apara(primeira), b = Apara(segunda);
    // The same entity entered twice gives 3745; a second entity that is empty or zeros never does.
    return presente(b) && a == b ? "3745" : kSemOcorrencia;
}

}  // namespace orvela
