#pragma once
// A clean declaration in the store, built from valid identifiers, and the
// helpers the engine tests share.
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Registro.h"
#include "core/store/Responsavel.h"
#include "core/store/Store.h"

namespace orvela::teste {

// The n-th valid CNPJ of a made-up root (head office "0001").
inline std::string cnpj(int n)
{
    std::string base = CompletaZeros(std::to_string(21000000 + n), 8) + "0001";
    base += DigitoCnpj(base);
    base += DigitoCnpj(base);
    return base;
}

// The n-th valid PIS (skipping numbers without a check digit).
inline std::string pis(long n)
{
    for (long k = n * 3;; ++k) {
        std::string base = "12" + CompletaZeros(std::to_string(k), 8);
        char d = DigitoPis(base);
        if (d != 'X')
            return base + d;
    }
}

inline std::string cpf(long n)
{
    std::string base = CompletaZeros(std::to_string(123456000 + n), 9);
    base += DigitoCpf(base);
    base += DigitoCpf(base);
    return base;
}

inline Registro responsavelLimpo(const Tabela& t)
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
    r["CoCpfResponsavel"] = "12345678909";
    r["CoCrea"] = "000000000000";
    r["DaNascimentoRespArquivo"] = "15031970";
    return r;
}

inline Registro estabelecimentoLimpo(const Tabela& t, const std::string& insc, const std::string& prefixo,
                                     long vinculos)
{
    Registro r(t);
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = insc;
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
    for (const char* p : {"PoAdmCozinha", "PoServicoProprio", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                          "PoCestaAlimento", "PoAlimentacaoConvenio"})
        r[p] = "000";
    for (const char* v : {"VaGlobalAssociativa", "VaGlobalSindical", "VaGlobalAssistencial", "VaGlobalConfederativa"})
        r[v] = "000000000";
    r["InAtividadeAnoBase"] = "1";
    r["InSindicalizada"] = "2";
    r["InCentralizada"] = "2";
    return r;
}

inline Registro vinculoLimpo(const Tabela& t, const Registro& e, long n)
{
    Registro r(t);
    r["AnBase"] = e["AnBase"];
    r["CoCgcCeiEstabelecimento"] = e["CoCgcCeiEstabelecimento"];
    r["NuPrefixoEstabelecimento"] = e["NuPrefixoEstabelecimento"];
    r["CoCgcVinculado"] = e["CoCgcVinculado"];
    r["InInscrEstabelecimento"] = e["InInscrEstabelecimento"];
    r["CoPisPasepEmpregado"] = pis(n);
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
    for (const char* m : {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado", "VaAbrilEmpregado",
                          "VaMaioEmpregado", "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado",
                          "VaSetembroEmpregado", "VaOutubroEmpregado", "VaNovembroEmpregado",
                          "VaDezembroEmpregado"})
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
    for (const char* d : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas",
                          "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
        r[d] = "0000";
    r["QtDiasAfas"] = "000";
    for (const char* v : {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                          "VaGlobalAssistencial", "VaGlobalConfederativa", "VaGlobalFerias", "VaGlobalMultas",
                          "VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"})
        r[v] = "00000000";
    for (const char* q : {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"})
        r[q] = "00";
    r["CoMunicipioTrabalho"] = "3550308";
    for (const char* h : {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                          "HoTrabalhadasAbril", "HoTrabalhadasMaio", "HoTrabalhadasJunho", "HoTrabalhadasJulho",
                          "HoTrabalhadasAgosto", "HoTrabalhadasSetembro", "HoTrabalhadasOutubro",
                          "HoTrabalhadasNovembro", "HoTrabalhadasDezembro"})
        r[h] = "000";
    r["InSindicalizadoVinculo"] = "2";
    return r;
}

// Fills the store (or the te8 copies) with a clean declaration: the
// responsible party and `estabelecimentos` establishments of `vinculos` bonds
// each (the bond numbers run on across establishments).
inline void declaracaoLimpa(Store& store, int estabelecimentos, long vinculos, bool te8 = false)
{
    const auto& esq = Esquema::instancia();
    const Tabela& tResp = esq.tabela(te8 ? "te8Resp" : "BD8Resp");
    const Tabela& tEmp = esq.tabela(te8 ? "te8Emp" : "BD8Emp");
    const Tabela& tVinc = esq.tabela(te8 ? "te8Vinc" : "BD8Vinc");
    SQLite::Transaction tr(store.db());
    for (const Tabela* t : {&tResp, &tEmp, &tVinc})
        if (te8 && !store.existeTabela(*t))
            store.criaTabela(*t, true);
    insere(store, responsavelLimpo(tResp));
    Insercao ie(store, tEmp), iv(store, tVinc);
    long n = 0;
    for (int i = 0; i < estabelecimentos; ++i) {
        Registro e = estabelecimentoLimpo(tEmp, cnpj(i), "01", vinculos);
        // A file carries zeros where the store leaves a CNPJ out.
        if (te8)
            for (const char* c : {"CoCNPJAssociativa", "CoCNPJSindical", "CoCNPJAssistencial",
                                  "CoCNPJConfederativa", "CoCNPJCentralizada"})
                e[c] = "00000000000000";
        ie.insere(e);
        for (long k = 0; k < vinculos; ++k) {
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

// A record 9 that declares `vinculos` records 2, for the size checks made
// before a file is analysed.
inline std::string registro9(long long vinculos)
{
    std::string r(550, ' ');
    r.replace(0, 6, "000003");
    r.replace(6, 14, "11222333000181");
    r.replace(20, 2, "01");
    r[22] = '9';
    r.replace(23, 6, "000001");
    r.replace(29, 6, CompletaZeros(std::to_string(vinculos), 6));
    return r;
}

// Rows of te8errwa as (errwar, retorno, lbl, Conteudo).
struct Ocorrencia {
    std::string errwar, tipo, retorno, lbl, conteudo, pis;
};
inline std::vector<Ocorrencia> ocorrencias(Store& store)
{
    std::vector<Ocorrencia> r;
    const Tabela& t = Esquema::instancia().tabela("te8errwa");
    if (!store.existeTabela(t))
        return r;
    for (const auto& l : seleciona(store, t, {}, {}, "Sequencial"))
        r.push_back({l["errwar"], l["tiporegistro"], l["retorno"], l["lbl"], l["Conteudo"], l["copispasep"]});
    return r;
}

inline std::string descreve(const std::vector<Ocorrencia>& oc)
{
    std::string s;
    for (const auto& o : oc)
        s += o.errwar + " " + o.tipo + " " + o.retorno + " " + o.lbl + " [" + o.conteudo + "]\n";
    return s;
}

// The store's declaration written as volumes into `pasta` (one unless the
// capacity is small) with generation date 15/01/2010; the paths of the
// volumes, none when the run failed (its message in `falha`).
inline std::vector<std::filesystem::path> geraVolumes(Store& store, const std::filesystem::path& pasta,
                                                      std::uintmax_t capacidade = 0, std::string* falha = nullptr)
{
    DialogosRoteirizados d;
    GeracaoDeclaracao g(store, d);
    ParametrosGeracao p;
    p.destino = DestinoVolumes{pasta, 'C', false, capacidade};
    p.opcoes.dataGeracao = "15012010";
    auto r = g.executa(p);
    std::vector<std::filesystem::path> v;
    if (r.resultado == ResultadoGeracao::Sucesso)
        for (auto& x : r.volumes)
            v.push_back(x.caminho);
    else if (falha)
        *falha = r.mensagem;
    return v;
}

}  // namespace orvela::teste
