/*
 * Tests the zip backup: saving an archive that holds a manifest and a database snapshot, restoring
 * it into the live store, and refusing damaged, hostile, wrong-year or oversized archives without
 * changing any table. Helpers read and write zip entries with libzip, hash with SHA-256, rewrite
 * single manifest lines, and build a cheap deflate bomb that a custom libzip source stores
 * unrecompressed. The fixture seeds a clean declaration; every test captures conteudo() before a
 * call and compares it afterwards. It also checks that the restore's work folder is gone.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <map>

#include "core/common/TextoVisivel.h"
#include "core/engine/CopiaSeguranca.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

using Entrada = std::pair<std::string, std::string>;  // name, content

// Reads the whole file as bytes; a file that cannot be opened yields an empty string rather than
// an error.
std::string leArquivo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns (name, content) pairs in archive index order, which is what the tests rely on when they
// use index 0 as the manifest and 1 as the snapshot. A failed open records a test failure and
// returns an empty vector.
std::vector<Entrada> entradasDoZip(const fs::path& p)
{
    int erro = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_RDONLY, &erro);
    EXPECT_NE(za, nullptr);
    std::vector<Entrada> r;
    // The za check in the condition skips reading entirely when the open failed.
    for (zip_int64_t i = 0; za && i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's stated size and filled by one zip_fread; the EXPECT
        // catches a short read.
        std::string conteudo(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(f, conteudo.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        r.push_back({st.name, conteudo});
    }
    // zip_discard closes the read-only archive without trying to write anything back.
    if (za)
        zip_discard(za);
    return r;
}

// Writes the entries in the given order, truncating any existing file. ASSERT_* here returns only
// from this helper, not from the calling test.
void escreveZip(const fs::path& p, const std::vector<Entrada>& entradas)
{
    int erro = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(za, nullptr);
    for (const auto& [nome, conteudo] : entradas) {
        // The buffer source points at the caller's strings, which are read at zip_close, so
        // `entradas` must stay alive until then.
        zip_source_t* s = zip_source_buffer(za, conteudo.data(), conteudo.size(), 0);
        ASSERT_GE(zip_file_add(za, nome.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << nome;
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Gives the lowercase hex form, 64 characters for SHA-256, in the same format as the manifest's
// sha256= line.
std::string sha256(const std::string& dados)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    // Room for two hex digits plus the terminating NUL.
    char hex[3];
    std::string r;
    for (unsigned i = 0; i < n; ++i) {
        snprintf(hex, sizeof hex, "%02x", md[i]);
        r += hex;
    }
    return r;
}

// Replaces the text from the first "chave=" up to the next newline, keeping the newline; for
// example "ano_base=2009\n" with valor "2010" becomes "ano_base=2010\n". Because it matches the
// first occurrence, the key must be spelled so that it is found first.
std::string trocaLinha(std::string manifesto, const std::string& chave, const std::string& valor)
{
    auto i = manifesto.find(chave + "=");
    auto fim = manifesto.find('\n', i);
    return manifesto.replace(i, fim - i, chave + "=" + valor);
}

// `zeros` bytes of zeros as a raw deflate stream: one compressed megabyte,
// flushed so that it stands alone, repeated; then an empty last block. A
// bomb of gigabytes costs megabytes and milliseconds to make.
struct Bomba {
    // Raw deflate bytes, with no zlib header or trailer.
    std::string fluxo;
    // Size of the inflated data; megabytes << 20, so 3072 gives 3 GiB.
    std::uint64_t tamanho = 0;
    // CRC-32 of the inflated data, built without ever materialising it.
    uLong crc = 0;
};

// Compresses one zero megabyte once and concatenates that output `megabytes` times. Z_FULL_FLUSH
// ends on a byte boundary and resets the dictionary, so each copy decodes on its own and the
// copies chain into one valid stream.
Bomba bombaDeZeros(std::uint64_t megabytes)
{
    const std::string bloco(1 << 20, '\0');
    z_stream z{};
    // Negative window bits select raw deflate, the form a zip entry stores.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // One deflate call is expected to fit the compressed megabyte into this buffer; the resize
    // below trims it to the bytes actually produced.
    std::string pedaco(64 * 1024, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bloco.data()));
    z.avail_in = uInt(bloco.size());
    z.next_out = reinterpret_cast<Bytef*>(pedaco.data());
    z.avail_out = uInt(pedaco.size());
    // A full flush, not Z_FINISH, so no copy carries the final-block flag; the stream is closed
    // once, after all copies.
    deflate(&z, Z_FULL_FLUSH);
    pedaco.resize(pedaco.size() - z.avail_out);
    deflateEnd(&z);
    // CRC of one block, reused for every copy.
    const uLong crcBloco = crc32(0, reinterpret_cast<const Bytef*>(bloco.data()), uInt(bloco.size()));
    Bomba b;
    for (std::uint64_t i = 0; i < megabytes; ++i) {
        b.fluxo += pedaco;
        // crc32_combine yields the CRC of the data so far followed by one more block; starting
        // from 0, the CRC of nothing, after n rounds it equals the CRC of n zero megabytes.
        b.crc = crc32_combine(b.crc, crcBloco, z_off_t(bloco.size()));
    }
    b.fluxo += std::string("\x03\x00", 2);
    b.tamanho = megabytes << 20;
    return b;
}

// A zip entry whose data is already deflated and whose stated size is
// `declarado`: libzip copies it as it is.
struct FonteBruta {
    // Not owned; points at the Bomba's stream, which must outlive zip_close.
    const std::string* dados;
    // Uncompressed size written into the zip header; it may differ from what the stream really
    // inflates to.
    std::uint64_t declarado;
    uLong crc;
    // Read offset into dados, reset on each open so libzip can read the data more than once.
    size_t pos = 0;
    zip_error_t erro{};
};

// libzip source callback. Because STAT reports both sizes, the method and the CRC, the archive
// records declarado and crc exactly as given, whatever the stream inflates to. Commands not listed
// under SUPPORTS fall to -1.
zip_int64_t leFonteBruta(void* ud, void* data, zip_uint64_t n, zip_source_cmd_t cmd)
{
    auto* f = static_cast<FonteBruta*>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: f->pos = 0; return 0;
    case ZIP_SOURCE_READ: {
        // Clamps the read to the remaining bytes; once pos reaches the end, k is 0, which signals
        // end of data.
        const size_t k = std::min<size_t>(n, f->dados->size() - f->pos);
        std::memcpy(data, f->dados->data() + f->pos, k);
        f->pos += k;
        return zip_int64_t(k);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        st->size = f->declarado;
        st->comp_size = f->dados->size();
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = zip_uint32_t(f->crc);
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&f->erro, data, n);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
    }
}

// Builds an archive holding the good manifest and a bomb snapshot under the stated size. The
// FonteBruta lives on this stack frame, so the archive must be closed here, before returning.
void escreveZipComBomba(const fs::path& p, const std::string& manifesto, const Bomba& b,
                        std::uint64_t declarado)
{
    int erro = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(za, nullptr);
    zip_source_t* m = zip_source_buffer(za, manifesto.data(), manifesto.size(), 0);
    ASSERT_GE(zip_file_add(za, "manifesto.txt", m, ZIP_FL_ENC_UTF_8), 0);
    FonteBruta fonte{&b.fluxo, declarado, b.crc};
    zip_source_t* s = zip_source_function(za, &leFonteBruta, &fonte);
    ASSERT_GE(zip_file_add(za, "orvela.db", s, ZIP_FL_ENC_UTF_8), 0);
    // On failure, shows libzip's own error text.
    ASSERT_EQ(zip_close(za), 0) << zip_error_strerror(zip_get_error(za));
}

// Watches what the restore writes into its work folder, and stops it (as
// the user would) once that passes `teto`.
struct VigiaExtracao : Progresso {
    // Path of the snapshot inside the restore work folder; it may not exist yet, hence the
    // error_code overload of file_size.
    fs::path extraido;
    std::uintmax_t teto;
    // Largest size ever sampled, kept after the work folder is deleted so the test can bound it
    // afterwards.
    std::uintmax_t maior = 0;
    VigiaExtracao(fs::path p, std::uintmax_t t) : extraido(std::move(p)), teto(t) {}
    // Ignores the reported amount and samples the file on disk, so the bound reflects real bytes
    // written.
    void avanca(long long) override
    {
        std::error_code ec;
        const auto n = fs::file_size(extraido, ec);
        if (!ec)
            maior = std::max(maior, n);
    }
    // Stops the restore once more than teto was seen; this caps the damage if extraction is not
    // bounded by the code under test.
    bool pararSolicitado() override { return maior > teto; }
};

// Each test gets a fresh temporary folder and store. The backup's name carries the title Tuka2009,
// which the manifest's titulo line must match.
class CopiaSegurancaTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    fs::path copia = pasta.caminho() / "Tuka2009_backup.bkp";

    // The first test shows what this seeds: 1 BD8Resp row, 2 BD8Emp rows and 40 BD8Vinc rows.
    void SetUp() override { teste::declaracaoLimpa(store, 2, 20); }

    // Every row of the three tables, every column, in a fixed order.
    std::vector<std::string> conteudo()
    {
        std::vector<std::string> r;
        for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
            // Sorting by the first six columns makes the order independent of rowid, so restored
            // tables compare equal even if rows come back in a different physical order.
            SQLite::Statement st(store.db(),
                                 std::string("SELECT * FROM main.") + t + " ORDER BY 1, 2, 3, 4, 5, 6");
            while (st.executeStep()) {
                // Each row becomes the table name followed by every column's text, joined with
                // '|'.
                std::string l = t;
                for (int i = 0; i < st.getColumnCount(); ++i)
                    l += "|" + st.getColumn(i).getString();
                r.push_back(l);
            }
        }
        return r;
    }
    // Removes every third bond, renames all establishments and empties BD8Resp, so that a restore,
    // or the lack of one, shows up in conteudo().
    void alteraStore()
    {
        store.db().exec("DELETE FROM BD8Vinc WHERE rowid % 3 = 0");
        store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRO NOME'");
        store.db().exec("DELETE FROM BD8Resp");
    }
    // The good snapshot changed by `sql`, with a manifest that matches it
    // (hash, row counts, schema version) and says `ano`.
    std::vector<Entrada> copiaAlterada(const std::vector<Entrada>& boas, const std::string& sql,
                                       const std::string& ano = "2009")
    {
        const fs::path p = pasta.caminho() / "alterado.db";
        // Clears any file left by an earlier case before the snapshot is written afresh.
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << boas[1].second;
        std::string m = trocaLinha(boas[0].second, "ano_base", ano);
        {
            SQLite::Database db(p.string(), SQLite::OPEN_READWRITE);
            db.exec(sql);
            // Counts and user_version are read back after `sql` ran, so the manifest describes the
            // changed file; only what `sql` itself does makes the archive unacceptable.
            for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"})
                m = trocaLinha(m, std::string("linhas_") + t,
                               db.execAndGet(std::string("SELECT count(*) FROM ") + t).getString());
            m = trocaLinha(m, "versao_esquema", db.execAndGet("PRAGMA user_version").getString());
        }
        const std::string banco = leArquivo(p);
        // The hash is computed last because it has to cover the file after every change.
        return {{"manifesto.txt", trocaLinha(m, "sha256", sha256(banco))}, {"orvela.db", banco}};
    }
    // Inode of the live store file; an unchanged inode after a restore shows the file was not
    // swapped by a rename.
    ino_t inode()
    {
        struct stat st {};
        stat((pasta.caminho() / "dados" / "orvela.db").c_str(), &st);
        return st.st_ino;
    }
};

TEST_F(CopiaSegurancaTest, GravaAlteraERestauraDeixaAsTabelasComoNaCopia)
{
    const auto original = conteudo();
    // Saves with the default progress reporter.
    auto g = gravaCopiaSeguranca(store, copia);
    ASSERT_TRUE(g.ok()) << g.detalhe;
    EXPECT_EQ(g.mensagem, "Gravação da cópia bem sucedida.");
    // The temporary ".gravando" file the save writes through must not survive a successful save.
    EXPECT_FALSE(fs::exists(copia.string() + ".gravando"));

    // The archive: the manifest and the snapshot, nothing else; the manifest
    // counts what the snapshot holds and carries its hash.
    auto entradas = entradasDoZip(copia);
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].first, "manifesto.txt");
    EXPECT_EQ(entradas[1].first, "orvela.db");
    const std::string& m = entradas[0].second;
    EXPECT_NE(m.find("titulo=Tuka2009\n"), std::string::npos);
    EXPECT_NE(m.find("ano_base=2009\n"), std::string::npos);
    EXPECT_NE(m.find("linhas_BD8Resp=1\nlinhas_BD8Emp=2\nlinhas_BD8Vinc=40\n"), std::string::npos) << m;
    EXPECT_NE(m.find("sha256=" + sha256(entradas[1].second) + "\n"), std::string::npos) << m;

    // Captured before the restore so the assertion at the end can compare against it.
    const auto arquivoStore = inode();
    alteraStore();
    ASSERT_NE(conteudo(), original);

    auto r = restauraCopiaSeguranca(store, copia);
    ASSERT_TRUE(r.ok()) << r.mensagem << " " << r.detalhe;
    EXPECT_EQ(r.mensagem, "Restauração da cópia bem sucedida.");
    EXPECT_EQ(conteudo(), original);
    EXPECT_EQ(inode(), arquivoStore);  // the tables were replaced, not the file
    // The restore's work folder is removed on success as well as on refusal.
    EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta())));
    EXPECT_EQ(store.db().execAndGet("PRAGMA integrity_check").getString(), "ok");

    // Any mix of capitals in the extension is accepted.
    const fs::path maiuscula = pasta.caminho() / "COPIA.BkP";
    // Same bytes under an upper-case name, so only the extension's case differs.
    fs::copy_file(copia, maiuscula);
    alteraStore();
    EXPECT_TRUE(restauraCopiaSeguranca(store, maiuscula).ok());
    EXPECT_EQ(conteudo(), original);
}

TEST_F(CopiaSegurancaTest, CopiaSemAsColunasDeDescricaoRestauraComOuSemAtualizacao)
{
    // A backup made before the description columns existed.
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    auto entradas = entradasDoZip(copia);
    const fs::path antigo = pasta.caminho() / "antigo.db";
    {
        std::ofstream(antigo, std::ios::binary) << entradas[1].second;
        SQLite::Database db(antigo.string(), SQLite::OPEN_READWRITE);
        // Drops the two description columns, then VACUUM rewrites the file so its bytes reflect
        // the old layout.
        db.exec("ALTER TABLE BD8Emp DROP COLUMN TxtCnae; ALTER TABLE BD8Vinc DROP COLUMN TxtCBO");
        db.exec("VACUUM");
    }
    const std::string banco = leArquivo(antigo);
    // Only the hash changes; the row counts in the good manifest still hold for this file.
    const std::string manifesto = trocaLinha(entradas[0].second, "sha256", sha256(banco));
    // Fills the description columns in the live store, so the checks below can see them reset to
    // '' by the restore.
    store.db().exec("UPDATE BD8Emp SET TxtCnae = 'X'; UPDATE BD8Vinc SET TxtCBO = 'Y'");
    // Both file names must restore the same way; the result must not depend on the name.
    for (const char* nome : {"Tuka2009_noupdate.bkp", "velho.bkp"}) {
        escreveZip(pasta.caminho() / nome, {{"manifesto.txt", manifesto}, {"orvela.db", banco}});
        // Marks every bond before each restore, so a zero count of 'MUDADO' proves that this
        // restore replaced the rows.
        store.db().exec("UPDATE BD8Vinc SET NoEmpregado = 'MUDADO'");
        auto r = restauraCopiaSeguranca(store, pasta.caminho() / nome);
        ASSERT_TRUE(r.ok()) << nome << ": " << r.detalhe;
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE NoEmpregado = 'MUDADO'").getInt(),
                  0);
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Emp WHERE TxtCnae = ''").getInt(), 2)
            << nome;
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE TxtCBO = ''").getInt(), 40)
            << nome;
    }
}

// A backup whose snapshot is a store written before its files carried a
// version (and before one of today's columns): the restore brings it up by
// the store's own upgrade steps and keeps every row and value.
TEST_F(CopiaSegurancaTest, CopiaDaVersaoMaisAntigaEhAtualizadaAoSerRestaurada)
{
    const fs::path antigo = pasta.caminho() / "antigo.db";
    fs::copy_file(fs::path(ORVELA_TEST_FIXTURES) / "loja-sem-versao" / "orvela.db", antigo);
    const char* tabelas[] = {"BD8Resp", "BD8Emp", "BD8Vinc"};
    // What the restored tables must hold, read straight from the old file:
    // each of today's columns in the store's order, "" where the file has none.
    std::vector<std::string> esperado;
    std::map<std::string, long long> linhas;
    {
        SQLite::Database db(antigo.string(), SQLite::OPEN_READWRITE);
        // The fixture is expected to carry no schema version at all.
        ASSERT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 0);
        // Removes one of today's columns so that the upgrade has to add it.
        db.exec("ALTER TABLE BD8Vinc DROP COLUMN TxUsoEmpregado; VACUUM");
        for (const char* t : tabelas) {
            std::string colunas;
            // The column list follows the live store's schema and order; a column missing from the
            // old file is selected as the literal ''. For example, BD8Vinc, lacking
            // TxUsoEmpregado, gets '' in that position.
            SQLite::Statement c(store.db(),
                                std::string("SELECT name FROM pragma_table_info('") + t + "', 'main')");
            while (c.executeStep()) {
                const std::string nome = c.getColumn(0).getString();
                SQLite::Statement tem(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
                tem.bind(1, t);
                tem.bind(2, nome);
                colunas += (colunas.empty() ? "" : ", ") + (tem.executeStep() ? "\"" + nome + "\"" : "''");
            }
            // Same ordering as conteudo(), so the two lists compare row for row.
            SQLite::Statement st(db, "SELECT " + colunas + " FROM " + t + " ORDER BY 1, 2, 3, 4, 5, 6");
            while (st.executeStep()) {
                std::string l = t;
                for (int i = 0; i < st.getColumnCount(); ++i)
                    l += "|" + st.getColumn(i).getString();
                esperado.push_back(l);
                ++linhas[t];
            }
        }
    }
    ASSERT_EQ(linhas["BD8Vinc"], 5);
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const std::string banco = leArquivo(antigo);
    // Starts from a real manifest and rewrites the version, the hash and each count to describe
    // the old file.
    std::string manifesto = entradasDoZip(copia)[0].second;
    manifesto = trocaLinha(manifesto, "versao_esquema", "0");
    manifesto = trocaLinha(manifesto, "sha256", sha256(banco));
    for (const char* t : tabelas)
        manifesto = trocaLinha(manifesto, std::string("linhas_") + t, std::to_string(linhas[t]));
    escreveZip(copia, {{"manifesto.txt", manifesto}, {"orvela.db", banco}});

    auto r = restauraCopiaSeguranca(store, copia);
    ASSERT_TRUE(r.ok()) << r.mensagem << " " << r.detalhe;
    EXPECT_EQ(conteudo(), esperado);
    // All 5 old bonds receive the added column as an empty string.
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE TxUsoEmpregado = ''").getInt(), 5);
    EXPECT_EQ(store.db().execAndGet("PRAGMA integrity_check").getString(), "ok");
}

TEST_F(CopiaSegurancaTest, ArquivoTruncadoCorrompidoOuHostilEhRecusadoSemTocarNoStore)
{
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const auto boas = entradasDoZip(copia);
    const std::string manifesto = boas[0].second, banco = boas[1].second;
    // The archive's raw bytes, used to make corrupted, truncated and renamed variants.
    const std::string bruto = leArquivo(copia);
    const fs::path d = pasta.caminho();

    // Each hostile archive, written before the store is touched.
    auto zipCom = [&](const char* nome, std::vector<Entrada> e) {
        escreveZip(d / nome, e);
        return d / nome;
    };
    std::string corrompido = bruto;
    // Flips 64 bytes in the middle of the archive, away from the directory at its end, so it still
    // opens as a zip and the damage is found only later (kErroRestauracao).
    for (size_t i = bruto.size() / 2; i < bruto.size() / 2 + 64; ++i)
        corrompido[i] = char(corrompido[i] ^ 0x5a);
    std::ofstream(d / "corrompido.bkp", std::ios::binary) << corrompido;
    // Half the archive loses the central directory, so it is not read as a zip at all.
    std::ofstream(d / "truncado.bkp", std::ios::binary) << bruto.substr(0, bruto.size() / 2);
    // Valid content, rejected only for its extension.
    std::ofstream(d / "copia.zip", std::ios::binary) << bruto;
    std::string lixo(4096, 'x');
    std::string versaoNova;
    {
        const fs::path p = d / "nova.db";
        std::ofstream(p, std::ios::binary) << banco;
        {
            SQLite::Database db(p.string(), SQLite::OPEN_READWRITE);
            db.exec("PRAGMA user_version = 99");
        }
        versaoNova = leArquivo(p);
    }
    const std::string manifestoNovo =
        trocaLinha(trocaLinha(manifesto, "sha256", sha256(versaoNova)), "versao_esquema", "99");

    struct Caso {
        fs::path arquivo;
        const char* mensagem;
        // Default limits; only one case overrides them.
        LimitesCopia limites = {};
    };
    LimitesCopia pequeno;
    // One byte less than the real snapshot, so even the sound backup exceeds the limit.
    pequeno.banco = banco.size() - 1;
    const Caso casos[] = {
        {d / "copia.zip", textos_copia::kExtensaoInvalida},
        {d / "nao-existe.bkp", textos_copia::kInexistente},
        {d / "truncado.bkp", textos_copia::kNaoEhCopia},
        {d / "corrompido.bkp", textos_copia::kErroRestauracao},
        {zipCom("extra.bkp", {boas[0], boas[1], {"leiame.txt", "oi"}}), textos_copia::kNaoEhCopia},
        {zipCom("subida.bkp", {boas[0], {"../orvela.db", banco}}), textos_copia::kNaoEhCopia},
        {zipCom("absoluto.bkp", {boas[0], {"/tmp/orvela.db", banco}}), textos_copia::kNaoEhCopia},
        {zipCom("sem-banco.bkp", {boas[0]}), textos_copia::kNaoEhCopia},
        {copia, textos_copia::kNaoEhCopia, pequeno},
        {zipCom("2008.bkp", {{"manifesto.txt", trocaLinha(manifesto, "titulo", "Tuka2008")}, boas[1]}),
         textos_copia::kNaoEhCopia},
        {zipCom("soma.bkp",
                {{"manifesto.txt", trocaLinha(manifesto, "sha256", std::string(64, '0'))}, boas[1]}),
         textos_copia::kErroRestauracao},
        {zipCom("lixo.bkp",
                {{"manifesto.txt", trocaLinha(manifesto, "sha256", sha256(lixo))}, {"orvela.db", lixo}}),
         textos_copia::kErroRestauracao},
        {zipCom("linhas.bkp", {{"manifesto.txt", trocaLinha(manifesto, "linhas_BD8Vinc", "41")}, boas[1]}),
         textos_copia::kErroRestauracao},
        {zipCom("versao.bkp", {{"manifesto.txt", manifestoNovo}, {"orvela.db", versaoNova}}),
         textos_copia::kNaoEhCopia},
    };

    // Changed after the backup, so a restore that went through would show up in conteudo().
    store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'DEPOIS DA COPIA'");
    const auto antes = conteudo();
    for (const auto& c : casos) {
        // Each case must be refused with its own message, leave every table as it was and leave no
        // work folder.
        auto r = restauraCopiaSeguranca(store, c.arquivo, semProgresso(), c.limites);
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.arquivo << ": " << r.detalhe;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.arquivo << ": " << r.detalhe;
        EXPECT_EQ(conteudo(), antes) << c.arquivo;
        EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta()))) << c.arquivo;
    }
    // Entries named with ".." or an absolute path must not have been written outside the work
    // folder.
    EXPECT_FALSE(fs::exists(d / "orvela.db"));
    EXPECT_FALSE(fs::exists("/tmp/orvela.db"));
}

// Requests a stop once the reported progress reaches limite; avanca keeps only the last value
// reported.
struct ParaNoMeio : Progresso {
    long long limite;
    long long visto = 0;
    explicit ParaNoMeio(long long l) : limite(l) {}
    void avanca(long long a) override { visto = a; }
    bool pararSolicitado() override { return visto >= limite; }
};

TEST_F(CopiaSegurancaTest, ParadaNoMeioNaoDeixaArquivoNemMudaOStore)
{
    ParaNoMeio paraGravacao(200);
    // A stop at progress 200 cancels the save partway; neither the target nor its ".gravando" file
    // may remain.
    EXPECT_EQ(gravaCopiaSeguranca(store, copia, paraGravacao).situacao, SituacaoCopia::Cancelada);
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_FALSE(fs::exists(copia.string() + ".gravando"));

    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    alteraStore();
    const auto antes = conteudo();
    // A limit of 1 stops the restore at its first report of 1 or more.
    ParaNoMeio paraRestauracao(1);
    EXPECT_EQ(restauraCopiaSeguranca(store, copia, paraRestauracao).situacao, SituacaoCopia::Cancelada);
    EXPECT_EQ(conteudo(), antes);
}

}  // namespace

namespace {

// A manifest of 2009 over rows of 2010, or a snapshot carrying a table,
// view or trigger of its own (whatever schema version it claims) never
// replaces the declarations.
TEST_F(CopiaSegurancaTest, CopiaDeOutroAnoOuComObjetosEstranhosEhRecusada)
{
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const auto boas = entradasDoZip(copia);
    // Moves every record to 2010, including the generation date on BD8Resp.
    const std::string ano2010 = "UPDATE BD8Resp SET DaGeracao = '01012011'; UPDATE BD8Emp SET AnBase = "
                                "'2010'; UPDATE BD8Vinc SET AnBase = '2010'";
    const std::string gatilho = "CREATE TRIGGER apaga AFTER INSERT ON BD8Emp BEGIN DELETE FROM BD8Vinc; END";
    // Each case: archive name, SQL applied to the snapshot, the year its manifest states, and a
    // fragment expected in r.detalhe.
    const struct {
        const char* nome;
        std::string sql;
        std::string ano;
        const char* detalhe;
    } casos[] = {
        {"2010.bkp", ano2010, "2010", "ano-base \"2010\""},
        {"linhas-2010.bkp", ano2010, "2009", "ano-base \"2010\""},
        {"um-vinculo-2008.bkp", "UPDATE BD8Vinc SET AnBase = '2008' WHERE rowid = 7", "2009", "\"2008\""},
        {"ano-vazio.bkp", "UPDATE BD8Emp SET AnBase = '' WHERE rowid = 1", "2009", "ano-base \"\""},
        {"tabela.bkp", "CREATE TABLE Extra (x)", "2009", "a tabela \"Extra\""},
        {"visao.bkp", "CREATE VIEW Resumo AS SELECT count(*) FROM BD8Vinc", "2009", "a visão \"Resumo\""},
        {"gatilho.bkp", gatilho, "2009", "o gatilho \"apaga\""},
        {"versao-0.bkp", "PRAGMA user_version = 0; " + gatilho, "2009", "o gatilho \"apaga\""},
    };
    store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'DEPOIS DA COPIA'");
    const auto antes = conteudo();
    for (const auto& c : casos) {
        const fs::path arquivo = pasta.caminho() / c.nome;
        // copiaAlterada makes the hash, counts and version match, so the refusal must come from
        // checking the year or the schema objects.
        escreveZip(arquivo, copiaAlterada(boas, c.sql, c.ano));
        auto r = restauraCopiaSeguranca(store, arquivo);
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.nome;
        EXPECT_EQ(r.mensagem, textos_copia::kNaoEhCopia) << c.nome;
        EXPECT_NE(r.detalhe.find(c.detalhe), std::string::npos) << c.nome << ": " << r.detalhe;
        EXPECT_EQ(conteudo(), antes) << c.nome;
        EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta()))) << c.nome;
    }
}

// An archive that declares a snapshot larger than any declaration's store
// is refused before a byte is extracted; one that declares little but
// inflates to gigabytes stops at what it declared; and the snapshot may take
// at most half the free space of the data folder.
TEST_F(CopiaSegurancaTest, CopiaQueSeExpandeAlemDoLimiteParaAntesDeGravar)
{
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const auto boas = entradasDoZip(copia);
    // 3 << 10 is 3072 megabytes, that is 3 GiB once inflated.
    const Bomba bomba = bombaDeZeros(3 << 10);  // 3 GiB of zeros in about 3 MB
    // Keeps the test cheap: the whole stream must stay under 8 MiB.
    ASSERT_LT(bomba.fluxo.size(), 8u << 20);
    // The snapshot's path in the work folder, which VigiaExtracao samples.
    const fs::path extraido = pastaTrabalhoRestauracao(store.pasta()) / "orvela.db";
    alteraStore();
    const auto antes = conteudo();

    // honesta states its true 3 GiB and must be refused with nothing written; mentirosa states 1
    // MiB and may write at most that much.
    const struct {
        const char* nome;
        std::uint64_t declarado;
        std::uintmax_t maximoGravado;
    } casos[] = {
        {"honesta.bkp", bomba.tamanho, 0},
        {"mentirosa.bkp", 1 << 20, 1 << 20},
    };
    for (const auto& c : casos) {
        const fs::path arquivo = pasta.caminho() / c.nome;
        escreveZipComBomba(arquivo, boas[0].second, bomba, c.declarado);
        // 64 MiB is the watcher's backstop, far above either case's allowed maximum.
        VigiaExtracao vigia(extraido, 64u << 20);
        auto r = restauraCopiaSeguranca(store, arquivo, vigia);
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.nome << ": " << r.detalhe;
        EXPECT_LE(vigia.maior, c.maximoGravado) << c.nome;
        EXPECT_EQ(conteudo(), antes) << c.nome;
        EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta()))) << c.nome;
    }

    // A sound backup on a disk with less than twice its snapshot free.
    LimitesCopia apertado;
    // For a snapshot of N bytes, 2N - 1 free is refused and exactly 2N is accepted; the boundary
    // between the two is this half-the-free-space rule.
    apertado.espacoLivre = 2 * boas[1].second.size() - 1;
    auto r = restauraCopiaSeguranca(store, copia, semProgresso(), apertado);
    EXPECT_EQ(r.situacao, SituacaoCopia::Recusada);
    EXPECT_EQ(r.mensagem, textos_copia::kErroRestauracao);
    EXPECT_NE(r.detalhe.find("não há espaço livre no disco"), std::string::npos) << r.detalhe;
    EXPECT_EQ(conteudo(), antes);
    apertado.espacoLivre = 2 * boas[1].second.size();
    EXPECT_TRUE(restauraCopiaSeguranca(store, copia, semProgresso(), apertado).ok());
}

// True when the text contains a fragment common in English library or system messages, a control
// character that temCaractereControle flags, or bytes that utf8Valido rejects.
bool temIngles(const std::string& t)
{
    for (const char* s : {"zip archive", "exists", "not a database", "malformed", "syntax", "error", "file",
                          "No such", "inconsistent"})
        if (t.find(s) != std::string::npos)
            return true;
    return temCaractereControle(t) || !utf8Valido(t);
}

// Whatever is wrong with the file, the user reads it in Portuguese, and a
// folder, FIFO or device is said to be one (not "Arquivo inexistente.").
TEST_F(CopiaSegurancaTest, RecusasDaRestauracaoDizemEmPortuguesOQueHaDeErrado)
{
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const auto boas = entradasDoZip(copia);
    const fs::path d = pasta.caminho();
    fs::create_directories(d / "pasta.bkp");
    // A named pipe given a .bkp name, so it passes the extension check and must be refused as not
    // a regular file.
    ASSERT_EQ(mkfifo((d / "fila.bkp").c_str(), 0600), 0);
    // A symbolic link to a device node.
    fs::create_symlink("/dev/null", d / "dispositivo.bkp");
    std::ofstream(d / "texto.bkp") << "isto nao e um zip";
    const std::string bruto = leArquivo(copia);
    // Cutting the last 30 bytes removes the archive's end record, so it is not read as a zip.
    std::ofstream(d / "truncado.bkp", std::ios::binary) << bruto.substr(0, bruto.size() - 30);
    const std::string lixo(8192, 'x');
    escreveZip(d / "lixo.bkp",
               {{"manifesto.txt", trocaLinha(boas[0].second, "sha256", sha256(lixo))}, {"orvela.db", lixo}});
    // A schema whose text is garbage bytes: SQLite would quote them in English.
    escreveZip(d / "esquema.bkp",
               copiaAlterada(boas, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE "
                                   "TABLE BD8Resp (' || char(1, 255, 200) || ' x' WHERE name = 'BD8Resp'"));

    const struct {
        const char* nome;
        // An empty prefix matches any message, since rfind("", 0) returns 0.
        const char* mensagem;  // start of the message
        const char* detalhe;
    } casos[] = {
        {"pasta.bkp", "", "é uma pasta"},
        {"fila.bkp", "", "não é um arquivo comum"},
        {"dispositivo.bkp", "", "não é um arquivo comum"},
        {"texto.bkp", textos_copia::kNaoEhCopia, "não é um arquivo zip"},
        {"truncado.bkp", textos_copia::kNaoEhCopia, "não é um arquivo zip"},
        {"lixo.bkp", textos_copia::kErroRestauracao, "danificada"},
        {"esquema.bkp", textos_copia::kErroRestauracao, "danificada"},
    };
    const auto antes = conteudo();
    for (const auto& c : casos) {
        auto r = restauraCopiaSeguranca(store, d / c.nome);
        const std::string tudo = r.mensagem + " " + r.detalhe;
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.nome << ": " << tudo;
        // rfind(prefix, 0) == 0 is a starts-with test.
        EXPECT_EQ(r.mensagem.rfind(c.mensagem, 0), 0u) << c.nome << ": " << tudo;
        EXPECT_NE(tudo.find(c.detalhe), std::string::npos) << c.nome << ": " << tudo;
        // The message and detail together must read as Portuguese only.
        EXPECT_FALSE(temIngles(tudo)) << c.nome << ": " << tudo;
        EXPECT_EQ(conteudo(), antes) << c.nome;
    }
}

// A backup goes only into a ".bkp" file, and over an existing one only when
// asked; never over a folder.
TEST_F(CopiaSegurancaTest, GravacaoSoEmBkpESobreArquivoSoQuandoPedido)
{
    const fs::path d = pasta.caminho();
    std::ofstream(d / "x.dec") << "declaracao";
    std::ofstream(copia) << "copia antiga";
    fs::create_directories(d / "pasta.bkp");
    // Each case pairs the path, whether overwriting is allowed, and a fragment expected in the
    // message.
    const struct {
        fs::path arquivo;
        bool substituir;
        const char* mensagem;
    } casos[] = {
        {d / "x.dec", true, textos_copia::kExtensaoInvalida},
        {d / "c.zip", false, textos_copia::kExtensaoInvalida},
        {d / "sem-extensao", false, textos_copia::kExtensaoInvalida},
        {copia, false, textos_copia::kArquivoExiste},
        {d / "pasta.bkp", true, "é uma pasta"},
    };
    for (const auto& c : casos) {
        auto r = gravaCopiaSeguranca(store, c.arquivo, semProgresso(), c.substituir);
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.arquivo;
        EXPECT_NE(r.mensagem.find(c.mensagem), std::string::npos) << c.arquivo << ": " << r.mensagem;
    }
    // Refused saves must leave existing files and the folder untouched and create nothing.
    EXPECT_EQ(leArquivo(d / "x.dec"), "declaracao");
    EXPECT_EQ(leArquivo(copia), "copia antiga");
    EXPECT_FALSE(fs::exists(d / "c.zip"));
    EXPECT_FALSE(fs::exists(d / "sem-extensao"));
    EXPECT_TRUE(fs::is_empty(d / "pasta.bkp"));

    // The same existing file is accepted once overwriting is asked for, and the result restores.
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia, semProgresso(), true).ok());
    alteraStore();
    EXPECT_TRUE(restauraCopiaSeguranca(store, copia).ok());
}

}  // namespace
