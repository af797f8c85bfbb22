/*
 * Runs every field rule of one employment-bond record v against its establishment record e, and
 * reports each failure through the SaidaAchados given to executa as an error or a warning, tied to
 * labelled field values. executa sets up with inicia, then walks the fields in a fixed order and
 * calls the remuneration, leave, union, severance and hours helpers in turn. remuneracoes relies
 * on anoR_ and aviso3728_ as executa sets them. In most groups the checks form an else-if chain,
 * so only the first failure is reported, and after each group acabou() decides whether to stop. An
 * optional Cruzamentos supplies the checks against other records: once after the admission group
 * and once at the very end.
 */
#include "core/rules/CriticaRegistroVinculo.h"

#include <algorithm>

#include "core/common/Codigos.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/Centavos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/rules/RegrasVinculo.h"

namespace orvela {

namespace {

// A stored amount; one that is not digits counts as zero.
Centavos valorGuardado(std::string_view v)
{
    return Centavos::deDigitos(v).value_or(Centavos());
}

// Field names of the twelve monthly amounts, January first: index m-1 gives month m. horas pairs
// each entry with the same index of kHorasMes.
const char* const kValorMes[12] = {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                   "VaAbrilEmpregado",   "VaMaioEmpregado",      "VaJunhoEmpregado",
                                   "VaJulhoEmpregado",   "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                   "VaOutubroEmpregado", "VaNovembroEmpregado",  "VaDezembroEmpregado"};
// Field names of the twelve monthly hours, in the same month order as kValorMes.
const char* const kHorasMes[12] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                   "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                   "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                   "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};

// Pads a month to two digits: 3 gives "03", 11 gives "11".
std::string mes2(int m)
{
    return m < 10 ? "0" + std::to_string(m) : std::to_string(m);
}
std::string rotuloMes(int m)
{
    return std::to_string(1640 + m);
}  // "1641" January .. "1652"

}  // namespace

// Keeps nomes for the employee-name rule in executa; the context goes to the base class.
CriticaRegistroVinculo::CriticaRegistroVinculo(ContextoCriticas ctx, const ConfiguracaoNomes& nomes)
    : CriticaRegistro(std::move(ctx)), nomes_(nomes)
{
}

std::vector<Achado> CriticaRegistroVinculo::achados(const Registro& e, const Registro& v,
                                                    std::string_view anoReferencia)
{
    // Gathers findings in a local collector and leaves the cross-record argument at its default.
    ColetaAchados coleta;
    executa(e, v, anoReferencia, coleta);
    return std::move(coleta.achados);
}

void CriticaRegistroVinculo::executa(const Registro& e, const Registro& v, std::string_view anoReferencia,
                                     SaidaAchados& saida, Cruzamentos* cruzamentos)
{
    // inicia runs before any check and receives the output and both records.
    inicia(saida, &v, &e);
    // Copied into a member because remuneracoes reads the reference year from anoR_ rather than
    // from a parameter.
    anoR_ = std::string(anoReferencia);
    caracteresControle(v);
    // Reset for each record so the proportional minimum-wage warning in remuneracoes can fire once
    // for this record.
    aviso3728_ = false;
    const std::string& R = anoR_;
    const std::string& pis = V_(v, "CoPisPasepEmpregado");
    const std::string& nome = V_(v, "NoEmpregado");
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& nasc = V_(v, "DaNascimentoEmpregado");
    const std::string& nac = V_(v, "CoNacionalidade");
    const std::string& chegada = V_(v, "AnChegadaEmpregado");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& causa = V_(v, "CoCausaDesligamento");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");

    // A rejected PIS ends the whole run, so no other field is judged.
    if (!confere(CriticaPisEmpregado(pis), "1624", pis))
        return;

    // Admission date chain: the first failing rule wins, so a malformed date never reaches the
    // year, closure, age or arrival comparisons. The result "0171" of the age rule is turned into
    // a warning.
    if (auto c = CriticaDaAdmissao(adm); !ok(c))
        err(c, {{"1632", adm}});
    else if (auto c2 = CriticaAdmissaoAnoBase(adm, R); !ok(c2))
        err(c2, {{"1632", adm}, {"1658", R}});
    else if (auto c3 = CriticaAdmissaoEncerramento(daEnc, adm); !ok(c3))
        err(c3, {{"1632", adm}, {"1669", daEnc}});
    else if (auto c4 = CriticaIdadeAdmissao(nasc, adm); c4 == "0171")
        war(c4, {{"1632", adm}, {"1626", nasc}});
    else if (!ok(c4))
        err(c4, {{"1632", adm}, {"1626", nasc}});
    else if (auto c5 = CriticaChegadaAdmissao(chegada, adm, nac); !ok(c5))
        err(c5, {{"1632", adm}, {"1628", chegada}});
    if (acabou())
        return;

    // The repeated-bond check runs only when a Cruzamentos is given and the run has not ended
    // after the admission group.
    if (cruzamentos)
        cruzamentos->vinculoRepetido(v);
    if (acabou())
        return;

    // Besides the name, the name rule also receives the PIS, the reference tables and the
    // configured names.
    if (!confere(CriticaNomeEmpregado(nome, pis, ctx_.ref, nomes_), "1625", nome))
        return;
    // Birth date chain: "0176" from the age rule is a warning, and any other failure is an error.
    if (auto c = CriticaNascimento(nasc); !ok(c))
        err(c, {{"1626", nasc}});
    else if (auto c2 = CriticaIdadeNascimento(nasc, R); c2 == "0176")
        war(c2, {{"1626", nasc}, {"1658", R}});
    else if (!ok(c2))
        err(c2, {{"1626", nasc}, {"1658", R}});
    if (acabou())
        return;
    const std::string& coDef = V_(v, "CoDeficienteFisico");
    const std::string& inDef = V_(v, "InDeficienteFisico");
    // The disability type and indicator are judged together before the indicator is judged alone.
    if (auto c = CriticaTipoDeficiencia(coDef, inDef, flag_, ctx_.ref); !ok(c))
        err(c, {{"3620", inDef}, {"3623", coDef}});
    if (acabou())
        return;
    if (!confere(CriticaDeficiente(inDef), "3620", inDef))
        return;
    const std::string& raca = V_(v, "CoTipoRaca");
    if (!confere(CriticaRaca(raca, ctx_.ref), "1667", raca))
        return;
    if (!confere(CriticaNacionalidade(nac, ctx_.ref), "1627", nac))
        return;
    const std::string& sexo = V_(v, "InSexo");
    if (!confere(CriticaSexo(sexo), "3523", sexo))
        return;
    // Arrival year chain: the year is compared with nationality, reference year and birth date
    // only after it has passed its own rule.
    if (auto c = CriticaAnoChegada(chegada); !ok(c))
        err(c, {{"1628", chegada}});
    else if (auto c2 = CriticaChegadaNacionalidade(chegada, nac); !ok(c2))
        err(c2, {{"1628", chegada}, {"1627", nac}});
    else if (auto c3 = CriticaChegadaAnoBase(chegada, R, nac); !ok(c3))
        err(c3, {{"1628", chegada}, {"1658", R}});
    else if (auto c4 = CriticaChegadaNascimento(nasc, chegada, nac); !ok(c4))
        err(c4, {{"1628", chegada}, {"1626", nasc}});
    if (acabou())
        return;
    const std::string& instr = V_(v, "CoInstrucao");
    if (!confere(CriticaInstrucao(instr, ctx_.ref), "1629", instr))
        return;
    {
        const std::string& ctps = V_(v, "NuCartTrabEmpregado");
        const std::string& serie = V_(v, "SeCartTrabEmpregado");
        const std::string& cpf = V_(v, "CoCpfEmpregado");
        // Work card order: number, series, number format, number against series, series against
        // nationality, then card-or-CPF. A "3759" from the last step becomes a warning.
        if (auto c = CriticaCtps(ctps); !ok(c))
            err(c, {{"1630", ctps}});
        else if (auto c2 = CriticaSerieCtps(serie); !ok(c2))
            err(c2, {{"3700", serie}});
        else if (auto c3 = CriticaCtpsNumero(ctps); !ok(c3))
            err(c3, {{"1630", ctps}});
        else if (auto c4 = CriticaCtpsSerie(ctps, serie); !ok(c4))
            err(c4, {{"1630", ctps}, {"3700", serie}});
        else if (auto c5 = CriticaSerieNacionalidade(serie, nac, ctps); !ok(c5))
            err(c5, {{"3700", serie}, {"1627", nac}});
        else if (auto c6 = CriticaCtpsOuCpf(ctps, cpf, tipoVinc, deslig); c6 == "3759")
            war(c6, {{"1630", ctps}, {"1631", cpf}, {"1638", tipoVinc}});
        else if (!ok(c6))
            err(c6, {{"1630", ctps}, {"1631", cpf}, {"1638", tipoVinc}});
        if (acabou())
            return;
        // Besides the CPF, the CPF chain also depends on bond type, dismissal date and the
        // InAlvaraEmpregado field.
        if (auto c = CriticaCpfEmpregado(cpf); !ok(c))
            err(c, {{"1631", cpf}});
        else if (auto c2 = CriticaCpfVinculo(cpf, tipoVinc, deslig, V_(v, "InAlvaraEmpregado")); !ok(c2))
            err(c2, {{"1631", cpf}});
        if (acabou())
            return;
    }
    const std::string& tpAdm = V_(v, "CoTipoAdmissao");
    if (!confere(CriticaTipoAdmissao(tpAdm, ctx_.ref), "1633", tpAdm))
        return;
    const std::string& sal = V_(v, "VaSalContratualEmpregado");
    if (!confere(CriticaSalarioContratual(sal), "1634", sal))
        return;
    const std::string& tpSal = V_(v, "CoTipoSalarioContratual");
    // Salary type first, then amount against type and bond. "0230" and "0231" are warnings; any
    // other failure is an error.
    if (auto c = CriticaTipoSalario(tpSal, ctx_.ref); !ok(c))
        err(c, {{"1635", tpSal}});
    else if (auto c2 = CriticaTipoSalarioValor(sal, tpSal, tipoVinc); c2 == "0230" || c2 == "0231")
        war(c2, {{"1635", tpSal}, {"1634", sal}});
    else if (!ok(c2))
        err(c2, {{"1635", tpSal}, {"1634", sal}});
    if (acabou())
        return;
    const std::string& horasSem = V_(v, "HoSemanaisEmpregado");
    if (!confere(CriticaHorasSemanais(horasSem), "1636", horasSem))
        return;
    const std::string& cbo = V_(v, "CoCbo");
    if (auto c = CriticaCbo(cbo, ctx_.ref); !ok(c))
        err(c, {{"1637", cbo}});
    else if (auto c2 = CriticaCboInstrucao(instr, cbo, ctx_.ref); !ok(c2))
        err(c2, {{"1637", cbo}, {"1629", instr}});
    if (acabou())
        return;
    // Bond type chain. The CNAE and legal-nature comparisons run only when the type passes all
    // four rules; both are warnings, and each can appear. The inscription-type label shows the
    // field turned into text by tipoInscricaoTexto.
    if (auto c = CriticaVinculo(tipoVinc, ctx_.ref); !ok(c))
        err(c, {{"1638", tipoVinc}});
    else if (auto c2 = CriticaVinculoPis(tipoVinc, pis); !ok(c2))
        err(c2, {{"1638", tipoVinc}, {"1624", pis}});
    else if (auto c3 = CriticaVinculoTipoInscricao(tipoVinc, E_(e, "InInscrEstabelecimento")); !ok(c3))
        err(c3, {{"1638", tipoVinc}, {"1601", tipoInscricaoTexto(E_(e, "InInscrEstabelecimento"))}});
    else if (auto c4 = CriticaAprendiz(tipoVinc, adm, nasc, inDef); !ok(c4))
        err(c4, {{"1638", tipoVinc}, {"1626", nasc}});
    else {
        if (auto c5 = CriticaVinculoCnae(tipoVinc, E_(e, "CoCnae2")); !ok(c5))
            war(c5, {{"1638", tipoVinc}, {"1618", E_(e, "CoCnae2")}});
        if (auto c6 = CriticaVinculoNatJur(tipoVinc, E_(e, "CoNaturezaJuridica")); !ok(c6))
            war(c6, {{"1638", tipoVinc}, {"1619", E_(e, "CoNaturezaJuridica")}});
    }
    if (acabou())
        return;
    const std::string& alvara = V_(v, "InAlvaraEmpregado");
    if (auto c = CriticaAlvara(alvara); !ok(c))
        err(c, {{"3621", alvara}});
    else if (auto c2 = CriticaAlvaraIdade(alvara, tipoVinc, nasc, adm); !ok(c2))
        err(c2, {{"3621", alvara}, {"1638", tipoVinc}, {"1626", nasc}});
    if (acabou())
        return;
    const std::string& inEnc = E_(e, "InEncerramentoAtividade");
    const std::string anoEnc = AnoEncerramento(daEnc);
    // The closure year is derived from the closure date before the dismissal-cause rules compare
    // it with the base year.
    if (auto c = CriticaCausaDesligamento(causa, ctx_.ref); !ok(c))
        err(c, {{"1639", causa}});
    else if (auto c2 = CriticaCausaEncerramento(inEnc, anoEnc, ctx_.anoBase, causa); !ok(c2))
        err(c2, {{"1639", causa}, {"3618", inEnc}});
    if (acabou())
        return;

    // Dismissal.
    {
        // Computed before the chain because only its final branch uses it.
        const bool fechouEmB = EncerrouNoAno(inEnc, daEnc, ctx_.anoBase);
        // A dismissal date is accepted only when the reference year equals the base year.
        // Otherwise "0294" is raised, once the date itself and its agreement with the cause have
        // passed.
        if (auto c = CriticaDaDesligamento(deslig, ctx_.anoBase); !ok(c))
            err(c, {{"1640", deslig}});
        else if (auto c2 = CriticaCausaData(deslig, causa); !ok(c2))
            err(c2, {{"1640", deslig}, {"1639", causa}});
        else if (!ausenteOuZeros(deslig) && R != ctx_.anoBase)
            err("0294", {{"1640", deslig}, {"1658", R}});
        else {
            // When the establishment closed in the base year and the cause is one that carries a
            // dismissal date, the sum of the five severance amounts is checked, as a warning only.
            // The date comparisons below run either way.
            if (fechouEmB && !CausaSemDataDesligamento(causa))
                if (auto c3 = CriticaSomaRescisorios(V_(v, "VaGlobalFerias"), V_(v, "VaGlobalMultas"),
                                                     V_(v, "VaGlobalBcoHoras"), V_(v, "VaGlobalDissidio"),
                                                     V_(v, "VaGlobalGratificacoes"));
                    !ok(c3))
                    war(c3, {{"3658", V_(v, "VaGlobalFerias")},
                             {"3659", V_(v, "VaGlobalMultas")},
                             {"3660", V_(v, "VaGlobalBcoHoras")},
                             {"3662", V_(v, "VaGlobalDissidio")},
                             {"3664", V_(v, "VaGlobalGratificacoes")}});
            // Dismissal date against admission, then against the closure date, both judged with
            // the reference year.
            if (auto c4 = CriticaDesligamentoAdmissao(deslig, adm, R); !ok(c4))
                err(c4, {{"1640", deslig}, {"1632", adm}});
            else if (auto c5 = CriticaDesligamentoEncerramento(deslig, daEnc, R); !ok(c5))
                err(c5, {{"1640", deslig}, {"3619", daEnc}});
        }
    }
    if (acabou())
        return;
    const std::string& aviso = V_(v, "VaAvisoPrevioEmpregado");
    // The notice amount is checked on its own first, then against the dismissal cause.
    if (auto c = CriticaValorAvisoPrevio(aviso); !ok(c))
        err(c, {{"3511", aviso}});
    else if (auto c2 = CriticaAvisoPrevio(aviso, causa); !ok(c2))
        err(c2, {{"1639", causa}, {"3511", aviso}});
    if (acabou())
        return;

    // The remuneration, leave, union, severance and hours helpers run in this fixed order, and any
    // of them can end the run through acabou().
    remuneracoes(e, v);
    if (acabou())
        return;
    afastamentos(v);
    if (acabou())
        return;
    const std::string& uso = V_(v, "TxUsoEmpregado");
    if (!confere(CriticaTextoUso(uso), "1623", uso))
        return;
    const std::string& munTrab = V_(v, "CoMunicipioTrabalho");
    // The place of work must first pass the presence rule under flag_. Only a code that is present
    // and not all zeros is then looked up in the references.
    if (auto c = CriticaObrigatorio(munTrab, flag_); !ok(c))
        err(c, {{"3671", munTrab}});
    // An empty place of work is the store's way of leaving it out.
    else if (!ausenteOuZeros(munTrab))
        if (auto c2 = CriticaMunicipioTrabalho(munTrab, ctx_.ref); !ok(c2))
            err(c2, {{"3671", munTrab}});
    if (acabou())
        return;
    sindicais(e, v);
    if (acabou())
        return;
    rescisorios(v);
    if (acabou())
        return;
    horas(e, v);
    if (acabou())
        return;
    // The union-member indicator gets its own rule last, even though sindicais already compared it
    // with the associative CNPJs.
    const std::string& sind = V_(v, "InSindicalizadoVinculo");
    if (!confere(CriticaSindicalizado(sind), "3703", sind))
        return;

    // Reached only when no confere failed and acabou() never ended the run.
    if (cruzamentos)
        cruzamentos->pisComOutrosDados(v);
}

// Judges the twelve monthly amounts, the two 13th-salary installments, and how the monthly total
// relates to the 13th.
void CriticaRegistroVinculo::remuneracoes(const Registro& e, const Registro& v)
{
    const std::string& R = anoR_;
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& sal = V_(v, "VaSalContratualEmpregado");
    const std::string& tpSal = V_(v, "CoTipoSalarioContratual");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    const std::string& natJur = E_(e, "CoNaturezaJuridica");
    const std::string& instr = V_(v, "CoInstrucao");
    const std::string& i1 = V_(v, "DaInicioprimeiroAfas");
    const std::string& f1 = V_(v, "DaFinalPrimeiroAfas");
    const std::string& i2 = V_(v, "DaInicioSegundoAfas");
    const std::string& f2 = V_(v, "DaFinalSegundoAfas");
    const std::string& i3 = V_(v, "DaInicioTerceiroAfas");
    const std::string& f3 = V_(v, "DaFinalTerceiroAfas");
    // Characters 4 to 7 of the admission date must equal the reference year: "15032023" with R
    // "2023" counts as admitted in R. Dates shorter than eight characters never do.
    const bool admissaoEmR = adm.size() >= 8 && adm.substr(4, 4) == R;
    // A dismissal counts when characters 2 and 3 are not "00": "00002023" has none, while
    // "15032023" has one.
    const bool comDesligamento = deslig.size() >= 4 && deslig.substr(2, 2) != "00";

    // First pass: copies the raw amounts for CriticaSemRemuneracao, totals them, and counts the
    // months with a non-zero amount.
    ValoresMensais valores;
    Centavos soma;
    long long presentes = 0;
    for (int m = 0; m < 12; ++m) {
        const std::string& valor = V_(v, kValorMes[m]);
        valores.mes[m] = valor;
        const Centavos c = valorGuardado(valor);
        soma += c;
        if (!c.zero())
            ++presentes;
    }
    const long long S = soma.valor();

    // The twelve monthly amounts.
    for (int m = 1; m <= 12; ++m) {
        const std::string& valor = V_(v, kValorMes[m - 1]);
        const std::string M = mes2(m);
        const std::string rot = rotuloMes(m);
        const bool comValor = !valorGuardado(valor).zero();
        // Once the proportional minimum-wage rule fails for one month, aviso3728_ blocks it for
        // the rest of the year, so a record gets at most one such warning.
        if (!aviso3728_)
            if (auto c = CriticaSalarioMinimoProporcional(valor, M, sal, tpSal, tipoVinc, deslig, i1, f1, i2,
                                                          f2, i3, f3);
                !ok(c)) {
                aviso3728_ = true;
                war(c, {{"1634", sal}});
            }
        // The ceiling rule runs for every month, paid or not, and receives all three leave
        // periods.
        if (auto c = CriticaTetoRemuneracao(valor, M, tipoVinc, tpSal, natJur, adm, R, deslig, i1, f1, i2, f2,
                                            i3, f3);
            !ok(c))
            err(c, {{rot, valor}});
        if (acabou())
            return;
        // A month's place in the contract matters only when it was paid.
        if (comValor && admissaoEmR)
            if (auto c = CriticaMesAdmissao(M, adm, R); !ok(c))
                err(c, {{rot, valor}, {"1632", adm}});
        if (acabou())
            return;
        // A paid month in a record with a dismissal goes to the dismissal-month rule, whose
        // failure is only a warning.
        if (comValor && comDesligamento)
            if (auto c = CriticaMesDesligamento(M, deslig); !ok(c))
                war(c, {{rot, valor}, {"1640", deslig}});
        // From February on, each month is compared with the one before, and the finding names both
        // labels. For m = 3 these are "1642" and "1643".
        if (m > 1) {
            const std::string& anterior = V_(v, kValorMes[m - 2]);
            if (auto c = CriticaSalarioDezVezes(valor, M, anterior); !ok(c))
                war(c, {{rotuloMes(m - 1), anterior}, {rot, valor}});
        }
        // Runs for every month, paid or not.
        if (auto c = CriticaSalarioInstrucao(valor, instr, natJur, M); !ok(c))
            war(c, {{rot, valor}, {"1629", instr}});
        // The apprentice age rule runs only for paid months.
        if (comValor)
            if (auto c = CriticaAprendizIdade(M, tipoVinc, V_(v, "CoDeficienteFisico"),
                                              V_(v, "DaNascimentoEmpregado"), ctx_.anoBase);
                !ok(c))
                err(c, {{rot, valor}, {"1638", tipoVinc}, {"1629", instr}});
        if (acabou())
            return;
    }

    // The 13th salary, advance then final installment, each its
    // month and then its amount; the final month must also follow the advance's.
    const std::string& mAd = V_(v, "Me13AdiantamentoEmpregado");
    const std::string& vAd = V_(v, "Va13AdiantamentoEmpregado");
    const std::string& vFi = V_(v, "Va13ParcelaFinalEmpregado");
    // One row per installment drives the loop below. The advance and the final installment share
    // one check sequence and differ only in fields, labels, rule functions and the final flag.
    struct Parcela13 {
        const char *mes, *valor, *rotMes, *rotValor;
        std::string (*criticaMes)(std::string_view);
        std::string (*admissao)(std::string_view, std::string_view, std::string_view);
        std::string (*desligamento)(std::string_view, std::string_view);
        std::string (*criticaValor)(std::string_view);
        std::string (*mesValor)(std::string_view, std::string_view);
        bool final;
    };
    // Row order matters: the advance comes first, and the final row reads the advance month
    // through mAd.
    const Parcela13 parcelas[2] = {
        {"Me13AdiantamentoEmpregado", "Va13AdiantamentoEmpregado", "1653", "1654", CriticaMes13Adiantamento,
         Critica13AdiantamentoAdmissao, Critica13AdiantamentoDesligamento, CriticaValor13Adiantamento,
         Critica13AdiantamentoValor, false},
        {"Me13ParcelaFinalEmpregado", "Va13ParcelaFinalEmpregado", "1655", "1656", CriticaMes13Final,
         Critica13FinalAdmissao, Critica13FinalDesligamento, CriticaValor13Final, Critica13FinalValor, true},
    };
    // Month chain: month valid, then (final installment only) its order after the advance month,
    // then admission, then dismissal as a warning. The amount chain runs afterwards even if the
    // month chain failed, with "0332" turned into a warning.
    for (const auto& p : parcelas) {
        const std::string& mes = V_(v, p.mes);
        const std::string& valor = V_(v, p.valor);
        // Declared outside the chain so the order result can be assigned inside the condition and
        // reported by the same branch.
        std::string ordem;
        if (auto c = p.criticaMes(mes); !ok(c))
            err(c, {{p.rotMes, mes}});
        else if (p.final && !ok(ordem = Critica13Ordem(mAd, mes)))
            err(ordem, {{p.rotMes, mes}, {"1653", mAd}});
        else if (auto c2 = p.admissao(mes, adm, R); !ok(c2))
            err(c2, {{p.rotMes, mes}, {"1632", adm}});
        else if (auto c3 = p.desligamento(mes, deslig); !ok(c3))
            war(c3, {{p.rotMes, mes}, {"1640", deslig}});
        if (acabou())
            return;
        if (auto c = p.criticaValor(valor); !ok(c))
            err(c, {{p.rotValor, valor}});
        else if (auto c2 = p.mesValor(mes, valor); c2 == "0332")
            war(c2, {{p.rotValor, valor}, {p.rotMes, mes}});
        else if (!ok(c2))
            err(c2, {{p.rotValor, valor}, {p.rotMes, mes}});
        if (acabou())
            return;
    }

    // No remuneration; the 13th against the monthly average.
    const long long T13 = (valorGuardado(vAd) + valorGuardado(vFi)).valor();
    const std::string sS = std::to_string(S), sT = std::to_string(T13);
    // The no-remuneration rule is skipped only when every month is zero but some 13th was paid;
    // that case gets "1675" below instead.
    if ((S == 0 && T13 == 0) || S != 0)
        if (auto c = CriticaSemRemuneracao(V_(v, "CoMotivoPrimAfas"), i1, f1, V_(v, "QtDiasAfas"), valores,
                                           adm, V_(v, "CoCausaDesligamento"), deslig, sS,
                                           ValorNumerico(ctx_.anoBase, AnoBase));
            !ok(c))
            err(c, {{"1664", "Não há remuneração informada."}});
    if (acabou())
        return;
    // Monthly pay with no 13th at all gives the warning "1676".
    if (S != 0 && T13 == 0)
        war("1676", {{"1665", sT}});
    if (S == 0 && T13 != 0)
        war("1675", {{"1664", sS}});
    // Without a paid month there is no average to compare with.
    if (presentes > 0) {
        // Integer average over paid months only. Amounts 1000 and 2000 with ten empty months give
        // S = 3000, presentes = 2 and A = 1500, so any 13th above 1500 + 750 = 2250 draws "3508".
        long long A = S / presentes;
        if (A + A / 2 < T13)
            war("3508", {{"1664", sS}, {"1665", sT}});
    }
}

// Checks the three leave periods: motives first, then each period's start and end dates, then the
// day count and the order of the motives.
void CriticaRegistroVinculo::afastamentos(const Registro& v)
{
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    // The year for the leave dates comes from the record's own AnBase field, not from anoR_.
    const std::string& ano = V_(v, "AnBase");
    const char* const motivos[3] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    const char* const inicios[3] = {"DaInicioprimeiroAfas", "DaInicioSegundoAfas", "DaInicioTerceiroAfas"};
    const char* const fins[3] = {"DaFinalPrimeiroAfas", "DaFinalSegundoAfas", "DaFinalTerceiroAfas"};
    // All three motive codes are validated before any date, and the first rejected one ends the
    // run.
    for (const char* m : motivos) {
        const std::string& mot = V_(v, m);
        if (!confere(CriticaMotivoAfastamento(mot), "3636", mot))
            return;
    }
    for (int k = 0; k < 3; ++k) {
        const std::string& mot = V_(v, motivos[k]);
        const std::string& ini = V_(v, inicios[k]);
        const std::string& fim = V_(v, fins[k]);
        // lado 0 is the start date and lado 1 the end. The motive-date rule is told which by "1"
        // or "0", and the period rule runs only on the end side, after the end date has passed its
        // own checks.
        for (int lado = 0; lado < 2; ++lado) {
            const std::string& d = lado == 0 ? ini : fim;
            if (auto c = CriticaDataAfastamento(d, ano); !ok(c))
                err(c, {{"3637", d}});
            else if (auto c2 = CriticaAfastamentoAdmissao(d, adm, ano); !ok(c2))
                err(c2, {{"3637", d}, {"1632", adm}});
            else if (auto c3 = CriticaAfastamentoDesligamento(d, deslig); !ok(c3))
                err(c3, {{"3637", d}, {"1640", deslig}});
            else if (auto c4 = CriticaMotivoDatas(d, mot, lado == 0 ? "1" : "0"); !ok(c4))
                err(c4, {{"3642", mot}, {"3637", d}});
            else if (lado == 1)
                if (auto c5 = CriticaPeriodoAfastamento(ini, fim); !ok(c5))
                    err(c5, {{"3637", ini}, {"3637", fim}});
            if (acabou())
                return;
        }
    }
    // The day count is checked against the first motive, then against all three.
    const std::string& dias = V_(v, "QtDiasAfas");
    const std::string& m1 = V_(v, motivos[0]);
    const std::string& m2 = V_(v, motivos[1]);
    const std::string& m3 = V_(v, motivos[2]);
    if (auto c = CriticaQtdDiasAfastamento(dias, m1); !ok(c))
        err(c, {{"3641", dias}});
    else if (auto c2 = CriticaDiasComMotivo(m1, m2, m3, dias); !ok(c2))
        err(c2, {{"3641", dias}, {"3642", m1}});
    if (acabou())
        return;
    // Last, the order of the three motives is judged as a whole.
    if (auto c = CriticaOrdemMotivos(m1, m2, m3); !ok(c))
        err(c, {{"3636", m1}, {"3636", m2}, {"3636", m3}});
}

// Checks the five union entities in two passes: their CNPJs first, then their amounts.
void CriticaRegistroVinculo::sindicais(const Registro& e, const Registro& v)
{
    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& ind = V_(v, "InSindicalizadoVinculo");
    const std::string& tipoVinc = V_(v, "CoVinculo");
    // Each row gives a CNPJ field, an amount field, the entity kind, and the labels for CNPJ and
    // amount. Both associative rows share the amount label "3651".
    const EntidadeSindical ents[5] = {
        {"CoCnpjSindical", "VaGlobalSindical", "sindical", "3652", "3653"},
        {"CoCnpjPrimAssociativa", "VaGlobalPrimAssociativa", "associativa", "3754", "3651"},
        {"CoCnpjSegAssociativa", "VaGlobalSegAssociativa", "associativa", "3755", "3651"},
        {"CoCnpjAssistencial", "VaGlobalAssistencial", "assistencial", "3654", "3655"},
        {"CoCnpjConfederativa", "VaGlobalConfederativa", "confederativa", "3656", "3657"}};
    for (int i = 0; i < 5; ++i) {
        const auto& en = ents[i];
        const std::string& cnpj = V_(v, en.cnpj);
        // cnpjEntidade judges the CNPJ with the establishment's inscription. When it returns true
        // for the second associative entity (i == 2), that CNPJ is also compared with the first
        // associative one.
        if (cnpjEntidade(cnpj, en, insc, "1") && i == 2)
            if (auto c4 = CriticaSegundaAssociativa(V_(v, "CoCnpjPrimAssociativa"), cnpj); !ok(c4))
                err(c4, {{"3754", V_(v, "CoCnpjPrimAssociativa")}, {"3755", cnpj}});
        if (acabou())
            return;
        // The union-member indicator is compared with the first associative CNPJ, and by a
        // separate rule with the second.
        if (i == 1)
            if (auto c = CriticaSindicalizadoCnpj(cnpj, ind, "1"); !ok(c))
                err(c, {{en.rotCnpj, cnpj}, {"3703", ind}});
        if (i == 2)
            if (auto c = CriticaSindicalizadoSeg(cnpj, ind); !ok(c))
                err(c, {{en.rotCnpj, cnpj}, {"3703", ind}});
        if (acabou())
            return;
    }
    for (const auto& en : ents) {
        const std::string& cnpj = V_(v, en.cnpj);
        const std::string& valor = V_(v, en.valor);
        // A failed presence or amount rule reports and moves on to the next entity. The
        // amount-without-CNPJ rule therefore runs only for amounts that passed both.
        if (auto c = CriticaObrigatorio(valor, flag_); !ok(c)) {
            err(c, {{en.rotValor, valor}});
            if (acabou())
                return;
            continue;
        }
        // A bond without union contributions carries zero amounts: the amount rule
        // judges only an amount that is there.
        if (!ausenteOuZeros(valor))
            if (auto c = CriticaValorEntidadeVinc(valor); !ok(c)) {
                err(c, {{en.rotValor, valor}});
                if (acabou())
                    return;
                continue;
            }
        // "3687" is a warning; any other failure is an error.
        if (auto c = CriticaValorSemCnpj(cnpj, valor, en.tipo, flag_, tipoVinc); c == "3687")
            war(c, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        else if (!ok(c))
            err(c, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        if (acabou())
            return;
    }
}

// Checks the five severance amounts on their own and against the dismissal cause, then the month
// counts of the three amounts that have one.
void CriticaRegistroVinculo::rescisorios(const Registro& v)
{
    const std::string& causa = V_(v, "CoCausaDesligamento");
    struct Valor {
        const char* campo;
        const char* rotulo;
    };
    const Valor valores[5] = {{"VaGlobalFerias", "3658"},
                              {"VaGlobalMultas", "3659"},
                              {"VaGlobalBcoHoras", "3660"},
                              {"VaGlobalDissidio", "3662"},
                              {"VaGlobalGratificacoes", "3664"}};
    for (const auto& x : valores) {
        const std::string& va = V_(v, x.campo);
        // A "3675" from the cause rule is a warning only for VaGlobalGratificacoes; for the other
        // four amounts it is an error.
        if (auto c = CriticaValorGlobal(va); !ok(c))
            err(c, {{x.rotulo, va}});
        else if (auto c2 = CriticaValorRescisorio(causa, va);
                 c2 == "3675" && std::string_view(x.campo) == "VaGlobalGratificacoes")
            war(c2, {{x.rotulo, va}});
        else if (!ok(c2))
            err(c2, {{x.rotulo, va}});
        if (acabou())
            return;
    }
    struct Meses {
        const char* campo;
        const char* valor;
        const char* rotulo;
        const char* rotValor;
    };
    // Each count row names the amount it belongs to, and CriticaValorMeses also receives that
    // amount's field name.
    const Meses meses[3] = {{"QtCompBcoHoras", "VaGlobalBcoHoras", "3661", "3660"},
                            {"QtCompDissidio", "VaGlobalDissidio", "3663", "3662"},
                            {"QtCompGratificacoes", "VaGlobalGratificacoes", "3665", "3664"}};
    for (const auto& x : meses) {
        const std::string& q = V_(v, x.campo);
        const std::string& va = V_(v, x.valor);
        if (auto c = CriticaMesesGlobal(q); !ok(c))
            err(c, {{x.rotulo, q}});
        else if (auto c2 = CriticaValorMeses(va, q, x.valor); !ok(c2))
            err(c2, {{x.rotValor, va}, {x.rotulo, q}});
        if (acabou())
            return;
    }
}

// Checks each month's hours against that month's amount, and against admission, dismissal and
// closure.
void CriticaRegistroVinculo::horas(const Registro& e, const Registro& v)
{
    const std::string& adm = V_(v, "DaAdmissaoEmpregado");
    const std::string& deslig = V_(v, "DaDesligamentoEmpregado");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");
    const std::string anoEnc = AnoEncerramento(daEnc);
    // Characters 2 to 7 of the admission date: "15032023" gives "032023". Shorter dates give an
    // empty string.
    const std::string mesAnoAdm = adm.size() >= 8 ? adm.substr(2, 6) : std::string();
    // Dismissal month as two characters. No dismissal, or "00", becomes "0", so the hours rule
    // gets a single form for it.
    std::string mesDeslig = deslig.size() >= 4 ? deslig.substr(2, 2) : std::string();
    if (mesDeslig.empty() || SoZeros(mesDeslig))
        mesDeslig = "0";
    for (int m = 1; m <= 12; ++m) {
        const std::string& h = V_(v, kHorasMes[m - 1]);
        const std::string& valor = V_(v, kValorMes[m - 1]);
        const std::string rot = rotuloMes(m);
        if (auto c = CriticaHorasMes(h); !ok(c)) {
            err(c, {{"3670", h}});
        } else {
            // The amount goes to the hours rule as decimal text of its stored value; unreadable
            // amounts become "0".
            const std::string vNum = std::to_string(valorGuardado(valor).valor());
            // Hours that are not all digits become 0.
            const std::string hNum = std::to_string(SoDigitos(h) ? ValorNumerico(h) : 0);
            if (auto c2 = CriticaHorasVinculo(vNum, hNum, std::to_string(m), anoEnc, mesAnoAdm, mesDeslig,
                                              int(ValorNumerico(ctx_.anoBase, AnoBase)));
                !ok(c2))
                err(c2, {{"3670", h}, {rot, valor}});
            else if (auto c3 = CriticaHorasSemValor(h, valor); !ok(c3))
                err(c3, {{"3670", h}, {rot, valor}});
            else if (auto c4 = CriticaLimiteHoras(h); !ok(c4))
                war(c4, {{"3670", h}});
        }
        if (acabou())
            return;
    }
}

}  // namespace orvela
