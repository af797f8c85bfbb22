/*
 * Writes and restores a declaration backup: a zip archive that holds a text manifest and a
 * snapshot of the declaration database. To write, the code checks the destination, snapshots the
 * store with VACUUM INTO, records the snapshot's row counts, schema version and SHA-256 in the
 * manifest, builds the archive under a temporary name beside the target and renames it into place.
 * To restore, it checks the archive's entries and sizes, matches the manifest against this
 * program, extracts the snapshot while hashing it, verifies its integrity, schema, objects, row
 * counts and year, and only then replaces the three tables in one transaction. Both directions
 * report progress on a scale of 1000.
 */
#include "core/engine/CopiaSeguranca.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "core/common/ArquivoComum.h"
#include "core/common/ErroSistema.h"
#include "core/common/Maiusculas.h"
#include "core/common/Programa.h"
#include "core/common/Temporarios.h"
#include "core/common/TextoVisivel.h"
#include "core/engine/ErroZip.h"
#include "core/store/SchemaVersao.h"
#include "core/store/Sql.h"
#include "core/store/TraducaoErro.h"

namespace orvela {

namespace fs = std::filesystem;

namespace textos_copia {
std::string erroGravacao(std::string_view texto)
{
    // The cause is wrapped in brackets inside one fixed sentence, so every write failure reads
    // alike.
    return "Ocorreu um erro durante o processo de backup: [" + std::string(texto) + "].";
}
}  // namespace textos_copia

namespace {

// The same order of tables is used by the manifest's counts and by verificaInstantaneo, which
// pairs index i with the i-th expected row count.
const char* const kTabelas[] = {"BD8Resp", "BD8Emp", "BD8Vinc"};

// Incremental SHA-256 over OpenSSL's EVP interface. hex finalises the digest, so each object
// hashes exactly one stream.
class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr);
    }
    void adiciona(const void* dados, size_t n) { EVP_DigestUpdate(ctx_.get(), dados, n); }
    std::string hex()
    {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx_.get(), md, &n);
        static const char* d = "0123456789abcdef";
        std::string r;
        // Each byte becomes two lowercase hex digits, high nibble first: byte 0xA7 gives "a7". A
        // SHA-256 therefore yields 64 characters, the length that ManifestoCopia::le requires.
        for (unsigned i = 0; i < n; ++i) {
            r += d[md[i] >> 4];
            r += d[md[i] & 15];
        }
        return r;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

std::string sha256Arquivo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw std::runtime_error("não foi possível ler " + p.string());
    Sha256 h;
    std::vector<char> buf(1 << 16);
    // The last read comes up short and sets failbit, but gcount still reports the bytes it did
    // get, so they are hashed before the loop stops.
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        h.adiciona(buf.data(), size_t(in.gcount()));
    }
    return h.hex();
}

long long contaLinhasTabela(SQLite::Database& db, const std::string& esquema, const char* tabela)
{
    // Only the table name is quoted; the schema name goes in as given, and every caller passes the
    // literal "main".
    return db.execAndGet("SELECT count(*) FROM " + esquema + "." + citaIdentificador(tabela)).getInt64();
}

ResultadoCopia resultado(SituacaoCopia s, std::string mensagem, std::string detalhe = {})
{
    ResultadoCopia r;
    r.situacao = s;
    r.mensagem = std::move(mensagem);
    r.detalhe = std::move(detalhe);
    return r;
}

// Shared with libzip's callbacks: zip_close reports a fraction from 0 to 1, which is mapped onto
// inicio..inicio+faixa, here 200..1000. A fraction of 0.5 advances the bar to 600.
struct EstadoZip {
    Progresso* progresso;
    long long inicio, faixa;
};

bool extensaoCopia(const fs::path& arquivo)
{
    // The comparison ignores case, so "x.bkp" and "X.Bkp" both pass.
    return Maiusculas(arquivo.extension().string()) == ".BKP";
}

// Where a backup may go: a ".bkp" name in an existing folder, and nothing
// there unless the caller asked to replace a file.
std::optional<ResultadoCopia> verificaDestino(const fs::path& arquivo, bool substituir)
{
    if (!extensaoCopia(arquivo))
        return resultado(SituacaoCopia::Recusada, textos_copia::kExtensaoInvalida,
                         "a cópia é gravada somente em arquivos .bkp");
    std::error_code ec;
    // symlink_status looks at a link itself, so even a dangling link counts as something already
    // in place; status then follows the link to judge what it points at.
    const fs::file_status proprio = fs::symlink_status(arquivo, ec);
    if (fs::exists(proprio)) {
        const fs::file_status alvo = fs::status(arquivo, ec);
        if (fs::is_directory(alvo))
            return resultado(SituacaoCopia::Recusada, arquivo.string() + " é uma pasta, não um arquivo.");
        if (fs::exists(alvo) && !fs::is_regular_file(alvo))
            return resultado(SituacaoCopia::Recusada,
                             arquivo.string() + " não é um arquivo comum (dispositivo, FIFO ou soquete).");
        // Anything already at that name is refused unless replacement was asked for, before any
        // work is done.
        if (!substituir)
            return resultado(SituacaoCopia::Recusada, textos_copia::kArquivoExiste, arquivo.string());
    }
    // A bare file name is taken to be in the current folder.
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    if (!fs::is_directory(pasta, ec))
        return resultado(SituacaoCopia::Falhou,
                         textos_copia::erroGravacao("a pasta " + pasta.string() + " não existe"));
    return std::nullopt;
}

// The finished archive takes its name. Without `substituir` a file that
// appeared there meanwhile is kept: the rename refuses to replace it.
std::optional<ResultadoCopia> colocaNoLugar(const fs::path& temporario, const fs::path& arquivo,
                                            bool substituir)
{
    // With substituir, a plain rename replaces the target. Without it, renameat2 with
    // RENAME_NOREPLACE fails with EEXIST when a file is already there, which closes the gap left
    // since verificaDestino checked.
    int r = substituir
                ? ::rename(temporario.c_str(), arquivo.c_str())
                : ::renameat2(AT_FDCWD, temporario.c_str(), AT_FDCWD, arquivo.c_str(), RENAME_NOREPLACE);
    if (r != 0 && !substituir && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a hard link does not replace either.
        r = ::link(temporario.c_str(), arquivo.c_str());
        // The temporary name is removed only after the link succeeds, so the archive exists under
        // one of its two names throughout.
        if (r == 0)
            ::unlink(temporario.c_str());
    }
    if (r == 0)
        return std::nullopt;
    // EEXIST from either the rename or the link gives the same refusal that verificaDestino gives.
    if (errno == EEXIST)
        return resultado(SituacaoCopia::Recusada, textos_copia::kArquivoExiste, arquivo.string());
    std::string causa = descreveErroSistema(errno);
    // When the system error has no description, its number is shown, for example "erro do sistema
    // (código 28)".
    if (causa.empty())
        causa = "erro do sistema (código " + std::to_string(errno) + ")";
    return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(arquivo.string() + ": " + causa));
}

}  // namespace

std::string tituloCopia()
{
    // The manifest carries this title, and a restore refuses any archive whose title differs, so
    // backups of another base year are rejected by title before their year is even read.
    return "Tuka" + std::to_string(AnoBase);
}

fs::path arquivoCopiaProposto(const ProgramFolder& pasta)
{
    return pasta.dados() / (tituloCopia() + "_backup.bkp");
}

std::string nomeCopiaSemAtualizacao()
{
    // A backup restored from a file with exactly this name skips the schema upgrade of its copy;
    // any other name, even one differing only in case, gets the upgrade.
    return tituloCopia() + "_noupdate.bkp";
}

fs::path pastaTrabalhoRestauracao(const ProgramFolder& pasta)
{
    return pasta.dados() / "Work";
}

int versaoEsquemaDeclaracao(Store& store)
{
    // The declaration schema version is kept in SQLite's user_version of the main database.
    return store.db().execAndGet("PRAGMA main.user_version").getInt();
}

std::string ManifestoCopia::texto() const
{
    // One key=value pair per line, read back by le; a value containing a newline would split into
    // a line that le rejects.
    std::ostringstream o;
    o << "titulo=" << titulo << "\n"
      << "versao_programa=" << versaoPrograma << "\n"
      << "versao_esquema=" << versaoEsquema << "\n"
      << "ano_base=" << anoBase << "\n"
      << "sha256=" << sha256 << "\n"
      << "linhas_BD8Resp=" << linhasResp << "\n"
      << "linhas_BD8Emp=" << linhasEmp << "\n"
      << "linhas_BD8Vinc=" << linhasVinc << "\n";
    return o.str();
}

bool ManifestoCopia::le(std::string_view texto, ManifestoCopia& m)
{
    // Each line needs an '='. The value is everything after the first '=', so a value may itself
    // contain '='. A repeated key keeps its last value, and unknown keys are ignored.
    std::map<std::string, std::string> v;
    std::istringstream in{std::string(texto)};
    std::string linha;
    while (std::getline(in, linha)) {
        auto igual = linha.find('=');
        if (igual == std::string::npos)
            return false;
        v[linha.substr(0, igual)] = linha.substr(igual + 1);
    }
    auto numero = [&](const char* chave, auto& destino) {
        auto it = v.find(chave);
        // Accepts only 1 to 18 decimal digits, so stoll cannot overflow: eighteen nines is below
        // the largest long long. A sign, a space or an empty value fails.
        if (it == v.end() || it->second.empty() || it->second.size() > 18 ||
            !std::all_of(it->second.begin(), it->second.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            return false;
        destino = std::stoll(it->second);
        return true;
    };
    // The text fields must be present, though they may be empty; their contents are judged by the
    // caller.
    for (const char* chave : {"titulo", "versao_programa", "ano_base", "sha256"})
        if (!v.count(chave))
            return false;
    m.titulo = v["titulo"];
    m.versaoPrograma = v["versao_programa"];
    m.anoBase = v["ano_base"];
    m.sha256 = v["sha256"];
    long long esquema = 0;
    // The hash must have the 64 characters that hex produces. The schema version is parsed wide
    // and bounded below a million before it is narrowed to int. The comma expression stores it and
    // yields true, so the counts are parsed only when every earlier check has passed.
    return m.sha256.size() == 64 && numero("versao_esquema", esquema) && esquema < 1000000 &&
           (m.versaoEsquema = int(esquema), true) && numero("linhas_BD8Resp", m.linhasResp) &&
           numero("linhas_BD8Emp", m.linhasEmp) && numero("linhas_BD8Vinc", m.linhasVinc);
}

// ---------------------------------------------------------------- backup

ResultadoCopia gravaCopiaSeguranca(Store& store, const fs::path& arquivo, Progresso& progresso,
                                   bool substituir)
{
    // The destination is judged before progress starts or any file is made.
    if (auto r = verificaDestino(arquivo, substituir))
        return *r;
    progresso.inicia(1000, "Progresso da cópia de segurança");
    // The snapshot and the archive take shape beside the archive (the program
    // folder may be one this user can only read), under names the next run
    // recognises should this one be killed.
    const fs::path destino = arquivo.parent_path().empty() ? fs::path(".") : arquivo.parent_path();
    // Leftovers from a killed run are cleared before this run makes its own temporaries next to
    // the target.
    removeTemporariosAbandonados(destino);
    const std::string nome = arquivo.filename().string();
    Temporario instantaneo(destino, nome + ".instantaneo", ".db", store.pasta().dados());
    Temporario arquivoParcial(destino, nome + ".gravando", {}, store.pasta().dados());
    const fs::path temporario = arquivoParcial.caminho();
    ManifestoCopia m;
    try {
        // A read transaction of its own: the snapshot is consistent even while the store is written.
        SQLite::Statement vacuum(store.db(), "VACUUM main INTO ?");
        // The snapshot path is bound as a parameter, so no path text is written into the SQL.
        vacuum.bind(1, instantaneo.caminho().string());
        vacuum.exec();
        progresso.avanca(200);
        {
            // The counts and the schema version come from the snapshot, not from the live store,
            // so the manifest describes exactly the bytes that get archived.
            SQLite::Database copia(instantaneo.caminho().string(), SQLite::OPEN_READONLY);
            m.linhasResp = contaLinhasTabela(copia, "main", "BD8Resp");
            m.linhasEmp = contaLinhasTabela(copia, "main", "BD8Emp");
            m.linhasVinc = contaLinhasTabela(copia, "main", "BD8Vinc");
            m.versaoEsquema = copia.execAndGet("PRAGMA user_version").getInt();
        }
        m.titulo = tituloCopia();
        m.versaoPrograma = Versao();
        m.anoBase = std::to_string(AnoBase);
        m.sha256 = sha256Arquivo(instantaneo.caminho());
        // The last stop point before the archive is made; a stop requested after this is seen by
        // the zip cancel callback.
        if (progresso.pararSolicitado())
            return resultado(SituacaoCopia::Cancelada, {});

        int erro = 0;
        // ZIP_TRUNCATE discards whatever the temporary name already held.
        zip_t* za = zip_open(temporario.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        if (!za)
            return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(descreveErroZip(erro)));
        const std::string manifesto = m.texto();
        const std::string titulo = m.titulo;
        // Both sources are read only when zip_close writes the archive, so manifesto and the
        // snapshot file must stay in place until then; both outlive the close here.
        zip_source_t* fonteManifesto = zip_source_buffer(za, manifesto.data(), manifesto.size(), 0);
        zip_source_t* fonteBanco = zip_source_file(za, instantaneo.caminho().c_str(), 0, -1);
        bool montado = fonteManifesto && fonteBanco;
        zip_int64_t iManifesto = -1, iBanco = -1;
        // zip_file_add takes ownership of a source only when it succeeds, so a rejected source is
        // freed here.
        if (montado &&
            (iManifesto = zip_file_add(za, kEntradaManifesto, fonteManifesto, ZIP_FL_ENC_UTF_8)) < 0)
            zip_source_free(fonteManifesto), montado = false;
        if (montado && (iBanco = zip_file_add(za, kEntradaBanco, fonteBanco, ZIP_FL_ENC_UTF_8)) < 0)
            zip_source_free(fonteBanco), montado = false;
        if (montado) {
            // Only the database entry is set to deflate at level 1, trading ratio for speed on the
            // large file; the small manifest keeps libzip's default.
            zip_set_file_compression(za, zip_uint64_t(iBanco), ZIP_CM_DEFLATE, 1);
            zip_set_archive_comment(za, titulo.data(), zip_uint16_t(titulo.size()));
        }
        EstadoZip estado{&progresso, 200, 800};
        // The callback fires at each 0.5% change in the writing fraction.
        zip_register_progress_callback_with_state(
            za, 0.005,
            [](zip_t*, double p, void* ud) {
                auto* e = static_cast<EstadoZip*>(ud);
                e->progresso->avanca(e->inicio + (long long)(p * double(e->faixa)));
            },
            nullptr, &estado);
        // Returning 1 makes libzip abort zip_close, which then fails with ZIP_ER_CANCELLED.
        zip_register_cancel_callback_with_state(
            za,
            [](zip_t*, void* ud) {
                return static_cast<EstadoZip*>(ud)->progresso->pararSolicitado() ? 1 : 0;
            },
            nullptr, &estado);
        // zip_close writes the whole archive. On failure the error is read before zip_discard
        // frees the handle, and a user cancel is told apart from a real failure.
        if (!montado || zip_close(za) < 0) {
            const bool cancelada = zip_error_code_zip(zip_get_error(za)) == ZIP_ER_CANCELLED;
            std::string texto = descreveErroZip(zip_get_error(za));
            zip_discard(za);
            if (cancelada)
                return resultado(SituacaoCopia::Cancelada, {});
            return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(texto));
        }
        if (auto r = colocaNoLugar(temporario, arquivo, substituir))
            return *r;
        // Released only once the archive has its final name.
        arquivoParcial.libera();
    } catch (const std::exception& e) {
        return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(traduzErro(e)));
    }
    // Progress is closed at 1000 only on success; the early returns above leave it where it
    // stopped.
    progresso.avanca(1000);
    ResultadoCopia r = resultado(SituacaoCopia::Concluida, textos_copia::kGravacaoOk);
    r.manifesto = m;
    std::error_code ec;
    r.tamanhoArquivo = fs::file_size(arquivo, ec);
    return r;
}

// ---------------------------------------------------------------- restore

namespace {

using ZipPtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Why an archive is not ours; the message is the restore's refusal.
struct Recusa {
    // mensagem is the general refusal text and detalhe is the specific cause shown with it.
    std::string mensagem;
    std::string detalhe;
};

Recusa naoEhCopia(std::string detalhe)
{
    return {textos_copia::kNaoEhCopia, std::move(detalhe)};
}
Recusa erroRestauracao(std::string detalhe)
{
    return {textos_copia::kErroRestauracao, std::move(detalhe)};
}

struct Entradas {
    // Indices of the two entries and the declared, uncompressed size of the snapshot.
    zip_uint64_t manifesto = 0, banco = 0;
    zip_uint64_t tamanhoBanco = 0;
};

std::string megabytes(std::uintmax_t bytes)
{
    // Rounds up to whole decimal megabytes: 1 byte gives "1 MB", 1000000 gives "1 MB" and 1000001
    // gives "2 MB".
    return std::to_string((bytes + 999999) / 1000000) + " MB";
}

// What the snapshot may take: the fixed bound, and half the free space of
// the data folder (the restore writes the snapshot there and then copies it
// into the store).
std::optional<Recusa> verificaTamanho(zip_uint64_t tamanho, const LimitesCopia& limites,
                                      const fs::path& dados)
{
    if (tamanho > limites.banco)
        return naoEhCopia("a base de dados da cópia teria " + megabytes(tamanho) +
                          ", mais do que a maior declaração ocupa (" + megabytes(limites.banco) + ")");
    // A free-space figure given in limites takes precedence over the one queried; when the query
    // fails, the space check is skipped.
    std::optional<std::uintmax_t> livre = limites.espacoLivre;
    if (!livre) {
        std::error_code ec;
        const fs::space_info s = fs::space(dados, ec);
        if (!ec)
            livre = s.available;
    }
    // The snapshot needs room twice, once extracted and once copied into the store. With 3000 MB
    // free, a 1600 MB snapshot is refused because 1600 exceeds 1500.
    if (livre && tamanho > *livre / 2)
        return erroRestauracao("não há espaço livre no disco para restaurar esta cópia: ela precisa de " +
                               megabytes(2 * tamanho) + " e há " + megabytes(*livre) +
                               " livres na pasta de dados; libere espaço e tente novamente");
    return std::nullopt;
}

// Only the two expected entries, by their exact names, within the limits.
std::optional<Recusa> verificaEntradas(zip_t* za, const LimitesCopia& limites, const fs::path& dados,
                                       Entradas& e)
{
    const zip_int64_t n = zip_get_num_entries(za, 0);
    bool temManifesto = false, temBanco = false;
    // Each expected name is accepted once. A second entry with the same name falls into the last
    // branch and is refused as unexpected, as is any other name.
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return naoEhCopia("entrada ilegível no arquivo");
        const std::string nome = st.name;
        if (nome == kEntradaManifesto && !temManifesto) {
            if (st.size > limites.manifesto)
                return naoEhCopia("manifesto maior que o limite");
            temManifesto = true;
            e.manifesto = zip_uint64_t(i);
        } else if (nome == kEntradaBanco && !temBanco) {
            if (auto r = verificaTamanho(st.size, limites, dados))
                return r;
            temBanco = true;
            e.banco = zip_uint64_t(i);
            e.tamanhoBanco = st.size;
        } else {
            // The name is shown trimmed to 60 visible characters, so an archive cannot fill the
            // message with its own text.
            return naoEhCopia("entrada inesperada: \"" + valorVisivel(nome, 60) + "\"");
        }
    }
    if (!temManifesto || !temBanco)
        return naoEhCopia("faltam entradas da cópia");
    return std::nullopt;
}

std::optional<Recusa> leEntrada(zip_t* za, zip_uint64_t indice, zip_uint64_t limite, std::string& texto)
{
    zip_file_t* f = zip_fopen_index(za, indice, 0);
    if (!f)
        return erroRestauracao(descreveErroZip(zip_get_error(za)));
    char buf[4096];
    zip_int64_t n;
    // The entry is read in chunks, and the read stops as soon as the text passes the limit, so a
    // lying declared size cannot make it grow without bound.
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        texto.append(buf, size_t(n));
        if (texto.size() > limite) {
            zip_fclose(f);
            return erroRestauracao("dados da cópia danificados");
        }
    }
    // The error is taken before zip_fclose frees the file handle it lives in.
    std::string erro = n < 0 ? descreveErroZip(zip_file_get_error(f)) : "";
    zip_fclose(f);
    if (n < 0)
        return erroRestauracao(erro);
    return std::nullopt;
}

// Extracts the snapshot, hashing it on the way. The declared size was
// checked against the limits; the data is too, since a declared size can
// lie: nothing past it, or past the limit, is ever written.
std::optional<Recusa> extraiBanco(zip_t* za, const Entradas& e, std::uint64_t limite, const fs::path& destino,
                                  Progresso& progresso, bool& cancelada, std::string& sha)
{
    zip_file_t* f = zip_fopen_index(za, e.banco, 0);
    if (!f)
        return erroRestauracao(descreveErroZip(zip_get_error(za)));
    // The file is created readable only by this user and truncated if a previous run left one
    // behind.
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int erro = errno;
        zip_fclose(f);
        return erroRestauracao("não foi possível criar " + destino.string() + ": " +
                               descreveErroSistema(erro));
    }
    Sha256 h;
    std::vector<char> buf(1 << 16);
    zip_uint64_t total = 0;
    zip_int64_t n;
    std::optional<Recusa> falha;
    while ((n = zip_fread(f, buf.data(), buf.size())) > 0) {
        total += zip_uint64_t(n);
        // The check comes before the chunk is hashed or written, so nothing past the declared size
        // or the limit ever reaches the disk.
        if (total > e.tamanhoBanco || total > limite) {
            falha = erroRestauracao("a base de dados da cópia é maior do que o arquivo zip declara");
            break;
        }
        h.adiciona(buf.data(), size_t(n));
        const char* p = buf.data();
        // Short writes are continued from where they stopped, and EINTR simply retries.
        for (zip_int64_t resta = n; resta > 0;) {
            const ssize_t w = ::write(fd, p, size_t(resta));
            if (w < 0 && errno == EINTR)
                continue;
            // A write returning 0 bytes is reported as EIO, so the loop cannot spin without
            // progress.
            if (w <= 0) {
                falha =
                    erroRestauracao("falha ao gravar a cópia extraída em " + destino.parent_path().string() +
                                    ": " + descreveErroSistema(w < 0 ? errno : EIO));
                break;
            }
            p += w;
            resta -= w;
        }
        if (falha)
            break;
        // Extraction fills 0..700 in proportion to the declared size: half written gives 350.
        progresso.avanca(e.tamanhoBanco ? (long long)(700.0 * double(total) / double(e.tamanhoBanco)) : 700);
        if (progresso.pararSolicitado()) {
            cancelada = true;
            break;
        }
    }
    // A read error is reported only when nothing else already ended the loop.
    if (!falha && !cancelada && n < 0)
        falha = erroRestauracao(descreveErroZip(zip_file_get_error(f)));
    zip_fclose(f);
    // close can report a delayed write failure, so its result counts like a write error.
    if (::close(fd) != 0 && !falha && !cancelada)
        falha = erroRestauracao("falha ao gravar a cópia extraída: " + descreveErroSistema(errno));
    // Data that stops short of the declared size is incomplete even though every read succeeded.
    if (!falha && !cancelada && total != e.tamanhoBanco)
        falha = erroRestauracao("cópia incompleta");
    // The hash is produced even on failure; the caller looks at it only when no failure was
    // returned.
    sha = h.hex();
    return falha;
}

bool tabelaDaDeclaracao(const std::string& nome)
{
    // SQLite names are case-insensitive, so "bd8emp" is matched as BD8Emp.
    return std::any_of(std::begin(kTabelas), std::end(kTabelas),
                       [&](const char* t) { return minusculas(nome) == minusculas(t); });
}

// Nothing but the declaration tables and indexes of them: a view or a
// trigger would run in the store's connection, another table is not ours.
std::optional<Recusa> verificaObjetos(SQLite::Database& copia)
{
    SQLite::Statement st(copia, "SELECT type, name, tbl_name FROM sqlite_master");
    while (st.executeStep()) {
        const std::string tipo = st.getColumn(0).getString(), nome = st.getColumn(1).getString();
        // Internal objects such as automatic indexes and sqlite_sequence are left alone.
        if (nome.rfind("sqlite_", 0) == 0)
            continue;  // SQLite's own
        // An index is judged by the table it belongs to (tbl_name), not by its own name.
        if ((tipo == "table" && tabelaDaDeclaracao(nome)) ||
            (tipo == "index" && tabelaDaDeclaracao(st.getColumn(2).getString())))
            continue;
        // Any other object is refused by name, and its type is named in the message.
        const char* oQue = tipo == "table"     ? "a tabela"
                           : tipo == "view"    ? "a visão"
                           : tipo == "trigger" ? "o gatilho"
                                               : "o objeto";
        return naoEhCopia(std::string("a base de dados da cópia tem ") + oQue + " \"" +
                          valorVisivel(nome, 40) + "\", que não é das declarações");
    }
    return std::nullopt;
}

// Every establishment and bond of the snapshot belongs to the base year: a
// manifest can say 2009 over rows of another year.
std::optional<Recusa> verificaAnoDasLinhas(SQLite::Database& copia)
{
    const std::string ano = std::to_string(AnoBase);
    for (const char* t : {"BD8Emp", "BD8Vinc"}) {
        // Without an AnBase column the year cannot be checked, so such a copy is refused.
        SQLite::Statement tem(copia,
                              "SELECT 1 FROM pragma_table_info(?) WHERE name = 'AnBase' COLLATE NOCASE");
        tem.bind(1, t);
        if (!tem.executeStep())
            return naoEhCopia(std::string("a tabela ") + t + " da cópia não tem o campo AnBase");
        SQLite::Statement outro(copia,
                                std::string("SELECT CAST(AnBase AS TEXT) FROM ") + citaIdentificador(t) +
                                    " WHERE AnBase IS NULL OR rtrim(CAST(AnBase AS TEXT)) <> ? LIMIT 1");
        outro.bind(1, ano);
        if (outro.executeStep())
            return naoEhCopia("a cópia traz declarações do ano-base \"" +
                              valorVisivel(outro.getColumn(0).getString(), 8) +
                              "\", e este programa é do ano-base " + ano);
    }
    return std::nullopt;
}

// A snapshot SQLite cannot read is damaged; a disk or memory fault of this
// machine is told as such.
Recusa erroLeituraInstantaneo(const SQLite::Exception& e)
{
    // Masking with 0xFF reduces an extended result code to its primary code. Faults of this
    // machine keep SQLite's own description; everything else reads as a damaged copy.
    switch (e.getErrorCode() & 0xFF) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_READONLY: return erroRestauracao(traduzErro(e));
    }
    return erroRestauracao("a base de dados da cópia está danificada ou não é uma base do ORVELA");
}

// The extracted snapshot must be a sound database holding the three tables
// with the rows the manifest counted, of a schema this program knows, of the
// base year, and nothing else.
std::optional<Recusa> verificaInstantaneo(const fs::path& arquivo, const ManifestoCopia& m)
{
    try {
        SQLite::Database copia(arquivo.string(), SQLite::OPEN_READWRITE);
        // With trusted_schema off, functions and virtual tables marked unsafe cannot run from the
        // snapshot's schema while it is being checked.
        copia.exec("PRAGMA trusted_schema = OFF");
        // integrity_check returns the single row "ok" only when it finds nothing; otherwise it
        // lists problems.
        const std::string integridade = copia.execAndGet("PRAGMA integrity_check").getString();
        if (integridade != "ok")
            return erroRestauracao("a base de dados da cópia está danificada");
        const int versao = copia.execAndGet("PRAGMA user_version").getInt();
        // The database's own version must match the manifest's and must be one that the store's
        // upgrade steps can handle.
        if (versao != m.versaoEsquema)
            return naoEhCopia("a versão do esquema da base de dados (" + std::to_string(versao) +
                              ") difere da do manifesto (" + std::to_string(m.versaoEsquema) + ")");
        if (!versaoAtualizavel(versao))
            return naoEhCopia(versao > kVersaoEsquema
                                  ? "a cópia foi gravada por uma versão mais nova do ORVELA (esquema " +
                                        std::to_string(versao) + ")"
                                  : "versão do esquema " + std::to_string(versao) + " desconhecida");
        if (auto r = verificaObjetos(copia))
            return r;
        const long long esperadas[] = {m.linhasResp, m.linhasEmp, m.linhasVinc};
        for (int i = 0; i < 3; ++i) {
            // Each of the three names must exist as a table, and a view under that name is
            // refused; then its row count must equal the manifest's.
            SQLite::Statement tipo(copia, "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE");
            tipo.bind(1, kTabelas[i]);
            if (!tipo.executeStep() || tipo.getColumn(0).getString() != "table")
                return naoEhCopia(std::string("a cópia não tem a tabela ") + kTabelas[i]);
            if (contaLinhasTabela(copia, "main", kTabelas[i]) != esperadas[i])
                return erroRestauracao(std::string("número de linhas de ") + kTabelas[i] +
                                       " diferente do manifesto");
        }
        // The year of the rows is checked last, once the tables are known to exist.
        if (auto r = verificaAnoDasLinhas(copia))
            return r;
    } catch (const SQLite::Exception& e) {
        return erroLeituraInstantaneo(e);
    }
    return std::nullopt;
}

// The store's columns that the copy also has, quoted and joined.
std::string colunasComuns(Store& store, const Tabela& t)
{
    std::string r;
    for (const auto& c : t.campos) {
        // The query names the schema "copia", so it works only while substituiTabelas has the copy
        // attached.
        SQLite::Statement existe(store.db(),
                                 "SELECT 1 FROM pragma_table_info(?, 'copia') WHERE name = ? COLLATE NOCASE");
        existe.bind(1, t.nome);
        existe.bind(2, c.nome);
        if (!existe.executeStep())
            continue;
        // A store column the copy lacks is left out, so the INSERT leaves it to its default value.
        if (!r.empty())
            r += ", ";
        r += citaIdentificador(c.nome);
    }
    return r;
}

// Replaces the three tables from the attached copy, all or nothing. With
// `atualiza` the copy is first brought to this program's schema by the
// store's own upgrade steps; without, the columns it lacks are left empty.
void substituiTabelas(Store& store, const fs::path& copia, Progresso& progresso, bool atualiza)
{
    // The path is bound, so a file name cannot alter the statement.
    SQLite::Statement anexa(store.db(), "ATTACH DATABASE ? AS copia");
    anexa.bind(1, copia.string());
    anexa.exec();
    // Declared before the transaction, so it is destroyed after it: an unfinished transaction is
    // rolled back first, because SQLite refuses to detach inside an open transaction.
    struct Desanexa {
        Store& s;
        ~Desanexa()
        {
            try {
                s.db().exec("DETACH DATABASE copia");
            } catch (...) {
            }
        }
    } desanexa{store};
    // IMMEDIATE takes the write lock at the start, so no other writer can slip in between the
    // deletes and the inserts.
    SQLite::Transaction tr(store.db(), SQLite::TransactionBehavior::IMMEDIATE);
    // The attached copy is upgraded inside the same transaction, so a failed upgrade is rolled
    // back along with everything else.
    if (atualiza)
        atualizaEsquemaAnexo(store, Banco::Declaracao, "copia");
    long long passo = 800;
    for (const char* nome : kTabelas) {
        const Tabela& t = Esquema::instancia().tabela(nome);
        // The columns are computed after the upgrade, so the columns the upgrade adds are copied
        // too.
        const std::string colunas = colunasComuns(store, t);
        store.db().exec("DELETE FROM " + Store::nomeSql(t));
        store.db().exec("INSERT INTO " + Store::nomeSql(t) + " (" + colunas + ") SELECT " + colunas +
                        " FROM copia." + citaIdentificador(t.nome));
        // Each table advances the bar by 60: 860, 920 and 980.
        progresso.avanca(passo += 60);
    }
    tr.commit();
}

}  // namespace

ResultadoCopia restauraCopiaSeguranca(Store& store, const fs::path& arquivo, Progresso& progresso,
                                      const LimitesCopia& limites)
{
    if (!extensaoCopia(arquivo))
        return resultado(SituacaoCopia::Recusada, textos_copia::kExtensaoInvalida);
    std::error_code ec;
    // symlink_status counts even a dangling link as present; abreArquivoComum then judges what the
    // name really is.
    if (!fs::exists(fs::symlink_status(arquivo, ec)))
        return resultado(SituacaoCopia::Recusada, textos_copia::kInexistente);
    // A folder, FIFO or device is said to be one, and never waited on.
    std::string motivo;
    const int fd = abreArquivoComum(arquivo, motivo);
    if (fd < 0)
        return resultado(SituacaoCopia::Recusada, motivo);

    auto recusa = [](const Recusa& r) { return resultado(SituacaoCopia::Recusada, r.mensagem, r.detalhe); };
    int erro = 0;
    // ZIP_CHECKCONS has libzip check the archive's structure on open. On success the archive owns
    // fd and za closes it; on failure fd is closed by hand below.
    ZipPtr za(zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &erro), &zip_discard);
    if (!za) {
        const std::string texto = descreveErroZip(erro);
        ::close(fd);
        return recusa(naoEhCopia(texto));
    }
    Entradas entradas;
    if (auto r = verificaEntradas(za.get(), limites, store.pasta().dados(), entradas))
        return recusa(*r);
    std::string textoManifesto;
    if (auto r = leEntrada(za.get(), entradas.manifesto, limites.manifesto, textoManifesto))
        return recusa(*r);
    ManifestoCopia m;
    if (!ManifestoCopia::le(textoManifesto, m))
        return recusa(naoEhCopia("manifesto ilegível"));
    // The title and the year are compared before anything is written to disk.
    if (m.titulo != tituloCopia())
        return recusa(naoEhCopia("título \"" + valorVisivel(m.titulo, 40) + "\""));
    if (m.anoBase != std::to_string(AnoBase))
        return recusa(naoEhCopia("a cópia é do ano-base \"" + valorVisivel(m.anoBase, 8) +
                                 "\", e este programa é do ano-base " + std::to_string(AnoBase)));

    // Progress starts only once the archive has passed its cheap checks.
    progresso.inicia(1000, "Progresso restauração da cópia de segurança");
    const fs::path trabalho = pastaTrabalhoRestauracao(store.pasta());
    // Whatever a previous run left in the work folder is removed first, and RemovePasta removes
    // the folder again on every way out.
    fs::remove_all(trabalho, ec);
    fs::create_directories(trabalho, ec);
    if (ec)
        return resultado(SituacaoCopia::Falhou, textos_copia::kErroRestauracao,
                         "não foi possível criar a pasta " + trabalho.string() + ": " +
                             descreveErroSistema(ec));
    struct RemovePasta {
        fs::path p;
        ~RemovePasta()
        {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } removeTrabalho{trabalho};
    const fs::path extraido = trabalho / kEntradaBanco;

    bool cancelada = false;
    std::string sha;
    if (auto r = extraiBanco(za.get(), entradas, limites.banco, extraido, progresso, cancelada, sha))
        return recusa(*r);
    if (cancelada)
        return resultado(SituacaoCopia::Cancelada, {});
    // The hash is compared only after full extraction, since it covers every byte.
    if (sha != m.sha256)
        return recusa(erroRestauracao("soma de verificação da cópia não confere"));
    // The archive is closed, and with it the file, before the snapshot is opened as a database.
    za.reset();

    const bool atualiza = arquivo.filename().string() != nomeCopiaSemAtualizacao();
    if (auto r = verificaInstantaneo(extraido, m))
        return recusa(*r);
    // The last point at which a stop is honoured; from here on the replacement runs to commit or
    // rollback.
    progresso.avanca(800);
    if (progresso.pararSolicitado())
        return resultado(SituacaoCopia::Cancelada, {});
    try {
        substituiTabelas(store, extraido, progresso, atualiza);
    } catch (const std::exception& e) {
        // A failure inside substituiTabelas has already rolled back, so the store keeps its
        // previous tables.
        return resultado(SituacaoCopia::Falhou, textos_copia::kErroRestauracao, traduzErro(e));
    }
    progresso.avanca(1000);
    ResultadoCopia r = resultado(SituacaoCopia::Concluida, textos_copia::kRestauracaoOk);
    r.manifesto = m;
    return r;
}

}  // namespace orvela
