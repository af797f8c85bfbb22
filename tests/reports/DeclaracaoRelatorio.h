/*
 * Builds every record the report tests read, through insere. Only the te8 result tables (findings,
 * structure, import, protocol header and protocol per establishment) are created here; the rest
 * are filled as the store already has them. Establishment a has two bonds, b one and c none. The
 * findings, import and protocol rows copy their keys from the in-memory records a, b, c and v1, so
 * changing an establishment's identity fields moves the rows tied to it. The golden text files in
 * RelatoriosGoldenTest.cpp hold reports built from exactly these values, so any change here means
 * rewriting them.
 */
#pragma once
// A small fixed declaration with something for every report: three
// establishments (one closed early in the next year, one declared without
// bonds and with a name of zeros), findings of a consistency run, a structure
// fault, an import summary and the protocol of a generation run.
#include "core/engine/DeclaracaoTeste.h"

namespace orvela::teste {

inline void declaracaoDosRelatorios(Store& store)
{
    const auto& esq = Esquema::instancia();
    const Tabela& tEmp = esq.tabela("BD8Emp");
    const Tabela& tVinc = esq.tabela("BD8Vinc");
    // The responsible comes first and uses the same CNPJ that a below gives as its union's and
    // that the first import row gives as an establishment.
    insere(store, responsavelLimpo(esq.tabela("BD8Resp")));

    // With 2 bonds, estabelecimentoLimpo sets the declared count through CompletaZeros at width 6
    // and InTukaNegEstabelecimento to "0".
    Registro a = estabelecimentoLimpo(tEmp, cnpj(0), "01", 2);
    a["PoAdmCozinha"] = "050";
    a["VaGlobalSindical"] = "000123456";
    a["CoCNPJSindical"] = "11222333000181";
    insere(store, a);
    Registro v1 = vinculoLimpo(tVinc, a, 0);
    // The name holds <, > and &, which HTML treats specially, and the reports are laid out from
    // HTML.
    v1["NoEmpregado"] = "Ana <Souza> & Filhos";
    v1["VaJaneiroEmpregado"] = "000123456";
    // A monthly value with a letter among its digits, next to a well-formed January value.
    v1["VaFevereiroEmpregado"] = "00012a456";
    // A first leave with its dates, a reason and a day count, where the clean bond has zeros.
    v1["DaInicioprimeiroAfas"] = "1503";
    v1["DaFinalPrimeiroAfas"] = "3103";
    v1["CoMotivoPrimAfas"] = "10";
    v1["QtDiasAfas"] = "017";
    v1["TxUsoEmpregado"] = "MAT-0001";
    insere(store, v1);
    Registro v2 = vinculoLimpo(tVinc, a, 1);
    v2["NoEmpregado"] = "Bruno Lima";
    // A work municipality of all zeros, a zero holiday total and a non-zero fines total on the
    // second bond.
    v2["CoMunicipioTrabalho"] = "0000000";
    v2["VaGlobalFerias"] = "00000000";
    v2["VaGlobalMultas"] = "00054321";
    insere(store, v2);

    // One declared bond here, so the closed establishment is not flagged as declared without
    // bonds.
    Registro b = estabelecimentoLimpo(tEmp, cnpj(1), "02", 1);
    b["NoRazaoEstabelecimento"] = "Mercado Encerrado Ltda";
    b["InEncerramentoAtividade"] = "1";
    b["DaEncerramentoAtividade"] = "31032010";
    insere(store, b);
    Registro v3 = vinculoLimpo(tVinc, b, 2);
    v3["NoEmpregado"] = "Carla Dias";
    v3["DaDesligamentoEmpregado"] = "1503";
    v3["CoCausaDesligamento"] = "11";
    insere(store, v3);

    // A literal inscription instead of one from cnpj(), inscription type "3" and 0 bonds, so
    // estabelecimentoLimpo sets InTukaNegEstabelecimento to "1" and the count to
    // CompletaZeros("0", 6).
    Registro c = estabelecimentoLimpo(tEmp, "00123451234512", "01", 0);
    c["InInscrEstabelecimento"] = "3";
    c["NoRazaoEstabelecimento"] = "0000";
    insere(store, c);

    const Tabela& tErr = esq.tabela("te8errwa");
    store.criaTabela(tErr);
    // estab and vinculo index estabs and vincs below, which hold one entry each, so 0 is the only
    // other value that can be used.
    struct {
        const char *errwar, *tipo, *retorno, *lbl, *conteudo;
        int estab, vinculo;  // -1: none
    } achados[] = {
        {"err", "0", "0101", "1612", "", -1, -1},      {"err", "1", "3101", "1614", "3234567", 0, -1},
        {"war", "1", "1670", "1661", "000002", 0, -1}, {"war", "1", "1670", "1659", "00001", 0, -1},
        {"err", "2", "3100", "1641", "AAAA", 0, 0},
    };
    int seq = 0;
    // These point at the local records, so the findings copy the values a and v1 have at this
    // point.
    const Registro* estabs[] = {&a};
    const Registro* vincs[] = {&v1};
    for (const auto& x : achados) {
        Registro r(tErr);
        r["errwar"] = x.errwar;
        r["tiporegistro"] = x.tipo;
        r["retorno"] = x.retorno;
        r["lbl"] = x.lbl;
        r["Conteudo"] = x.conteudo;
        // The counter gives 1, 2, ... in the order of achados, each passed through CompletaZeros
        // at width 6.
        r["Sequencial"] = CompletaZeros(std::to_string(++seq), 6);
        if (x.estab >= 0) {
            const Registro& e = *estabs[x.estab];
            r["inscricao"] = e["CoCgcCeiEstabelecimento"];
            r["tipoinscricao"] = e["InInscrEstabelecimento"];
            r["prefixo"] = e["NuPrefixoEstabelecimento"];
            r["razaosocial"] = e["NoRazaoEstabelecimento"];
        }
        if (x.vinculo >= 0) {
            const Registro& v = *vincs[x.vinculo];
            r["copispasep"] = v["CoPisPasepEmpregado"];
            r["noempregado"] = v["NoEmpregado"];
            r["DaAdmissao"] = v["DaAdmissaoEmpregado"];
            r["usoempresa"] = v["TxUsoEmpregado"];
            // Set to c's inscription, not to v1's own CoCgcVinculado, which estabelecimentoLimpo
            // leaves at zeros.
            r["CoCgcVinculado"] = "00123451234512";
        }
        insere(store, r);
    }

    const Tabela& tStru = esq.tabela("te8stru");
    store.criaTabela(tStru);
    // Each row gives seven values in the order of campos below; the loop bound of 7 must match
    // both.
    const char* stru[][7] = {
        {"2009", "1903", "000007", "1122233300018101", "1", "023", "2"},
        {"2009", "1903", "000006", "1122233300018101", "0", "", "000006"},
    };
    for (const auto& l : stru) {
        Registro r(tStru);
        const char* campos[] = {"AnBase",    "CoMsg",          "Sequencia", "InscricaoPrefixo",
                                "TipoCampo", "PosicaoInicial", "Conteudo"};
        for (int i = 0; i < 7; ++i)
            r[campos[i]] = l[i];
        insere(store, r);
    }

    const Tabela& tImp = esq.tabela("te8Imp");
    store.criaTabela(tImp);
    // Ten values per row in the order of campos; in the first row 000120 bonds minus 000003
    // dismissed leaves the 000117 imported, and the second row, with c's inscription, has all
    // counts at zero.
    const char* imp[][10] = {
        {"2009", "11222333000181", "G0", "00000000000000", "1", "000120", "000003", "000000", "000117",
         "1505"},
        {"2009", "00123451234512", "01", "00000000000000", "3", "000000", "000000", "000000", "000000",
         "1302"},
    };
    int seqImp = 0;
    for (const auto& l : imp) {
        Registro r(tImp);
        const char* campos[] = {"AnBase",
                                "CoCgcCeiEstabelecimento",
                                "NuPrefixoEstabelecimento",
                                "CoCgcVinculado",
                                "InInscrEstabelecimento",
                                "NuVinculosEstabelecimento",
                                "NuTotalDesligados",
                                "NuTotalDuplicados",
                                "NuTotalImportados",
                                "CoImp"};
        for (int i = 0; i < 10; ++i)
            r[campos[i]] = l[i];
        // Seq numbers the import rows 1, 2 through CompletaZeros at width 3.
        r["Seq"] = CompletaZeros(std::to_string(++seqImp), 3);
        insere(store, r);
    }

    const Tabela& tId = esq.tabela("te8ProID");
    const Tabela& tEs = esq.tabela("te8ProES");
    store.criaTabela(tId);
    store.criaTabela(tEs);
    // A fresh responsible record with the same values as the one inserted above, used only as a
    // source of field values.
    Registro resp = responsavelLimpo(esq.tabela("BD8Resp"));
    Registro id(tId);
    // Copies every field of the protocol header that also exists in the responsible's table;
    // posicao gives a negative number for a field the table lacks.
    for (const auto& campo : tId.campos)
        if (resp.tabela().posicao(campo.nome) >= 0)
            id[campo.nome] = resp[campo.nome];
    id["NuDisquete"] = "01";
    id["AnBase"] = "2009";
    id["CoCgcCeiEstabelecimento"] = a["CoCgcCeiEstabelecimento"];
    id["NuPrefixoEstabelecimento"] = "01";
    id["HoSenha"] = "143005";
    // 3 establishments and 1203 bonds, which is the sum of contagens below: 2 + 1201 + 0.
    id["NuEstabelecimentos"] = "000003";
    id["NuVinculos"] = "001203";
    insere(store, id);
    const Registro* todos[] = {&a, &b, &c};
    const char* contagens[] = {"000002", "001201", "000000"};
    for (int i = 0; i < 3; ++i) {
        Registro r(tEs);
        r["NuDisquete"] = "01";
        // The six identity and closing fields come from each establishment as declared, so b's row
        // carries its closing date and c's row carries zeros.
        for (const char* f : {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                              "InInscrEstabelecimento", "NoRazaoEstabelecimento", "DaEncerramentoAtividade"})
            r[f] = (*todos[i])[f];
        r["NuVinculosEstabelecimento"] = contagens[i];
        insere(store, r);
    }
}

}  // namespace orvela::teste
