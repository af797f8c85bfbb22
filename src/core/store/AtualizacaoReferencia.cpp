#include "core/store/AtualizacaoReferencia.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <SQLiteCpp/Statement.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/common/ArquivoComum.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TextoVisivel.h"
#include "core/store/AcessoTabela.h"
#include "core/store/CargaReferencia.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

// Unlocks the reference tables for the length of one update, whatever happens.
class Liberacao {
public:
    explicit Liberacao(Store& s) : store_(s), antes_(s.referenciaLiberada())
    {
        store_.liberaReferencia(true);
    }
    ~Liberacao() { store_.liberaReferencia(antes_); }

private:
    Store& store_;
    bool antes_;
};

// What the loader lets pass but a replacement must not: a field left out of the
// header (it would load empty everywhere) and a row without its code.
void confereFormato(const Tabela& t, const Csv& csv, const std::string& nome)
{
    for (const auto& c : t.campos) {
        bool tem = std::any_of(csv.cabecalho.begin(), csv.cabecalho.end(),
                               [&](const std::string& h) { return minusculas(h) == minusculas(c.nome); });
        if (!tem)
            throw ErroCsv(nome, 1, "falta o campo \"" + c.nome + "\" da tabela " + t.nome);
    }
    std::vector<size_t> chave;
    for (int p : t.chave())
        for (size_t j = 0; j < csv.cabecalho.size(); ++j)
            if (minusculas(csv.cabecalho[j]) == minusculas(t.campos[p].nome))
                chave.push_back(j);
    for (size_t i = 0; i < csv.linhas.size(); ++i)
        for (size_t j : chave)
            if (semBrancosADireita(csv.linhas[i][j]).empty())
                throw ErroCsv(nome, csv.numeroLinha[i], "código vazio no campo \"" + csv.cabecalho[j] + "\"");
}

// The largest delivered table is a few hundred kilobytes; nothing near this
// bound is a reference table, and reading stops there whatever the file says.
constexpr std::uintmax_t kMaximoBytesTabela = 32ull * 1024 * 1024;

size_t caracteres(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The text of a table file: a regular file of bounded size, in UTF-8.
std::string leTextoTabela(const fs::path& arquivo)
{
    const std::string nome = arquivo.filename().string();
    std::string motivo;
    const int fd = abreArquivoComum(arquivo, motivo);
    if (fd < 0)
        throw ErroCsv(nome, 0, motivo);
    std::string texto;
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0) {
            ::close(fd);
            throw ErroCsv(nome, 0, "erro de leitura do arquivo");
        }
        if (n == 0)
            break;
        if (texto.size() + size_t(n) > kMaximoBytesTabela) {
            ::close(fd);
            throw ErroCsv(nome, 0, "arquivo grande demais para uma tabela de referência (mais de 32 MB)");
        }
        texto.append(bloco, size_t(n));
    }
    ::close(fd);
    size_t pos = 0;
    if (!utf8Valido(texto, &pos)) {
        const long linha = 1 + long(std::count(texto.begin(), texto.begin() + long(pos), '\n'));
        throw ErroCsv(
            nome, linha,
            "o arquivo não está em UTF-8 (parece Windows-1252); converta-o para UTF-8, por exemplo com "
            "\"iconv -f WINDOWS-1252 -t UTF-8\", e tente de novo");
    }
    return texto;
}

// What the codes of a table look like today: all digits, all one length.
struct FormaCodigo {
    bool digitos = true;
    size_t tamanho = 0;  // 0: lengths vary (or no row)
};

std::string descreveForma(const FormaCodigo& f)
{
    const char* tipo = f.digitos ? "dígito" : "caractere";
    if (!f.tamanho)
        return f.digitos ? "só dígitos" : "caracteres";
    return std::to_string(f.tamanho) + " " + tipo + (f.tamanho > 1 ? "s" : "");
}

FormaCodigo formaAtual(Store& store, const Tabela& t, const Campo& c)
{
    FormaCodigo f;
    if (!store.existeTabela(t))
        return {false, 0};
    SQLite::Statement st(store.db(), "SELECT \"" + c.nome + "\" FROM " + Store::nomeSql(t));
    bool primeiro = true, algum = false;
    while (st.executeStep()) {
        const std::string v = semBrancosADireita(st.getColumn(0).getString());
        algum = true;
        if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
            f.digitos = false;
        if (primeiro)
            f.tamanho = v.size();
        else if (f.tamanho != v.size())
            f.tamanho = 0;
        primeiro = false;
    }
    if (!algum)
        return {false, 0};
    return f;
}

// Codes of the message table as delivered with the program: the program
// shows them by code, so an update may add codes but never drop one.
std::set<std::string> codigosEntregues(const Tabela& t)
{
    std::set<std::string> r;
    const fs::path entregue = pastaReferencia() / (t.nome + ".csv");
    std::error_code ec;
    if (!fs::is_regular_file(entregue, ec) || t.chave().empty())
        return r;
    const Csv csv = leArquivoCsv(entregue);
    const std::string chave = minusculas(t.campos[t.chave().front()].nome);
    for (size_t j = 0; j < csv.cabecalho.size(); ++j)
        if (minusculas(csv.cabecalho[j]) == chave)
            for (const auto& l : csv.linhas)
                r.insert(semBrancosADireita(l[j]));
    return r;
}

// Every value before the store is touched: no control character, no value
// wider than its field, codes shaped like the table's, never a table with
// rows emptied (a header alone is fine for a table that has none, as some
// ship), and the message table keeping every code the program shows.
void confereConteudo(Store& store, const Tabela& t, const Csv& csv, const std::string& nome)
{
    if (csv.linhas.empty() && store.existeTabela(t) && contaLinhas(store, t) > 0)
        throw ErroCsv(nome, 1, "o arquivo só tem o cabeçalho: a tabela " + t.nome + " ficaria vazia");
    std::vector<const Campo*> campo(csv.cabecalho.size(), nullptr);
    for (size_t j = 0; j < csv.cabecalho.size(); ++j)
        for (const auto& c : t.campos)
            if (minusculas(c.nome) == minusculas(csv.cabecalho[j]))
                campo[j] = &c;
    std::vector<std::pair<size_t, FormaCodigo>> chaves;
    for (int p : t.chave())
        for (size_t j = 0; j < campo.size(); ++j)
            if (campo[j] == &t.campos[p])
                chaves.emplace_back(j, formaAtual(store, t, t.campos[p]));
    for (size_t i = 0; i < csv.linhas.size(); ++i) {
        const long linha = csv.numeroLinha[i];
        for (size_t j = 0; j < csv.linhas[i].size(); ++j) {
            const std::string& v = csv.linhas[i][j];
            const std::string nomeCampo = campo[j] ? campo[j]->nome : csv.cabecalho[j];
            if (temCaractereControle(v))
                throw ErroCsv(nome, linha,
                              "caractere de controle no campo \"" + nomeCampo + "\": \"" + valorVisivel(v) +
                                  "\"");
            if (campo[j] && !campo[j]->logico && campo[j]->largura > 0 &&
                caracteres(semBrancosADireita(v)) > size_t(campo[j]->largura))
                throw ErroCsv(nome, linha,
                              "valor mais longo que o campo \"" + nomeCampo + "\" (no máximo " +
                                  std::to_string(campo[j]->largura) + " caracteres): \"" + valorVisivel(v) +
                                  "\"");
        }
        for (const auto& [j, forma] : chaves) {
            const std::string v = semBrancosADireita(csv.linhas[i][j]);
            const bool digitos = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            if ((forma.digitos && !digitos) || (forma.tamanho && v.size() != forma.tamanho))
                throw ErroCsv(nome, linha,
                              "código \"" + valorVisivel(v) + "\" no campo \"" + campo[j]->nome +
                                  "\" fora do formato da tabela (" + descreveForma(forma) + ")");
        }
    }
    if (t.nome == "tb8MSG" && !chaves.empty()) {
        std::set<std::string> novos;
        for (const auto& l : csv.linhas)
            novos.insert(semBrancosADireita(l[chaves.front().first]));
        std::string faltam;
        size_t n = 0;
        for (const auto& c : codigosEntregues(t))
            if (!novos.count(c) && n++ < 5)
                faltam += (faltam.empty() ? "" : ", ") + c;
        if (n)
            throw ErroCsv(nome, 0,
                          "a tabela de mensagens perderia " + std::to_string(n) +
                              " código(s) usados pelo programa (por exemplo " + faltam + ")");
    }
}

}  // namespace

std::vector<TabelaAtualizada> atualizaReferencia(Store& store, const fs::path& pasta)
{
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        throw std::runtime_error("pasta inexistente: " + pasta.string());

    // Which file replaces which table; every CSV must name one, once.
    std::map<std::string, fs::path> arquivos;  // by table name
    std::vector<fs::path> encontrados;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && minusculas(e.path().extension().string()) == ".csv")
            encontrados.push_back(e.path());
    std::sort(encontrados.begin(), encontrados.end());
    for (const auto& arq : encontrados) {
        const auto nome = arq.filename().string();
        const Tabela* t = Esquema::instancia().procura(arq.stem().string());
        if (!t || t->banco != Banco::Referencia)
            throw ErroCsv(nome, 0, "o nome do arquivo não é o de uma tabela de referência");
        if (arquivos.count(t->nome))
            throw ErroCsv(nome, 0,
                          "a tabela " + t->nome + " já vem em " + arquivos[t->nome].filename().string());
        arquivos[t->nome] = arq;
    }
    if (arquivos.empty())
        throw std::runtime_error("nenhum arquivo de tabela de referência (<Tabela>.csv) em " +
                                 pasta.string());

    // Read and check every file before the store is touched.
    struct Carga {
        const Tabela* tabela;
        fs::path arquivo;
        Csv csv;
    };
    std::vector<Carga> cargas;
    for (const auto& t : Esquema::instancia().tabelas()) {
        auto it = arquivos.find(t.nome);
        if (it == arquivos.end())
            continue;
        Csv csv = leCsv(leTextoTabela(it->second), it->second.filename().string());
        confereFormato(t, csv, it->second.filename().string());
        confereConteudo(store, t, csv, it->second.filename().string());
        cargas.push_back({&t, it->second, std::move(csv)});
    }

    std::vector<TabelaAtualizada> r;
    Liberacao liberacao(store);
    SQLite::Transaction tr(store.db());
    for (auto& c : cargas) {
        if (!store.existeTabela(*c.tabela))
            store.criaTabela(*c.tabela);
        try {
            long n = carregaTabelaCsv(store, *c.tabela, c.csv);
            r.push_back({c.tabela->nome, c.arquivo, n});
        } catch (const ErroCsv& e) {
            // The loader names the file after the table; report the file as given.
            throw ErroCsv(c.arquivo.filename().string(), e.linha, e.motivo);
        }
    }
    tr.commit();
    return r;
}

std::vector<ContagemTabela> contaReferencia(Store& store)
{
    std::vector<ContagemTabela> r;
    for (const auto& t : Esquema::instancia().tabelas())
        if (t.banco == Banco::Referencia)
            r.push_back({t.nome, store.existeTabela(t) ? contaLinhas(store, t) : -1});
    return r;
}

}  // namespace orvela
