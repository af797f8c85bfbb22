/*
 * Checks the declaration-file layout tables and the field helpers of ugClArquivo. kAtual holds the
 * expected descriptors of the current layout for record types 0, 1, 2 and 9, and kUmAnterior the
 * record-1 tail that the previous layout shifts. The tests compare LayoutArquivo's descriptor sets
 * with these tables, check that segmentos tiles each record exactly, and check that loading one
 * year over another keeps slots the new year leaves undescribed. The last tests pin down
 * extraiCampo, ehNumerico and gravaCampo on edge inputs: positions out of range, short strings,
 * letter case and over-long values.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/common/Registro.h"
#include "core/declfile/ugClArquivo.h"

using namespace orvela;

namespace {

// Short aliases for the field kinds so each kAtual row fits on one line.
constexpr TipoCampo N = TipoCampo::Numerico;
constexpr TipoCampo A = TipoCampo::Alfa;
constexpr TipoCampo D = TipoCampo::Data;
constexpr TipoCampo C = TipoCampo::Constante;

// One expected descriptor: record type, slot index within that type's set, 1-based start, length,
// kind and label. Slot numbers follow the layout's own numbering, not position order, so kAtual
// rows run by position while slots jump, as record 1 slot 39 at position 219 shows.
struct Esperado {
    char tipo;
    int slot, inicio, tamanho;
    TipoCampo kind;
    const char* rotulo;
};

// Every slot of the current layout: label, start, length and kind.
const Esperado kAtual[] = {
    // record 0, current layout
    {'0', 0, 1, 6, N, "Sequencial"},
    {'0', 1, 7, 14, N, "CGC/CEI/CNPJ"},
    {'0', 2, 21, 2, N, "Prefixo"},
    {'0', 3, 23, 1, C, "Tipo"},
    {'0', 4, 24, 1, C, "InReciboDefinitivo"},
    {'0', 5, 25, 14, N, "CGC/CEI/CNPJResp"},
    {'0', 6, 39, 1, N, "TipoInscricao"},
    {'0', 7, 40, 40, A, "Nome/Firma/Razão Social"},
    {'0', 8, 80, 40, A, "Endereco do Responsavel"},
    {'0', 9, 120, 6, A, "Numero"},
    {'0', 10, 126, 21, A, "Complemento"},
    {'0', 11, 147, 19, A, "Bairro"},
    {'0', 12, 166, 8, N, "CEP"},
    {'0', 13, 174, 7, N, "Codigo do Municipio"},
    {'0', 14, 181, 30, A, "Nome do Municipio"},
    {'0', 15, 211, 2, A, "UF"},
    {'0', 16, 213, 2, N, "DDDTelefone"},
    {'0', 17, 215, 8, N, "NuTelefone"},
    {'0', 18, 223, 1, C, "Indicador de Retificação"},
    {'0', 19, 224, 8, D, "Data de Retificação"},
    {'0', 20, 232, 8, D, "Data de geracao do arquivo"},
    {'0', 21, 240, 45, A, "e-mail do responsavel"},
    {'0', 22, 285, 52, A, "Nome do responsavel"},
    {'0', 23, 361, 11, N, "CPF do responsavel"},
    {'0', 24, 372, 12, A, "Retifica o CREA"},
    {'0', 25, 384, 8, D, "Data de Nascimento do Responsavel"},
    // record 1, current layout
    {'1', 0, 1, 6, N, "Sequencial"},
    {'1', 1, 7, 14, N, "CNPJ/CEI"},
    {'1', 2, 21, 2, N, "Prefixo"},
    {'1', 3, 23, 1, C, "Tipo"},
    {'1', 4, 24, 52, A, "Nome/Firma/Razão Social"},
    {'1', 5, 76, 40, A, "Endereco"},
    {'1', 6, 116, 6, A, "Numero"},
    {'1', 7, 122, 21, A, "Complemento"},
    {'1', 8, 143, 19, A, "Bairro"},
    {'1', 9, 162, 8, N, "CEP"},
    {'1', 10, 170, 7, N, "Código do Município"},
    {'1', 11, 177, 30, A, "Nome do Municipio"},
    {'1', 12, 207, 2, A, "Sigla da UF"},
    {'1', 13, 209, 2, N, "DDD do Telefone"},
    {'1', 14, 211, 8, N, "Número do Telefone"},
    {'1', 39, 219, 45, A, "E-mail do Estabelecimento"},
    {'1', 15, 264, 7, N, "CNAE"},
    {'1', 16, 271, 4, N, "Natureza Jurídica"},
    {'1', 17, 275, 2, N, "Número de Proprietarios"},
    {'1', 18, 277, 2, N, "Data Base"},
    {'1', 19, 279, 1, N, "Tipo de inscrição do estabelecimento"},
    {'1', 20, 280, 1, C, "Tipo de TUKA"},
    {'1', 21, 283, 12, N, "Matrícula CEI vinculada a uma inscrição CNPJ"},
    {'1', 22, 295, 4, N, "2009"},
    {'1', 38, 299, 1, C, "Porte da Empresa"},
    {'1', 26, 300, 1, C, "Optante pelo Simples"},
    {'1', 23, 301, 1, C, "PAT"},
    {'1', 28, 302, 6, N, "Vinculos do PAT até 5 salarios minimos"},
    {'1', 29, 308, 6, N, "Vinculos do PAT acima de 5 salarios minimos"},
    {'1', 30, 314, 3, N, "% Empregados serviço próprio"},
    {'1', 31, 317, 3, N, "% Empregados Administração Cozinha"},
    {'1', 32, 320, 3, N, "% Empregados Refeição Convenio"},
    {'1', 33, 323, 3, N, "% Empregados Refeição Transportadora"},
    {'1', 34, 326, 3, N, "% Empregados Cesta Alimento"},
    {'1', 35, 329, 3, N, "% Empregados Alimentação Convenio"},
    {'1', 36, 332, 1, C, "Indicador Encerramento Atividade"},
    {'1', 37, 333, 8, D, "Data Encerramento Atividade"},
    {'1', 40, 341, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição associativa"},
    {'1', 41, 355, 9, N, "Valor global acumulado e repassado como contribuição associativa"},
    {'1', 42, 364, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical"},
    {'1', 43, 378, 9, N, "Valor global acumulado e repassado como contribuição sindical"},
    {'1', 44, 387, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(assistencial)"},
    {'1', 45, 401, 9, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (assistencial)"},
    {'1', 46, 410, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(confederativa)"},
    {'1', 47, 424, 9, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (confederativa)"},
    {'1', 48, 433, 1, C, "Esteve em Atividade no ano base"},
    {'1', 51, 434, 1, C, "Indicador Centralizada"},
    {'1', 49, 435, 14, N, "CNPJ Centralizadora"},
    {'1', 50, 449, 1, C, "Indicador Sindicalizada"},
    {'1', 27, 539, 12, A, "Reservado para informação de uso exclusivo da empresa"},
    // record 2, current layout
    {'2', 0, 1, 6, N, "Sequencial"},
    {'2', 1, 7, 14, N, "Inscricao"},
    {'2', 2, 21, 2, N, "Prefixo"},
    {'2', 3, 23, 1, C, "Tipo"},
    {'2', 4, 24, 11, N, "Código PIS/PASEP"},
    {'2', 5, 35, 52, A, "Nome do Empregado"},
    {'2', 6, 87, 8, D, "Data de Nascimento(ddmmaaaa)"},
    {'2', 7, 95, 2, N, "Nacionalidade"},
    {'2', 8, 97, 4, N, "Ano de chegada no país (aaaa)"},
    {'2', 9, 101, 2, N, "Grau de instrução"},
    {'2', 10, 103, 11, N, "CPF"},
    {'2', 11, 114, 8, N, "Carteira de Trabalho(numero)"},
    {'2', 12, 122, 5, A, "Carteira de Trabalho(serie)"},
    {'2', 13, 127, 8, D, "Data de Admissão/Data de Transferência(ddmmaaaa)"},
    {'2', 14, 135, 1, N, "Tipo de Admissão"},
    {'2', 15, 136, 9, N, "Salário Contratual(valor com centavos)"},
    {'2', 16, 145, 1, N, "Tipo de Salário Contratual"},
    {'2', 17, 146, 2, N, "Horas semanais"},
    {'2', 18, 148, 6, A, "CBO"},
    {'2', 19, 154, 2, N, "Vínculo"},
    {'2', 20, 156, 2, N, "Código de desligamento"},
    {'2', 21, 158, 4, N, "Data do desligamento(ddmm)"},
    {'2', 22, 162, 9, N, "Remuneracao JANEIRO(valor com centavos)"},
    {'2', 23, 171, 9, N, "Remuneracao FEVEREIRO(valor com centavos)"},
    {'2', 24, 180, 9, N, "Remuneracao MARÇO(valor com centavos)"},
    {'2', 25, 189, 9, N, "Remuneracao ABRIL(valor com centavos)"},
    {'2', 26, 198, 9, N, "Remuneracao MAIO(valor com centavos)"},
    {'2', 27, 207, 9, N, "Remuneracao JUNHO(valor com centavos)"},
    {'2', 28, 216, 9, N, "Remuneracao JULHO(valor com centavos)"},
    {'2', 29, 225, 9, N, "Remuneracao AGOSTO(valor com centavos)"},
    {'2', 30, 234, 9, N, "Remuneracao SETEMBRO(valor com centavos)"},
    {'2', 31, 243, 9, N, "Remuneracao OUTUBRO(valor com centavos)"},
    {'2', 32, 252, 9, N, "Remuneracao NOVEMBRO(valor com centavos)"},
    {'2', 33, 261, 9, N, "Remuneracao DEZEMBRO(valor com centavos)"},
    {'2', 34, 270, 9, N, "Remuneracao 13o ADIANTAMENTO(valor com centavos)"},
    {'2', 35, 279, 2, N, "Mês de pagamento 13o ADIANTAMENTO"},
    {'2', 36, 281, 9, N, "Remuneracao 13o FINAL(valor com centavos)"},
    {'2', 37, 290, 2, N, "Mês de pagamento 13o FINAL"},
    {'2', 38, 292, 1, C, "Raça/Cor"},
    {'2', 39, 293, 1, C, "Indicador Deficiente físico"},
    {'2', 86, 294, 1, C, "Código de deficiência"},
    {'2', 42, 295, 1, C, "Alvara"},
    {'2', 41, 296, 9, N, "Aviso Previo Indenizado"},
    {'2', 43, 305, 1, C, "Sexo"},
    {'2', 44, 306, 2, N, "Motivo Primeiro Afastamento"},
    {'2', 45, 308, 4, N, "Data Inicio Primeiro Afastamento"},
    {'2', 46, 312, 4, N, "Data Final Primeiro Afastamento"},
    {'2', 47, 316, 2, N, "Motivo Segundo Afastamento"},
    {'2', 48, 318, 4, N, "Data Inicio Segundo Afastamento"},
    {'2', 49, 322, 4, N, "Data Final Segundo Afastamento"},
    {'2', 50, 326, 2, N, "Motivo Terceiro Afastamento"},
    {'2', 51, 328, 4, N, "Data Inicio Terceiro Afastamento"},
    {'2', 52, 332, 4, N, "Data Final Terceiro Afastamento"},
    {'2', 53, 336, 3, N, "Quant Dias Afastamento"},
    {'2', 54, 339, 8, N, "Valores  férias indenizadas."},
    {'2', 55, 347, 8, N, "Valor banco de horass."},
    {'2', 56, 355, 2, N, "Quantitativo de competências(meses) banco de horas."},
    {'2', 57, 357, 8, N, "Valor do dissidio coletivo."},
    {'2', 58, 365, 2, N, "Quantitativo de competências(meses) do dissídio coletivo)."},
    {'2', 59, 367, 8, N, "Valores de outras gratificações."},
    {'2', 60, 375, 2, N, "Quantitativo de competências(meses) outras."},
    {'2', 61, 377, 8, N, "Valores da multa por rescisão de contrato de trabalho sem justa causa."},
    {'2', 62, 385, 14, N,
     "CNPJ da primeira entidade sindical de empregados beneficiada com a contribuição associativa."},
    {'2', 63, 399, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição associativa."},
    {'2', 64, 407, 14, N,
     "CNPJ da segunda entidade sindical de empregados beneficiado com a contribuição associativa."},
    {'2', 65, 421, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição associativa."},
    {'2', 66, 429, 14, N, "CNPJ da entidade sindical de empregados beneficiado com a contribuição sindical."},
    {'2', 67, 443, 8, N, "Valor global acumulado no ano-base e repassado a título de contribuição sindical."},
    {'2', 68, 451, 14, N,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição da negociação "
     "coletiva(assistencial)."},
    {'2', 69, 465, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição coletiva(assistencial)."},
    {'2', 70, 473, 14, N,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição coletiva(confederativa)."},
    {'2', 71, 487, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição da negociação "
     "coletiva(confederativa)."},
    {'2', 72, 495, 7, N, "Código do município onde o empregado esteja trabalhando ou prestando serviço"},
    {'2', 73, 502, 3, N, "Horas extras Janeiro"},
    {'2', 74, 505, 3, N, "Horas trabalhadas Fevereiro"},
    {'2', 75, 508, 3, N, "Horas trabalhadas Março"},
    {'2', 76, 511, 3, N, "Horas trabalhadas Abril"},
    {'2', 77, 514, 3, N, "Horas trabalhadas Maio"},
    {'2', 78, 517, 3, N, "Horas trabalhadas Junho"},
    {'2', 79, 520, 3, N, "Horas trabalhadas Julho"},
    {'2', 80, 523, 3, N, "Horas trabalhadas Agosto"},
    {'2', 81, 526, 3, N, "Horas trabalhadas Setembro"},
    {'2', 82, 529, 3, N, "Horas trabalhadas Outubro"},
    {'2', 83, 532, 3, N, "Horas trabalhadas Novembro"},
    {'2', 84, 535, 3, N, "Horas trabalhadas Dezembro"},
    {'2', 85, 538, 1, C, "Indicador Sindicalizada"},
    {'2', 40, 539, 12, A, "Reservado para informação de uso exclusivo da empresa"},
    // record 9, current layout
    {'9', 0, 1, 6, N, "Sequencial"},
    {'9', 1, 7, 14, N, "Inscricao CNPJ/CEI do último"},
    {'9', 2, 21, 2, N, "Prefixo do último"},
    {'9', 3, 23, 1, C, "Tipo"},
    {'9', 4, 24, 6, N, "Total de registros do tipo 1"},
    {'9', 5, 30, 6, N, "Total de registros do tipo 2"},
    {'9', 7, 36, 2, C, "Estatística"},
    {'9', 8, 38, 22, A, "Pesquisa"},
    {'9', 9, 519, 32, A, "Hashcode"},
};

// Record 1 of the previous year from position 341 on.
const struct {
    // In the previous year, record 1 differs here only in its value fields being 8 wide instead of
    // 9, so each pair moves what follows left by one: 355 + 8 = 363 instead of 364, and by the
    // last flag the shift is four, 445 instead of 449.
    int slot, inicio, tamanho;
} kUmAnterior[] = {
    {40, 341, 14}, {41, 355, 8}, {42, 363, 14}, {43, 377, 8}, {44, 385, 14}, {45, 399, 8},
    {46, 407, 14}, {47, 421, 8}, {48, 429, 1},  {51, 430, 1}, {49, 431, 14}, {50, 445, 1},
};

// Dereferences the set for tipo; conjunto returns nullptr for '3', so callers pass only '0', '1',
// '2' or '9'.
const TArquivoTuka& conjunto(const LayoutArquivo& l, char tipo)
{
    return *l.conjunto(tipo);
}

}  // namespace

// Current sets have 26, 52, 87 and 10 slots; the slots listed per type below are the only empty
// ones, and an empty slot has no label, start 0 and length 0. The previous layout leaves record 0
// slot 25 empty and labels record 1 slot 22 "2008".
TEST(LayoutArquivoTest, SetsHaveTheirSlotCountsAndEmptySlots)
{
    LayoutArquivo atual(AnoLayout::Atual);
    EXPECT_EQ(atual.tamanhoRegistro(), 550);
    EXPECT_EQ(atual.tipoZero.quantidade(), 26);
    EXPECT_EQ(atual.tipoUm.quantidade(), 52);
    EXPECT_EQ(atual.tipoDois.quantidade(), 87);
    EXPECT_EQ(atual.tipoNove.quantidade(), 10);
    EXPECT_EQ(atual.conjunto('3'), nullptr);

    const std::map<char, std::set<int>> vaziosAtual = {{'0', {}}, {'1', {24, 25}}, {'2', {}}, {'9', {6}}};
    for (const auto& [tipo, vazios] : vaziosAtual) {
        const auto& c = conjunto(atual, tipo);
        for (int s = 0; s < c.quantidade(); ++s) {
            // vazio() must be true exactly for the listed slots and false for all others, so a
            // slot gaining or losing a descriptor fails here.
            EXPECT_EQ(c[s].vazio(), vazios.count(s) == 1) << tipo << " slot " << s;
            if (vazios.count(s)) {
                EXPECT_EQ(c[s].rotulo, "");
                EXPECT_EQ(c[s].inicio, 0);
                EXPECT_EQ(c[s].tamanho, 0);
            }
        }
    }
    LayoutArquivo anterior(AnoLayout::Anterior);
    EXPECT_TRUE(anterior.tipoZero[25].vazio());
    EXPECT_EQ(anterior.tipoUm[22].rotulo, "2008");
}

TEST(LayoutArquivoTest, CurrentLayoutMatchesTheRecordTables)
{
    LayoutArquivo l(AnoLayout::Atual);
    std::map<char, int> porTipo;
    for (const auto& e : kAtual) {
        const auto& d = conjunto(l, e.tipo)[e.slot];
        EXPECT_EQ(d.inicio, e.inicio) << e.tipo << " slot " << e.slot;
        EXPECT_EQ(d.tamanho, e.tamanho) << e.tipo << " slot " << e.slot;
        EXPECT_EQ(d.tipo, e.kind) << e.tipo << " slot " << e.slot;
        EXPECT_EQ(d.rotulo, e.rotulo) << e.tipo << " slot " << e.slot;
        ++porTipo[e.tipo];
    }
    // Every slot that is not empty is in the tables above.
    EXPECT_EQ(porTipo['0'], 26);
    // Record 1 has 52 slots less the empty 24 and 25, giving 50; record 9 has 10 less slot 6,
    // giving 9.
    EXPECT_EQ(porTipo['1'], 50);
    EXPECT_EQ(porTipo['2'], 87);
    EXPECT_EQ(porTipo['9'], 9);
}

// Walks every current slot; only record-1 slots 40 to 51, record-1 slot 22 and record-0 slot 25
// may differ, and every other slot must keep the current start, length and label.
TEST(LayoutArquivoTest, PreviousLayoutDiffersOnlyInRecordOneTailAndBirthDate)
{
    LayoutArquivo atual(AnoLayout::Atual), anterior(AnoLayout::Anterior);
    std::map<int, std::pair<int, int>> cauda;
    for (const auto& e : kUmAnterior)
        cauda[e.slot] = {e.inicio, e.tamanho};
    for (char tipo : {'0', '1', '2', '9'}) {
        const auto& a = conjunto(atual, tipo);
        const auto& p = conjunto(anterior, tipo);
        // The bound comes from the current set, so the previous set must have at least as many
        // slots for p[s] to be in range.
        for (int s = 0; s < a.quantidade(); ++s) {
            SCOPED_TRACE(std::string(1, tipo) + " slot " + std::to_string(s));
            if (tipo == '1' && cauda.count(s)) {
                EXPECT_EQ(p[s].inicio, cauda[s].first);
                EXPECT_EQ(p[s].tamanho, cauda[s].second);
                EXPECT_EQ(p[s].rotulo, a[s].rotulo);
            } else if (tipo == '1' && s == 22) {
                EXPECT_EQ(p[s].inicio, 295);
                EXPECT_EQ(p[s].rotulo, "2008");
            } else if (tipo == '0' && s == 25) {
                EXPECT_TRUE(p[s].vazio());
            } else {
                EXPECT_EQ(p[s].inicio, a[s].inicio);
                EXPECT_EQ(p[s].tamanho, a[s].tamanho);
                EXPECT_EQ(p[s].rotulo, a[s].rotulo);
            }
        }
    }
}

// segmentos must cut each record into adjacent stretches from position 1 to 550; a stretch with a
// negative slot covers characters no descriptor names. In record 0, slot 22 ends at 336 and the
// CPF starts at 361, so a slot-less stretch must cover 337 to 360.
TEST(LayoutArquivoTest, RecordsAreContiguousAndExactly550Long)
{
    for (AnoLayout ano : {AnoLayout::Atual, AnoLayout::Anterior}) {
        LayoutArquivo l(ano);
        for (char tipo : {'0', '1', '2', '9'}) {
            // anoDoLayout only feeds the trace text naming the failing type and year.
            SCOPED_TRACE(std::string(1, tipo) + " " + std::to_string(anoDoLayout(ano)));
            int proxima = 1;
            std::set<int> slots;
            for (const auto& s : segmentos(tipo, ano)) {
                EXPECT_EQ(s.inicio, proxima) << "slot " << s.slot;
                EXPECT_GT(s.tamanho, 0);
                // The next stretch must begin where this one ends: start 1 with length 6 makes the
                // next start 7.
                proxima = s.inicio + s.tamanho;
                if (s.slot >= 0) {
                    // insert returns false for a slot already seen, so a slot split across two
                    // stretches fails.
                    EXPECT_TRUE(slots.insert(s.slot).second) << "slot " << s.slot << " twice";
                    const auto& d = conjunto(l, tipo)[s.slot];
                    EXPECT_EQ(d.inicio, s.inicio);
                    EXPECT_EQ(d.tamanho, s.tamanho);
                }
            }
            // Ending at 551 means the stretches cover exactly 550 characters.
            EXPECT_EQ(proxima, 551);
            // The descriptors name no stretch the record does not have.
            const auto& c = conjunto(l, tipo);
            for (int s = 0; s < c.quantidade(); ++s)
                EXPECT_EQ(!c[s].vazio(), slots.count(s) == 1) << "slot " << s;
        }
    }
}

// Loading the previous year over a current layout rewrites only the slots that year describes: the
// record-1 value fields take their previous starts and 8-character width, while record-0 slot 25,
// empty in the previous year, is left alone.
TEST(LayoutArquivoTest, LoadingAYearLeavesSlotsItDoesNotDescribe)
{
    LayoutArquivo l(AnoLayout::Atual);
    l.carrega(AnoLayout::Anterior);
    EXPECT_EQ(l.tipoZero[25].inicio, 384);  // still the current year's birth date
    EXPECT_EQ(l.tipoUm[41].inicio, 355);
    EXPECT_EQ(l.tipoUm[41].tamanho, 8);
    EXPECT_EQ(l.tipoUm[43].inicio, 377);
    EXPECT_EQ(l.tipoUm[45].inicio, 399);
    EXPECT_EQ(l.tipoUm[47].inicio, 421);
    // Loading the current year again brings back width 9 and the "2009" label of slot 22.
    l.carrega(AnoLayout::Atual);
    EXPECT_EQ(l.tipoUm[41].tamanho, 9);
    EXPECT_EQ(l.tipoUm[22].rotulo, "2009");
}

TEST(LayoutArquivoTest, ExtractFieldTakesTheDescribedCharactersUntrimmed)
{
    std::string reg(550, ' ');
    reg.replace(0, 6, "000042");
    // Index 354 is position 355, so the nine characters fill current slot 41 (355, 9), while
    // previous slot 41 (355, 8) stops before the trailing space.
    reg.replace(354, 9, "12345678 ");
    LayoutArquivo atual(AnoLayout::Atual), anterior(AnoLayout::Anterior);
    EXPECT_EQ(extraiCampo(reg, atual.tipoUm[0]), "000042");
    EXPECT_EQ(extraiCampo(reg, atual.tipoUm[41]), "12345678 ");
    EXPECT_EQ(extraiCampo(reg, anterior.tipoUm[41]), "12345678");
    EXPECT_EQ(extraiCampo(reg, atual.tipoUm[24]), "");  // empty slot

    struct {
        int inicio, tamanho;
        std::string esperado;
    } casos[] = {
        {0, 5, ""},
        {1, 0, ""},
        {1, 257, ""},
        {65000, 256, ""},
        {549, 4, "  "},
        {600, 3, ""},
        {1, 256, reg.substr(0, 256)},
    };
    // Start 0, length 0, length 257 and starts past the record all give an empty string; start 549
    // with length 4 is cut at the record's end to positions 549 and 550, two spaces; start 1 with
    // length 256 returns all 256 characters.
    for (const auto& c : casos) {
        TArquivo d;
        d.inicio = c.inicio;
        d.tamanho = c.tamanho;
        EXPECT_EQ(extraiCampo(reg, d), c.esperado) << c.inicio << "/" << c.tamanho;
    }
}

// ehNumerico checks that the first n characters are digits: n = 0 is true, "12ab" with n = 2 is
// true, a space or minus sign fails, and a string shorter than n fails.
TEST(LayoutArquivoTest, IsNumericLooksAtTheFirstCharactersOnly)
{
    EXPECT_TRUE(ehNumerico("000123", 6));
    EXPECT_TRUE(ehNumerico("12ab", 2));
    EXPECT_TRUE(ehNumerico("", 0));
    EXPECT_FALSE(ehNumerico("12 4", 4));
    EXPECT_FALSE(ehNumerico("-123", 4));
    EXPECT_FALSE(ehNumerico("123", 4));  // shorter than asked
}

// gravaCampo upper-cases the value, accented letters included, and pads it with spaces to the
// store width: the 21 characters of the name get 31 spaces to reach 52. Column names match
// regardless of case, and an empty value becomes one space in a one-character column.
TEST(LayoutArquivoTest, WriteAFieldPadsToTheStoreWidthAndKeepsAccentsInCapitals)
{
    Registro emp(Esquema::instancia().tabela("BD8Emp"));
    emp["NoRazaoEstabelecimento"] = "padaria são joão ltda";
    emp["SgUf"] = "sp";
    emp["InPorte"] = "";
    EXPECT_EQ(gravaCampo(emp, "NoRazaoEstabelecimento"), "PADARIA SÃO JOÃO LTDA" + std::string(52 - 21, ' '));
    EXPECT_EQ(gravaCampo(emp, "sguf"), "SP");
    EXPECT_EQ(gravaCampo(emp, "InPorte"), " ");

    emp["SgUf"] = "SPX";
    // "SPX" is three characters for a two-character field and throws length_error instead of being
    // cut; an unknown column name throws out_of_range.
    EXPECT_THROW(gravaCampo(emp, "SgUf"), std::length_error);
    EXPECT_THROW(gravaCampo(emp, "NaoExiste"), std::out_of_range);
}
