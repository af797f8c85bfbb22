// The check-digit validators against textbook versions of the public
// algorithms, written here independently, over random samples.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/rules/Primitivas.h"

using namespace orvela;

namespace {

std::string aleatorio(std::mt19937& g, int n)
{
    std::uniform_int_distribution<int> d(0, 9);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('0' + d(g));
    return s;
}

int somaPesos(const std::string& s, const std::vector<int>& pesos)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += (s[i] - '0') * pesos[i];
    return soma;
}

// Textbook CNPJ: two modulus-11 digits, remainder below 2 gives 0.
bool cnpjLivro(const std::string& c)
{
    auto dv = [](int soma) {
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    int d1 = dv(somaPesos(c, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    int d2 = dv(somaPesos(c, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return c[12] - '0' == d1 && c[13] - '0' == d2;
}

bool cpfLivro(const std::string& c)
{
    auto dv = [](int soma) {
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    int d1 = dv(somaPesos(c, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    int d2 = dv(somaPesos(c, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return c[9] - '0' == d1 && c[10] - '0' == d2;
}

// Textbook PIS/PASEP: 11 minus the remainder, 10 and 11 become 0.
int restoPis(const std::string& p)
{
    return somaPesos(p, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
}
bool pisLivro(const std::string& p)
{
    int d = 11 - restoPis(p);
    if (d >= 10)
        d = 0;
    return p[10] - '0' == d;
}

// Textbook CEI (12 digits): weights 7418521637 4, tens plus units of the sum.
bool ceiLivro(const std::string& c12)
{
    int soma = somaPesos(c12, {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4});
    int t = (soma % 100) / 10, u = soma % 10;
    int d = (10 - (t + u) % 10) % 10;
    return c12[11] - '0' == d;
}

// Completes a base with the digit that makes the textbook validator accept it.
template <class Valida>
std::string completa(std::string base, int faltam, Valida valida)
{
    if (faltam == 1) {
        for (char d = '0'; d <= '9'; ++d)
            if (valida(base + d))
                return base + d;
        return {};
    }
    for (char d = '0'; d <= '9'; ++d) {
        auto r = completa(base + d, faltam - 1, valida);
        if (!r.empty())
            return r;
    }
    return {};
}

constexpr int kAmostras = 20000;

}  // namespace

TEST(DigitosVerificadores, CnpjAgreesWithTextbookExceptBranchZero)
{
    std::mt19937 g(20090101);
    int validos = 0;
    for (int i = 0; i < kAmostras; ++i) {
        auto base = aleatorio(g, 12);
        if (i % 50 == 0)
            base.replace(8, 4, "0000");  // make sure the branch "0000" is sampled
        auto c = completa(base, 2, [](const std::string& s) { return s.size() < 14 || cnpjLivro(s); });
        ASSERT_EQ(c.size(), 14u);
        ASSERT_TRUE(cnpjLivro(c));
        bool filialZero = c.substr(8, 4) == "0000";
        EXPECT_EQ(ValidaCnpj(c), !filialZero) << c;
        validos += ValidaCnpj(c);
        // Any random number: the same answer as the textbook, branch "0000" aside.
        auto r = aleatorio(g, 14);
        EXPECT_EQ(ValidaCnpj(r), cnpjLivro(r) && r.substr(8, 4) != "0000") << r;
    }
    EXPECT_GT(validos, kAmostras * 9 / 10);
}

TEST(DigitosVerificadores, CpfAgreesWithTextbook)
{
    std::mt19937 g(1234);
    for (int i = 0; i < kAmostras; ++i) {
        auto c =
            completa(aleatorio(g, 9), 2, [](const std::string& s) { return s.size() < 11 || cpfLivro(s); });
        ASSERT_TRUE(cpfLivro(c));
        EXPECT_TRUE(ValidaCpf(c)) << c;
        auto r = aleatorio(g, 11);
        EXPECT_EQ(ValidaCpf(r), cpfLivro(r)) << r;
    }
    // Repeated digits pass the check-digit test; the rules refuse them with DigitosDiferentes.
    EXPECT_TRUE(ValidaCpf("11111111111"));
    EXPECT_FALSE(DigitosDiferentes("11111111111"));
}

TEST(DigitosVerificadores, PisAgreesWithTextbookExceptTheDeliberateDifferences)
{
    std::mt19937 g(777);
    int restoUm = 0, primeiroDigito = 0;
    for (int i = 0; i < kAmostras; ++i) {
        auto r = aleatorio(g, 11);
        bool esperado = pisLivro(r) && (r[0] == '1' || r[0] == '2') && restoPis(r) != 1 &&
                        r != "12345678900" && r != "10000000008";
        EXPECT_EQ(ValidaPis(r), esperado) << r;

        auto p = completa(aleatorio(g, 10), 1, pisLivro);
        ASSERT_TRUE(pisLivro(p));
        bool diferencaPrimeiro = p[0] != '1' && p[0] != '2';
        bool diferencaResto = restoPis(p) == 1;
        primeiroDigito += diferencaPrimeiro;
        restoUm += diferencaResto;
        EXPECT_EQ(ValidaPis(p), !diferencaPrimeiro && !diferencaResto) << p;
    }
    EXPECT_GT(restoUm, 0);
    EXPECT_GT(primeiroDigito, 0);
}

TEST(DigitosVerificadores, PisDeliberateDifferences)
{
    // Remainder 1: the textbook gives digit 0, here there is no valid digit.
    std::string restoUm;
    for (long long n = 1000000000; n < 1000100000 && restoUm.empty(); ++n) {
        auto b = std::to_string(n) + "0";
        if (restoPis(b) == 1)
            restoUm = b;
    }
    ASSERT_FALSE(restoUm.empty());
    EXPECT_TRUE(pisLivro(restoUm));
    EXPECT_EQ(DigitoPis(restoUm.substr(0, 10)), 'X');
    EXPECT_FALSE(ValidaPis(restoUm));

    // The excluded numbers; the first and the last pass the check-digit test.
    EXPECT_TRUE(pisLivro("12345678900"));
    EXPECT_TRUE(pisLivro("10000000008"));
    for (const char* p : {"12345678900", "10987654321", "10000000008"})
        EXPECT_FALSE(ValidaPis(p)) << p;

    // First digit other than 1 or 2, though the check digit is right.
    for (char primeiro : {'0', '3', '9'}) {
        auto p = completa(std::string(1, primeiro) + "234567890", 1, pisLivro);
        ASSERT_FALSE(p.empty());
        EXPECT_FALSE(ValidaPis(p)) << p;
    }
}

TEST(DigitosVerificadores, CeiAgreesWithTextbookInItsFourteenCharacterField)
{
    std::mt19937 g(42);
    for (int i = 0; i < kAmostras; ++i) {
        auto c12 = completa(aleatorio(g, 11), 1, ceiLivro);
        ASSERT_TRUE(ceiLivro(c12));
        bool baseZero = c12.substr(0, 4) == "0000";
        EXPECT_EQ(ValidaCei("00" + c12), !baseZero) << c12;
        EXPECT_FALSE(ValidaCei("10" + c12)) << c12;  // the field must begin with "00"
        auto r = aleatorio(g, 12);
        EXPECT_EQ(ValidaCei("00" + r), ceiLivro(r) && r.substr(0, 4) != "0000") << r;
    }
}
