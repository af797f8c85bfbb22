#include "core/store/AtualizacaoReferencia.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <map>

#include "core/store/AcessoTabela.h"
#include "core/store/CargaReferencia.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

// Unlocks the reference tables for the length of one update, whatever happens.
class Liberacao {
public:
    explicit Liberacao(Store& s) : store_(s), antes_(s.referenciaLiberada()) { store_.liberaReferencia(true); }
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
            throw ErroCsv(nome, 0, "a tabela " + t->nome + " já vem em " + arquivos[t->nome].filename().string());
        arquivos[t->nome] = arq;
    }
    if (arquivos.empty())
        throw std::runtime_error("nenhum arquivo de tabela de referência (<Tabela>.csv) em " + pasta.string());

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
        Csv csv = leArquivoCsv(it->second);
        confereFormato(t, csv, it->second.filename().string());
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
