#include "core/store/ListasDeclaracao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <optional>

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

// Runs `sql` with `p` bound in order, then `limite` when there is one, and
// reads each row's columns, in order, into the fields `campos` names.
template <class Linha, std::size_t N>
std::vector<Linha> leLinhas(Store& store, const std::string& sql, const std::vector<std::string>& p,
                            std::string Linha::*const (&campos)[N], std::optional<size_t> limite = {})
{
    SQLite::Statement st(store.db(), sql);
    int i = 1;
    for (const auto& v : p)
        st.bind(i++, v);
    std::vector<Linha> r;
    if (limite) {
        st.bind(i, static_cast<int64_t>(*limite));
        r.reserve(*limite);
    }
    while (st.executeStep()) {
        Linha l;
        for (std::size_t c = 0; c < N; ++c)
            l.*campos[c] = st.getColumn(int(c)).getString();
        r.push_back(std::move(l));
    }
    return r;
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
    using L = LinhaEstabelecimento;
    static constexpr std::string L::*colunas[] = {&L::anoBase,     &L::inscricao,     &L::prefixo,
                                                  &L::razaoSocial, &L::tipoInscricao, &L::vinculos,
                                                  &L::ceiVinculado};
    return leLinhas(store, sql, p, colunas);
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
    using L = LinhaVinculo;
    static constexpr std::string L::*colunas[] = {&L::pis,        &L::nome, &L::admissao,  &L::desligamento,
                                                  &L::nascimento, &L::cbo,  &L::sequencial};
    auto r = leLinhas(store_, sql, p, colunas, n);
    if (r.size() < n)
        terminou_ = true;
    if (!r.empty())
        ultima_ = r.back();
    return r;
}

}  // namespace orvela
