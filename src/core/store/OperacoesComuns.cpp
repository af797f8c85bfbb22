/*
 * Builds the text lines of the establishment and bond pickers from BD8Emp and BD8Vinc, with
 * UTF-8-aware cutting and padding so columns line up by characters rather than bytes. The file
 * also turns a leftover open-operation marker into its notice and clears it. copiaEstrutura
 * recreates a table from another's schema entry.
 */
#include "core/store/OperacoesComuns.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/rules/Formatos.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

// Only lead bytes are counted; bytes of the form 10xxxxxx continue a character. The loop stops at
// the lead byte of character n+1, so characters are never split. For "ação" with n=2: 'a' is 1,
// 'ç' (C3 A7) is 2, and the next lead byte C3 stops the loop at byte 3, giving "aç". With n=0 the
// result is empty.
std::string primeirosCaracteres(std::string_view s, size_t n)
{
    size_t i = 0, contados = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (contados == n)
                break;
            ++contados;
        }
        ++i;
    }
    return std::string(s.substr(0, i));
}

std::string completaBrancosUtf8(std::string_view s, size_t n)
{
    std::string r = primeirosCaracteres(s, n);
    // The text is cut to n characters, then padded with spaces to n as contaCaracteres counts
    // them. Longer text loses its tail.
    size_t tem = contaCaracteres(r);
    return r + std::string(n > tem ? n - tem : 0, ' ');
}

std::vector<std::string> listaEstabelecimentos(Store& store, std::string_view anoBase,
                                               std::string_view somenteComEmpregados, std::string_view ordem)
{
    std::string sql = "SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                      "InInscrEstabelecimento FROM BD8Emp WHERE AnBase = ?";
    // Only "N" adds the filter; any other value lists every row.
    if (somenteComEmpregados == "N")
        sql += " AND InTukaNegEstabelecimento = '0'";
    if (ordem == "0")
        sql += " ORDER BY CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento";
    else if (!ordem.empty())
        sql += " ORDER BY NoRazaoEstabelecimento";
    SQLite::Statement st(store.db(), sql);
    st.bind(1, std::string(anoBase));
    std::vector<std::string> linhas;
    while (st.executeStep())
        linhas.push_back(linhaEstabelecimento(st.getColumn(0).getString(), st.getColumn(3).getString(),
                                              st.getColumn(1).getString(), st.getColumn(2).getString()));
    return linhas;
}

std::string linhaEstabelecimento(std::string_view inscricao, std::string_view tipo, std::string_view prefixo,
                                 std::string_view nome)
{
    return completaBrancosUtf8(FormataInscricao(inscricao, tipo), 18) + "  " + std::string(prefixo) + "  " +
           std::string(nome);
}

std::vector<std::string> listaVinculos(Store& store, std::string_view anoBase, std::string_view inscricao,
                                       std::string_view prefixo, std::string_view ordem)
{
    const bool porPis = ordem == "0";
    // There is no tie-breaker, so equal PIS numbers or names come in whatever order the store
    // gives.
    SQLite::Statement st(
        store.db(), std::string("SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado FROM BD8Vinc "
                                "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                                "AND NuPrefixoEstabelecimento = ? ORDER BY ") +
                        (porPis ? "CoPisPasepEmpregado" : "NoEmpregado"));
    st.bind(1, std::string(anoBase));
    st.bind(2, std::string(inscricao));
    st.bind(3, std::string(prefixo));
    std::vector<std::string> linhas;
    while (st.executeStep())
        linhas.push_back(linhaVinculo(st.getColumn(0).getString(), st.getColumn(1).getString(),
                                      st.getColumn(2).getString(), porPis));
    return linhas;
}

std::string linhaVinculo(std::string_view pisArmazenado, std::string_view nome, std::string_view admissao,
                         bool porPis)
{
    std::string pis = FormataPis(std::string(pisArmazenado));
    std::string data = FormataData(std::string(admissao));
    // In name order the name is cut or padded to 52 characters so the PIS and date columns line
    // up.
    return porPis ? pis + "  " + data + "  " + std::string(nome)
                  : completaBrancosUtf8(nome, 52) + "  " + pis + "  " + data;
}

std::vector<std::string> itensMarcados(const std::vector<ItemMarcavel>& itens)
{
    std::vector<std::string> r;
    for (const auto& i : itens)
        if (i.marcado)
            r.push_back(primeirosCaracteres(i.texto, 65));
    return r;
}

size_t maiorItem(const std::vector<ItemMarcavel>& itens)
{
    size_t m = 0;
    for (const auto& i : itens)
        m = std::max(m, contaCaracteres(i.texto));
    return m;
}

std::string TiraSeparadores(std::string_view texto)
{
    std::string r;
    for (char c : texto)
        if (c != '.' && c != '/' && c != '-')
            r += c;
    return r;
}

void verificaOpcaoAberta(Store& store, Mensagens& mensagens, std::string_view inscricao,
                         std::string_view prefixo, std::string_view anoBase)
{
    SQLite::Statement st(store.db(),
                         "SELECT InOpcaoAberta, InInscrEstabelecimento, NoRazaoEstabelecimento FROM BD8Emp "
                         "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?");
    st.bind(1, std::string(anoBase));
    st.bind(2, std::string(inscricao));
    st.bind(3, std::string(prefixo));
    // With no such establishment, nothing is shown or changed.
    if (!st.executeStep())
        return;
    const std::string marca = st.getColumn(0).getString();
    if (marca.empty())
        return;
    const std::string tipo = st.getColumn(1).getString();
    const std::string nome = st.getColumn(2).getString();
    // The values are copied out, then the query is reset before the UPDATE below writes the same
    // row.
    st.reset();

    // A non-empty marker that is not in this table shows no notice but is still cleared below.
    static const std::pair<const char*, const char*> avisos[] = {
        {"0", "0500"}, {"1", "0501"}, {"3", "0502"}, {"4", "0503"}, {"5", "0504"}};
    for (auto [valor, codigo] : avisos)
        if (marca == valor)
            mensagens.mostraPrefixada(codigo, inscricao, nome, prefixo, tipo);

    // The marker is cleared outside any transaction, whichever notice was shown.
    SQLite::Statement limpa(store.db(), "UPDATE BD8Emp SET InOpcaoAberta = '' WHERE AnBase = ? AND "
                                        "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?");
    limpa.bind(1, std::string(anoBase));
    limpa.bind(2, std::string(inscricao));
    limpa.bind(3, std::string(prefixo));
    limpa.exec();
}

void copiaEstrutura(Store& store, std::string_view origem, std::string_view destino, bool copiaIndices)
{
    const auto& esquema = Esquema::instancia();
    const Tabela& alvo = esquema.tabela(destino);
    // The copy takes origem's fields under the destination's own name and database.
    Tabela t = Esquema::copia(esquema.tabela(origem), alvo.nome, alvo.banco);
    // Dropping the copied index list means none are created for a plain copy.
    if (!copiaIndices)
        t.indices.clear();
    // Any earlier table of that name is removed before it is created again.
    store.removeTabela(t);
    store.criaTabela(t, copiaIndices);
}

}  // namespace orvela
