/*
 * Fills the catalogue with the bond rules so each one can be run by name with text arguments.
 * Unlike the declaration registrations, every wrapper here takes the argument names as a vector at
 * any arity, and only the function type fixes how many values are read. Rules with more than four
 * arguments, or those needing the base year or the name configuration, are bound with their own
 * lambda. One rule first packs twelve monthly values into a ValoresMensais before calling. Binding
 * is purely positional, so the name order must match the parameter order of each rule function.
 */
#include "core/rules/CatalogoRegras.h"
#include "core/rules/RegrasVinculo.h"

namespace orvela {

// The bond rules, callable by name with text arguments.
void catalogaRegrasVinculo(CatalogoRegras& c)
{
    using Args = const std::vector<std::string>&;
    using Ctx = ContextoRegras&;

    // Rules of text arguments only, by arity.
    using F1 = std::string (*)(std::string_view);
    using F2 = std::string (*)(std::string_view, std::string_view);
    using F3 = std::string (*)(std::string_view, std::string_view, std::string_view);
    using F4 = std::string (*)(std::string_view, std::string_view, std::string_view, std::string_view);
    // The name vector is not checked against the function's arity; a one-argument rule given two
    // names would still read only a[0].
    auto r1 = [&c](const char* nome, std::vector<std::string> args, F1 f) {
        c.adiciona(nome, std::move(args), [f](Args a, Ctx) { return f(a[0]); });
    };
    auto r2 = [&c](const char* nome, std::vector<std::string> args, F2 f) {
        c.adiciona(nome, std::move(args), [f](Args a, Ctx) { return f(a[0], a[1]); });
    };
    auto r3 = [&c](const char* nome, std::vector<std::string> args, F3 f) {
        c.adiciona(nome, std::move(args), [f](Args a, Ctx) { return f(a[0], a[1], a[2]); });
    };
    auto r4 = [&c](const char* nome, std::vector<std::string> args, F4 f) {
        c.adiciona(nome, std::move(args), [f](Args a, Ctx) { return f(a[0], a[1], a[2], a[3]); });
    };
    // Rules that read one reference table.
    using T1 = std::string (*)(std::string_view, const Referencias&);
    // Tables come from the context at call time, so registering these rules opens nothing.
    auto t1 = [&c](const char* nome, std::vector<std::string> args, T1 f) {
        c.adiciona(nome, std::move(args), [f](Args a, Ctx x) { return f(a[0], x.referencias()); });
    };

    // Identity and documents.
    r1("CriticaPisEmpregado", {"CoPisPasepEmpregado"}, CriticaPisEmpregado);
    // Needs both the tables and the name configuration, so it is bound by hand; a[1] carries the
    // PIS used alongside the name.
    c.adiciona("CriticaNomeEmpregado", {"NoEmpregado", "pis"},
               [](Args a, Ctx x) { return CriticaNomeEmpregado(a[0], a[1], x.referencias(), x.nomes()); });
    // The reference year arrives here as a text argument, not from the context's anoBase, so the
    // caller chooses it per call.
    r2("CriticaIdadeNascimento", {"DaNascimentoEmpregado", "anoReferencia"}, CriticaIdadeNascimento);
    r1("CriticaDeficiente", {"InDeficienteFisico"}, CriticaDeficiente);
    // Two text flags plus the tables: a[1] is the disability indicator and a[2] the file flag, in
    // that order.
    c.adiciona("CriticaTipoDeficiencia", {"CoDeficienteFisico", "InDeficienteFisico", "flagArquivo"},
               [](Args a, Ctx x) { return CriticaTipoDeficiencia(a[0], a[1], a[2], x.referencias()); });
    t1("CriticaRaca", {"CoTipoRaca"}, CriticaRaca);
    t1("CriticaNacionalidade", {"CoNacionalidade"}, CriticaNacionalidade);
    r1("CriticaSexo", {"InSexo"}, CriticaSexo);
    r1("CriticaAnoChegada", {"AnChegadaEmpregado"}, CriticaAnoChegada);
    r2("CriticaChegadaNacionalidade", {"anoChegada", "nacionalidade"}, CriticaChegadaNacionalidade);
    r3("CriticaChegadaAnoBase", {"anoChegada", "anoReferencia", "nacionalidade"}, CriticaChegadaAnoBase);
    r3("CriticaChegadaNascimento", {"daNascimento", "anoChegada", "nacionalidade"}, CriticaChegadaNascimento);
    r3("CriticaChegadaAdmissao", {"anoChegada", "daAdmissao", "nacionalidade"}, CriticaChegadaAdmissao);
    t1("CriticaInstrucao", {"CoInstrucao"}, CriticaInstrucao);
    r1("CriticaCtps", {"NuCartTrabEmpregado"}, CriticaCtps);
    r1("CriticaCtpsNumero", {"NuCartTrabEmpregado"}, CriticaCtpsNumero);
    r1("CriticaSerieCtps", {"SeCartTrabEmpregado"}, CriticaSerieCtps);
    r2("CriticaCtpsSerie", {"numero", "serie"}, CriticaCtpsSerie);
    r3("CriticaSerieNacionalidade", {"serie", "nacionalidade", "numero"}, CriticaSerieNacionalidade);
    r4("CriticaCtpsOuCpf", {"ctps", "cpf", "tipoVinculo", "daDesligamento"}, CriticaCtpsOuCpf);
    r1("CriticaCpfEmpregado", {"CoCpfEmpregado"}, CriticaCpfEmpregado);
    r4("CriticaCpfVinculo", {"cpf", "tipoVinculo", "daDesligamento", "InAlvaraEmpregado"}, CriticaCpfVinculo);

    // Admission and bond.
    r1("CriticaDaAdmissao", {"DaAdmissaoEmpregado"}, CriticaDaAdmissao);
    r2("CriticaAdmissaoAnoBase", {"daAdmissao", "anoReferencia"}, CriticaAdmissaoAnoBase);
    r2("CriticaAdmissaoEncerramento", {"DaEncerramentoAtividade", "daAdmissao"}, CriticaAdmissaoEncerramento);
    // Unlike CriticaIdadeNascimento, this age check takes its year from contexto.anoBase rather
    // than from an argument.
    c.adiciona("CriticaIdadeAdmissao", {"daNascimento", "daAdmissao"},
               [](Args a, Ctx x) { return CriticaIdadeAdmissao(a[0], a[1], x.anoBase); });
    t1("CriticaTipoAdmissao", {"CoTipoAdmissao"}, CriticaTipoAdmissao);
    r1("CriticaAlvara", {"InAlvaraEmpregado"}, CriticaAlvara);
    // Four text arguments followed by the context's base year, which r4 cannot supply.
    c.adiciona("CriticaAlvaraIdade", {"InAlvaraEmpregado", "tipoVinculo", "daNascimento", "daAdmissao"},
               [](Args a, Ctx x) { return CriticaAlvaraIdade(a[0], a[1], a[2], a[3], x.anoBase); });
    t1("CriticaVinculo", {"CoVinculo"}, CriticaVinculo);
    r2("CriticaVinculoPis", {"tipoVinculo", "pis"}, CriticaVinculoPis);
    r2("CriticaVinculoTipoInscricao", {"tipoVinculo", "InInscrEstabelecimento"}, CriticaVinculoTipoInscricao);
    // Same order as the names: bond type, admission date, birth date, disability indicator, then
    // anoBase from the context.
    c.adiciona("CriticaAprendiz", {"tipoVinculo", "daAdmissao", "daNascimento", "InDeficienteFisico"},
               [](Args a, Ctx x) { return CriticaAprendiz(a[0], a[1], a[2], a[3], x.anoBase); });
    // Takes the base year as its fifth text argument and ignores the context, so a[4] must be
    // filled by the caller even though the context also carries a year.
    c.adiciona("CriticaAprendizIdade",
               {"mes", "tipoVinculo", "CoDeficienteFisico", "daNascimento", "anoBase"},
               [](Args a, Ctx) { return CriticaAprendizIdade(a[0], a[1], a[2], a[3], a[4]); });
    r2("CriticaVinculoCnae", {"tipoVinculo", "CoCnae2"}, CriticaVinculoCnae);
    r2("CriticaVinculoNatJur", {"tipoVinculo", "CoNaturezaJuridica"}, CriticaVinculoNatJur);

    // Contract and salary.
    r1("CriticaSalarioContratual", {"VaSalContratualEmpregado"}, CriticaSalarioContratual);
    t1("CriticaTipoSalario", {"CoTipoSalarioContratual"}, CriticaTipoSalario);
    r3("CriticaTipoSalarioValor", {"salario", "tipoSalario", "tipoVinculo"}, CriticaTipoSalarioValor);
    r2("CriticaSalarioVinculo", {"tipoVinculo", "salario"}, CriticaSalarioVinculo);
    r1("CriticaHorasSemanais", {"HoSemanaisEmpregado"}, CriticaHorasSemanais);
    t1("CriticaCbo", {"CoCbo"}, CriticaCbo);
    // Two text arguments plus tables: education code first, occupation code second.
    c.adiciona("CriticaCboInstrucao", {"CoInstrucao", "CoCbo"},
               [](Args a, Ctx x) { return CriticaCboInstrucao(a[0], a[1], x.referencias()); });

    // Dismissal and termination pay.
    t1("CriticaCausaDesligamento", {"CoCausaDesligamento"}, CriticaCausaDesligamento);
    // "ano1" and "ano2" are passed as plain text in positions 1 and 2; the rule alone gives them
    // meaning.
    r4("CriticaCausaEncerramento", {"InEncerramentoAtividade", "ano1", "ano2", "causa"},
       CriticaCausaEncerramento);
    r2("CriticaDaDesligamento", {"ddmm", "ano"}, CriticaDaDesligamento);
    r3("CriticaDesligamentoAdmissao", {"ddmm", "daAdmissao", "ano"}, CriticaDesligamentoAdmissao);
    r3("CriticaDesligamentoEncerramento", {"ddmm", "DaEncerramentoAtividade", "anoReferencia"},
       CriticaDesligamentoEncerramento);
    r2("CriticaCausaData", {"ddmm", "causa"}, CriticaCausaData);
    r2("CriticaAvisoPrevio", {"VaAvisoPrevioEmpregado", "causa"}, CriticaAvisoPrevio);
    r1("CriticaValorAvisoPrevio", {"VaAvisoPrevioEmpregado"}, CriticaValorAvisoPrevio);
    r2("CriticaValorRescisorio", {"causa", "valor"}, CriticaValorRescisorio);
    r1("CriticaValorGlobal", {"valor"}, CriticaValorGlobal);
    r1("CriticaMesesGlobal", {"meses"}, CriticaMesesGlobal);
    r3("CriticaValorMeses", {"valor", "meses", "tipo"}, CriticaValorMeses);
    // The five global amounts go by position; a missing name would shift every later value into
    // the wrong parameter.
    c.adiciona(
        "CriticaSomaRescisorios",
        {"VaGlobalFerias", "VaGlobalMultas", "VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"},
        [](Args a, Ctx) { return CriticaSomaRescisorios(a[0], a[1], a[2], a[3], a[4]); });

    // Absences.
    r1("CriticaMotivoAfastamento", {"motivo"}, CriticaMotivoAfastamento);
    r2("CriticaDataAfastamento", {"ddmm", "ano"}, CriticaDataAfastamento);
    r3("CriticaAfastamentoAdmissao", {"ddmm", "daAdmissao", "ano"}, CriticaAfastamentoAdmissao);
    r2("CriticaAfastamentoDesligamento", {"ddmmAfastamento", "ddmmDesligamento"},
       CriticaAfastamentoDesligamento);
    r3("CriticaMotivoDatas", {"ddmm", "motivo", "inicio"}, CriticaMotivoDatas);
    r2("CriticaPeriodoAfastamento", {"inicio", "fim"}, CriticaPeriodoAfastamento);
    r2("CriticaQtdDiasAfastamento", {"QtDiasAfas", "CoMotivoPrimAfas"}, CriticaQtdDiasAfastamento);
    r4("CriticaDiasComMotivo", {"motivo1", "motivo2", "motivo3", "QtDiasAfas"}, CriticaDiasComMotivo);
    r3("CriticaOrdemMotivos", {"motivo1", "motivo2", "motivo3"}, CriticaOrdemMotivos);

    // Place of work and hours.
    t1("CriticaMunicipioTrabalho", {"CoMunicipioTrabalho"}, CriticaMunicipioTrabalho);
    r1("CriticaHorasMes", {"horas"}, CriticaHorasMes);
    r1("CriticaLimiteHoras", {"horas"}, CriticaLimiteHoras);
    r2("CriticaHorasSemValor", {"horas", "valor"}, CriticaHorasSemValor);
    // Six text values plus the context's base year; the month, closing year, admission month/year
    // and dismissal month are read in exactly the listed order.
    c.adiciona(
        "CriticaHorasVinculo",
        {"valor", "horas", "mes", "anoEncerramento", "mesAnoAdmissao", "mesDesligamento"},
        [](Args a, Ctx x) { return CriticaHorasVinculo(a[0], a[1], a[2], a[3], a[4], a[5], x.anoBase); });

    // Monthly remuneration.
    c.adiciona("CriticaTetoRemuneracao",
               {"valor", "mes", "tipoVinculo", "tipoSalario", "CoNaturezaJuridica", "daAdmissao",
                "anoReferencia", "ddmmDesligamento", "inicio1", "fim1", "inicio2", "fim2", "inicio3", "fim3"},
               [](Args a, Ctx) {
                   // Fourteen positional arguments: value, month, bond type, salary type, legal
                   // nature, admission date, reference year, dismissal day-month, then three
                   // start/end absence pairs.
                   return CriticaTetoRemuneracao(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                                 a[10], a[11], a[12], a[13]);
               });
    c.adiciona("CriticaSalarioMinimoProporcional",
               {"valor", "mes", "VaSalContratualEmpregado", "CoTipoSalarioContratual", "tipoVinculo",
                "ddmmDesligamento", "inicio1", "fim1", "inicio2", "fim2", "inicio3", "fim3"},
               [](Args a, Ctx) {
                   // Twelve positional arguments; the last six are the three start/end absence
                   // pairs, as in the ceiling rule but without legal nature, admission or year.
                   return CriticaSalarioMinimoProporcional(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                                                           a[8], a[9], a[10], a[11]);
               });
    r3("CriticaSalarioDezVezes", {"valor", "mes", "valorAnterior"}, CriticaSalarioDezVezes);
    r4("CriticaSalarioInstrucao", {"valor", "CoInstrucao", "CoNaturezaJuridica", "mes"},
       CriticaSalarioInstrucao);
    c.adiciona("CriticaSemRemuneracao",
               {"CoMotivoPrimAfas",
                "inicio1",
                "fim1",
                "QtDiasAfas",
                "janeiro",
                "fevereiro",
                "marco",
                "abril",
                "maio",
                "junho",
                "julho",
                "agosto",
                "setembro",
                "outubro",
                "novembro",
                "dezembro",
                "daAdmissao",
                "causa",
                "ddmmDesligamento",
                "soma"},
               [](Args a, Ctx x) {
                   // The monthly amounts are copied out of the flat argument list into a
                   // ValoresMensais, since the rule takes them as one value.
                   ValoresMensais v;
                   // Names at positions 4 to 15 run January to December, so a[4] becomes mes[0]
                   // and a[15] becomes mes[11].
                   for (int m = 0; m < 12; ++m)
                       v.mes[m] = a[4 + m];
                   // After the months, a[16] to a[19] are admission date, cause, dismissal
                   // day-month and sum, then anoBase from the context.
                   return CriticaSemRemuneracao(a[0], a[1], a[2], a[3], v, a[16], a[17], a[18], a[19],
                                                x.anoBase);
               });

    // 13th salary and months.
    r1("CriticaMes13Adiantamento", {"Me13AdiantamentoEmpregado"}, CriticaMes13Adiantamento);
    // Each 13th-salary field is validated alone here; the paired month/value and ordering checks
    // follow as separate entries.
    r1("CriticaMes13Final", {"Me13ParcelaFinalEmpregado"}, CriticaMes13Final);
    r1("CriticaValor13Adiantamento", {"Va13AdiantamentoEmpregado"}, CriticaValor13Adiantamento);
    r1("CriticaValor13Final", {"Va13ParcelaFinalEmpregado"}, CriticaValor13Final);
    r2("Critica13AdiantamentoValor", {"mes", "valor"}, Critica13AdiantamentoValor);
    r2("Critica13FinalValor", {"mes", "valor"}, Critica13FinalValor);
    // Only the two months are compared, advance first and final second.
    r2("Critica13Ordem", {"mesAdiantamento", "mesFinal"}, Critica13Ordem);
    r3("Critica13AdiantamentoAdmissao", {"mes", "daAdmissao", "ano"}, Critica13AdiantamentoAdmissao);
    r3("Critica13FinalAdmissao", {"mes", "daAdmissao", "ano"}, Critica13FinalAdmissao);
    r2("Critica13AdiantamentoDesligamento", {"mes", "ddmmDesligamento"}, Critica13AdiantamentoDesligamento);
    r2("Critica13FinalDesligamento", {"mes", "ddmmDesligamento"}, Critica13FinalDesligamento);
    // The reference year is again passed as text, so it may differ from the context's base year.
    r3("CriticaMesAdmissao", {"mes", "daAdmissao", "anoReferencia"}, CriticaMesAdmissao);
    r2("CriticaMesDesligamento", {"mes", "ddmmDesligamento"}, CriticaMesDesligamento);
}

}  // namespace orvela
