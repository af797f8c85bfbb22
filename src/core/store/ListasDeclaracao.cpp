#include "core/store/ListasDeclaracao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/rules/Primitivas.h"

namespace orvela {

std::string padraoPrefixo(std::string_view texto)
{
    std::string r;
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + '%';
}

namespace {

// Name condition: the typed name, else the letter filter. With one letter the
// second alternative compares with an empty pattern, as the lists always did.
void condicaoNome(const FiltroLista& f, std::string& sql, std::vector<std::string>& p, const char* campo)
{
    const std::string nome(Apara(f.nome));
    if (!nome.empty()) {
        sql += std::string(" AND ") + campo + " LIKE ? ESCAPE '\\'";
        p.push_back(padraoPrefixo(nome));
    } else if (!f.letra1.empty()) {
        sql += std::string(" AND (") + campo + " LIKE ? ESCAPE '\\' OR " + campo + " LIKE ? ESCAPE '\\')";
        p.push_back(padraoPrefixo(f.letra1));
        p.push_back(f.letra2.empty() ? std::string() : padraoPrefixo(f.letra2));
    }
}

}  // namespace

std::vector<LinhaEstabelecimento> listaEstabelecimentosDoAno(Store& store, std::string_view anoBase,
                                                             const FiltroLista& filtro)
{
    std::string sql =
        "SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
        "InInscrEstabelecimento, NuVinculosEstabelecimento, CoCgcVinculado FROM BD8Emp WHERE AnBase = ?";
    std::vector<std::string> p{std::string(anoBase)};
    const std::string codigo(Apara(filtro.codigo));
    if (!codigo.empty()) {
        // A type "2" row keeps its number behind two zeros.
        sql += " AND ((CoCgcCeiEstabelecimento LIKE ? ESCAPE '\\' AND InInscrEstabelecimento <> '2') OR "
               "(CoCgcCeiEstabelecimento LIKE ? ESCAPE '\\' AND InInscrEstabelecimento = '2'))";
        p.push_back(padraoPrefixo(codigo));
        p.push_back(padraoPrefixo("00" + codigo));
    }
    condicaoNome(filtro, sql, p, "NoRazaoEstabelecimento");
    sql += " ORDER BY AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento";
    SQLite::Statement st(store.db(), sql);
    for (size_t i = 0; i < p.size(); ++i)
        st.bind(int(i + 1), p[i]);
    std::vector<LinhaEstabelecimento> r;
    while (st.executeStep()) {
        LinhaEstabelecimento l;
        l.anoBase = st.getColumn(0).getString();
        l.inscricao = st.getColumn(1).getString();
        l.prefixo = st.getColumn(2).getString();
        l.razaoSocial = st.getColumn(3).getString();
        l.tipoInscricao = st.getColumn(4).getString();
        l.vinculos = st.getColumn(5).getString();
        l.ceiVinculado = st.getColumn(6).getString();
        r.push_back(std::move(l));
    }
    return r;
}

PaginasVinculos::PaginasVinculos(Store& store, EstabelecimentoDaLista estab, FiltroLista filtro)
    : store_(store), estab_(std::move(estab)), filtro_(std::move(filtro))
{
}

std::vector<LinhaVinculo> PaginasVinculos::proximas(size_t n)
{
    if (terminou_ || n == 0)
        return {};
    // Key order; each page starts after the last row read (the primary index
    // serves both the filter and the order, so a page costs the same at the
    // end of a long list as at its start). The unary plus keeps the planner
    // from treating the linked CEI and type as constants of the order, which
    // would make it sort every page.
    std::string sql =
        "SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, DaDesligamentoEmpregado, "
        "DaNascimentoEmpregado, CoCbo, NuSequencialRegistro FROM BD8Vinc WHERE AnBase = ? AND "
        "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ? AND +CoCgcVinculado = ? AND "
        "+InInscrEstabelecimento = ?";
    std::vector<std::string> p{estab_.anoBase, estab_.inscricao, estab_.prefixo, estab_.ceiVinculado,
                               estab_.tipoInscricao};
    const std::string pis(Apara(filtro_.codigo));
    if (!pis.empty()) {
        sql += " AND CoPisPasepEmpregado LIKE ? ESCAPE '\\'";
        p.push_back(padraoPrefixo(pis));
    }
    condicaoNome(filtro_, sql, p, "NoEmpregado");
    if (ultima_) {
        sql += " AND (CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, "
               "CoCgcVinculado, InInscrEstabelecimento, DaDesligamentoEmpregado, CoCbo) > (?, ?, ?, ?, ?, ?, "
               "?, ?)";
        for (const std::string* v :
             {&ultima_->pis, &ultima_->admissao, &ultima_->nome, &ultima_->sequencial, &estab_.ceiVinculado,
              &estab_.tipoInscricao, &ultima_->desligamento, &ultima_->cbo})
            p.push_back(*v);
    }
    sql += " ORDER BY CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, "
           "CoCgcVinculado, InInscrEstabelecimento, DaDesligamentoEmpregado, CoCbo LIMIT ?";
    SQLite::Statement st(store_.db(), sql);
    int i = 1;
    for (const auto& v : p)
        st.bind(i++, v);
    st.bind(i, static_cast<int64_t>(n));
    std::vector<LinhaVinculo> r;
    r.reserve(n);
    while (st.executeStep()) {
        LinhaVinculo l;
        l.pis = st.getColumn(0).getString();
        l.nome = st.getColumn(1).getString();
        l.admissao = st.getColumn(2).getString();
        l.desligamento = st.getColumn(3).getString();
        l.nascimento = st.getColumn(4).getString();
        l.cbo = st.getColumn(5).getString();
        l.sequencial = st.getColumn(6).getString();
        r.push_back(std::move(l));
    }
    if (r.size() < n)
        terminou_ = true;
    if (!r.empty())
        ultima_ = r.back();
    return r;
}

}  // namespace orvela
