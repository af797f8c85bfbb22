// Every field rule of the employment bond over 100,000 synthetic bonds, as the
// consistency run applies them (the monthly rules once per month).
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/rules/RegrasVinculo.h"

using namespace orvela;

namespace {

// Size of the synthetic set; the counters in BM_RegrasVinculo divide by it to give figures per
// bond.
constexpr int kVinculos = 100000;

// Every field is the fixed-width text the rules take. valores and horas are indexed by month, 0
// being January.
struct Vinculo {
    std::string pis, nome, nascimento, admissao, desligamento, cbo, nacionalidade, chegada, instrucao, ctps,
        serie, cpf, tipoAdmissao, salario, tipoSalario, horasSemanais, vinculo, causa, raca, inDeficiente,
        coDeficiente, alvara, sexo, avisoPrevio, mes13Adiant, va13Adiant, mes13Final, va13Final, motivo1,
        motivo2, motivo3, ini1, fim1, ini2, fim2, ini3, fim3, diasAfas, municipio, ferias, multas, bcoHoras,
        qtBcoHoras, dissidio, qtDissidio, gratificacoes, qtGratificacoes;
    std::array<std::string, 12> valores, horas;
};

// One establishment shared by every bond, with these defaults.
struct Estabelecimento {
    std::string tipoInscricao = "1", encerramento = "00000000", inEncerramento = "2", cnae = "4711302",
                natJur = "2062";
};

std::string zeros(long long v, int largura)
{
    std::string s = std::to_string(v);
    return std::string(largura > int(s.size()) ? largura - s.size() : 0, '0') + s;
}

// Appends the character digito computes over base. Applied twice for the CPF, so the second digit
// is computed over base plus the first.
std::string comDigito(std::string base, char (*digito)(std::string_view))
{
    return base + digito(base);
}

std::vector<Vinculo> vinculosSinteticos()
{
    // Fixed seed, so every run critiques the same bonds. entre includes both ends.
    std::mt19937 rng(2009);
    auto entre = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    static const char* nomes[] = {"MARIA DA SILVA", "JOSE DOS SANTOS", "ANA PAULA SOUZA",
                                  "JOAO PEREIRA",   "FRANCISCA LIMA",  "AAAA BBBB",
                                  "PEDRO"};
    // Repeated entries weight the draws: "10" comes 3 times in 10 here, "00" 4 in 10 in causas
    // (bonds with no dismissal) and 3 in 7 in motivos.
    static const char* vinculos[] = {"10", "10", "10", "15", "20", "35", "55", "60", "90", "96"};
    static const char* causas[] = {"00", "00", "00", "00", "11", "21", "31", "60", "71", "80"};
    static const char* motivos[] = {"00", "00", "00", "10", "40", "50", "80"};
    std::vector<Vinculo> v(kVinculos);
    for (auto& b : v) {
        // "1" plus 9 digits plus a check digit: 11 characters.
        b.pis = comDigito("1" + zeros(entre(0, 999999999), 9), DigitoPis);
        b.nome = nomes[entre(0, 6)];
        int anoNasc = entre(1950, 1995);
        b.nascimento = zeros(entre(1, 28), 2) + zeros(entre(1, 12), 2) + std::to_string(anoNasc);
        // Admission year runs from 14 years after birth up to 2009. anoNasc is at most 1995, so
        // the low end never passes 2009.
        int anoAdm = entre(anoNasc + 14, 2009);
        int mesAdm = entre(1, 12);
        b.admissao = zeros(entre(1, 28), 2) + zeros(mesAdm, 2) + std::to_string(anoAdm);
        b.causa = causas[entre(0, 9)];
        // 0 means no dismissal. Otherwise the month is drawn from the admission month when
        // admission was in 2009, else from January, e.g. admitted in month 5 of 2009 gives 5–12.
        int mesDeslig = b.causa == "00" ? 0 : entre(anoAdm == 2009 ? mesAdm : 1, 12);
        // Day and month only ("ddmm"), or "0000". criticaVinculo takes the month from substr(2,
        // 2).
        b.desligamento = mesDeslig ? zeros(entre(1, 28), 2) + zeros(mesDeslig, 2) : "0000";
        // entre(0, 20) is non-zero in 20 of 21 draws, so about 95% get "411005"; the same pattern
        // drives the other one-in-n choices below.
        b.cbo = entre(0, 20) ? "411005" : "111105";
        b.nacionalidade = entre(0, 10) ? "10" : "35";
        b.chegada = b.nacionalidade == "10" ? "0000" : std::to_string(entre(1980, 2009));
        b.instrucao = zeros(entre(1, 11), 2);
        // One bond in 6 has no CTPS, and its series is then empty.
        b.ctps = entre(0, 5) ? zeros(entre(1, 99999999), 8) : "00000000";
        b.serie = b.ctps == "00000000" ? "" : zeros(entre(1, 99999), 5);
        // One draw in 4 gives a zero CPF; otherwise 9 digits plus two check digits.
        b.cpf = entre(0, 3) ? comDigito(comDigito(zeros(entre(1, 999999999), 9), DigitoCpf), DigitoCpf)
                            : "00000000000";
        b.tipoAdmissao = std::to_string(entre(1, 2));
        const int salario = entre(40000, 400000);
        b.salario = zeros(salario, 9);
        b.tipoSalario = entre(0, 5) ? "1" : "5";
        b.horasSemanais = zeros(entre(20, 46), 2);
        b.vinculo = vinculos[entre(0, 9)];
        b.raca = entre(0, 1) ? "2" : "8";
        b.inDeficiente = entre(0, 20) ? "2" : "1";
        b.coDeficiente = b.inDeficiente == "1" ? std::to_string(entre(1, 6)) : "0";
        b.alvara = "2";
        b.sexo = std::to_string(entre(1, 2));
        // Only causa "11" carries a notice value.
        b.avisoPrevio = b.causa == "11" ? zeros(entre(0, 500000), 9) : "000000000";
        b.mes13Adiant = entre(0, 1) ? "11" : "00";
        b.va13Adiant = b.mes13Adiant == "00" ? "000000000" : zeros(entre(20000, 500000), 9);
        b.mes13Final = "12";
        b.va13Final = zeros(entre(20000, 500000), 9);
        b.motivo1 = motivos[entre(0, 6)];
        // A second motive only when the first is set and entre(0, 4) gives 0, one draw in 5.
        b.motivo2 = b.motivo1 != "00" && !entre(0, 4) ? motivos[entre(0, 6)] : "00";
        b.motivo3 = "00";
        // Capped at 11 so fim1 can use the next month. For example, 3 gives "0103" to "2804".
        int mesAfas = entre(1, 11);
        b.ini1 = b.motivo1 != "00" ? "01" + zeros(mesAfas, 2) : "0000";
        b.fim1 = b.motivo1 != "00" ? "28" + zeros(mesAfas + 1, 2) : "0000";
        b.ini2 = b.motivo2 != "00" ? "0112" : "0000";
        b.fim2 = b.motivo2 != "00" ? "3112" : "0000";
        b.ini3 = b.fim3 = "0000";
        b.diasAfas = b.motivo1 != "00" ? zeros(entre(15, 60), 3) : "000";
        b.municipio = entre(0, 10) ? "3550308" : "9999999";
        b.ferias = zeros(b.causa != "00" ? entre(0, 300000) : 0, 8);
        b.multas = b.bcoHoras = b.dissidio = b.gratificacoes = "00000000";
        b.qtBcoHoras = b.qtDissidio = b.qtGratificacoes = "00";
        for (int m = 0; m < 12; ++m) {
            // Worked months lie between admission (from January when admitted before 2009) and
            // dismissal, e.g. admitted in May 2009 and dismissed in month 9 means months 5–9.
            bool trabalhou = (anoAdm < 2009 || m + 1 >= mesAdm) && (mesDeslig == 0 || m + 1 <= mesDeslig);
            // Integer division first: a salario of 123456 gives 1234 × 60..130, i.e. 74040 to
            // 160420.
            b.valores[m] = trabalhou ? zeros(salario / 100 * entre(60, 130), 9) : "000000000";
            b.horas[m] = trabalhou && !entre(0, 3) ? zeros(entre(1, 120), 3) : "000";
        }
    }
    return v;
}

// Reference rows that the rules look up. The municipality "9999999", drawn for 1 bond in 11, is
// not defined here.
void preencheReferencias(Referencias& r)
{
    for (const char* c : {"2", "8"})
        r.defineLinha(TabelaRef::Raca, c);
    for (const char* c : {"10", "20", "35"})
        r.defineLinha(TabelaRef::Nacionalidade, c);
    for (int i = 1; i <= 11; ++i)
        r.defineLinha(TabelaRef::Instrucao, zeros(i, 2));
    for (const char* c : {"1", "2"})
        r.defineLinha(TabelaRef::TipoAdmissao, c);
    for (const char* c : {"1", "2", "3", "4", "5", "6", "7"})
        r.defineLinha(TabelaRef::TipoSalario, c);
    for (const char* c : {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75",
                          "80", "90", "95", "96", "97"})
        r.defineLinha(TabelaRef::Vinculo, c);
    for (const char* c : {"10", "11", "12", "20", "21", "22", "30", "31", "32", "40", "50", "60",
                          "62", "64", "70", "71", "72", "73", "74", "75", "76", "78", "79", "80"})
        r.defineLinha(TabelaRef::Desligamento, c);
    for (const char* c : {"1", "2", "3", "4", "5", "6"})
        r.defineLinha(TabelaRef::Deficiencia, c);
    r.defineMunicipio("3550308", {"SAO PAULO", "01000", "0"});
    r.defineCbo("411005", {false, false});
    r.defineCbo("111105", {false, false});
}

// The rules of one bond; returns the number of findings.
int criticaVinculo(const Vinculo& b, const Estabelecimento& e, const Referencias& ref,
                   const ConfiguracaoNomes& cfg)
{
    // Both are the base year, passed to different rule parameters.
    const std::string r = "2009", ano = "2009";
    int n = 0;
    // Any code other than "0000" counts as a finding.
    auto conta = [&n](const std::string& codigo) { n += codigo != "0000"; };
    // "00" for bonds without dismissal.
    std::string mesDeslig = b.desligamento.substr(2, 2);

    conta(CriticaPisEmpregado(b.pis));
    conta(CriticaDaAdmissao(b.admissao));
    conta(CriticaAdmissaoAnoBase(b.admissao, r));
    conta(CriticaAdmissaoEncerramento(e.encerramento, b.admissao));
    conta(CriticaIdadeAdmissao(b.nascimento, b.admissao));
    conta(CriticaChegadaAdmissao(b.chegada, b.admissao, b.nacionalidade));
    conta(CriticaNomeEmpregado(b.nome, b.pis, ref, cfg));
    conta(CriticaIdadeNascimento(b.nascimento, r));
    conta(CriticaTipoDeficiencia(b.coDeficiente, b.inDeficiente, "0", ref));
    conta(CriticaDeficiente(b.inDeficiente));
    conta(CriticaRaca(b.raca, ref));
    conta(CriticaNacionalidade(b.nacionalidade, ref));
    conta(CriticaSexo(b.sexo));
    conta(CriticaAnoChegada(b.chegada));
    conta(CriticaChegadaNacionalidade(b.chegada, b.nacionalidade));
    conta(CriticaChegadaAnoBase(b.chegada, r, b.nacionalidade));
    conta(CriticaChegadaNascimento(b.nascimento, b.chegada, b.nacionalidade));
    conta(CriticaInstrucao(b.instrucao, ref));
    conta(CriticaCtps(b.ctps));
    conta(CriticaSerieCtps(b.serie));
    conta(CriticaCtpsNumero(b.ctps));
    conta(CriticaCtpsSerie(b.ctps, b.serie));
    conta(CriticaSerieNacionalidade(b.serie, b.nacionalidade, b.ctps));
    conta(CriticaCtpsOuCpf(b.ctps, b.cpf, b.vinculo, b.desligamento));
    conta(CriticaCpfEmpregado(b.cpf));
    conta(CriticaCpfVinculo(b.cpf, b.vinculo, b.desligamento, b.alvara));
    conta(CriticaTipoAdmissao(b.tipoAdmissao, ref));
    conta(CriticaSalarioContratual(b.salario));
    conta(CriticaTipoSalario(b.tipoSalario, ref));
    conta(CriticaTipoSalarioValor(b.salario, b.tipoSalario, b.vinculo));
    conta(CriticaSalarioVinculo(b.vinculo, b.salario));
    conta(CriticaHorasSemanais(b.horasSemanais));
    conta(CriticaCbo(b.cbo, ref));
    conta(CriticaCboInstrucao(b.instrucao, b.cbo, ref));
    conta(CriticaVinculo(b.vinculo, ref));
    conta(CriticaVinculoPis(b.vinculo, b.pis));
    conta(CriticaVinculoTipoInscricao(b.vinculo, e.tipoInscricao));
    conta(CriticaAprendiz(b.vinculo, b.admissao, b.nascimento, b.inDeficiente));
    conta(CriticaVinculoCnae(b.vinculo, e.cnae));
    conta(CriticaVinculoNatJur(b.vinculo, e.natJur));
    conta(CriticaAlvara(b.alvara));
    conta(CriticaAlvaraIdade(b.alvara, b.vinculo, b.nascimento, b.admissao));
    conta(CriticaCausaDesligamento(b.causa, ref));
    // substr(4) of the "ddmmyyyy" closing date is its year, "0000" for the default.
    conta(CriticaCausaEncerramento(e.inEncerramento, e.encerramento.substr(4), ano, b.causa));
    conta(CriticaDaDesligamento(b.desligamento, ano));
    conta(CriticaCausaData(b.desligamento, b.causa));
    conta(CriticaSomaRescisorios(b.ferias, b.multas, b.bcoHoras, b.dissidio, b.gratificacoes));
    conta(CriticaDesligamentoAdmissao(b.desligamento, b.admissao, r));
    conta(CriticaDesligamentoEncerramento(b.desligamento, e.encerramento, r));
    conta(CriticaValorAvisoPrevio(b.avisoPrevio));
    conta(CriticaAvisoPrevio(b.avisoPrevio, b.causa));

    ValoresMensais valores;
    // Sum of the twelve monthly values, passed as decimal text to CriticaSemRemuneracao after the
    // loop.
    long long soma = 0;
    // Eleven rules per month, one of them skipped in January, so 131 calls per bond come from this
    // loop.
    for (int m = 0; m < 12; ++m) {
        const std::string mes = zeros(m + 1, 2);
        const auto& valor = b.valores[m];
        valores.mes[m] = valor;
        soma += std::stoll(valor);
        conta(CriticaSalarioMinimoProporcional(valor, mes, b.salario, b.tipoSalario, b.vinculo,
                                               b.desligamento, b.ini1, b.fim1, b.ini2, b.fim2, b.ini3,
                                               b.fim3));
        conta(CriticaTetoRemuneracao(valor, mes, b.vinculo, b.tipoSalario, e.natJur, b.admissao, r,
                                     b.desligamento, b.ini1, b.fim1, b.ini2, b.fim2, b.ini3, b.fim3));
        conta(CriticaMesAdmissao(mes, b.admissao, r));
        conta(CriticaMesDesligamento(mes, b.desligamento));
        // Compares each month with the one before, so January has nothing to compare against.
        if (m > 0)
            conta(CriticaSalarioDezVezes(valor, mes, b.valores[m - 1]));
        conta(CriticaSalarioInstrucao(valor, b.instrucao, e.natJur, mes));
        conta(CriticaAprendizIdade(mes, b.vinculo, b.coDeficiente, b.nascimento, ano));

        const auto& horas = b.horas[m];
        conta(CriticaHorasMes(horas));
        // substr(2, 6) of "ddmmyyyy" gives "mmyyyy".
        conta(CriticaHorasVinculo(valor, horas, mes, e.encerramento.substr(4), b.admissao.substr(2, 6),
                                  mesDeslig));
        conta(CriticaHorasSemValor(horas, valor));
        conta(CriticaLimiteHoras(horas));
    }

    conta(CriticaMes13Adiantamento(b.mes13Adiant));
    conta(Critica13AdiantamentoAdmissao(b.mes13Adiant, b.admissao, r));
    conta(Critica13AdiantamentoDesligamento(b.mes13Adiant, b.desligamento));
    conta(CriticaValor13Adiantamento(b.va13Adiant));
    conta(Critica13AdiantamentoValor(b.mes13Adiant, b.va13Adiant));
    conta(CriticaMes13Final(b.mes13Final));
    conta(Critica13Ordem(b.mes13Adiant, b.mes13Final));
    conta(Critica13FinalAdmissao(b.mes13Final, b.admissao, r));
    conta(Critica13FinalDesligamento(b.mes13Final, b.desligamento));
    conta(CriticaValor13Final(b.va13Final));
    conta(Critica13FinalValor(b.mes13Final, b.va13Final));
    conta(CriticaSemRemuneracao(b.motivo1, b.ini1, b.fim1, b.diasAfas, valores, b.admissao, b.causa,
                                b.desligamento, std::to_string(soma)));

    for (const auto* motivo : {&b.motivo1, &b.motivo2, &b.motivo3})
        conta(CriticaMotivoAfastamento(*motivo));
    // One row per leave period: motive, start, end. At 553, i == 1 marks the start date with "1".
    const std::string* periodos[3][3] = {
        {&b.motivo1, &b.ini1, &b.fim1}, {&b.motivo2, &b.ini2, &b.fim2}, {&b.motivo3, &b.ini3, &b.fim3}};
    for (const auto& p : periodos) {
        for (int i = 1; i <= 2; ++i) {
            // Six dates, four rules each: 24 calls per bond.
            conta(CriticaDataAfastamento(*p[i], ano));
            conta(CriticaAfastamentoAdmissao(*p[i], b.admissao, ano));
            conta(CriticaAfastamentoDesligamento(*p[i], b.desligamento));
            conta(CriticaMotivoDatas(*p[i], *p[0], i == 1 ? "1" : "0"));
        }
        conta(CriticaPeriodoAfastamento(*p[1], *p[2]));
    }
    conta(CriticaQtdDiasAfastamento(b.diasAfas, b.motivo1));
    conta(CriticaDiasComMotivo(b.motivo1, b.motivo2, b.motivo3, b.diasAfas));
    conta(CriticaOrdemMotivos(b.motivo1, b.motivo2, b.motivo3));
    conta(CriticaMunicipioTrabalho(b.municipio, ref));

    // Each of the five global values goes through both rules.
    for (const auto* valor : {&b.ferias, &b.multas, &b.bcoHoras, &b.dissidio, &b.gratificacoes}) {
        conta(CriticaValorGlobal(*valor));
        conta(CriticaValorRescisorio(b.causa, *valor));
    }
    // Each value is paired with its month count, and tipos names the pairs in the same order.
    const std::pair<const std::string*, const std::string*> pares[] = {
        {&b.bcoHoras, &b.qtBcoHoras}, {&b.dissidio, &b.qtDissidio}, {&b.gratificacoes, &b.qtGratificacoes}};
    const char* tipos[] = {"VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"};
    for (int i = 0; i < 3; ++i) {
        conta(CriticaMesesGlobal(*pares[i].second));
        conta(CriticaValorMeses(*pares[i].first, *pares[i].second, tipos[i]));
    }
    return n;
}

void BM_RegrasVinculo(benchmark::State& state)
{
    // Function statics: the bonds and references are built once, on the first run, outside the
    // timed loop. The comma expression fills ref during that one static initialisation.
    static const std::vector<Vinculo> vinculos = vinculosSinteticos();
    static Referencias ref;
    static const bool preenchidas = (preencheReferencias(ref), true);
    (void)preenchidas;
    ConfiguracaoNomes cfg;
    // Only the first bond's PIS and name are put in the name configuration.
    cfg.pis.push_back({vinculos[0].pis, vinculos[0].nome});
    Estabelecimento e;
    // Summed over all iterations; the counter below divides by iterations × kVinculos to give the
    // mean findings per bond.
    long long achados = 0;
    for (auto _ : state) {
        for (const auto& b : vinculos)
            achados += criticaVinculo(b, e, ref, cfg);
        benchmark::DoNotOptimize(achados);
    }
    // kIsRate divides by the elapsed time, giving bonds per second.
    state.counters["vinculos/s"] =
        benchmark::Counter(double(state.iterations()) * kVinculos, benchmark::Counter::kIsRate);
    state.counters["achados/vinculo"] = double(achados) / (double(state.iterations()) * kVinculos);
}

}  // namespace

BENCHMARK(BM_RegrasVinculo)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
