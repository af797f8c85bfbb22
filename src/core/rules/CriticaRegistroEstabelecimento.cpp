/*
 * Checks one establishment record field by field in a fixed order, writing findings to a
 * SaidaAchados and returning as soon as the receiver stops. achados runs the same check into a
 * ColetaAchados and hands back its list. Related fields form chains, where a pairing rule runs
 * only after its single-field rule passes, and some codes are lowered to warnings. Cross-record
 * checks run only when a Cruzamentos is given, and the union-entity fields come near the end
 * through sindicais, which reuses the shared cnpjEntidade.
 */
#include "core/rules/CriticaRegistroEstabelecimento.h"

#include <algorithm>

#include "core/common/Codigos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"

namespace orvela {

// No Cruzamentos is passed, so only the record's own rules run.
std::vector<Achado> CriticaRegistroEstabelecimento::achados(const Registro& e)
{
    ColetaAchados coleta;
    executa(e, coleta);
    return std::move(coleta.achados);
}

void CriticaRegistroEstabelecimento::executa(const Registro& e, SaidaAchados& saida, Cruzamentos* cruzamentos)
{
    inicia(saida, &e);
    caracteresControle(e);
    const std::string& opcao = E_(e, "InOpcaoAberta");
    // Any non-blank option marks an unfinished operation; by trimmed value, "1" to "3" give one
    // text, "4" exclusion, and anything else update.
    if (!Apara(opcao).empty()) {
        // An operation on this establishment was left half done.
        auto o = Apara(opcao);
        std::string texto = (o == "1" || o == "2" || o == "3") ? "Outras opções"
                            : o == "4"                         ? "Exclusão de estabelecimento"
                                                               : "Atualização de estabelecimento";
        err("1677", {{"1666", texto}});
    }
    if (acabou())
        return;
    const std::string& ano = E_(e, "AnBase");
    // The trimmed year must equal ctx_.anoBase as text; the row shows the untrimmed value.
    if (Apara(ano) != ctx_.anoBase)
        err("1911", {{"1658", ano}});
    if (acabou())
        return;

    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& tipo = E_(e, "InInscrEstabelecimento");
    // No CPF fallback here: any CNPJ or CEI class code is accepted, and type and pairing are
    // checked only after that.
    if (auto c = ClassificaInscricao(insc); !ok(c) && !inscricaoValida(c))
        err(c, {{"1600", insc}});
    else if (auto c2 = CriticaTipoInscricaoEstab(tipo); !ok(c2))
        err(c2, {{"1601", tipoInscricaoTexto(tipo)}});
    else if (auto c3 = CriticaInscricaoTipo(insc, tipo); !ok(c3))
        err(c3, {{"1601", tipoInscricaoTexto(tipo)}, {"1600", insc}});
    if (acabou())
        return;
    const std::string& prefixo = E_(e, "NuPrefixoEstabelecimento");
    if (!confere(CriticaPrefixo(prefixo), "1602", prefixo))
        return;
    const std::string& nome = E_(e, "NoRazaoEstabelecimento");
    // The name rule takes the inscription here, while the responsible-party check passes an empty
    // one.
    if (!confere(CriticaNome(nome, insc), "1604", nome))
        return;
    if (!endereco(E_(e, "EdEstabelecimento"), E_(e, "NuEnderecoEstabelecimento"),
                  E_(e, "TxComplemEstabelecimento"), E_(e, "NoBairroEstabelecimento")))
        return;
    const std::string& cep = E_(e, "CoCepEstabelecimento");
    // The postcode result is kept because the municipality pairing below runs only for a postcode
    // that passed.
    const std::string cepOk = CriticaCep(cep);
    if (!ok(cepOk))
        err(cepOk, {{"1609", cep}});
    if (acabou())
        return;
    const std::string& mun = E_(e, "CoMunicipio");
    if (auto c = CriticaMunicipio(mun, ctx_.ref); !ok(c))
        err(c, {{"1610", mun}});
    else if (ok(cepOk))
        if (auto c2 = CriticaCepMunicipio(cep, mun, "1", ctx_.ref); !ok(c2))
            err(c2, {{"1609", cep}, {"1610", mun}});
    if (acabou())
        return;
    const std::string& nomeMun = E_(e, "NoMunicEstabelecimento");
    // A name that does not match the municipality is only a warning and never ends the method,
    // unlike the error in the responsible-party check.
    if (auto c = CriticaNomeMunicipio(nomeMun, mun, ctx_.ref); !ok(c))
        war(c, {{"3667", nomeMun}});
    const std::string& uf = E_(e, "SgUf");
    const std::string& ddd = E_(e, "NuDDD");
    if (!ufEDdd(mun, uf, cep, ddd))
        return;
    const std::string& tel = E_(e, "NuTelefone");
    // Area code and telephone both left empty fail the telephone rule first;
    // the pairing still adds its warning for them.
    const std::string telOk = CriticaTelefone(tel);
    if (!ok(telOk))
        err(telOk, {{"1614", tel}});
    if (acabou())
        return;
    // Code 3102 from the pairing is always a warning; any other failure is an error only when the
    // telephone alone passed, so one fault is not reported twice.
    if (auto c2 = CriticaDddTelefone(ddd, tel); c2 == "3102")
        war(c2, {{"1613", ddd}, {"1614", tel}});
    else if (!ok(c2) && ok(telOk))
        err(c2, {{"1613", ddd}, {"1614", tel}});
    if (acabou())
        return;
    const std::string& email = E_(e, "TxEmailEstabelecimento");
    if (!confere(CriticaEmail(email), "1617", email))
        return;
    const std::string& porte = E_(e, "InPorte");
    if (!confere(CriticaPorte(porte), "3520", porte))
        return;
    const std::string& simples = E_(e, "InOptanteSimples");
    // The Simples-size pairing runs only when the Simples flag passed its own rule.
    if (auto c = CriticaOptanteSimples(simples); !ok(c))
        err(c, {{"3123", simples}});
    else if (auto c2 = CriticaSimplesPorte(simples, porte); !ok(c2))
        err(c2, {{"3520", porte}, {"3123", simples}});
    if (acabou())
        return;
    const std::string& cnae = E_(e, "CoCnae2");
    // The CNAE-name pairing runs only for a CNAE the reference data accepts; its code 0363 is a
    // warning and any other failure an error.
    if (auto c = CriticaCnae(cnae, ctx_.ref); !ok(c))
        err(c, {{"1618", cnae}});
    else if (auto c2 = CriticaCnaeNome(cnae, nome); c2 == "0363")
        war(c2, {{"1618", cnae}, {"1604", nome}});
    else if (!ok(c2))
        err(c2, {{"1618", cnae}, {"1604", nome}});
    if (acabou())
        return;
    const std::string& natJur = E_(e, "CoNaturezaJuridica");
    // Legal nature against the name is only a warning.
    if (auto c = CriticaNatJur(natJur, ctx_.ref); !ok(c))
        err(c, {{"1619", natJur}});
    else if (auto c2 = CriticaNatJurNome(natJur, nome); !ok(c2))
        war(c2, {{"1619", natJur}, {"1604", nome}});
    if (acabou())
        return;
    // Runs only when the caller passed a Cruzamentos; achados never does.
    if (cruzamentos)
        cruzamentos->mesmaInscricao(e);
    if (acabou())
        return;
    const std::string& donos = E_(e, "NuProprietEstabelecimento");
    if (!confere(ChecaNumerico(donos, 2), "1621", donos))
        return;
    const std::string& mesBase = E_(e, "MeDataBase");
    const std::string& semEmp = E_(e, "InTukaNegEstabelecimento");
    if (auto c = CriticaMesDataBase(mesBase); !ok(c))
        err(c, {{"1620", mesBase}});
    else if (auto c2 = CriticaMesDataBaseSemEmpregados(mesBase, semEmp); !ok(c2))
        err(c2, {{"1620", mesBase}, {"1622", semEmp}});
    if (acabou())
        return;
    const std::string& vinculado = E_(e, "CoCgcVinculado");
    // Characters 2 to 13 of the linked inscription, e.g. "00123456789012" gives "123456789012"; a
    // value of two characters or fewer gives an empty text.
    const std::string vinc12 = vinculado.size() > 2 ? vinculado.substr(2, 12) : std::string();
    if (auto c = CriticaSemEmpregados(semEmp); !ok(c))
        err(c, {{"1622", semEmp}});
    else if (auto c2 = CriticaSemEmpregadosTipo(semEmp, tipo, vinc12); !ok(c2))
        err(c2, {{"1622", semEmp}, {"1601", tipoInscricaoTexto(tipo)}, {"1603", vinc12}});
    if (acabou())
        return;
    // A first pair other than "00" is code 0040 shown with that pair; otherwise the 12 characters
    // are checked with "00" put back in front, then against the type.
    if (vinculado.substr(0, 2) != "00")
        err("0040", {{"1678", vinculado.substr(0, 2)}});
    else if (auto c = CriticaCeiVinculado("00" + vinc12); !ok(c))
        err(c, {{"1603", vinc12}});
    else if (auto c2 = CriticaCeiVinculadoTipo(tipo, "00" + vinc12); !ok(c2)) {
        auto t = Apara(tipo);
        // This pairing uses its own type texts, unlike tipoInscricaoTexto: "1 (CGC)", and "2
        // (CEI)" for type 3.
        std::string texto = t == "1" ? "1 (CGC)" : t == "3" ? "2 (CEI)" : std::string(tipo);
        err(c2, {{"1601", texto}, {"1603", vinc12}});
    }
    if (acabou())
        return;
    const std::string& inEnc = E_(e, "InEncerramentoAtividade");
    const std::string& daEnc = E_(e, "DaEncerramentoAtividade");
    // Code 3516 is shown with the flag, the date and the base year; other failures show only the
    // date.
    if (auto c = CriticaEncerramento(inEnc, daEnc, ano, flag_); c == "3516")
        err(c, {{"1668", inEnc == "1" ? "Assinalado para encerramento das atividades" : "Não assinalado"},
                {"1669", daEnc},
                {"1658", ano}});
    else if (!ok(c))
        err(c, {{"1669", daEnc}});
    if (acabou())
        return;
    const std::string& pat = E_(e, "InParticipaPAT");
    if (!confere(CriticaParticipaPat(pat), "3122", pat))
        return;
    {
        const std::string& maior = E_(e, "NuVinculoPatMaior5");
        const std::string& menor = E_(e, "NuVinculoPatMenor5");
        // Both counts are judged and reported before their total, which is judged only when both
        // passed.
        auto c1 = CriticaQtdPat(maior);
        if (!ok(c1))
            err(c1, {{"3610", maior}});
        if (acabou())
            return;
        auto c2 = CriticaQtdPat(menor);
        if (!ok(c2))
            err(c2, {{"3611", menor}});
        if (acabou())
            return;
        if (ok(c1) && ok(c2)) {
            // Trimmed and zero-padded to 6 digits, e.g. "12" becomes "000012", so the six-zero
            // comparison and CriticaTotalPat see one width.
            std::string m = CompletaZeros(Apara(maior), 6), n = CompletaZeros(Apara(menor), 6);
            // A PAT flag of "1" with both counts zero gives code 3626 without asking
            // CriticaTotalPat.
            std::string c = (Apara(pat) == "1" && m == "000000" && n == "000000")
                                ? std::string("3626")
                                : CriticaTotalPat(pat, m, n);
            if (!ok(c))
                err(c, {{"3122", pat}, {"3610", maior}, {"3611", menor}});
        }
    }
    if (acabou())
        return;
    {
        const char* const pcts[6] = {"PoServicoProprio",         "PoAdmCozinha",    "PoRefeicaoConvenio",
                                     "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"};
        std::string v[6];
        for (int i = 0; i < 6; ++i) {
            v[i] = E_(e, pcts[i]);
            // Labels run from 3612 to 3617 in the order of pcts, matching the rows of the joint
            // warning below.
            std::string rot = std::to_string(3612 + i);
            // Code 3521 is a warning; any other failure is an error, and each percentage can end
            // the method.
            if (auto c = CriticaPercentualPat(v[i]); c == "3521")
                war(c, {{rot, v[i]}});
            else if (!ok(c))
                err(c, {{rot, v[i]}});
            if (acabou())
                return;
        }
        std::string z[6];
        // Padded to three digits after trimming, e.g. "5" becomes "005", for the joint rule.
        for (int i = 0; i < 6; ++i)
            z[i] = CompletaZeros(Apara(v[i]), 3);
        // The joint percentage rule only warns, and it shows every untrimmed value.
        if (auto c = CriticaPercentuaisPat(pat, z[0], z[1], z[2], z[3], z[4], z[5]); !ok(c))
            war(c, {{"3122", pat},
                    {"3612", v[0]},
                    {"3613", v[1]},
                    {"3614", v[2]},
                    {"3615", v[3]},
                    {"3616", v[4]},
                    {"3617", v[5]}});
    }
    if (acabou())
        return;
    sindicais(e);
    if (acabou())
        return;
    const std::string& ativ = E_(e, "InAtividadeAnoBase");
    if (!confere(CriticaAtividadeAnoBase(ativ), "3669", ativ))
        return;
    const std::string& uso = E_(e, "TxUsoEstabelecimento");
    if (auto c = CriticaTextoUso(uso); !ok(c))
        err(c, {{"1623", uso}});
}

// All four entities' CNPJs are checked first, then all amounts, then the centralised contribution
// and finally the unionised flag, so every CNPJ finding comes before any amount finding.
void CriticaRegistroEstabelecimento::sindicais(const Registro& e)
{
    const std::string& insc = E_(e, "CoCgcCeiEstabelecimento");
    const std::string& sindicalizada = E_(e, "InSindicalizada");
    const EntidadeSindical ents[4] = {
        {"CoCnpjSindical", "VaGlobalSindical", "sindical", "3652", "3653"},
        {"CoCnpjAssociativa", "VaGlobalAssociativa", "associativa", "3650", "3651"},
        {"CoCnpjAssistencial", "VaGlobalAssistencial", "assistencial", "3654", "3655"},
        {"CoCnpjConfederativa", "VaGlobalConfederativa", "confederativa", "3656", "3657"}};
    // The entities' CNPJs.
    for (const auto& en : ents) {
        const std::string& cnpj = E_(e, en.cnpj);
        // The result is not used: failures are already reported, and the loop goes on to the next
        // entity.
        cnpjEntidade(cnpj, en, insc, "0");
        if (acabou())
            return;
        // Only the associative entity is checked against the unionised flag.
        if (std::string_view(en.tipo) == "associativa")
            if (auto c = CriticaSindicalizadoCnpj(cnpj, sindicalizada, "0"); !ok(c))
                err(c, {{en.rotCnpj, cnpj}, {"3703", sindicalizada}});
        if (acabou())
            return;
    }
    // The amounts.
    for (const auto& en : ents) {
        const std::string& cnpj = E_(e, en.cnpj);
        const std::string& valor = E_(e, en.valor);
        // Per amount, only the first failing rule of the chain is reported; any answer from
        // CriticaValorSemCnpj other than 3744 is dropped here.
        if (auto c = CriticaObrigatorio(valor, flag_); !ok(c))
            err(c, {{en.rotValor, valor}});
        else if (auto c2 = CriticaValorEntidade(valor); !ok(c2))
            err(c2, {{en.rotValor, valor}});
        // A missing employers' union CNPJ is judged below with its exemptions ("3687"
        // there); here only an amount without its CNPJ.
        else if (auto c3 = CriticaValorSemCnpj(cnpj, valor, en.tipo, flag_, ""); c3 == "3744")
            err(c3, {{en.rotValor, valor}, {en.rotCnpj, cnpj}});
        if (acabou())
            return;
    }
    // The centralised union contribution.
    {
        const std::string& cent = E_(e, "CoCNPJCentralizada");
        const std::string& sindical = E_(e, "CoCnpjSindical");
        const std::string& inCent = E_(e, "InCentralizada");
        // A required but missing centraliser is an error. A given one runs the chain of
        // centraliser, duplicate with the union CNPJ and inscription type, where 3719 names the
        // inscription and other failures the centralised flag. A blank or zero one gets the
        // union-versus-centralised rule instead, only as a warning.
        if (auto c = CriticaObrigatorio(cent, flag_); !ok(c))
            err(c, {{"3705", cent}});
        else if (!ausenteOuZeros(cent)) {
            // As in cnpjEntidade, a CNPJ class code from CriticaCentralizadora counts as passing.
            if (auto c1 = CriticaCentralizadora(cent, insc, flag_); !ok(c1) && !cnpjValido(c1))
                err(c1, {{"3705", cent}});
            else if (auto c2 = CriticaCentralizadaDupla(cent, sindical, flag_); !ok(c2))
                err(c2, {{"3705", cent}, {"3652", sindical}});
            else if (auto c3 = CriticaCentralizadaTipo(E_(e, "InInscrEstabelecimento"), cent, inCent, flag_);
                     c3 == "3719")
                err(c3, {{"1600", insc}, {"3705", cent}});
            else if (!ok(c3))
                err(c3, {{"3726", inCent}, {"3705", cent}});
        } else {
            const std::string& nj = E_(e, "CoNaturezaJuridica");
            // Only the first character of the legal nature is passed.
            if (auto c = CriticaSindicalCentralizada(sindical, cent, E_(e, "InTukaNegEstabelecimento"), flag_,
                                                     E_(e, "InOptanteSimples"), nj.substr(0, 1));
                !ok(c))
                war(c, {{"3652", sindical}, {"3705", cent}});
        }
    }
    if (acabou())
        return;
    // The unionised flag's own rule runs last, after its pairing with the associative CNPJ above.
    if (auto c = CriticaSindicalizado(sindicalizada); !ok(c))
        err(c, {{"3703", sindicalizada}});
}

}  // namespace orvela
