/*
 * Reads the report data out of the store. Each view looks up its table in the Esquema instance and
 * returns nothing when the store lacks that table. Otherwise it selects rows with bound parameters
 * and an explicit order that ends in rowid. The te8 flag chooses between a consulted file's te8*
 * copies and the BD8* tables. percorreDeclaracao drives the declaration report: it loads the
 * responsible party, then calls back once for each chosen establishment and streams that
 * establishment's bonds through a Cursor, keeping only the chosen employees when the selection is
 * partial.
 */
#include "core/reports/VisoesRelatorio.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/common/Codigos.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

const Tabela& tabela(const char* nome)
{
    return Esquema::instancia().tabela(nome);
}

const Tabela& tabelaEmp(bool te8)
{
    return tabela(te8 ? "te8Emp" : "BD8Emp");
}
const Tabela& tabelaVinc(bool te8)
{
    return tabela(te8 ? "te8Vinc" : "BD8Vinc");
}
const Tabela& tabelaResp(bool te8)
{
    return tabela(te8 ? "te8Resp" : "BD8Resp");
}

// The ORDER BY text is built only from fixed column names. For Nome descending it is "NoEmpregado
// DESC, CoPisPasepEmpregado DESC, DaAdmissaoEmpregado DESC, rowid"; rowid stays ascending.
std::string ordemVinculos(OrdemDeclaracao ordem, bool decrescente)
{
    const char* campo = ordem == OrdemDeclaracao::Nome  ? "NoEmpregado"
                        : ordem == OrdemDeclaracao::Uso ? "TxUsoEmpregado"
                                                        : "CoPisPasepEmpregado";
    const char* sentido = decrescente ? " DESC" : "";
    // The rest of the key keeps bonds that tie on the chosen field in a stable order.
    return std::string(campo) + sentido + ", CoPisPasepEmpregado" + sentido + ", DaAdmissaoEmpregado" +
           sentido + ", rowid";
}

// The three placeholders take the year, the inscription and the prefix, in that order, as both
// callers bind them.
const char* kCondicaoVinculos = "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?";

}  // namespace

bool temTabela(Store& store, const std::string& nome)
{
    return store.existeTabela(nome);
}

std::vector<Registro> errosConsistencia(Store& store, const std::string& errwar)
{
    const Tabela& t = tabela("te8errwa");
    if (!store.existeTabela(t))
        return {};
    return seleciona(store, t, "errwar = ?", {errwar}, "Sequencial, rowid");
}

std::vector<Registro> errosEstrutura(Store& store)
{
    const Tabela& t = tabela("te8stru");
    if (!store.existeTabela(t))
        return {};
    return seleciona(store, t, {}, {}, "Sequencia, rowid");
}

std::vector<VolumeProtocolo> protocolo(Store& store)
{
    const Tabela& tId = tabela("te8ProID");
    const Tabela& tEs = tabela("te8ProES");
    std::vector<VolumeProtocolo> r;
    // Both the volume table and its establishment table are needed; missing either gives no
    // volumes.
    if (!store.existeTabela(tId) || !store.existeTabela(tEs))
        return r;
    for (auto& id : seleciona(store, tId, {}, {}, "NuDisquete, rowid")) {
        // One query per volume fetches its establishments in insertion order.
        VolumeProtocolo v{id, seleciona(store, tEs, "NuDisquete = ?", {id["NuDisquete"]}, "rowid")};
        // A volume without establishments has nothing to report, as the join leaves it out.
        if (!v.estabelecimentos.empty())
            r.push_back(std::move(v));
    }
    return r;
}

std::vector<Registro> importacao(Store& store)
{
    const Tabela& t = tabela("te8Imp");
    if (!store.existeTabela(t))
        return {};
    return seleciona(store, t, {}, {}, "rowid");
}

std::vector<std::pair<std::string, std::string>> sequenciasImportacao(Store& store)
{
    std::vector<std::pair<std::string, std::string>> r;
    std::set<std::pair<std::string, std::string>> vistos;
    for (const auto& l : importacao(store)) {
        // A row without a code has nothing to tell, as "0000" has not.
        if (l["CoImp"] == kSemOcorrencia || l["CoImp"].empty())
            continue;
        // The first appearance of each (Seq, CoImp) pair is kept and later repeats are dropped.
        if (vistos.insert({l["Seq"], l["CoImp"]}).second)
            r.push_back({l["Seq"], l["CoImp"]});
    }
    // The sort is by Seq only and compares text, so codes of one sequence keep their first-seen
    // order; "10" sorts before "9" unless the sequences are padded.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return r;
}

std::vector<Registro> estabelecimentosDoAno(Store& store, bool te8, const std::string& ano)
{
    const Tabela& t = tabelaEmp(te8);
    if (!store.existeTabela(t))
        return {};
    return seleciona(store, t, "AnBase = ?", {ano}, "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
}

std::vector<Registro> empregadosEstabelecimento(Store& store, bool te8, const std::string& ano,
                                                const EstabelecimentoRelatorio& chave, OrdemDeclaracao ordem,
                                                bool decrescente, std::size_t limite, long long* total)
{
    std::vector<Registro> r;
    const Tabela& t = tabelaVinc(te8);
    long long n = 0;
    if (store.existeTabela(t)) {
        Cursor c(store, t, kCondicaoVinculos, {ano, chave.inscricao, chave.prefixo},
                 ordemVinculos(ordem, decrescente));
        // Every row is read so that it is counted, but only the first `limite` rows are kept; a
        // limit of 0 only counts.
        while (c.proximo()) {
            if (r.size() < limite)
                r.push_back(c.atual());
            ++n;
        }
    }
    // A missing table leaves the count at 0.
    if (total)
        *total = n;
    return r;
}

int percorreDeclaracao(Store& store, const SelecaoDeclaracao& sel,
                       const std::function<void(const Registro&, const Registro&)>& estabelecimento,
                       const std::function<void(const Registro&)>& vinculo)
{
    const Tabela& tResp = tabelaResp(sel.arquivoConsultado);
    const Tabela& tVinc = tabelaVinc(sel.arquivoConsultado);
    // When there is no table or no row, an empty record of that table stands in, and the
    // establishments are still reported; only the first row is used.
    Registro responsavel(tResp);
    if (store.existeTabela(tResp)) {
        auto resp = seleciona(store, tResp, {}, {}, "rowid");
        if (!resp.empty())
            responsavel = resp.front();
    }
    std::set<std::pair<std::string, std::string>> escolhidos;
    for (const auto& e : sel.estabelecimentos)
        escolhidos.insert({e.inscricao, e.prefixo});
    std::set<std::tuple<std::string, std::string, std::string>> empregados;
    // The name takes part in the key only when the PIS is all zeros, so employees without a PIS
    // are told apart by name. Repeated choices collapse into one.
    for (const auto& e : sel.empregados)
        empregados.insert({e.pis, e.admissao, SoZeros(e.pis) ? e.nome : std::string()});
    const bool temVinculos = store.existeTabela(tVinc);

    int achados = 0;
    for (const auto& e : estabelecimentosDoAno(store, sel.arquivoConsultado, sel.ano)) {
        if (!escolhidos.empty() &&
            !escolhidos.count({e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]}))
            continue;
        // Establishments that pass the filter are counted even when they have no bonds.
        ++achados;
        estabelecimento(responsavel, e);
        if (!temVinculos)
            continue;
        Cursor c(store, tVinc, kCondicaoVinculos,
                 {sel.ano, e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]},
                 ordemVinculos(sel.ordem, sel.decrescente));
        while (c.proximo()) {
            const Registro& v = c.atual();
            // A partial selection with no chosen employees lets no bond through.
            if (sel.parcial) {
                const std::string& p = v["CoPisPasepEmpregado"];
                if (!empregados.count(
                        {p, v["DaAdmissaoEmpregado"], SoZeros(p) ? v["NoEmpregado"] : std::string()}))
                    continue;
            }
            vinculo(v);
        }
    }
    return achados;
}

}  // namespace orvela
