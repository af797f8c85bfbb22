#include "core/store/Store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <cctype>
#include <fstream>

#include "core/common/AcessoPasta.h"
#include "core/store/CargaReferencia.h"
#include "core/store/SchemaVersao.h"
#include "core/store/Sql.h"

namespace orvela {

namespace fs = std::filesystem;

fs::path Store::arquivo(const ProgramFolder& pasta, Banco banco)
{
    switch (banco) {
    case Banco::Declaracao: return pasta.dados() / "orvela.db";
    case Banco::Referencia: return pasta.dados() / "referencia.db";
    case Banco::Trabalho: return pasta.dados() / "trabalho.db";
    }
    return {};
}

namespace {

// Keeps the delivered reference tables read-only: writes to the "ref" schema
// are refused unless the store was unlocked for maintenance.
int autoriza(void* dados, int acao, const char*, const char*, const char* esquema, const char*)
{
    auto* store = static_cast<Store*>(dados);
    if (store->referenciaLiberada() || !esquema || std::string_view(esquema) != "ref")
        return SQLITE_OK;
    switch (acao) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_ALTER_TABLE: return SQLITE_DENY;
    default: return SQLITE_OK;
    }
}

}  // namespace

namespace {

// "file:" URI of a path, for the read-only attachment.
std::string uriArquivo(const fs::path& caminho, const char* parametros)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string r = "file:";
    for (unsigned char c : fs::absolute(caminho).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            r += char(c);
        else
            r += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return r + "?" + parametros;
}

// Byte 18 of an SQLite file: 2 when it is in WAL mode.
bool arquivoEmWal(const fs::path& caminho)
{
    std::ifstream in(caminho, std::ios::binary);
    char cabecalho[20] = {};
    return in.read(cabecalho, sizeof cabecalho) && cabecalho[18] == 2;
}

}  // namespace

namespace {

// How a file of a folder nobody may write is opened: read-only, through the
// write-ahead log a killed writer left beside it; a file in WAL mode without
// one holds everything itself and is read as unchanging (SQLite could not
// make its shared-memory file in such a folder).
std::string uriLeitura(const fs::path& caminho)
{
    std::error_code ec;
    if (!fs::exists(caminho.string() + "-wal", ec) && arquivoEmWal(caminho))
        return uriArquivo(caminho, "immutable=1");
    return uriArquivo(caminho, "mode=ro");
}

std::unique_ptr<SQLite::Database> abreParaLeitura(const ProgramFolder& pasta)
{
    for (Banco b : {Banco::Declaracao, Banco::Referencia, Banco::Trabalho})
        if (std::error_code ec; !fs::exists(Store::arquivo(pasta, b), ec))
            throw std::runtime_error("A pasta do programa " + pasta.root().string() +
                                     " não pode ser alterada e não tem o arquivo " +
                                     Store::arquivo(pasta, b).filename().string() +
                                     " da base; abra-a uma vez com permissão de gravação.");
    auto db = std::make_unique<SQLite::Database>(uriLeitura(Store::arquivo(pasta, Banco::Declaracao)),
                                                 SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    db->setBusyTimeout(2000);
    for (Banco b : {Banco::Referencia, Banco::Trabalho}) {
        SQLite::Statement st(*db, "ATTACH DATABASE ? AS " + std::string(nomeEsquema(b)));
        st.bind(1, uriLeitura(Store::arquivo(pasta, b)));
        st.exec();
    }
    return db;
}

// Read as they are, the files must already be of this program's version.
void verificaVersoesParaLeitura(Store& store)
{
    for (Banco b : {Banco::Declaracao, Banco::Referencia, Banco::Trabalho}) {
        const int versao = versaoBanco(store, b);
        const std::string nome = Store::arquivo(store.pasta(), b).filename().string();
        if (versao > kVersaoEsquema)
            throw ErroVersaoEsquema("O arquivo " + nome +
                                    " foi gravado por uma versão mais nova do ORVELA e não pode ser aberto "
                                    "por esta.");
        if (versao != kVersaoEsquema)
            throw std::runtime_error("O arquivo " + nome +
                                     " precisa ser atualizado para esta versão do ORVELA, mas a pasta do "
                                     "programa " +
                                     store.pasta().root().string() + " não pode ser alterada.");
    }
}

}  // namespace

Store::Store(const ProgramFolder& pasta) : pasta_(pasta)
{
    // A folder this user cannot write is read as it is: nothing created,
    // upgraded or changed (writers were refused before reaching here).
    if (pastaSomenteLeitura(pasta_)) {
        db_ = abreParaLeitura(pasta_);
        sqlite3_set_authorizer(db_->getHandle(), &autoriza, this);
        verificaVersoesParaLeitura(*this);
        return;
    }
    pasta_.garante();
    const bool novaDeclaracao = !fs::exists(arquivo(pasta_, Banco::Declaracao));
    const bool novaReferencia = !fs::exists(arquivo(pasta_, Banco::Referencia));

    db_ = std::make_unique<SQLite::Database>(arquivo(pasta_, Banco::Declaracao).string(),
                                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
    db_->setBusyTimeout(2000);
    db_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;");
    // A new reference file is written by its first load below.
    referenciaLiberada_ = novaReferencia;
    anexa(Banco::Referencia);
    anexa(Banco::Trabalho);
    sqlite3_set_authorizer(db_->getHandle(), &autoriza, this);

    const auto& esquema = Esquema::instancia();
    if (novaDeclaracao) {
        SQLite::Transaction tr(*db_);
        for (const auto& t : esquema.tabelas())
            if (t.banco == Banco::Declaracao)
                criaTabela(t);
        tr.commit();
    }
    if (novaReferencia) {
        liberaReferencia(true);
        try {
            carregaReferenciaInicial(*this, pastaReferencia());
        } catch (...) {
            referenciaLiberada_ = false;
            db_.reset();
            fs::remove(arquivo(pasta_, Banco::Referencia));
            throw;
        }
        liberaReferencia(false);
    }
    atualizaEsquema(*this);
}

Store::~Store() = default;

void Store::anexa(Banco banco)
{
    const fs::path caminho = arquivo(pasta_, banco);
    SQLite::Statement st(*db_, "ATTACH DATABASE ? AS " + std::string(nomeEsquema(banco)));
    if (banco == Banco::Referencia) {
        if (referenciaLiberada_) {
            st.bind(1, caminho.string());
            st.exec();
            // Rollback journal: a read-only attachment then needs nothing beside the file.
            db_->exec("PRAGMA ref.journal_mode=DELETE");
            return;
        }
        // A reference file of an earlier version may still be in WAL mode.
        if (arquivoEmWal(caminho)) {
            st.bind(1, caminho.string());
            st.exec();
            db_->exec("PRAGMA ref.journal_mode=DELETE");
            db_->exec("DETACH DATABASE ref");
            st.reset();
        }
        // Read-only on disk as well: no statement on this connection can change it.
        st.bind(1, uriArquivo(caminho, "mode=ro"));
        st.exec();
        return;
    }
    st.bind(1, caminho.string());
    st.exec();
    db_->exec(std::string("PRAGMA ") + nomeEsquema(banco) + ".journal_mode=WAL");
}

void Store::percorre(std::string_view tabela, const std::vector<std::string>& colunas, const Visita& visita,
                     std::string_view filtro, std::string_view valor)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < colunas.size(); ++i)
        sql += (i ? ", " : "") + citaIdentificador(colunas[i]);
    sql += " FROM " + nomeSql(Esquema::instancia().tabela(tabela));
    if (!filtro.empty())
        sql += " WHERE " + citaIdentificador(filtro) + " = ?";
    SQLite::Statement st(*db_, sql + " ORDER BY rowid");
    if (!filtro.empty())
        st.bind(1, std::string(valor));
    Linha linha(colunas.size());
    while (st.executeStep()) {
        for (size_t i = 0; i < colunas.size(); ++i)
            linha[i] = st.getColumn(int(i)).getString();
        if (!visita(linha))
            break;
    }
}

void Store::liberaReferencia(bool liberada)
{
    if (liberada == referenciaLiberada_)
        return;
    referenciaLiberada_ = liberada;
    // Attached again in the other mode. Locking again is called from
    // destructors: should the file not be detachable just then (a statement
    // still open on it), the authorizer alone keeps it unchanged.
    try {
        db_->exec("DETACH DATABASE ref");
    } catch (const SQLite::Exception&) {
        if (liberada)
            throw;
        return;
    }
    try {
        anexa(Banco::Referencia);
    } catch (const SQLite::Exception&) {
        if (liberada)
            throw;
        // Never left without the reference tables: attached as before.
        referenciaLiberada_ = true;
        anexa(Banco::Referencia);
        referenciaLiberada_ = false;
    }
}

std::string Store::nomeSql(const Tabela& t)
{
    return std::string(nomeEsquema(t.banco)) + "." + citaIdentificador(t.nome);
}

bool Store::existeTabela(const Tabela& t)
{
    SQLite::Statement st(*db_, "SELECT 1 FROM " + std::string(nomeEsquema(t.banco)) +
                                   ".sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE");
    st.bind(1, t.nome);
    return st.executeStep();
}

bool Store::existeTabela(std::string_view nome)
{
    return existeTabela(Esquema::instancia().tabela(nome));
}

bool Store::existeIndice(const Indice& ind, const Tabela& t)
{
    SQLite::Statement st(*db_, "SELECT 1 FROM " + std::string(nomeEsquema(t.banco)) +
                                   ".sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE");
    st.bind(1, ind.arquivo);
    return st.executeStep();
}

void Store::criaTabela(const Tabela& t, bool comIndices)
{
    std::string sql = "CREATE TABLE " + nomeSql(t) + " (";
    for (size_t i = 0; i < t.campos.size(); ++i)
        sql += (i ? ", " : "") + definicaoColuna(t.campos[i]);
    sql += ")";
    db_->exec(sql);
    if (comIndices)
        for (const auto& ind : t.indices)
            criaIndice(t, ind);
}

std::string Store::definicaoColuna(const Campo& c)
{
    const auto nome = citaIdentificador(c.nome);
    if (c.logico)
        return nome + " INTEGER CHECK (" + nome + " IN (0, 1))";
    return nome + " TEXT NOT NULL DEFAULT '' CHECK (length(" + nome + ") <= " + std::to_string(c.largura) +
           ")";
}

void Store::removeTabela(const Tabela& t)
{
    db_->exec("DROP TABLE IF EXISTS " + nomeSql(t));
}

void Store::criaIndice(const Tabela& t, const Indice& ind)
{
    const std::string esquema = nomeEsquema(t.banco);
    db_->exec("DROP INDEX IF EXISTS " + esquema + "." + citaIdentificador(ind.arquivo));
    std::string sql = std::string("CREATE ") + (ind.primario ? "UNIQUE " : "") + "INDEX " + esquema + "." +
                      citaIdentificador(ind.arquivo) + " ON " + citaIdentificador(t.nome) + " (";
    for (size_t i = 0; i < ind.campos.size(); ++i) {
        if (i)
            sql += ", ";
        sql += citaIdentificador(ind.campos[i]);
        if (ind.semCaixa)
            sql += " COLLATE NOCASE";
    }
    db_->exec(sql + ")");
}

}  // namespace orvela
