/*
 * Declares the field rules of the employment-bond record in namespace orvela, grouped by area:
 * identity and documents, admission and bond, contract and salary, dismissal and termination pay,
 * absences, place of work and hours, monthly remuneration, and the 13th salary. Each rule is a
 * free function over field texts. Rules that look values up take a Referencias, and the name rule
 * also takes a ConfiguracaoNomes. Several rules take the base year as an int that defaults to
 * AnoBase from Programa.h. One rule reads all twelve monthly amounts through ValoresMensais.
 */
#pragma once
#include <string>
#include <string_view>

#include "core/common/Programa.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"

// Field rules of the employment-bond record. Each takes field texts as stored
// and returns a message code ("0000" when the value is acceptable); a code of
// a primitive other than "0000" is passed on unchanged. Dates of admission and
// birth are DDMMYYYY; dismissal and absence dates are DDMM; months two digits;
// amounts digits in cents. `ano` / `anoReferencia` are years as text (the
// bond's reference year R, or the year a DDMM date belongs to); `anoBase` is B.
// Flags are "1" (set) or anything else (clear).

namespace orvela {

// ---- identity and documents ---------------------------------------------------

std::string CriticaPisEmpregado(std::string_view pis);
// This is the only rule here that reads a ConfiguracaoNomes, and it is given the PIS alongside the
// name and the reference tables.
std::string CriticaNomeEmpregado(std::string_view nome, std::string_view pis, const Referencias& ref,
                                 const ConfiguracaoNomes& cfg);
// Pairs the DDMMYYYY birth date with the reference year given as text; no full reference date is
// passed.
std::string CriticaIdadeNascimento(std::string_view daNascimento, std::string_view anoReferencia);
std::string CriticaDeficiente(std::string_view inDeficiente);
// The deficiency code is taken together with the inDeficiente flag ("1" when set), flagArquivo and
// the reference tables.
std::string CriticaTipoDeficiencia(std::string_view coDeficiencia, std::string_view inDeficiente,
                                   std::string_view flagArquivo, const Referencias& ref);
std::string CriticaRaca(std::string_view raca, const Referencias& ref);
std::string CriticaNacionalidade(std::string_view nacionalidade, const Referencias& ref);
std::string CriticaSexo(std::string_view sexo);
// Takes the arrival year alone, with no other field.
std::string CriticaAnoChegada(std::string_view anoChegada);
// This rule and the three after it each take the nationality as well. They pair the arrival year
// with the nationality alone, then with the reference year, then with the DDMMYYYY birth date, and
// then with the DDMMYYYY admission date.
std::string CriticaChegadaNacionalidade(std::string_view anoChegada, std::string_view nacionalidade);
std::string CriticaChegadaAnoBase(std::string_view anoChegada, std::string_view anoReferencia,
                                  std::string_view nacionalidade);
std::string CriticaChegadaNascimento(std::string_view daNascimento, std::string_view anoChegada,
                                     std::string_view nacionalidade);
std::string CriticaChegadaAdmissao(std::string_view anoChegada, std::string_view daAdmissao,
                                   std::string_view nacionalidade);
std::string CriticaInstrucao(std::string_view instrucao, const Referencias& ref);
// CriticaCtps and CriticaCtpsNumero both take only the number. CriticaCtpsSerie pairs the number
// with the series, and CriticaSerieNacionalidade adds the nationality.
std::string CriticaCtps(std::string_view numero);
std::string CriticaCtpsNumero(std::string_view numero);
std::string CriticaSerieCtps(std::string_view serie);
std::string CriticaCtpsSerie(std::string_view numero, std::string_view serie);
// The series comes first and the number last, the reverse of CriticaCtpsSerie.
std::string CriticaSerieNacionalidade(std::string_view serie, std::string_view nacionalidade,
                                      std::string_view numero);
// Sees both documents at once, with the bond type and the DDMM dismissal date.
std::string CriticaCtpsOuCpf(std::string_view ctps, std::string_view cpf, std::string_view tipoVinculo,
                             std::string_view daDesligamento);
std::string CriticaCpfEmpregado(std::string_view cpf);
// Besides the bond type and the DDMM dismissal date, this CPF rule also reads the inAlvara flag,
// which is set when it is "1".
std::string CriticaCpfVinculo(std::string_view cpf, std::string_view tipoVinculo,
                              std::string_view daDesligamento, std::string_view inAlvara);

// ---- admission and bond ---------------------------------------------------------

std::string CriticaDaAdmissao(std::string_view daAdmissao);
// Pairs the DDMMYYYY admission date with the reference year R given as text.
std::string CriticaAdmissaoAnoBase(std::string_view daAdmissao, std::string_view anoReferencia);
// Mind the argument order: the closing date comes first and the admission date second, both
// DDMMYYYY.
std::string CriticaAdmissaoEncerramento(std::string_view daEncerramento, std::string_view daAdmissao);
// anoBase is an int here, whereas most rules take years as text. A caller that leaves it out gets
// AnoBase, the program's base year B.
std::string CriticaIdadeAdmissao(std::string_view daNascimento, std::string_view daAdmissao,
                                 int anoBase = AnoBase);
std::string CriticaTipoAdmissao(std::string_view tipo, const Referencias& ref);
std::string CriticaAlvara(std::string_view inAlvara);
// Takes the alvará flag with the bond type, the DDMMYYYY birth and admission dates, and the same
// int anoBase default as CriticaIdadeAdmissao.
std::string CriticaAlvaraIdade(std::string_view inAlvara, std::string_view tipoVinculo,
                               std::string_view daNascimento, std::string_view daAdmissao,
                               int anoBase = AnoBase);
std::string CriticaVinculo(std::string_view tipoVinculo, const Referencias& ref);
// Pairs the bond type with one other field: the PIS here, and the employer's inscription type in
// the next rule.
std::string CriticaVinculoPis(std::string_view tipoVinculo, std::string_view pis);
std::string CriticaVinculoTipoInscricao(std::string_view tipoVinculo, std::string_view tipoInscricao);
// Reads the inDeficiente flag rather than the deficiency code, and anoBase as an int that defaults
// to AnoBase.
std::string CriticaAprendiz(std::string_view tipoVinculo, std::string_view daAdmissao,
                            std::string_view daNascimento, std::string_view inDeficiente,
                            int anoBase = AnoBase);
// Unlike CriticaAprendiz, this takes a two-digit month and the deficiency code rather than the
// flag. Its anoBase is text with no default.
std::string CriticaAprendizIdade(std::string_view mes, std::string_view tipoVinculo,
                                 std::string_view coDeficiencia, std::string_view daNascimento,
                                 std::string_view anoBase);
// The bond type is paired with the CNAE here and with the legal nature in CriticaVinculoNatJur.
std::string CriticaVinculoCnae(std::string_view tipoVinculo, std::string_view cnae);
std::string CriticaVinculoNatJur(std::string_view tipoVinculo, std::string_view natJur);

// ---- contract and salary --------------------------------------------------------

std::string CriticaSalarioContratual(std::string_view salario);
// Checks only the salary type code against the reference tables; CriticaTipoSalarioValor pairs it
// with the amount.
std::string CriticaTipoSalario(std::string_view tipo, const Referencias& ref);
// Reads the salary amount in cents, the salary type and the bond type together.
std::string CriticaTipoSalarioValor(std::string_view salario, std::string_view tipoSalario,
                                    std::string_view tipoVinculo);
// The argument order differs from CriticaTipoSalarioValor: the bond type comes first and the
// salary second.
std::string CriticaSalarioVinculo(std::string_view tipoVinculo, std::string_view salario);
std::string CriticaHorasSemanais(std::string_view horas);
std::string CriticaCbo(std::string_view cbo, const Referencias& ref);
// The instruction level comes before the CBO, and both are read against the same reference tables.
std::string CriticaCboInstrucao(std::string_view instrucao, std::string_view cbo, const Referencias& ref);

// ---- dismissal and termination pay ---------------------------------------------

std::string CriticaCausaDesligamento(std::string_view causa, const Referencias& ref);
// Takes the closing flag ("1" when set), two years as text (ano1, then ano2) and the dismissal
// cause.
std::string CriticaCausaEncerramento(std::string_view inEncerramento, std::string_view ano1,
                                     std::string_view ano2, std::string_view causa);
// A DDMM date holds no year, so `ano` completes it: "1503" with ano "2023" stands for 15 March
// 2023.
std::string CriticaDaDesligamento(std::string_view ddmm, std::string_view ano);
// The dismissal is DDMM with its year in `ano`, while the admission is a full DDMMYYYY date.
std::string CriticaDesligamentoAdmissao(std::string_view ddmm, std::string_view daAdmissao,
                                        std::string_view ano);
// Has the same shape as CriticaDesligamentoAdmissao, but against the closing date, with the
// reference year completing the DDMM date.
std::string CriticaDesligamentoEncerramento(std::string_view ddmm, std::string_view daEncerramento,
                                            std::string_view anoReferencia);
// Pairs the DDMM dismissal date with the cause only; no year is passed.
std::string CriticaCausaData(std::string_view ddmm, std::string_view causa);
// The notice amount comes first and the cause second, whereas CriticaValorRescisorio takes the
// cause first.
std::string CriticaAvisoPrevio(std::string_view valor, std::string_view causa);
std::string CriticaValorAvisoPrevio(std::string_view valor);
std::string CriticaValorRescisorio(std::string_view causa, std::string_view valor);
std::string CriticaValorGlobal(std::string_view valor);
std::string CriticaMesesGlobal(std::string_view meses);
// `tipo` names the pair by its amount field: "VaGlobalBcoHoras", "VaGlobalDissidio" or
// "VaGlobalGratificacoes" (case ignored; "BcoHoras", "Dissidio", "Gratificacoes" also do).
// Any other kind gives "X".
std::string CriticaValorMeses(std::string_view valor, std::string_view meses, std::string_view tipo);
// The five termination amounts are taken as separate texts, each digits in cents, rather than as a
// list.
std::string CriticaSomaRescisorios(std::string_view v1, std::string_view v2, std::string_view v3,
                                   std::string_view v4, std::string_view v5);

// ---- absences -------------------------------------------------------------------

std::string CriticaMotivoAfastamento(std::string_view motivo);
// Absence dates are DDMM like dismissal dates, so `ano` again supplies the year.
std::string CriticaDataAfastamento(std::string_view ddmm, std::string_view ano);
std::string CriticaAfastamentoAdmissao(std::string_view ddmm, std::string_view daAdmissao,
                                       std::string_view ano);
// Both arguments are DDMM, and no year is passed with either.
std::string CriticaAfastamentoDesligamento(std::string_view ddmmAfastamento,
                                           std::string_view ddmmDesligamento);
// Takes a DDMM date, the absence reason and the absence start `inicio`.
std::string CriticaMotivoDatas(std::string_view ddmm, std::string_view motivo, std::string_view inicio);
// Takes the start and end of one absence, both DDMM.
std::string CriticaPeriodoAfastamento(std::string_view inicio, std::string_view fim);
// Only the first reason is passed with the day count; CriticaDiasComMotivo takes all three.
std::string CriticaQtdDiasAfastamento(std::string_view dias, std::string_view primeiroMotivo);
std::string CriticaDiasComMotivo(std::string_view motivo1, std::string_view motivo2, std::string_view motivo3,
                                 std::string_view dias);
// Takes the three reasons in slot order, 1 to 3.
std::string CriticaOrdemMotivos(std::string_view motivo1, std::string_view motivo2, std::string_view motivo3);

// ---- place of work and hours ------------------------------------------------------

std::string CriticaMunicipioTrabalho(std::string_view municipio, const Referencias& ref);
// CriticaHorasMes and CriticaLimiteHoras each take only the hours text.
std::string CriticaHorasMes(std::string_view horas);
std::string CriticaLimiteHoras(std::string_view horas);
// The hours come first and the amount second; CriticaHorasVinculo reverses that order.
std::string CriticaHorasSemValor(std::string_view horas, std::string_view valor);
// `mesAnoAdmissao` is MMYYYY; `mesDesligamento` "0" (or empty) when there is none.
std::string CriticaHorasVinculo(std::string_view valor, std::string_view horas, std::string_view mes,
                                std::string_view anoEncerramento, std::string_view mesAnoAdmissao,
                                std::string_view mesDesligamento, int anoBase = AnoBase);

// ---- monthly remuneration ----------------------------------------------------------

// The minimum wage is only required of a month the employee worked in full:
// admitted before it (or on its first day), not dismissed in or before it, and
// with none of the three absences touching it. Absence dates are DDMM; an end
// of zeros means the absence runs to the end of the year.
std::string CriticaTetoRemuneracao(std::string_view valor, std::string_view mes, std::string_view tipoVinculo,
                                   std::string_view tipoSalario, std::string_view natJur,
                                   std::string_view daAdmissao, std::string_view anoReferencia,
                                   std::string_view ddmmDesligamento, std::string_view inicio1,
                                   std::string_view fim1, std::string_view inicio2, std::string_view fim2,
                                   std::string_view inicio3, std::string_view fim3);
// Like CriticaTetoRemuneracao, it takes the three absences as DDMM start and end pairs. It also
// reads the contractual salary, but it has no admission date, legal nature or reference year.
std::string CriticaSalarioMinimoProporcional(std::string_view valor, std::string_view mes,
                                             std::string_view salarioContratual, std::string_view tipoSalario,
                                             std::string_view tipoVinculo, std::string_view ddmmDesligamento,
                                             std::string_view inicio1, std::string_view fim1,
                                             std::string_view inicio2, std::string_view fim2,
                                             std::string_view inicio3, std::string_view fim3);
// Takes the month's amount, its month and the amount of another month, valorAnterior, all as text.
std::string CriticaSalarioDezVezes(std::string_view valor, std::string_view mes,
                                   std::string_view valorAnterior);
// Unlike the other monthly rules, this pairs the amount with the instruction level and the legal
// nature.
std::string CriticaSalarioInstrucao(std::string_view valor, std::string_view instrucao,
                                    std::string_view natJur, std::string_view mes);

// The twelve monthly amounts of a bond, January first.
struct ValoresMensais {
    // Index 0 is January and 11 is December. string_view members own no text, so the strings they
    // view must outlive the struct.
    std::string_view mes[12];
};

// `soma` is S, the sum of the amounts handed in by the caller.
std::string CriticaSemRemuneracao(std::string_view motivo1, std::string_view inicio1, std::string_view fim1,
                                  std::string_view qtDiasAfas, const ValoresMensais& valores,
                                  std::string_view daAdmissao, std::string_view causa,
                                  std::string_view ddmmDesligamento, std::string_view soma,
                                  int anoBase = AnoBase);

// ---- 13th salary and months ------------------------------------------------------------

std::string CriticaMes13Adiantamento(std::string_view mes);
std::string CriticaMes13Final(std::string_view mes);
// The 13th-salary value rules take digits in cents; the month rules take two-digit months.
std::string CriticaValor13Adiantamento(std::string_view valor);
std::string CriticaValor13Final(std::string_view valor);
std::string Critica13AdiantamentoValor(std::string_view mes, std::string_view valor);
std::string Critica13FinalValor(std::string_view mes, std::string_view valor);
// The advance month comes first, then the final month.
std::string Critica13Ordem(std::string_view mesAdiantamento, std::string_view mesFinal);
// Admission is DDMMYYYY, and `ano` is passed beside it as text.
std::string Critica13AdiantamentoAdmissao(std::string_view mes, std::string_view daAdmissao,
                                          std::string_view ano);
std::string Critica13FinalAdmissao(std::string_view mes, std::string_view daAdmissao, std::string_view ano);
// The dismissal here is DDMM with no year, so it is paired with the two-digit month alone.
std::string Critica13AdiantamentoDesligamento(std::string_view mes, std::string_view ddmmDesligamento);
std::string Critica13FinalDesligamento(std::string_view mes, std::string_view ddmmDesligamento);
// Takes the reference year R as text next to the full admission date.
std::string CriticaMesAdmissao(std::string_view mes, std::string_view daAdmissao,
                               std::string_view anoReferencia);
std::string CriticaMesDesligamento(std::string_view mes, std::string_view ddmmDesligamento);

}  // namespace orvela
