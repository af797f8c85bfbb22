/*
 * Builds sample declarations for tests. cnpj, pis and cpf turn a small number into a document
 * number with valid check digits, so each index gives a repeatable identity. responsavelLimpo,
 * estabelecimentoLimpo and vinculoLimpo fill one record each with fixed field values, and
 * vinculoLimpo copies its establishment's key fields. vinculoVariado varies that base by index.
 * declaracaoLimpa and declaracaoSintetica combine them into whole declarations inside one
 * transaction each, and estabelecimentoCompleto gives the single record a new-establishment form
 * accepts.
 */
#include "amostras/AmostraDeclaracao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>

#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"

namespace orvela::amostra {

namespace {

// Field names for January through December, indexed 0 to 11; kHoras follows the same order for
// hours worked.
const char* const kMeses[] = {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                              "VaAbrilEmpregado",   "VaMaioEmpregado",      "VaJunhoEmpregado",
                              "VaJulhoEmpregado",   "VaAgostoEmpregado",    "VaSetembroEmpregado",
                              "VaOutubroEmpregado", "VaNovembroEmpregado",  "VaDezembroEmpregado"};
const char* const kHoras[] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                              "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                              "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                              "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};

}  // namespace

std::string cnpj(int n)
{
    // The root is 21000000 + n, so n from 0 to 78999999 keeps it at eight digits. Branch "0001"
    // follows, then two check digits, each computed over everything before it, giving 14
    // characters.
    std::string base = CompletaZeros(std::to_string(21000000 + n), 8) + "0001";
    base += DigitoCnpj(base);
    base += DigitoCnpj(base);
    return base;
}

std::string pis(long n)
{
    // Scans upward from n * 3 until a number passes, so the loop has no exit other than return; a
    // check digit of 'X' is rejected.
    for (long k = n * 3;; ++k) {
        std::string base = "12" + CompletaZeros(std::to_string(k), 8);
        const char d = DigitoPis(base);
        // ValidaPis also refuses a few numbers whose check digit is right.
        if (d != 'X' && ValidaPis(base + d))
            return base + d;
    }
}

std::string cpf(long n)
{
    // 123456000 + n through CompletaZeros at width 9, then two check digits, each over the digits
    // before it, giving 11 characters.
    std::string base = CompletaZeros(std::to_string(123456000 + n), 9);
    base += DigitoCpf(base);
    base += DigitoCpf(base);
    return base;
}

Registro responsavelLimpo(const Tabela& t)
{
    Registro r(t);
    r["CoCgcCeiResponsavel"] = "11222333000181";
    r["InInscrResponsavel"] = "1";
    r["NoResponsavelArquivo"] = "Escritorio Contabil Exemplo Ltda";
    r["EdLogradouroRespArquivo"] = "Rua das Flores";
    r["NuLogradouroRespArquivo"] = "000120";
    r["TxComplementoRespArquivo"] = "sala 3";
    r["NoBairroRespArquivo"] = "Centro";
    r["CoCepRespArquivo"] = "01001000";
    r["CoMunicipioRespArquivo"] = "3550308";
    r["NoMunicipioRespArquivo"] = "São Paulo";
    r["SgUfRespArquivo"] = "SP";
    r["NuFoneDDD"] = "11";
    r["NuFoneAssinante"] = "32345678";
    r["TxEMailRespArquivo"] = "contato@exemplo.com.br";
    r["InReciboParaRespArquivo"] = "1";
    r["InRetificacao"] = "0";
    r["DaRetificacao"] = "00000000";
    r["DaGeracao"] = "15012010";
    r["NoResponsavelDeclaracao"] = "Maria da Silva";
    // The responsible's CNPJ above is the one declaracaoDosRelatorios gives as a union's CNPJ and
    // as an import row's establishment.
    r["CoCpfResponsavel"] = "12345678909";
    r["CoCrea"] = "000000000000";
    r["DaNascimentoRespArquivo"] = "15031970";
    return r;
}

Registro estabelecimentoLimpo(const Tabela& t, const std::string& inscricao, const std::string& prefixo,
                              long vinculos)
{
    Registro r(t);
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = inscricao;
    r["NuPrefixoEstabelecimento"] = prefixo;
    r["CoCgcVinculado"] = "00000000000000";
    r["NoRazaoEstabelecimento"] = "Padaria Pao Quente Ltda";
    r["EdEstabelecimento"] = "Avenida Paulista";
    r["NuEnderecoEstabelecimento"] = "001000";
    r["NoBairroEstabelecimento"] = "Bela Vista";
    r["CoCepEstabelecimento"] = "01310100";
    r["CoMunicipio"] = "3550308";
    r["NoMunicEstabelecimento"] = "São Paulo";
    r["SgUf"] = "SP";
    r["NuDDD"] = "11";
    r["NuTelefone"] = "32345678";
    r["CoCnae2"] = "4711302";
    r["CoNaturezaJuridica"] = "2062";
    r["NuProprietEstabelecimento"] = "02";
    r["MeDataBase"] = "05";
    r["InInscrEstabelecimento"] = "1";
    // An establishment declared with no bonds gets "1" here and "0" otherwise; for example, 2
    // bonds become the count CompletaZeros("2", 6).
    r["InTukaNegEstabelecimento"] = vinculos > 0 ? "0" : "1";
    r["NuVinculosEstabelecimento"] = CompletaZeros(std::to_string(vinculos), 6);
    r["NuEstrangeirosEstabelec"] = "00000";
    r["InPorte"] = "1";
    r["InOptanteSimples"] = "2";
    r["InEncerramentoAtividade"] = "2";
    r["DaEncerramentoAtividade"] = "00000000";
    r["InParticipaPAT"] = "2";
    r["NuVinculoPatMaior5"] = "000000";
    r["NuVinculoPatMenor5"] = "000000";
    for (const char* p : {"PoAdmCozinha", "PoServicoProprio", "PoRefeicaoConvenio",
                          "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"})
        r[p] = "000";
    for (const char* v :
         {"VaGlobalAssociativa", "VaGlobalSindical", "VaGlobalAssistencial", "VaGlobalConfederativa"})
        r[v] = "000000000";
    r["InAtividadeAnoBase"] = "1";
    r["InSindicalizada"] = "2";
    r["InCentralizada"] = "2";
    return r;
}

// n selects the PIS, CPF, name letter and sequence, so bonds with different n differ in all four.
Registro vinculoLimpo(const Tabela& t, const Registro& e, long n)
{
    Registro r(t);
    // The five key fields come from the establishment, so the bond is stored under it.
    for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                          "InInscrEstabelecimento"})
        r[c] = e[c];
    r["CoPisPasepEmpregado"] = pis(n);
    // The letter is 'A' + n % 26, so n = 1 gives "B" and names repeat every 26 bonds.
    r["NoEmpregado"] = "Joao da Silva " + std::string(1, char('A' + n % 26));
    r["NuSequencialRegistro"] = CompletaZeros(std::to_string(n + 1), 6);
    r["DaAdmissaoEmpregado"] = "01022005";
    r["DaDesligamentoEmpregado"] = "0000";
    r["CoCbo"] = "411010";
    r["DaNascimentoEmpregado"] = "01011980";
    r["CoNacionalidade"] = "10";
    r["AnChegadaEmpregado"] = "0000";
    r["CoInstrucao"] = "07";
    r["NuCartTrabEmpregado"] = "12345678";
    r["SeCartTrabEmpregado"] = "00012";
    r["CoCpfEmpregado"] = cpf(n);
    r["CoTipoAdmissao"] = "2";
    r["VaSalContratualEmpregado"] = "000150000";
    r["CoTipoSalarioContratual"] = "1";
    r["HoSemanaisEmpregado"] = "44";
    r["CoVinculo"] = "10";
    r["CoCausaDesligamento"] = "00";
    for (const char* m : kMeses)
        r[m] = "000150000";
    r["Me13AdiantamentoEmpregado"] = "11";
    r["Va13AdiantamentoEmpregado"] = "000075000";
    r["Me13ParcelaFinalEmpregado"] = "12";
    r["Va13ParcelaFinalEmpregado"] = "000075000";
    r["CoTipoRaca"] = "2";
    r["InDeficienteFisico"] = "2";
    r["CoDeficienteFisico"] = "0";
    r["VaAvisoPrevioEmpregado"] = "000000000";
    r["InAlvaraEmpregado"] = "2";
    r["InSexo"] = "1";
    for (const char* m : {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"})
        r[m] = "00";
    for (const char* d : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas",
                          "DaFinalSegundoAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
        r[d] = "0000";
    r["QtDiasAfas"] = "000";
    for (const char* v : {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                          "VaGlobalAssistencial", "VaGlobalConfederativa", "VaGlobalFerias", "VaGlobalMultas",
                          "VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"})
        r[v] = "00000000";
    for (const char* q : {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"})
        r[q] = "00";
    r["CoMunicipioTrabalho"] = "3550308";
    for (const char* h : kHoras)
        r[h] = "000";
    r["InSindicalizadoVinculo"] = "2";
    return r;
}

// n drives the varied fields and sequencial sets the sequence number on its own, so
// declaracaoSintetica can number bonds within each establishment.
Registro vinculoVariado(const Tabela& t, const Registro& e, long n, long sequencial)
{
    static const char* const nomes[] = {"Joao da Silva",        "Maria Aparecida Souza",
                                        "Jose Carlos Pereira",  "Ana Paula Oliveira",
                                        "Francisco das Chagas", "Antonia Ferreira Lima"};
    static const char* const cbos[] = {"411010", "521110", "782510", "514320", "422105"};
    Registro v = vinculoLimpo(t, e, n);
    v["NoEmpregado"] = std::string(nomes[n % 6]) + " " + std::string(1, char('A' + n % 26));
    v["NuSequencialRegistro"] = CompletaZeros(std::to_string(sequencial), 6);
    // Day 1 + n % 28, month 1 + n % 12 and year 1995 + n % 14; for n = 13 this gives "14", "02"
    // and 2008, so "14022008".
    v["DaAdmissaoEmpregado"] = CompletaZeros(std::to_string(1 + n % 28), 2) +
                               CompletaZeros(std::to_string(1 + n % 12), 2) + std::to_string(1995 + n % 14);
    v["CoCbo"] = cbos[n % 5];
    v["DaNascimentoEmpregado"] = "0101" + std::to_string(1960 + n % 15);
    v["CoInstrucao"] = CompletaZeros(std::to_string(5 + n % 5), 2);
    v["NuCartTrabEmpregado"] = CompletaZeros(std::to_string(1 + n % 99999999), 8);
    // For n = 13, 100000 + 481 gives 100481, which becomes CompletaZeros("100481", 9). The same
    // value goes into every month.
    const std::string salario = CompletaZeros(std::to_string(100000 + (n * 37) % 300000), 9);
    v["VaSalContratualEmpregado"] = salario;
    for (const char* m : kMeses)
        v[m] = salario;
    v["InSexo"] = n % 2 ? "1" : "2";
    // cnpj(900001) is the workers' union that declaracaoSintetica puts into tbTrab.
    v["CoCNPJSindical"] = cnpj(900001);
    for (const char* h : kHoras)  // overtime
        v[h] = CompletaZeros(std::to_string(n % 20), 3);
    return v;
}

void declaracaoLimpa(Store& store, int estabelecimentos, long vinculos, bool te8)
{
    const auto& esq = Esquema::instancia();
    // te8 selects the te8 tables instead of the BD8 ones; only the te8 tables are created here
    // when they don't exist yet.
    const Tabela& tResp = esq.tabela(te8 ? "te8Resp" : "BD8Resp");
    const Tabela& tEmp = esq.tabela(te8 ? "te8Emp" : "BD8Emp");
    const Tabela& tVinc = esq.tabela(te8 ? "te8Vinc" : "BD8Vinc");
    // A single transaction for the whole declaration; if anything throws before the commit,
    // SQLite::Transaction rolls it all back.
    SQLite::Transaction tr(store.db());
    for (const Tabela* t : {&tResp, &tEmp, &tVinc})
        if (te8 && !store.existeTabela(*t))
            store.criaTabela(*t, true);
    insere(store, responsavelLimpo(tResp));
    Insercao ie(store, tEmp), iv(store, tVinc);
    long n = 0;
    for (int i = 0; i < estabelecimentos; ++i) {
        // Every establishment declares vinculos bonds and then gets exactly that many.
        Registro e = estabelecimentoLimpo(tEmp, cnpj(i), "01", vinculos);
        if (te8)
            for (const char* c : {"CoCNPJAssociativa", "CoCNPJSindical", "CoCNPJAssistencial",
                                  "CoCNPJConfederativa", "CoCNPJCentralizada"})
                e[c] = "00000000000000";
        ie.insere(e);
        for (long k = 0; k < vinculos; ++k) {
            // n runs across all establishments, so no two bonds in the declaration share n.
            Registro v = vinculoLimpo(tVinc, e, n++);
            if (te8)
                for (const char* c : {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                      "CoCNPJAssistencial", "CoCNPJConfederativa"})
                    v[c] = "00000000000000";
            iv.insere(v);
        }
    }
    tr.commit();
}

void declaracaoSintetica(Store& store, long vinculos, long porEstabelecimento)
{
    const auto& esq = Esquema::instancia();
    const Tabela& tEmp = esq.tabela("BD8Emp");
    const Tabela& tVinc = esq.tabela("BD8Vinc");
    // The delivered union tables are empty; the sample's own unions go in, so
    // that a clean declaration has no finding at all. (The reference file is
    // unlocked outside any transaction.)
    store.liberaReferencia(true);
    {
        SQLite::Transaction tr(store.db());
        Registro p(esq.tabela("tbEmpreg"));
        // cnpj(900000) matches each establishment's CoCNPJSindical below, and cnpj(900001) matches
        // each bond's from vinculoVariado.
        p["CoCnpjEmpregador"] = cnpj(900000);
        insere(store, p);
        Registro t(esq.tabela("tbTrab"));
        t["CoCnpjTrabalhadores"] = cnpj(900001);
        insere(store, t);
        tr.commit();
    }
    store.liberaReferencia(false);
    SQLite::Transaction tr(store.db());
    insere(store, responsavelLimpo(esq.tabela("BD8Resp")));
    Insercao ie(store, tEmp), iv(store, tVinc);
    long n = 0;
    // Each establishment takes up to porEstabelecimento bonds and the last takes the rest; 250
    // bonds at 100 each give 100, 100 and 50. With 0 bonds no establishment is created.
    for (long i = 0; n < vinculos; ++i) {
        const long aqui = std::min(porEstabelecimento, vinculos - n);
        Registro e = estabelecimentoLimpo(tEmp, cnpj(i), "01", aqui);
        e["CoCNPJSindical"] = cnpj(900000);
        ie.insere(e);
        for (long k = 0; k < aqui; ++k, ++n)
            iv.insere(vinculoVariado(tVinc, e, n, k + 1));
    }
    tr.commit();
}

Registro estabelecimentoCompleto(const ChaveEstabelecimento& chave, const char* razao)
{
    // The type flags and the name are set before aplicaPadroesNovoEstabelecimento runs; the fields
    // set after it override whatever defaults it filled.
    Registro r = registroEstabelecimento(chave);
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = "0";
    r["NoRazaoEstabelecimento"] = razao;
    aplicaPadroesNovoEstabelecimento(r);
    r["EdEstabelecimento"] = "RUA DAS FLORES";
    r["NuEnderecoEstabelecimento"] = "000100";
    r["NoBairroEstabelecimento"] = "CENTRO";
    r["CoCepEstabelecimento"] = "01001000";
    r["CoMunicipio"] = "3550308";
    r["NuDDD"] = "11";
    r["NuTelefone"] = "32223333";
    r["CoCnae2"] = "4711302";
    r["CoNaturezaJuridica"] = "2062";
    r["NuProprietEstabelecimento"] = "02";
    r["MeDataBase"] = "05";
    r["InPorte"] = "2";
    r["InOptanteSimples"] = "1";
    r["InParticipaPAT"] = "2";
    r["InCentralizada"] = "2";
    r["InSindicalizada"] = "2";
    r["InAtividadeAnoBase"] = "1";
    // InOpcaoAberta is left empty after the defaults have run.
    r["InOpcaoAberta"] = "";
    return r;
}

}  // namespace orvela::amostra
