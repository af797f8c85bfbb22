/*
 * Loads a declaration file's records into the te8Resp, te8Emp and te8Vinc tables: CargaTe8 is fed
 * one record at a time through registro0, registro1, registro2 and registro9, and its Impl holds
 * the prepared statements and column indices for the whole load. Each field is cut from the record
 * by the layout's 1-based positions, converted from Windows-1252 to UTF-8 only when it holds a
 * non-ASCII byte, trimmed, and bound to a reused INSERT without copying. registro1 stores the new
 * establishment rowid in EstabelecimentoLido::linha, and fechaEstabelecimento later writes that
 * establishment's bond counts to it. Code descriptions come from the reference tables through
 * one-entry caches.
 */
#include "core/declfile/ugAnaliseEstruturaCarga.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "core/common/Maiusculas.h"
#include "core/declfile/Cp1252.h"
#include "core/store/Descricoes.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/Sql.h"

namespace orvela {

namespace {

// Fourteen zeros. Prefixes of 3, 6, 8 or 9 characters, or the whole string, are loaded in place of
// counts, amounts and CNPJ codes that are not read.
constexpr std::string_view kZeros = "00000000000000";

// Returns a view of the same bytes without trailing ' '. Only the space character is removed, not
// tabs, and an all-space field gives an empty view.
std::string_view semBrancosFinais(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Trims spaces on both ends. For example, "  AB " gives "AB".
std::string_view semBrancos(std::string_view s)
{
    s = semBrancosFinais(s);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

// An all-ASCII field has the same bytes in Windows-1252 and UTF-8, so it can be bound without
// conversion.
bool soAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// One prepared INSERT of a te8 table, bound without copies: the values point
// into the record buffer (or into this object) until grava() has run.
class LinhaInsercao {
public:
    // Builds "INSERT INTO <table> (c1, c2, ...) VALUES (?, ?, ...)" over every column in schema
    // order, so bind position i+1 is column i. A prepare failure throws with SQLite's error.
    LinhaInsercao(Store& store, const Tabela& t) : tabela_(t), db_(store.db().getHandle())
    {
        std::string campos, marcas;
        for (size_t i = 0; i < t.campos.size(); ++i) {
            campos += (i ? ", " : "") + citaIdentificador(t.campos[i].nome);
            marcas += i ? ", ?" : "?";
        }
        const std::string sql =
            "INSERT INTO " + Store::nomeSql(t) + " (" + campos + ") VALUES (" + marcas + ")";
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st_, nullptr);
        if (rc != SQLITE_OK)
            throw SQLite::Exception(db_, rc);
        // Per column, this holds the bound view, a string that owns converted or cut text, and a
        // logical value where -1 means NULL.
        valores_.resize(t.campos.size());
        convertidos_.resize(t.campos.size());
        logicos_.assign(t.campos.size(), -1);
    }
    ~LinhaInsercao() { sqlite3_finalize(st_); }
    LinhaInsercao(const LinhaInsercao&) = delete;
    LinhaInsercao& operator=(const LinhaInsercao&) = delete;

    // Maps a column name to its bind index. An unknown name throws logic_error instead of leaving
    // a column silently unbound.
    int coluna(std::string_view nome) const
    {
        int p = tabela_.posicao(nome);
        if (p < 0)
            throw std::logic_error("campo inexistente em " + tabela_.nome + ": " + std::string(nome));
        return p;
    }

    // Resets every column before a record. Text columns left unset are then stored as empty
    // strings and logical columns as NULL.
    void limpa()
    {
        for (auto& v : valores_)
            v = {};
        for (auto& l : logicos_)
            l = -1;
    }

    // Bytes of the file (Windows-1252), right-trimmed.
    void bruto(int col, std::string_view bytes) { valores_[col] = semBrancosFinais(converte(col, bytes)); }
    // Bytes of the file, trimmed on both sides.
    void aparado(int col, std::string_view bytes) { valores_[col] = semBrancos(converte(col, bytes)); }
    // UTF-8 text held by the caller until grava(), cut to the field's width.
    void texto(int col, const std::string& utf8)
    {
        const auto largura = size_t(tabela_.campos[col].largura);
        // Text that fits is bound straight from the caller's string. Longer text is cut by
        // primeirosCaracteres to the width, kept in convertidos_, then right-trimmed.
        if (utf8.size() <= largura) {
            valores_[col] = semBrancosFinais(utf8);
        } else {
            convertidos_[col] = primeirosCaracteres(utf8, largura);
            valores_[col] = semBrancosFinais(convertidos_[col]);
        }
    }
    // Only used for columns marked logico; grava ignores valores_ for those columns.
    void logico(int col, bool v) { logicos_[col] = v ? 1 : 0; }
    // The value a column will receive (UTF-8, trimmed as bound).
    std::string_view valor(int col) const { return valores_[col]; }

    // Binds every column and runs the insert. SQLITE_STATIC makes SQLite read the views in place
    // during the step, so the record, convertidos_ and any caller strings must stay unchanged
    // until this returns.
    long long grava()
    {
        for (size_t i = 0; i < valores_.size(); ++i) {
            const int pos = int(i + 1);
            if (tabela_.campos[i].logico) {
                if (logicos_[i] < 0)
                    sqlite3_bind_null(st_, pos);
                else
                    sqlite3_bind_int(st_, pos, logicos_[i]);
            } else {
                const auto& v = valores_[i];
                // An empty view may have a null data pointer, which sqlite3_bind_text would bind
                // as SQL NULL. Passing "" keeps empty fields as empty text.
                sqlite3_bind_text(st_, pos, v.empty() ? "" : v.data(), int(v.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(st_);
        // The statement is reset even when the step fails, so the next record can reuse it. The
        // step's code is then thrown.
        sqlite3_reset(st_);
        if (rc != SQLITE_DONE)
            throw SQLite::Exception(db_, rc);
        // The rowid of the new row. registro1 keeps it so the establishment's counts can be
        // updated later.
        return sqlite3_last_insert_rowid(db_);
    }

private:
    // ASCII bytes are returned as they are, still pointing into the record. Other bytes are
    // converted into this column's own buffer, so a second conversion of the same column before
    // grava replaces the first.
    std::string_view converte(int col, std::string_view bytes)
    {
        if (soAscii(bytes))
            return bytes;
        convertidos_[col] = cp1252::paraUtf8(bytes);
        return convertidos_[col];
    }

    const Tabela& tabela_;
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    std::vector<std::string_view> valores_;
    std::vector<std::string> convertidos_;
    std::vector<signed char> logicos_;
};

// A prepared statement for the few updates and look-ups of the load.
class Comando {
public:
    // Prepares one fixed statement for repeated use; a prepare failure throws with SQLite's error.
    Comando(Store& store, const std::string& sql) : db_(store.db().getHandle())
    {
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st_, nullptr);
        if (rc != SQLITE_OK)
            throw SQLite::Exception(db_, rc);
    }
    ~Comando() { sqlite3_finalize(st_); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    void liga(int pos, std::string_view v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text at bind time. Callers may therefore pass
        // views of temporaries, as procuraEstabelecimento does.
        sqlite3_bind_text(st_, pos, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    void liga(int pos, long long v) { sqlite3_bind_int64(st_, pos, v); }
    // True while a row is available.
    bool passo()
    {
        // SQLITE_ROW means a row is ready and SQLITE_DONE ends the statement. Any other code
        // resets the statement before throwing, so it stays usable.
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(st_);
            throw SQLite::Exception(db_, rc);
        }
        return false;
    }
    std::string texto(int col)
    {
        // A NULL column gives a null pointer and becomes an empty string. Otherwise the text is
        // copied using its byte length, before the next step invalidates it.
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(st_, col))) : std::string();
    }
    void reinicia()
    {
        // Every user calls this after its step, so the next call starts with no row pending and no
        // old bindings.
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Remembers the last description found for one column: codes repeat from
// bond to bond, so most look-ups end here.
struct Descricao {
    explicit Descricao(TabelaRef t) : tabela(t) {}
    TabelaRef tabela;
    std::string codigo;
    std::string valor;
    bool lida = false;

    // Reads refs only when the code differs from the cached one. For example, codes "A", "A", "B"
    // in turn cost two look-ups. The returned reference stays valid until a call with another
    // code.
    const std::string& busca(const Referencias& refs, std::string_view cod)
    {
        if (!lida || codigo != cod) {
            codigo.assign(cod);
            valor = refs.descricao(tabela, cod);
            lida = true;
        }
        return valor;
    }
};

// A count zero-filled to the field's width; one that does not fit is shown
// as all nines rather than cut.
std::string contagem(long long n, int largura)
{
    // For example, n = 42 with width 6 gives "000042", and n = 1234567 with width 6 gives
    // "999999".
    std::string s = std::to_string(n);
    if (int(s.size()) > largura)
        return std::string(size_t(largura), '9');
    return std::string(size_t(largura) - s.size(), '0') + s;
}

// What happens to a bond field when the file of another year is imported.
enum class Importado { Lido, Zeros9, Zeros8, Mes, Vazio, Dois, NaoLido };

// Checks the field name against the lists in order: nine-zero amounts, eight-zero amounts, fields
// not read, then the single names. Any other name gives Lido. For example, "vajaneiroempregado"
// gives Zeros9.
Importado tratamentoImportacao(std::string_view campo)
{
    static const std::array<std::string_view, 16> k9 = {
        "VaSalContratualEmpregado", "VaJaneiroEmpregado",        "VaFevereiroEmpregado",
        "VaMarcoEmpregado",         "VaAbrilEmpregado",          "VaMaioEmpregado",
        "VaJunhoEmpregado",         "VaJulhoEmpregado",          "VaAgostoEmpregado",
        "VaSetembroEmpregado",      "VaOutubroEmpregado",        "VaNovembroEmpregado",
        "VaDezembroEmpregado",      "Va13AdiantamentoEmpregado", "Va13ParcelaFinalEmpregado",
        "VaAvisoPrevioEmpregado"};
    static const std::array<std::string_view, 10> k8 = {
        "VaGlobalFerias",       "VaGlobalBcoHoras",     "VaGlobalDissidio",        "VaGlobalGratificacoes",
        "VaGlobalMultas",       "VaGlobalSindical",     "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
        "VaGlobalAssistencial", "VaGlobalConfederativa"};
    static const std::array<std::string_view, 30> kNaoLidos = {
        "CoMotivoPrimAfas",      "DaInicioPrimeiroAfas", "DaFinalPrimeiroAfas",   "CoMotivoSeguAfas",
        "DaInicioSegundoAfas",   "DaFinalSegundoAfas",   "CoMotivoTercAfas",      "DaInicioTerceiroAfas",
        "DaFinalTerceiroAfas",   "QtDiasAfas",           "QtCompBcoHoras",        "QtCompDissidio",
        "QtCompGratificacoes",   "CoCnpjSindical",       "CoCnpjPrimAssociativa", "CoCnpjSegAssociativa",
        "CoCnpjAssistencial",    "CoCnpjConfederativa",  "HoTrabalhadasJaneiro",  "HoTrabalhadasFevereiro",
        "HoTrabalhadasMarco",    "HoTrabalhadasAbril",   "HoTrabalhadasMaio",     "HoTrabalhadasJunho",
        "HoTrabalhadasJulho",    "HoTrabalhadasAgosto",  "HoTrabalhadasSetembro", "HoTrabalhadasOutubro",
        "HoTrabalhadasNovembro", "HoTrabalhadasDezembro"};
    // Compares the length first, then each byte through tolower. So "AnBase" matches "ANBASE" but
    // not "AnBase ".
    auto igual = [&](std::string_view a) {
        if (a.size() != campo.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(campo[i])))
                return false;
        return true;
    };
    for (auto c : k9)
        if (igual(c))
            return Importado::Zeros9;
    for (auto c : k8)
        if (igual(c))
            return Importado::Zeros8;
    for (auto c : kNaoLidos)
        if (igual(c))
            return Importado::NaoLido;
    if (igual("Me13AdiantamentoEmpregado") || igual("Me13ParcelaFinalEmpregado"))
        return Importado::Mes;
    if (igual("CoDeficienteFisico") || igual("InDeficienteFisico"))
        return Importado::Vazio;
    if (igual("InSindicalizadoVinculo"))
        return Importado::Dois;
    return Importado::Lido;
}

}  // namespace

// Holds everything one load reuses across records: the three inserters, the three fixed
// statements, the reference look-ups and the column indices, all resolved once.
struct CargaTe8::Impl {
    // procura finds an establishment by year, inscription and prefix. contagens writes one te8Emp
    // row's counts by rowid. pesquisa sets the survey answer on all te8Resp rows.
    Impl(Store& store, const LayoutArquivo& layout, Parametros p)
        : store(store),
          layout(layout),
          p(std::move(p)),
          refs(store),
          resp(store, Esquema::instancia().tabela("te8Resp")),
          emp(store, Esquema::instancia().tabela("te8Emp")),
          vinc(store, Esquema::instancia().tabela("te8Vinc")),
          procura(store,
                  "SELECT NuSequencialRegistro, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento FROM " +
                      Store::nomeSql(Esquema::instancia().tabela("te8Emp")) +
                      " WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?"),
          contagens(store,
                    "UPDATE " + Store::nomeSql(Esquema::instancia().tabela("te8Emp")) +
                        " SET NuVinculosEstabelecimento = ?, NuEstrangeirosEstabelec = ? WHERE rowid = ?"),
          pesquisa(store, "UPDATE " + Store::nomeSql(Esquema::instancia().tabela("te8Resp")) +
                              " SET NuRespostaPesquisa = ?")
    {
        // Each establishment description column is paired with its code column and its own cache.
        for (const auto& c : DescricoesEstabelecimento())
            descricoesEstab.push_back({emp.coluna(c.codigo), emp.coluna(c.descricao), Descricao(c.tabela)});
        montaVinculos();
    }

    // The record 2 slots and what each becomes in te8Vinc.
    struct CampoVinculo {
        int slot;
        int coluna;
        Importado importado;
        bool aparado;
    };

    void montaVinculos()
    {
        // Walks the layout's type-2 segments for the file's year. Slots below 4 and segments
        // without a field name are skipped; registro2 binds the sequence from slot 0 and the
        // establishment keys from the EstabelecimentoLido it receives.
        for (const auto& s : segmentos('2', layout.ano())) {
            if (s.slot < 4 || !*s.campo)
                continue;
            // The import treatment is decided here once per slot, not per record. Only the field
            // named NoEmpregado, in any letter case, is trimmed on both sides.
            camposVinculo.push_back({s.slot, vinc.coluna(s.campo), tratamentoImportacao(s.campo),
                                     minusculas(s.campo) == "noempregado"});
        }
        auto col = [&](const char* n) { return vinc.coluna(n); };
        vAnBase = col("AnBase");
        vInscricao = col("CoCgcCeiEstabelecimento");
        vPrefixo = col("NuPrefixoEstabelecimento");
        vVinculado = col("CoCgcVinculado");
        vTipoInscricao = col("InInscrEstabelecimento");
        vSequencia = col("NuSequencialRegistro");
        // Cleared first, so a repeated call does not duplicate the pairs.
        descricoes.clear();
        for (const auto& c : DescricoesVinculo())
            descricoes.push_back({col(c.codigo), col(c.descricao), Descricao(c.tabela)});
        vMunicipioTrabalho = col("CoMunicipioTrabalho");
        vUfTrabalho = col("SgUfTrabalho");
    }

    // Cuts a field by its 1-based start and its length. A non-positive start or length, or a start
    // past the end, gives an empty view, and a field running past the end is cut short. For
    // example, start 99 and length 5 on a 100-byte record gives 2 bytes.
    std::string_view campo(std::string_view reg, const TArquivo& d) const
    {
        if (d.inicio <= 0 || d.tamanho <= 0 || size_t(d.inicio - 1) >= reg.size())
            return {};
        return reg.substr(size_t(d.inicio - 1), size_t(d.tamanho));
    }

    Store& store;
    const LayoutArquivo& layout;
    Parametros p;
    Referencias refs;
    LinhaInsercao resp, emp, vinc;
    Comando procura, contagens, pesquisa;

    std::vector<CampoVinculo> camposVinculo;
    int vAnBase = 0, vInscricao = 0, vPrefixo = 0, vVinculado = 0, vTipoInscricao = 0, vSequencia = 0;
    int vMunicipioTrabalho = 0, vUfTrabalho = 0;
    // A description column and the code column it is read by, in one table.
    struct DescricaoColuna {
        int codigo;
        int destino;
        Descricao descricao;
    };
    std::vector<DescricaoColuna> descricoes, descricoesEstab;
    Descricao uf{TabelaRef::Uf};
    // Kept here because texto binds a view of it, and that view must outlast the insert.
    std::string siglaUf;
};

CargaTe8::CargaTe8(Store& store, const LayoutArquivo& layout, Parametros p)
    : d_(std::make_unique<Impl>(store, layout, std::move(p)))
{
}

CargaTe8::~CargaTe8() = default;

void CargaTe8::criaTabelas(Store& store)
{
    copiaEstrutura(store, "BD8Emp", "te8Emp", true);
    copiaEstrutura(store, "BD8Vinc", "te8Vinc", false);
    copiaEstrutura(store, "BD8Resp", "te8Resp", false);
}

void CargaTe8::removeTabelas(Store& store)
{
    const auto& e = Esquema::instancia();
    for (const char* t : {"te8Resp", "te8Emp", "te8Vinc"})
        store.removeTabela(e.tabela(t));
}

void CargaTe8::criaIndiceVinculos(Store& store)
{
    // Built once the rows are in: far cheaper than keeping it up to date while
    // loading. SQLite keeps tables and indexes in one name space, so the index
    // keeps the store's name for it ("te8Vinc.PX") rather than the table's.
    const auto& t = Esquema::instancia().tabela("te8Vinc");
    store.criaIndice(t, t.indices.at(0));
}

// Loads record 0 into te8Resp. Each slot indexes the layout's type-0 descriptors, and the CREA
// field is returned as right-trimmed UTF-8.
std::string CargaTe8::registro0(std::string_view reg)
{
    auto& d = *d_;
    auto& r = d.resp;
    const auto& z = d.layout.tipoZero;
    // A flag counts as yes only when it is exactly "1", "X" or "x". Anything else, including a
    // blank, stores false.
    auto sim = [](std::string_view c) { return c == "1" || c == "X" || c == "x"; };
    r.limpa();
    r.logico(r.coluna("InReciboParaRespArquivo"), sim(d.campo(reg, z[4])));
    r.logico(r.coluna("InRetificacao"), sim(d.campo(reg, z[18])));
    const std::pair<int, const char*> brutos[] = {{5, "CoCgcCeiResponsavel"},
                                                  {6, "InInscrResponsavel"},
                                                  {9, "NuLogradouroRespArquivo"},
                                                  {12, "CoCepRespArquivo"},
                                                  {13, "CoMunicipioRespArquivo"},
                                                  {15, "SgUfRespArquivo"},
                                                  {16, "NuFoneDDD"},
                                                  {17, "NuFoneAssinante"},
                                                  {19, "DaRetificacao"},
                                                  {20, "DaGeracao"},
                                                  {21, "TxEMailRespArquivo"},
                                                  {22, "NoResponsavelDeclaracao"},
                                                  {23, "CoCpfResponsavel"},
                                                  {24, "CoCrea"}};
    for (auto [slot, nome] : brutos)
        r.bruto(r.coluna(nome), d.campo(reg, z[slot]));
    const std::pair<int, const char*> aparados[] = {{7, "NoResponsavelArquivo"},
                                                    {8, "EdLogradouroRespArquivo"},
                                                    {10, "TxComplementoRespArquivo"},
                                                    {11, "NoBairroRespArquivo"},
                                                    {14, "NoMunicipioRespArquivo"}};
    for (auto [slot, nome] : aparados)
        r.aparado(r.coluna(nome), d.campo(reg, z[slot]));
    // The previous year's record 0 has no birth date, whatever the slot holds.
    if (!d.p.anoAnterior)
        r.bruto(r.coluna("DaNascimentoRespArquivo"), d.campo(reg, z[25]));
    r.grava();
    // Converted whole and then trimmed. The result is a new string, so it stays valid after the
    // record buffer changes.
    return std::string(semBrancosFinais(cp1252::paraUtf8(d.campo(reg, z[24]))));
}

std::optional<EstabelecimentoRepetido> CargaTe8::procuraEstabelecimento(std::string_view anoBase,
                                                                        std::string_view inscricao,
                                                                        std::string_view prefixo)
{
    // Looks for an establishment already loaded with the same year, inscription and prefix; only
    // the first matching row is returned.
    auto& c = d_->procura;
    // Compared as the store keeps them: UTF-8 and right-trimmed.
    c.liga(1, semBrancosFinais(cp1252::paraUtf8(anoBase)));
    c.liga(2, semBrancosFinais(cp1252::paraUtf8(inscricao)));
    c.liga(3, semBrancosFinais(cp1252::paraUtf8(prefixo)));
    std::optional<EstabelecimentoRepetido> r;
    if (c.passo())
        r = EstabelecimentoRepetido{c.texto(0), c.texto(1), c.texto(2)};
    // The statement is reset whether or not a row was found, so the next search starts fresh.
    c.reinicia();
    return r;
}

// Loads one record 1 into te8Emp. The year and keys come from e, whose bytes must stay valid until
// grava, because bruto binds views of them when they are ASCII.
void CargaTe8::registro1(std::string_view reg, EstabelecimentoLido& e)
{
    auto& d = *d_;
    auto& r = d.emp;
    const auto& u = d.layout.tipoUm;
    auto c = [&](int slot) { return d.campo(reg, u[slot]); };
    r.limpa();
    r.bruto(r.coluna("NuSequencialRegistro"), c(0));
    r.bruto(r.coluna("AnBase"), e.anoBase);
    r.bruto(r.coluna("CoCgcCeiEstabelecimento"), e.inscricao);
    r.bruto(r.coluna("NuPrefixoEstabelecimento"), e.prefixo);
    r.bruto(r.coluna("CoCgcVinculado"), e.vinculado);
    const std::pair<int, const char*> aparados[] = {{4, "NoRazaoEstabelecimento"},
                                                    {5, "EdEstabelecimento"},
                                                    {7, "TxComplemEstabelecimento"},
                                                    {8, "NoBairroEstabelecimento"},
                                                    {11, "NoMunicEstabelecimento"}};
    for (auto [slot, nome] : aparados)
        r.aparado(r.coluna(nome), c(slot));
    const std::pair<int, const char*> brutos[] = {{6, "NuEnderecoEstabelecimento"},
                                                  {9, "CoCepEstabelecimento"},
                                                  {10, "CoMunicipio"},
                                                  {12, "SgUf"},
                                                  {13, "NuDDD"},
                                                  {14, "NuTelefone"},
                                                  {15, "CoCnae2"},
                                                  {16, "CoNaturezaJuridica"},
                                                  {17, "NuProprietEstabelecimento"},
                                                  {18, "MeDataBase"},
                                                  {19, "InInscrEstabelecimento"},
                                                  {20, "InTukaNegEstabelecimento"},
                                                  {37, "DaEncerramentoAtividade"},
                                                  {39, "TxEmailEstabelecimento"},
                                                  {50, "InSindicalizada"},
                                                  {27, "TxUsoEstabelecimento"}};
    for (auto [slot, nome] : brutos)
        r.bruto(r.coluna(nome), c(slot));

    // Descriptions of the codes just bound (activity, legal nature), when known.
    for (auto& ds : d.descricoesEstab)
        r.texto(ds.destino, ds.descricao.busca(d.refs, r.valor(ds.codigo)));

    // Indicators, compared after upper-casing.
    auto um = [](std::string_view v) { return v == "1" || v == "X" || v == "x"; };
    // "1", "X" or "x" gives "1"; anything else, including a blank, gives "2".
    r.bruto(r.coluna("InEncerramentoAtividade"), um(c(36)) ? "1" : "2");
    r.bruto(r.coluna("InOptanteSimples"), um(c(26)) ? "1" : "2");
    const std::string_view pat = c(23);
    // PAT keeps unknown values: yes gives "1", "2" or a blank gives "2", and a value such as "7"
    // is stored as "7".
    r.bruto(r.coluna("InParticipaPAT"), um(pat) ? "1" : (pat == "2" || semBrancos(pat).empty()) ? "2" : pat);
    const std::string_view porte = c(38);
    // Only sizes "1" to "4" are kept; any other value, including a blank, is stored as empty text.
    r.bruto(r.coluna("InPorte"), (porte == "1" || porte == "2" || porte == "3" || porte == "4") ? porte : "");

    // Food programme, contributions and centralisation: only the current
    // layout carries them; the previous year's are loaded as zeros.
    const std::pair<int, const char*> atuais[] = {
        {28, "NuVinculoPatMenor5"},    {29, "NuVinculoPatMaior5"},    {30, "PoServicoProprio"},
        {31, "PoAdmCozinha"},          {32, "PoRefeicaoConvenio"},    {33, "PoRefeicaoTransportadora"},
        {34, "PoCestaAlimento"},       {35, "PoAlimentacaoConvenio"}, {40, "CoCNPJAssociativa"},
        {41, "VaGlobalAssociativa"},   {42, "CoCNPJSindical"},        {43, "VaGlobalSindical"},
        {44, "CoCNPJAssistencial"},    {45, "VaGlobalAssistencial"},  {46, "CoCNPJConfederativa"},
        {47, "VaGlobalConfederativa"}, {48, "InAtividadeAnoBase"},    {49, "CoCNPJCentralizada"},
        {51, "InCentralizada"}};
    // With the previous year's layout nothing is read from these slots. Vinculo counts get 6
    // zeros, percentages 3, amounts 9 and CNPJ codes all 14.
    for (auto [slot, nome] : atuais) {
        const int col = r.coluna(nome);
        if (!d.p.anoAnterior) {
            r.bruto(col, c(slot));
            continue;
        }
        const std::string_view n(nome);
        if (n.starts_with("NuVinculoPat"))
            r.bruto(col, kZeros.substr(0, 6));
        else if (n.starts_with("Po"))
            r.bruto(col, kZeros.substr(0, 3));
        else if (n.starts_with("VaGlobal"))
            r.bruto(col, kZeros.substr(0, 9));
        else if (n.starts_with("CoCNPJ"))
            r.bruto(col, kZeros);
        // InAtividadeAnoBase stays empty and InCentralizada blank.
    }
    // The rowid is kept in e so that fechaEstabelecimento can write this establishment's counts
    // once its bonds have been read.
    e.linha = r.grava();
}

// Loads one record 2 into te8Vinc under establishment e. All columns were resolved by
// montaVinculos, so no name look-up happens per record.
void CargaTe8::registro2(std::string_view reg, const EstabelecimentoLido& e)
{
    auto& d = *d_;
    auto& r = d.vinc;
    const auto& dois = d.layout.tipoDois;
    r.limpa();
    r.bruto(d.vSequencia, d.campo(reg, dois[0]));
    r.bruto(d.vAnBase, e.anoBase);
    r.bruto(d.vInscricao, e.inscricao);
    r.bruto(d.vPrefixo, e.prefixo);
    r.bruto(d.vVinculado, e.vinculado);
    r.bruto(d.vTipoInscricao, e.tipoInscricao);

    // A file of another year being imported brings no amounts.
    const bool semValores = d.p.importacao && e.anoBase != d.p.anoEsperado;
    for (const auto& cv : d.camposVinculo) {
        const std::string_view v = d.campo(reg, dois[cv.slot]);
        // The employee name is trimmed and loaded even when amounts are dropped.
        if (cv.aparado) {
            r.aparado(cv.coluna, v);
            continue;
        }
        if (!semValores) {
            r.bruto(cv.coluna, v);
            continue;
        }
        switch (cv.importado) {
        case Importado::Lido: r.bruto(cv.coluna, v); break;
        case Importado::Zeros9: r.bruto(cv.coluna, kZeros.substr(0, 9)); break;
        case Importado::Zeros8: r.bruto(cv.coluna, kZeros.substr(0, 8)); break;
        case Importado::Mes: r.bruto(cv.coluna, "00"); break;
        case Importado::Dois: r.bruto(cv.coluna, "2"); break;
        // Vazio and NaoLido leave the column as limpa set it, so it is stored as empty text.
        case Importado::Vazio:
        case Importado::NaoLido: break;
        }
    }

    // Descriptions of the codes found in the reference tables.
    for (auto& ds : d.descricoes) {
        // The code as it was just bound (UTF-8, right-trimmed).
        std::string_view codigo = d.vinc.valor(ds.codigo);
        r.texto(ds.destino, ds.descricao.busca(d.refs, codigo));
    }
    // The UF is the Uf reference description of the municipality code's first two characters,
    // upper-cased. A code shorter than two characters leaves SgUfTrabalho empty.
    const std::string_view municipio = d.vinc.valor(d.vMunicipioTrabalho);
    if (municipio.size() >= 2) {
        const auto& sigla = d.uf.busca(d.refs, municipio.substr(0, 2));
        d.siglaUf = Maiusculas(sigla);
        r.texto(d.vUfTrabalho, d.siglaUf);
    }
    r.grava();
}

// Writes the bond and foreigner counts onto the te8Emp row whose rowid registro1 stored. They are
// zero-filled to 6 and 5 characters, so 1234 bonds give "001234" and 1000000 gives "999999".
void CargaTe8::fechaEstabelecimento(const EstabelecimentoLido& e, long long vinculos, long long estrangeiros)
{
    auto& c = d_->contagens;
    c.liga(1, contagem(vinculos, 6));
    c.liga(2, contagem(estrangeiros, 5));
    c.liga(3, e.linha);
    // An UPDATE returns no row, so only a failure, through its exception, affects the caller.
    c.passo();
    c.reinicia();
}

// Takes slot 8 of record 9 as right-trimmed UTF-8 and writes it to NuRespostaPesquisa. The
// statement has no WHERE, so every te8Resp row receives it.
void CargaTe8::registro9(std::string_view reg)
{
    auto& d = *d_;
    auto& c = d.pesquisa;
    c.liga(1, semBrancosFinais(cp1252::paraUtf8(d.campo(reg, d.layout.tipoNove[8]))));
    c.passo();
    c.reinicia();
}

}  // namespace orvela
