/*
 * Basic routines the rule checks build on: space trimming, digit tests, check digits for CNPJ,
 * CPF, PIS and CEI, and the classification of inscriptions into message codes. Fixed-width padding
 * counts UTF-8 characters rather than bytes. Money is formatted from digit strings, so no floating
 * point is involved. The file ends with scans of raw byte buffers. Functions that return a code
 * give kSemOcorrencia when the value passes, and the Digito functions return 'X' for input they
 * cannot use, which never equals a real digit.
 */
#include "core/rules/Primitivas.h"

#include <array>
#include <cstdio>

#include "core/common/Codigos.h"

namespace orvela {

namespace {

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

bool todosDigitos(std::string_view s)
{
    // Empty text is not all digits, so a blank field fails every numeric test built on this.
    if (s.empty())
        return false;
    for (char c : s)
        if (!digito(c))
            return false;
    return true;
}

// Byte count of the first n characters of a UTF-8 text (all of it when shorter).
std::size_t bytesDosCaracteres(std::string_view s, std::size_t n)
{
    // Each outer step passes one lead byte and then its continuation bytes (10xxxxxx): for "ção"
    // and n = 2 it stops after 'c' and the two bytes of 'ç', returning 3.
    std::size_t i = 0, contados = 0;
    while (i < s.size() && contados < n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++contados;
    }
    return i;
}

// Modulus-11 digit with weights rising from 2 at the right-most digit up to `teto`.
int somaModulo11(std::string_view d, int teto, bool& ok)
{
    // Weights run right to left from 2 and wrap back to 2 after teto. For "123" with teto 9: 3·2 +
    // 2·3 + 1·4 = 16, and 16 % 11 = 5.
    ok = true;
    int soma = 0, peso = 2;
    for (std::size_t i = d.size(); i-- > 0;) {
        if (!digito(d[i])) {
            ok = false;
            // A non-digit clears ok, and the callers turn that into 'X', so validation fails
            // instead of using a partial sum.
            return 0;
        }
        soma += (d[i] - '0') * peso;
        peso = peso == teto ? 2 : peso + 1;
    }
    return soma % 11;
}

}  // namespace

// ---- helpers -------------------------------------------------------------

std::string_view Apara(std::string_view s)
{
    // Only the space character is trimmed; tabs and line breaks stay.
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}

std::size_t ContaCaracteres(std::string_view s)
{
    std::size_t n = 0;
    // Counts each byte that is not a UTF-8 continuation byte, so an accented letter counts once.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

long long ValorNumerico(std::string_view s, long long padrao)
{
    // The value is trimmed, must be all digits, and loses its leading zeros down to one ("000"
    // becomes "0"). More than 18 significant digits could overflow long long, so such a value
    // returns padrao, as does blank or non-digit text.
    s = Apara(s);
    if (!todosDigitos(s))
        return padrao;
    while (s.size() > 1 && s[0] == '0')
        s.remove_prefix(1);
    if (s.size() > 18)
        return padrao;
    long long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// ---- predicates ------------------------------------------------------------

bool SoDigitos(std::string_view s)
{
    // This test trims, while SoZeros below does not, so " 0" is numeric but is not all zeros.
    return todosDigitos(Apara(s));
}

bool SoZeros(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c != '0')
            return false;
    return true;
}

bool SoLetras(std::string_view s)
{
    // Only ASCII letters count, and empty text passes.
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

bool TextoImprimivel(std::string_view s)
{
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        // Any byte outside 32..126, and therefore any UTF-8 accented letter, fails, as do both
        // quote characters; empty text passes.
        if (u < 32 || u > 126 || c == '"' || c == '\'')
            return false;
    }
    return true;
}

bool DigitosDiferentes(std::string_view s)
{
    // Empty is false and all zeros is true, so "0000" passes while "1111" fails and "1121" passes.
    if (s.empty())
        return false;
    if (SoZeros(s))
        return true;
    for (char c : s)
        if (c != s[0])
            return true;
    return false;
}

bool SemRepeticao(std::string_view s)
{
    // The windows are taken over the trimmed text, so leading blanks cannot
    // hide a run at the end of the value.
    auto t = Apara(s);
    // The check looks for four equal non-blank characters in a row: "ABBBB" fails, while text of
    // three characters or fewer and runs of blanks always pass.
    if (t.size() <= 3)
        return true;
    for (std::size_t i = 0; i + 3 < t.size(); ++i)
        if (t[i] != ' ' && t[i] == t[i + 1] && t[i] == t[i + 2] && t[i] == t[i + 3])
            return false;
    return true;
}

bool NaoEhMatriz(std::string_view cnpj)
{
    // The value is read untrimmed: all zeros, or text too short to hold positions 9–12, counts as
    // not a head office; otherwise "0001" there means a head office, as in "12345678000195".
    if (cnpj == "00000000000000")
        return true;
    if (cnpj.size() < 12)
        return true;
    return cnpj.substr(8, 4) != "0001";
}

bool ValidaCnpj(std::string_view c)
{
    // Fourteen digits, a branch part other than "0000", and two check digits, the second computed
    // over the first twelve digits plus the first check digit.
    if (c.size() != 14 || !todosDigitos(c))
        return false;
    if (c.substr(8, 4) == "0000")
        return false;
    return DigitoCnpj(c.substr(0, 12)) == c[12] && DigitoCnpj(c.substr(0, 13)) == c[13];
}

bool ValidaCnpjTransmissao(std::string_view c)
{
    // SoDigitos trims but the size test does not, so a value with surrounding blanks fails on its
    // length.
    return SoDigitos(c) && c.size() == 14 && ValidaCnpj(c);
}

bool ValidaCei(std::string_view c)
{
    // A CEI is stored as 14 digits starting with "00". Its four digits after the "00" may not be
    // all zeros, and the 11 digits from index 2 feed DigitoCei, which is compared with the last
    // digit.
    if (c.size() != 14 || !todosDigitos(c))
        return false;
    if (c.substr(0, 2) != "00")
        return false;
    if (c.substr(2, 4) == "0000")
        return false;
    return DigitoCei(c.substr(2, 11)) == c[13];
}

bool ValidaCpf(std::string_view c)
{
    // Eleven digits, with the first check digit over the first nine and the second over the first
    // ten.
    if (c.size() != 11 || !todosDigitos(c))
        return false;
    return DigitoCpf(c.substr(0, 9)) == c[9] && DigitoCpf(c.substr(0, 10)) == c[10];
}

bool ValidaPis(std::string_view p)
{
    if (p.size() != 11 || !todosDigitos(p))
        return false;
    // A PIS must start with 1 or 2. After its digit check, three listed numbers are refused even
    // when their check digit is right.
    if (p[0] != '1' && p[0] != '2')
        return false;
    if (DigitoPis(p.substr(0, 10)) != p[10])
        return false;
    return p != "12345678900" && p != "10987654321" && p != "10000000008";
}

bool DataValida(std::string_view d)
{
    // Plain calendar arithmetic: no locale or process-wide setting is touched.
    if (d.size() != 8 || !todosDigitos(d))
        return false;
    // The date is read as DDMMAAAA. Year 0 and month or day 0 are refused, and February takes the
    // Gregorian leap rule, so year 2000 allows 29 days and year 1900 only 28.
    int dia = (d[0] - '0') * 10 + (d[1] - '0');
    int mes = (d[2] - '0') * 10 + (d[3] - '0');
    int ano = (d[4] - '0') * 1000 + (d[5] - '0') * 100 + (d[6] - '0') * 10 + (d[7] - '0');
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1)
        return false;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int maximo = dias[mes - 1];
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        maximo = 29;
    return dia <= maximo;
}

bool EmailValido(std::string_view e)
{
    if (e.empty())
        return false;
    for (char c : e) {
        auto u = static_cast<unsigned char>(c);
        // The range 64..90 covers '@' as well as the capital letters, which is how the '@' passes
        // this character test.
        bool ok =
            c == '-' || c == '.' || digito(c) || (u >= 64 && u <= 90) || c == '_' || (c >= 'a' && c <= 'z');
        if (!ok)
            return false;
    }
    char primeiro = e.front(), ultimo = e.back();
    if (primeiro == '.' || primeiro == '_' || primeiro == '-')
        return false;
    if (ultimo == '.' || ultimo == '@')
        return false;
    auto p = e.find('@');
    if (p == std::string_view::npos || p == 0)
        return false;
    auto local = e.substr(0, p);
    auto dominio = e.substr(p + 1);
    if (local.find("..") != std::string_view::npos)
        return false;
    auto ponto = dominio.find('.');
    if (ponto == std::string_view::npos || ponto == 0)
        return false;
    char antes = e[p - 1];
    if (antes == '.' || antes == '_' || antes == '-')
        return false;
    if (!dominio.empty() && (dominio[0] == '_' || dominio[0] == '-'))
        return false;
    if (dominio.find("..") != std::string_view::npos || dominio.find('@') != std::string_view::npos)
        return false;
    auto resto = dominio.substr(ponto + 1);
    if (resto.find('_') != std::string_view::npos || resto.find('-') != std::string_view::npos)
        return false;
    return true;
}

long long SalarioMinimo(int mes)
{
    // Months up to 1 give 41500 and any later month 46500, which the callers compare with amounts
    // in cents.
    return mes <= 1 ? 41500 : 46500;
}

bool AbaixoDoMinimo(long long centavos, int mes)
{
    return centavos < SalarioMinimo(mes);
}

bool AcimaDoTeto(long long centavos, int mes)
{
    // The ceiling is 150 times the month's value: for month 5 that is 6975000, and reaching it
    // counts as above.
    return centavos >= 150 * SalarioMinimo(mes);
}

bool AbaixoDoMinimo(std::string_view centavos, std::string_view mes)
{
    // Non-numeric amount or month returns false, so such input is never flagged as below the
    // minimum or above the ceiling.
    if (!SoDigitos(centavos) || !SoDigitos(mes))
        return false;
    return AbaixoDoMinimo(ValorNumerico(centavos, 0), int(ValorNumerico(mes, 0)));
}

bool AcimaDoTeto(std::string_view centavos, std::string_view mes)
{
    if (!SoDigitos(centavos) || !SoDigitos(mes))
        return false;
    auto v = ValorNumerico(centavos, -1);
    if (v < 0)  // more digits than a number holds: certainly above the ceiling
        return true;
    return AcimaDoTeto(v, int(ValorNumerico(mes, 0)));
}

// ---- primitives returning a message code ----------------------------------

namespace {
int larguraDeTexto(std::string_view largura)
{
    // Non-numeric width becomes 0, and widths over 100000 are capped there.
    auto v = ValorNumerico(largura, 0);
    return v > 100000 ? 100000 : int(v);
}

std::string checaNumerico(std::string_view valor, int largura, const char* curto)
{
    auto t = Apara(valor);
    if (!todosDigitos(t))
        return "0040";
    if (t.size() > std::size_t(largura < 0 ? 0 : largura))
        return "X";
    if (t.size() < std::size_t(largura))
        return curto;
    return kSemOcorrencia;
}
}  // namespace

std::string ChecaNumerico(std::string_view valor, int largura)
{
    return checaNumerico(valor, largura, "0040");
}
std::string ChecaNumerico(std::string_view valor, std::string_view largura)
{
    return ChecaNumerico(valor, larguraDeTexto(largura));
}
std::string ChecaNumericoCurto(std::string_view valor, int largura)
{
    return checaNumerico(valor, largura, "3648");
}
std::string ChecaNumericoCurto(std::string_view valor, std::string_view largura)
{
    return ChecaNumericoCurto(valor, larguraDeTexto(largura));
}

std::string ChecaDigitos(std::string_view valor)
{
    return SoDigitos(valor) ? kSemOcorrencia : "0030";
}

std::string ChecaNome(std::string_view valor)
{
    auto t = Apara(valor);
    // Printability is tested before length, and the length is in bytes of the trimmed text: two
    // characters or fewer give "0010".
    if (!TextoImprimivel(t))
        return "0020";
    return t.size() > 2 ? kSemOcorrencia : "0010";
}

std::string ClassificaInscricao(std::string_view inscricao)
{
    // Blank gives "0055" and anything not exactly 14 digits returns ChecaNumerico's code; after
    // that, the CNPJ and CEI validity tests choose the code, with both valid giving "0050".
    auto t = Apara(inscricao);
    if (t.empty())
        return "0055";
    auto r = ChecaNumerico(t, 14);
    if (r != kSemOcorrencia)
        return r;
    bool cnpj = ValidaCnpj(t), cei = ValidaCei(t);
    if (cnpj && cei)
        return "0050";
    if (cnpj)
        return "0051";
    if (cei)
        return "0052";
    return "0053";
}

std::string ClassificaInscricaoCpf(std::string_view inscricao, int dica)
{
    auto t = Apara(inscricao);
    if (t.empty())
        return "0055";
    if (!todosDigitos(t))
        return "0040";
    // Hint 11 takes the CPF route: a value padded with three zeros is stripped of them, and an
    // all-zero remainder gives "0055". Other hints test CNPJ and CEI, with both valid giving
    // "0049" and neither "0054"; length is not checked on this path.
    if (dica == 11) {
        if (t.substr(0, 3) != "000" || t.size() < 3)
            return ValidaCpf(t) ? "0056" : "0054";
        auto resto = t.substr(3);
        if (SoZeros(resto))
            return "0055";
        return ValidaCpf(resto) ? "0056" : "0054";
    }
    if (SoZeros(t))
        return "0055";
    bool cnpj = ValidaCnpj(t), cei = ValidaCei(t);
    if (cnpj && cei)
        return "0049";
    if (cnpj)
        return "0051";
    if (cei)
        return "0052";
    return "0054";
}

std::string ClassificaInscricaoCpf(std::string_view inscricao, std::string_view dica)
{
    // A hint that is not numeric becomes -1 and so never takes the CPF route.
    return ClassificaInscricaoCpf(inscricao, int(ValorNumerico(dica, -1)));
}

// ---- check digits ----------------------------------------------------------

char DigitoCnpj(std::string_view d)
{
    bool ok;
    int r = somaModulo11(d, 9, ok);
    if (!ok)
        return 'X';
    // A remainder of 0 or 1 gives '0', and any other gives 11 minus it: a remainder of 5 gives
    // '6'.
    return r < 2 ? '0' : char('0' + 11 - r);
}

char DigitoCpf(std::string_view d)
{
    bool ok;
    // Same rule as the CNPJ digit, but the weights keep rising up to 11 before wrapping.
    int r = somaModulo11(d, 11, ok);
    if (!ok)
        return 'X';
    return r < 2 ? '0' : char('0' + 11 - r);
}

char DigitoPis(std::string_view d)
{
    bool ok;
    int r = somaModulo11(d, 9, ok);
    // A remainder of 1 yields 'X', so no PIS whose digits give that remainder can validate; a
    // remainder of 0 gives '0'.
    if (!ok || r == 1)
        return 'X';
    return r == 0 ? '0' : char('0' + 11 - r);
}

char DigitoCei(std::string_view d)
{
    static const int pesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    if (d.size() != 11 || !todosDigitos(d))
        return 'X';
    // The weighted sum keeps its last two digits, whose tens and units are added and complemented
    // to 10. A sum of 147 keeps 47, then (4 + 7) % 10 = 1 gives digit '9', and a result of 0 stays
    // '0'.
    int s = 0;
    for (int i = 0; i < 11; ++i)
        s += (d[i] - '0') * pesos[i];
    s %= 100;
    int v = (s / 10 + s % 10) % 10;
    return char('0' + (10 - v) % 10);
}

// ---- text functions ------------------------------------------------------

std::string DataInvertida(std::string_view d)
{
    // DDMMAAAA becomes AAAAMMDD; on short input any part whose start lies past the end is left
    // out.
    auto parte = [&](std::size_t de, std::size_t n) {
        return de < d.size() ? d.substr(de, n) : std::string_view();
    };
    std::string r;
    r += parte(4, 4);
    r += parte(2, 2);
    r += parte(0, 2);
    return r;
}

int ContaPalavras(std::string_view s)
{
    auto t = Apara(s);
    if (t.empty())
        return 0;
    // Each blank that follows a non-blank starts a new word, so a run of blanks counts once: "A  B
    // C" gives 3.
    int n = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] == ' ' && t[i - 1] != ' ')
            ++n;
    return n;
}

std::string CompletaZeros(std::string_view s, int n)
{
    // The value is padded with zeros on the left to n characters, then only the first n are kept,
    // so longer text is cut on the right: "12" with n = 6 gives "000012" and "1234567" gives
    // "123456". n of zero or less gives empty.
    if (n <= 0)
        return {};
    auto tam = ContaCaracteres(s);
    std::string r;
    if (tam < std::size_t(n))
        r.assign(std::size_t(n) - tam, '0');
    r += s;
    return r.substr(0, bytesDosCaracteres(r, std::size_t(n)));
}

std::string CompletaBrancos(std::string_view s, int n)
{
    if (n <= 0)
        return {};
    // The same counting as CompletaZeros, but padding with blanks on the right; longer text is cut
    // to its first n characters.
    auto tam = ContaCaracteres(s);
    std::string r(s);
    if (tam < std::size_t(n))
        r.append(std::size_t(n) - tam, ' ');
    return r.substr(0, bytesDosCaracteres(r, std::size_t(n)));
}

std::string TiraZerosEsquerda(std::string_view s)
{
    // An all-zero value comes back empty.
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0')
        ++i;
    return std::string(s.substr(i));
}

std::string Brancos(int n)
{
    return n > 0 ? std::string(std::size_t(n), ' ') : std::string();
}
std::string Zeros(int n)
{
    return n > 0 ? std::string(std::size_t(n), '0') : std::string();
}

std::string NomeMes(std::string_view mes)
{
    static const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (!SoDigitos(mes))
        return {};
    // Months 1 to 12 give their names, 99 gives "Totalização", and anything else gives empty.
    auto v = ValorNumerico(mes, 0);
    if (v >= 1 && v <= 12)
        return nomes[v - 1];
    if (v == 99)
        return "Totalização";
    return {};
}

std::string FormataTelefone(std::string_view numero)
{
    // Leading zeros go first, then a hyphen goes before the last four characters once there are
    // five or more: "0034567890" gives "3456-7890".
    auto t = TiraZerosEsquerda(numero);
    if (ContaCaracteres(t) >= 5) {
        auto corte = bytesDosCaracteres(t, ContaCaracteres(t) - 4);
        t.insert(corte, "-");
    }
    return t;
}

// ---- money for display ------------------------------------------------------

namespace {

// "###,##0.00" of a decimal text with ',' as the decimal separator. The value
// is kept as digits, so large amounts lose nothing; halves round away from zero.
bool formataDecimal(std::string_view texto, std::string& saida)
{
    // Worked example: "1234,565" splits into "1234" and "565", the digits become "123456", and the
    // third decimal '5' carries to "123457", which is grouped as "1.234,57". A value with neither
    // part, or with any non-digit, fails.
    auto t = Apara(texto);
    bool negativo = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    auto virgula = t.find(',');
    std::string_view inteira = t.substr(0, virgula);
    std::string_view fracao = virgula == std::string_view::npos ? std::string_view() : t.substr(virgula + 1);
    if (inteira.empty() && fracao.empty())
        return false;
    for (char c : inteira)
        if (!digito(c))
            return false;
    for (char c : fracao)
        if (!digito(c))
            return false;

    std::string digitos(inteira);
    std::string frac(fracao);
    // The fraction is padded to at least three digits so frac[2] always exists as the rounding
    // digit; any digits after the third are ignored.
    frac.resize(std::max<std::size_t>(frac.size(), 3), '0');
    digitos += frac.substr(0, 2);
    if (frac[2] >= '5') {  // carry the rounding through the digits
        std::size_t i = digitos.size();
        while (i > 0) {
            --i;
            // A carry through all nines grows the number: "9,999" becomes "999" and then "1000",
            // which prints as "10,00".
            if (digitos[i] == '9') {
                digitos[i] = '0';
                if (i == 0)
                    digitos.insert(digitos.begin(), '1');
            } else {
                ++digitos[i];
                break;
            }
        }
        if (digitos.empty())
            digitos = "1";
    }
    // At least three digits keep one integer digit before the two decimals: ",5" becomes "050" and
    // prints as "0,50".
    while (digitos.size() < 3)
        digitos.insert(digitos.begin(), '0');
    auto primeiro = digitos.find_first_not_of('0');
    if (primeiro == std::string::npos) {
        negativo = false;  // a value that rounds to zero has no sign
        digitos = "000";
    } else if (primeiro > digitos.size() - 3) {
        digitos = digitos.substr(digitos.size() - 3);
    } else {
        digitos = digitos.substr(primeiro);
    }
    std::string parteInteira = digitos.substr(0, digitos.size() - 2);
    std::string agrupada;
    int conta = 0;
    for (std::size_t i = parteInteira.size(); i-- > 0;) {
        // A dot is inserted before every three integer digits, counted from the right.
        if (conta == 3) {
            agrupada.insert(agrupada.begin(), '.');
            conta = 0;
        }
        agrupada.insert(agrupada.begin(), parteInteira[i]);
        ++conta;
    }
    saida = (negativo ? "-" : "") + agrupada + "," + digitos.substr(digitos.size() - 2);
    return true;
}

std::string comBrancos(const std::string& valor, const std::array<int, 6>& brancos)
{
    // The left padding depends only on the formatted length: a 4-character result such as "0,00"
    // gets 14 blanks from the simple table and 8 from the wide one, and lengths not listed pass
    // unchanged.
    static const std::array<std::size_t, 6> tamanhos = {4, 5, 6, 8, 9, 10};
    for (std::size_t i = 0; i < tamanhos.size(); ++i)
        if (valor.size() == tamanhos[i])
            return std::string(std::size_t(brancos[i]), ' ') + valor;
    return valor;
}

constexpr std::array<int, 6> kBrancosSimples = {14, 12, 11, 7, 5, 3};
constexpr std::array<int, 6> kBrancosLargo = {8, 7, 6, 4, 3, 2};

std::string semPontos(std::string_view s)
{
    std::string r;
    // Thousand dots are removed before parsing, so text that is already formatted, such as
    // "1.234,56", reads again as 1234,56.
    for (char c : s)
        if (c != '.')
            r += c;
    return r;
}

// Digits in cents as a decimal text: a ',' before the last two digits.
std::string centavosComVirgula(std::string_view digitos)
{
    // Short input is zero-padded to three digits first, so "5" becomes "0,05".
    std::string d(digitos);
    while (d.size() < 3)
        d.insert(d.begin(), '0');
    return d.substr(0, d.size() - 2) + "," + d.substr(d.size() - 2);
}

}  // namespace

std::string FormataValor(std::string_view decimal)
{
    std::string r;
    if (!formataDecimal(semPontos(decimal), r))
        return "Erro";
    return comBrancos(r, kBrancosSimples);
}

std::string FormataValorLargo(std::string_view decimal)
{
    std::string r;
    if (!formataDecimal(semPontos(decimal), r))
        return "Erro";
    return comBrancos(r, kBrancosLargo);
}

std::string FormataValor9Digitos(std::string_view centavos)
{
    // Unlike the 8-digit form, non-numeric input comes back unchanged instead of "Erro".
    if (!SoDigitos(centavos))
        return std::string(centavos);
    std::string r;
    if (!formataDecimal(centavosComVirgula(Apara(centavos)), r))
        return "Erro";
    return comBrancos(r, kBrancosSimples);
}

std::string FormataValor8Digitos(std::string_view centavos)
{
    std::string r;
    if (!SoDigitos(centavos) || !formataDecimal(centavosComVirgula(Apara(centavos)), r))
        return "Erro";
    return comBrancos(r, kBrancosSimples);
}

std::string FormataValorCentavos(std::string_view centavos)
{
    auto t = Apara(centavos);
    std::string decimal;
    // Blank or all-zero amounts become "0000000,00", which prints as "0,00".
    if (t.empty() || SoZeros(t))
        decimal = "0000000,00";
    else if (!todosDigitos(t))
        return "Erro";
    else
        // Padded to nine digits but never cut: a longer amount keeps all its digits.
        decimal = centavosComVirgula(t.size() < 9 ? CompletaZeros(t, 9) : std::string(t));
    return FormataValor(decimal);
}

// ---- raw buffers ------------------------------------------------------------

bool BufferNumerico(const char* buf, std::size_t n)
{
    // A null buffer counts as numeric only when n is 0, and any buffer with n of 0 passes.
    if (!buf)
        return n == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!digito(buf[i]))
            return false;
    return true;
}

std::size_t TamanhoNumerico(const char* buf, std::size_t n)
{
    std::size_t i = 0;
    // Returns the length of the leading run of digits, and 0 for a null buffer.
    while (buf && i < n && digito(buf[i]))
        ++i;
    return i;
}

void PreencheBuffer(char* buf, std::size_t n, char c)
{
    for (std::size_t i = 0; buf && i < n; ++i)
        buf[i] = c;
}

bool TemQuebraLinha(const char* buf, std::size_t n)
{
    for (std::size_t i = 0; buf && i < n; ++i)
        if (buf[i] == '\r' || buf[i] == '\n')
            return true;
    return false;
}

std::string CopiaBuffer(const char* buf, std::size_t tamanho, std::size_t pos, std::size_t len)
{
    // pos is 1-based. A request ending past byte 65536 gives empty, len is capped at 256, and the
    // copy stops at the buffer's end: with tamanho 10, pos 8 and len 5, three bytes from index 7
    // come back.
    if (!buf || pos == 0 || len == 0 || pos + len - 1 > 65536)
        return {};
    if (len > 256)
        len = 256;
    if (pos > tamanho)
        return {};
    std::size_t disponivel = tamanho - (pos - 1);
    return std::string(buf + pos - 1, len < disponivel ? len : disponivel);
}

bool BufferImprimivel(const char* buf, std::size_t n)
{
    // Equal to n only when every byte is printable ASCII, so n of 0 passes.
    return TamanhoImprimivel(buf, n) == n;
}

std::size_t TamanhoImprimivel(const char* buf, std::size_t n)
{
    std::size_t i = 0;
    while (buf && i < n) {
        auto u = static_cast<unsigned char>(buf[i]);
        if (u < 32 || u > 126)
            break;
        ++i;
    }
    return i;
}

bool ByteImprimivel(unsigned char c)
{
    // Beyond ASCII 32..126, the listed bytes and 0xC0 upward pass, with 0xD7 and 0xF7 excluded.
    if (c >= 32 && c <= 126)
        return true;
    // Letters of Windows-1252 above ASCII.
    switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA: return true;
    default: return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

int TipoFimLinha(const char* buf, std::size_t tamanho, std::size_t i)
{
    // The second byte of a pair is the one classified: '\n' after '\r' gives 1 and a lone '\n' 4,
    // while '\r' after '\n' gives 2 and a lone '\r' 3. Any other byte, or a position past the end,
    // gives 0.
    if (!buf || i >= tamanho)
        return 0;
    char atual = buf[i];
    char anterior = i > 0 ? buf[i - 1] : '\0';
    if (atual == '\n')
        return anterior == '\r' ? 1 : 4;
    if (atual == '\r')
        return anterior == '\n' ? 2 : 3;
    return 0;
}

bool EhFimLinha(const char* buf, std::size_t tamanho, std::size_t i, int tipo)
{
    // Kind 0 accepts any position, including positions that hold no line break.
    return tipo == 0 || TipoFimLinha(buf, tamanho, i) == tipo;
}

std::string ByteHex(unsigned char c)
{
    static const char* hex = "0123456789ABCDEF";
    // The high nibble comes first, so 0xAF gives "AF".
    return {hex[c >> 4], hex[c & 0xF]};
}

}  // namespace orvela
