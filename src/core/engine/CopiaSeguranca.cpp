#include "core/engine/CopiaSeguranca.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "core/common/Maiusculas.h"
#include "core/common/Programa.h"
#include "core/store/SchemaVersao.h"
#include "core/store/Sql.h"

namespace orvela {

namespace fs = std::filesystem;

namespace textos_copia {
std::string erroGravacao(std::string_view texto)
{
    return "Ocorreu um erro durante o processo de backup: [" + std::string(texto) + "].";
}
}  // namespace textos_copia

namespace {

const char* const kTabelas[] = {"BD8Resp", "BD8Emp", "BD8Vinc"};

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
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        h.adiciona(buf.data(), size_t(in.gcount()));
    }
    return h.hex();
}

// A file that is removed when the object goes, unless released.
class ArquivoTemporario {
public:
    explicit ArquivoTemporario(fs::path p) : p_(std::move(p)) { remove(); }
    ~ArquivoTemporario() { remove(); }
    const fs::path& caminho() const { return p_; }
    void libera() { p_.clear(); }

private:
    void remove()
    {
        std::error_code ec;
        if (!p_.empty())
            fs::remove(p_, ec);
    }
    fs::path p_;
};

long long contaLinhasTabela(SQLite::Database& db, const std::string& esquema, const char* tabela)
{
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

struct EstadoZip {
    Progresso* progresso;
    long long inicio, faixa;
};

}  // namespace

std::string tituloCopia()
{
    return "Tuka" + std::to_string(AnoBase);
}

fs::path arquivoCopiaProposto(const ProgramFolder& pasta)
{
    return pasta.dados() / (tituloCopia() + "_backup.bkp");
}

std::string nomeCopiaSemAtualizacao()
{
    return tituloCopia() + "_noupdate.bkp";
}

fs::path pastaTrabalhoRestauracao(const ProgramFolder& pasta)
{
    return pasta.dados() / "Work";
}

int versaoEsquemaDeclaracao(Store& store)
{
    return store.db().execAndGet("PRAGMA main.user_version").getInt();
}

std::string ManifestoCopia::texto() const
{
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
        if (it == v.end() || it->second.empty() || it->second.size() > 18 ||
            !std::all_of(it->second.begin(), it->second.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            return false;
        destino = std::stoll(it->second);
        return true;
    };
    for (const char* chave : {"titulo", "versao_programa", "ano_base", "sha256"})
        if (!v.count(chave))
            return false;
    m.titulo = v["titulo"];
    m.versaoPrograma = v["versao_programa"];
    m.anoBase = v["ano_base"];
    m.sha256 = v["sha256"];
    long long esquema = 0;
    return m.sha256.size() == 64 && numero("versao_esquema", esquema) && esquema < 1000000 &&
           (m.versaoEsquema = int(esquema), true) && numero("linhas_BD8Resp", m.linhasResp) &&
           numero("linhas_BD8Emp", m.linhasEmp) && numero("linhas_BD8Vinc", m.linhasVinc);
}

// ---------------------------------------------------------------- backup

ResultadoCopia gravaCopiaSeguranca(Store& store, const fs::path& arquivo, Progresso& progresso)
{
    progresso.inicia(1000, "Progresso da cópia de segurança");
    const fs::path temporario = arquivo.string() + ".gravando";
    ArquivoTemporario instantaneo(store.pasta().dados() / ("copia-" + std::to_string(getpid()) + ".db"));
    ArquivoTemporario arquivoParcial(temporario);
    ManifestoCopia m;
    try {
        // A read transaction of its own: the snapshot is consistent even while the store is written.
        SQLite::Statement vacuum(store.db(), "VACUUM main INTO ?");
        vacuum.bind(1, instantaneo.caminho().string());
        vacuum.exec();
        progresso.avanca(200);
        {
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
        if (progresso.pararSolicitado())
            return resultado(SituacaoCopia::Cancelada, {});

        int erro = 0;
        zip_t* za = zip_open(temporario.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        if (!za) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, erro);
            std::string texto = zip_error_strerror(&ze);
            zip_error_fini(&ze);
            return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(texto), texto);
        }
        const std::string manifesto = m.texto();
        const std::string titulo = m.titulo;
        zip_source_t* fonteManifesto = zip_source_buffer(za, manifesto.data(), manifesto.size(), 0);
        zip_source_t* fonteBanco = zip_source_file(za, instantaneo.caminho().c_str(), 0, -1);
        bool montado = fonteManifesto && fonteBanco;
        zip_int64_t iManifesto = -1, iBanco = -1;
        if (montado &&
            (iManifesto = zip_file_add(za, kEntradaManifesto, fonteManifesto, ZIP_FL_ENC_UTF_8)) < 0)
            zip_source_free(fonteManifesto), montado = false;
        if (montado && (iBanco = zip_file_add(za, kEntradaBanco, fonteBanco, ZIP_FL_ENC_UTF_8)) < 0)
            zip_source_free(fonteBanco), montado = false;
        if (montado) {
            zip_set_file_compression(za, zip_uint64_t(iBanco), ZIP_CM_DEFLATE, 1);
            zip_set_archive_comment(za, titulo.data(), zip_uint16_t(titulo.size()));
        }
        EstadoZip estado{&progresso, 200, 800};
        zip_register_progress_callback_with_state(
            za, 0.005,
            [](zip_t*, double p, void* ud) {
                auto* e = static_cast<EstadoZip*>(ud);
                e->progresso->avanca(e->inicio + (long long)(p * double(e->faixa)));
            },
            nullptr, &estado);
        zip_register_cancel_callback_with_state(
            za,
            [](zip_t*, void* ud) {
                return static_cast<EstadoZip*>(ud)->progresso->pararSolicitado() ? 1 : 0;
            },
            nullptr, &estado);
        if (!montado || zip_close(za) < 0) {
            const bool cancelada = zip_error_code_zip(zip_get_error(za)) == ZIP_ER_CANCELLED;
            std::string texto = zip_error_strerror(zip_get_error(za));
            zip_discard(za);
            if (cancelada)
                return resultado(SituacaoCopia::Cancelada, {});
            return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(texto), texto);
        }
        fs::rename(temporario, arquivo);
        arquivoParcial.libera();
    } catch (const std::exception& e) {
        return resultado(SituacaoCopia::Falhou, textos_copia::erroGravacao(e.what()), e.what());
    }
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
    zip_uint64_t manifesto = 0, banco = 0;
    zip_uint64_t tamanhoBanco = 0;
};

// Only the two expected entries, by their exact names, within the limits.
std::optional<Recusa> verificaEntradas(zip_t* za, const LimitesCopia& limites, Entradas& e)
{
    const zip_int64_t n = zip_get_num_entries(za, 0);
    bool temManifesto = false, temBanco = false;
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
            if (st.size > limites.banco)
                return naoEhCopia("base de dados de " + std::to_string(st.size) +
                                  " bytes, além do limite de " + std::to_string(limites.banco));
            temBanco = true;
            e.banco = zip_uint64_t(i);
            e.tamanhoBanco = st.size;
        } else {
            return naoEhCopia("entrada inesperada: \"" + nome + "\"");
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
        return erroRestauracao(zip_error_strerror(zip_get_error(za)));
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        texto.append(buf, size_t(n));
        if (texto.size() > limite) {
            zip_fclose(f);
            return erroRestauracao("dados da cópia danificados");
        }
    }
    std::string erro = n < 0 ? zip_error_strerror(zip_file_get_error(f)) : "";
    zip_fclose(f);
    if (n < 0)
        return erroRestauracao(erro);
    return std::nullopt;
}

// Extracts the snapshot, never past its declared size, hashing it on the way.
std::optional<Recusa> extraiBanco(zip_t* za, const Entradas& e, const fs::path& destino, Progresso& progresso,
                                  bool& cancelada, std::string& sha)
{
    zip_file_t* f = zip_fopen_index(za, e.banco, 0);
    if (!f)
        return erroRestauracao(zip_error_strerror(zip_get_error(za)));
    std::ofstream out(destino, std::ios::binary | std::ios::trunc);
    Sha256 h;
    std::vector<char> buf(1 << 16);
    zip_uint64_t total = 0;
    zip_int64_t n;
    std::optional<Recusa> falha;
    while ((n = zip_fread(f, buf.data(), buf.size())) > 0) {
        total += zip_uint64_t(n);
        if (total > e.tamanhoBanco) {
            falha = erroRestauracao("dados da cópia danificados");
            break;
        }
        h.adiciona(buf.data(), size_t(n));
        out.write(buf.data(), n);
        if (!out) {
            falha = erroRestauracao("falha ao gravar " + destino.string());
            break;
        }
        progresso.avanca(e.tamanhoBanco ? (long long)(700.0 * double(total) / double(e.tamanhoBanco)) : 700);
        if (progresso.pararSolicitado()) {
            cancelada = true;
            break;
        }
    }
    if (!falha && !cancelada && n < 0)
        falha = erroRestauracao(zip_error_strerror(zip_file_get_error(f)));
    zip_fclose(f);
    out.close();
    if (!falha && !cancelada && (!out || total != e.tamanhoBanco))
        falha = erroRestauracao("cópia incompleta");
    sha = h.hex();
    return falha;
}

// The extracted snapshot must be a sound database holding the three tables
// with the rows the manifest counted, of a schema this program knows.
std::optional<Recusa> verificaInstantaneo(const fs::path& arquivo, const ManifestoCopia& m)
{
    try {
        SQLite::Database copia(arquivo.string(), SQLite::OPEN_READWRITE);
        copia.exec("PRAGMA trusted_schema = OFF");
        const std::string integridade = copia.execAndGet("PRAGMA integrity_check").getString();
        if (integridade != "ok")
            return erroRestauracao("base de dados da cópia danificada: " + integridade);
        const int versao = copia.execAndGet("PRAGMA user_version").getInt();
        if (versao != m.versaoEsquema || !versaoAtualizavel(versao))
            return naoEhCopia("versão do esquema " + std::to_string(versao) + " desconhecida");
        const long long esperadas[] = {m.linhasResp, m.linhasEmp, m.linhasVinc};
        for (int i = 0; i < 3; ++i) {
            SQLite::Statement tipo(copia, "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE");
            tipo.bind(1, kTabelas[i]);
            if (!tipo.executeStep() || tipo.getColumn(0).getString() != "table")
                return naoEhCopia(std::string("a cópia não tem a tabela ") + kTabelas[i]);
            if (contaLinhasTabela(copia, "main", kTabelas[i]) != esperadas[i])
                return erroRestauracao(std::string("número de linhas de ") + kTabelas[i] +
                                       " diferente do manifesto");
        }
    } catch (const SQLite::Exception& e) {
        return erroRestauracao(std::string("base de dados da cópia ilegível: ") + e.what());
    }
    return std::nullopt;
}

// The store's columns that the copy also has, quoted and joined.
std::string colunasComuns(Store& store, const Tabela& t)
{
    std::string r;
    for (const auto& c : t.campos) {
        SQLite::Statement existe(store.db(),
                                 "SELECT 1 FROM pragma_table_info(?, 'copia') WHERE name = ? COLLATE NOCASE");
        existe.bind(1, t.nome);
        existe.bind(2, c.nome);
        if (!existe.executeStep())
            continue;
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
    SQLite::Statement anexa(store.db(), "ATTACH DATABASE ? AS copia");
    anexa.bind(1, copia.string());
    anexa.exec();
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
    SQLite::Transaction tr(store.db(), SQLite::TransactionBehavior::IMMEDIATE);
    if (atualiza)
        atualizaEsquemaAnexo(store, Banco::Declaracao, "copia");
    long long passo = 800;
    for (const char* nome : kTabelas) {
        const Tabela& t = Esquema::instancia().tabela(nome);
        const std::string colunas = colunasComuns(store, t);
        store.db().exec("DELETE FROM " + Store::nomeSql(t));
        store.db().exec("INSERT INTO " + Store::nomeSql(t) + " (" + colunas + ") SELECT " + colunas +
                        " FROM copia." + citaIdentificador(t.nome));
        progresso.avanca(passo += 60);
    }
    tr.commit();
}

}  // namespace

ResultadoCopia restauraCopiaSeguranca(Store& store, const fs::path& arquivo, Progresso& progresso,
                                      const LimitesCopia& limites)
{
    if (Maiusculas(arquivo.extension().string()) != ".BKP")
        return resultado(SituacaoCopia::Recusada, textos_copia::kExtensaoInvalida);
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec))
        return resultado(SituacaoCopia::Recusada, textos_copia::kInexistente);

    auto recusa = [](const Recusa& r) { return resultado(SituacaoCopia::Recusada, r.mensagem, r.detalhe); };
    int erro = 0;
    ZipPtr za(zip_open(arquivo.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro), &zip_discard);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, erro);
        std::string texto = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return recusa(naoEhCopia(texto));
    }
    Entradas entradas;
    if (auto r = verificaEntradas(za.get(), limites, entradas))
        return recusa(*r);
    std::string textoManifesto;
    if (auto r = leEntrada(za.get(), entradas.manifesto, limites.manifesto, textoManifesto))
        return recusa(*r);
    ManifestoCopia m;
    if (!ManifestoCopia::le(textoManifesto, m))
        return recusa(naoEhCopia("manifesto ilegível"));
    if (m.titulo != tituloCopia())
        return recusa(naoEhCopia("título \"" + m.titulo + "\""));

    progresso.inicia(1000, "Progresso restauração da cópia de segurança");
    const fs::path trabalho = pastaTrabalhoRestauracao(store.pasta());
    fs::remove_all(trabalho, ec);
    fs::create_directories(trabalho, ec);
    if (ec)
        return resultado(SituacaoCopia::Falhou, textos_copia::kErroRestauracao, ec.message());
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
    if (auto r = extraiBanco(za.get(), entradas, extraido, progresso, cancelada, sha))
        return recusa(*r);
    if (cancelada)
        return resultado(SituacaoCopia::Cancelada, {});
    if (sha != m.sha256)
        return recusa(erroRestauracao("soma de verificação da cópia não confere"));
    za.reset();

    const bool atualiza = arquivo.filename().string() != nomeCopiaSemAtualizacao();
    if (auto r = verificaInstantaneo(extraido, m))
        return recusa(*r);
    progresso.avanca(800);
    if (progresso.pararSolicitado())
        return resultado(SituacaoCopia::Cancelada, {});
    try {
        substituiTabelas(store, extraido, progresso, atualiza);
    } catch (const std::exception& e) {
        return resultado(SituacaoCopia::Falhou, textos_copia::kErroRestauracao, e.what());
    }
    progresso.avanca(1000);
    ResultadoCopia r = resultado(SituacaoCopia::Concluida, textos_copia::kRestauracaoOk);
    r.manifesto = m;
    return r;
}

}  // namespace orvela
