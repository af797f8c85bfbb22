/*
 * Turns the store's fixed-width digit strings into report text: amounts in cents, inscriptions,
 * municipality codes, dates and masks. Each Display function first sorts its input into blank, all
 * zeros or not digits and gives each case a fixed placeholder. Otherwise it slices the field with
 * trecho or hands it to the shared formatters. FormataCentavos builds on FormataMilhar, and
 * valorCentavos checks the text before either of them runs.
 */
#include "core/reports/ExibicaoRelatorio.h"

#include <cstdlib>

#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace {

// Blank and all-zero fields both count as absent.
bool vazioOuZeros(std::string_view s)
{
    auto t = Apara(s);
    return t.empty() || SoZeros(t);
}

// Characters de..ate (1-based) of s, whatever is there.
std::string trecho(std::string_view s, size_t de, size_t ate)
{
    // A start past the end gives nothing, and substr stops at the end, so a short field gives a
    // shorter piece rather than throwing: trecho("3550308", 3, 7) is "50308".
    if (de > s.size())
        return {};
    return std::string(s.substr(de - 1, ate - de + 1));
}

std::string valorCentavos(std::string_view centavos)
{
    if (!SoDigitos(centavos))
        return {};
    auto t = Apara(centavos);
    // Amounts are at most a few digits wider than the field; anything beyond
    // what fits in 18 digits is not a value of this program.
    if (t.size() > 18)
        return {};
    // At most 18 digits stay below the largest long long, which has 19 digits, so strtoll cannot
    // overflow here.
    return FormataCentavos(std::strtoll(std::string(t).c_str(), nullptr, 10));
}

}  // namespace

std::string FormataMilhar(long long n)
{
    const bool negativo = n < 0;
    std::string d = std::to_string(negativo ? -n : n);
    std::string r;
    const int tam = int(d.size());
    // A dot goes before each digit whose count of remaining digits is a multiple of three: for
    // "1234567" (tam 7), dots go before i = 1 (6 left) and i = 4 (3 left), giving "1.234.567".
    for (int i = 0; i < tam; ++i) {
        if (i > 0 && (tam - i) % 3 == 0)
            r += '.';
        r += d[i];
    }
    return negativo ? "-" + r : r;
}

std::string FormataCentavos(long long centavos)
{
    const bool negativo = centavos < 0;
    const long long v = negativo ? -centavos : centavos;
    // The cents are padded to two digits: 123456 gives "1.234" + ",56" = "1.234,56", and 5 gives
    // "0,05".
    std::string c = std::to_string(v % 100);
    if (c.size() < 2)
        c = "0" + c;
    return (negativo ? "-" : "") + FormataMilhar(v / 100) + "," + c;
}

std::string DisplayCGCCei(std::string_view inscricao, std::string_view tipo)
{
    // Any other type, blank included, shows nothing instead of being formatted.
    if (tipo != "1" && tipo != "3" && tipo != "4")
        return {};
    return FormataInscricao(inscricao, tipo);
}

std::string DisplayCPF(std::string_view cpf)
{
    return Apara(cpf).empty() ? std::string() : FormataInscricao(cpf, "4");
}

std::string DisplayCeiVinculado(std::string_view inscricao)
{
    return vazioOuZeros(inscricao) ? std::string() : FormataInscricao(inscricao, "3");
}

std::string DisplayCNPJ(std::string_view cnpj)
{
    return vazioOuZeros(cnpj) ? std::string() : FormataInscricao(cnpj, "1");
}

std::string DisplayBranco(std::string_view nome)
{
    // Only these exact texts are blanked; there is no trim and no other count of zeros.
    if (nome == "0000" || nome == "00000000000")
        return {};
    return std::string(nome);
}

std::string DisplayTrim(std::string_view valor)
{
    if (SoZeros(valor))
        return "-";
    return TiraZerosEsquerda(Apara(valor));
}

std::string DisplayTrimPAT(std::string_view valor)
{
    if (SoZeros(valor))
        return "0%";
    auto t = TiraZerosEsquerda(Apara(valor));
    return t.empty() ? std::string() : t + "%";
}

std::string DisplayRemuneracao(std::string_view centavos)
{
    return valorCentavos(centavos);
}

std::string DisplayValorTotal(std::string_view centavos)
{
    if (!SoDigitos(centavos))
        return {};
    if (SoZeros(Apara(centavos)))
        return "0,00";
    return valorCentavos(centavos);
}

std::string DisplayCodMunicipio(std::string_view codigo)
{
    if (vazioOuZeros(codigo))
        return {};
    // Two digits of state, then five of municipality: "3550308" shows "35-50308".
    return trecho(codigo, 1, 2) + "-" + trecho(codigo, 3, 7);
}

std::string DisplayDatas(std::string_view ddmm)
{
    if (!SoDigitos(ddmm))
        return {};
    if (SoZeros(ddmm))
        return "-";
    // "1503" shows "15/03".
    return trecho(ddmm, 1, 2) + "/" + trecho(ddmm, 3, 4);
}

std::string DisplayDataEncerramento(std::string_view d)
{
    if (!SoDigitos(d) || SoZeros(d))
        return "-";
    return FormataData(d);
}

std::string DisplayDataDeslig(std::string_view ddmm, std::string_view anoEncerramento, int anoBase)
{
    if (!SoDigitos(ddmm) || SoZeros(ddmm))
        return "-";
    const std::string seguinte = std::to_string(anoBase + 1);
    // With base year 2009, a closing year "2010" gives "15/03/2010"; any other closing year, blank
    // included, gives "15/03/2009".
    const std::string ano = anoEncerramento == seguinte ? seguinte : std::to_string(anoBase);
    return trecho(ddmm, 1, 2) + "/" + trecho(ddmm, 3, 4) + "/" + ano;
}

std::string DisplayDataEncerramentoProtocolo(std::string_view d)
{
    if (vazioOuZeros(d))
        return {};
    return FormataData(Apara(d));
}

std::string MascaraPrefixo(std::string_view prefixo)
{
    auto p = Apara(prefixo);
    return p.empty() ? std::string() : "(" + std::string(p) + ")";
}

std::string MascaraInscricaoPrefixo(std::string_view s)
{
    if (Apara(s).empty())
        return {};
    // The first 14 characters are formatted as a CNPJ, and characters 15 and 16 follow as the
    // prefix in parentheses.
    return FormataInscricao(trecho(s, 1, 14), "1") + "(" + trecho(s, 15, 16) + ")";
}

std::string MascaraSequencia(std::string_view seq)
{
    // "7" gives "(07)", "000" gives "(00)", and blank gives nothing. Only a single digit is
    // padded.
    auto t = TiraZerosEsquerda(Apara(seq));
    if (t.empty())
        return Apara(seq).empty() ? std::string() : "(00)";
    if (t.size() < 2)
        t = "0" + t;
    return "(" + t + ")";
}

}  // namespace orvela
