/*
 * Reads the copies of a consulted file (te8Resp, te8Emp, te8Vinc) through seleciona, Cursor and
 * buscaPorChave, and each reader returns empty when its table does not exist.
 * empregadosConsultados keeps only a few texts and the key values of each bond. vinculoConsultado
 * rebuilds a key Registro from those values to fetch the whole row. removeCopiasConsulta drops the
 * three tables in one transaction.
 */
#include "core/store/CopiasConsulta.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

const Tabela& tabela(const char* nome)
{
    return Esquema::instancia().tabela(nome);
}

bool branco(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::optional<Registro> responsavelConsultado(Store& store)
{
    const Tabela& t = tabela("te8Resp");
    if (!store.existeTabela(t))
        return std::nullopt;
    // Ordered by rowid, so when several rows exist the first one inserted is returned.
    auto r = seleciona(store, t, {}, {}, "rowid");
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

std::vector<Registro> estabelecimentosConsultados(Store& store)
{
    const Tabela& t = tabela("te8Emp");
    if (!store.existeTabela(t))
        return {};
    // rowid comes last so establishments with equal keys keep their insertion order.
    return seleciona(store, t, {}, {}, "AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, rowid");
}

std::vector<EmpregadoConsultado> empregadosConsultados(Store& store, const Registro& e, OrdemEmpregados ordem)
{
    std::vector<EmpregadoConsultado> r;
    const Tabela& t = tabela("te8Vinc");
    if (!store.existeTabela(t))
        return r;
    // The condition text is fixed here; the establishment's values go in `parametros`, in the same
    // order as the question marks.
    std::string condicao = "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND ";
    std::vector<std::string> parametros{e["AnBase"], e["CoCgcCeiEstabelecimento"]};
    // An empty or all-space prefix counts as blank: "  " matches rows whose prefix is NULL or '',
    // while "01" binds as a third parameter.
    if (branco(e["NuPrefixoEstabelecimento"])) {
        // Stored trimmed: a blank prefix is an empty text (or no value at all).
        condicao += "(NuPrefixoEstabelecimento IS NULL OR NuPrefixoEstabelecimento = '')";
    } else {
        condicao += "NuPrefixoEstabelecimento = ?";
        parametros.push_back(e["NuPrefixoEstabelecimento"]);
    }
    // Bonds that compare equal keep the order the file had.
    const std::string ordenacao =
        ordem == OrdemEmpregados::Pis ? "CoPisPasepEmpregado, rowid" : "NoEmpregado, rowid";
    // The key positions are read once; each line's key values are stored in this order so
    // vinculoConsultado can put them back position by position.
    const auto chave = t.chave();
    Cursor c(store, t, condicao, parametros, ordenacao);
    while (c.proximo()) {
        const Registro& v = c.atual();
        EmpregadoConsultado l{v["CoPisPasepEmpregado"],
                              v["DaAdmissaoEmpregado"],
                              v["NoEmpregado"],
                              v["DaNascimentoEmpregado"],
                              {}};
        l.chave.reserve(chave.size());
        for (int p : chave)
            l.chave.push_back(v.valores()[size_t(p)]);
        r.push_back(std::move(l));
    }
    return r;
}

std::optional<Registro> vinculoConsultado(Store& store, const EmpregadoConsultado& empregado)
{
    const Tabela& t = tabela("te8Vinc");
    if (!store.existeTabela(t))
        return std::nullopt;
    Registro chave(t);
    const auto campos = t.chave();
    // Stops at the shorter list; any key field left without a value stays empty in the lookup row.
    for (size_t i = 0; i < campos.size() && i < empregado.chave.size(); ++i)
        chave.valores()[size_t(campos[i])] = empregado.chave[i];
    return buscaPorChave(store, chave);
}

void removeCopiasConsulta(Store& store)
{
    // One transaction so the three drops take effect together or not at all.
    SQLite::Transaction tr(store.db());
    for (const char* n : {"te8Resp", "te8Emp", "te8Vinc"})
        store.removeTabela(tabela(n));
    tr.commit();
}

}  // namespace orvela
