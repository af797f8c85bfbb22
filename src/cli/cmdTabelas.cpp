/*
 * Registers "tabelas" with two subcommands. "listar" prints each reference table with its row
 * count. "atualizar" replaces the reference tables with the <Tabela>.csv files of a folder. A
 * count below zero marks a missing table, shown as null in JSON and as "ausente" in text. A CSV
 * error during the update is reported as leaving every table unchanged. The folder is checked to
 * exist and to be a directory before the store is opened for writing.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/Csv.h"
#include "core/store/AtualizacaoReferencia.h"

namespace orvela::cli {

static std::string descreve(const ErroCsv& e)
{
    return e.linha > 0 ? e.arquivo + ", linha " + std::to_string(e.linha) + ": " + e.motivo
                       : e.arquivo + ": " + e.motivo;
}

static int listar(const OpcoesGlobais& o)
{
    // Counting only reads, so a read lock is enough unless the store still has to be created.
    auto store = o.abreStore(Acesso::Leitura);
    auto contagens = contaReferencia(*store);
    if (o.json) {
        Json tabelas = Json::objeto();
        for (const auto& c : contagens)
            tabelas.add(c.tabela, c.linhas < 0 ? Json() : Json(c.linhas));
        Json j = Json::objeto();
        j.add("tabelas", tabelas);
        std::cout << j.texto() << "\n";
        return 0;
    }
    std::cout << "Tabela               Linhas\n";
    for (const auto& c : contagens) {
        std::string nome = c.tabela;
        // resize pads or cuts the name to 20 characters, so with the space that follows, the count
        // lines up under "Linhas".
        nome.resize(20, ' ');
        std::cout << nome << " " << (c.linhas < 0 ? std::string("ausente") : std::to_string(c.linhas))
                  << "\n";
    }
    return 0;
}

static int atualizar(const OpcoesGlobais& o, const std::string& pasta)
{
    std::error_code ec;
    // With the error_code overloads a filesystem failure does not throw; it simply reads as a
    // missing folder or a non-folder.
    if (!std::filesystem::exists(pasta, ec))
        throw ErroCli(kErroUso, "a pasta " + pasta + " não existe");
    if (!std::filesystem::is_directory(pasta, ec))
        throw ErroCli(kErroUso, pasta + " não é uma pasta");
    auto store = o.abreStore();
    std::vector<TabelaAtualizada> feitas;
    try {
        feitas = atualizaReferencia(*store, pasta);
    } catch (const ErroCsv& e) {
        // The text relies on the update being all or nothing, as the subcommand's help says.
        throw ErroCli(1, "nenhuma tabela foi alterada: " + descreve(e));
    }
    if (o.json) {
        Json tabelas = Json::objeto();
        for (const auto& f : feitas)
            tabelas.add(f.tabela, static_cast<long long>(f.linhas));
        Json j = Json::objeto();
        j.add("ok", true);
        j.add("atualizadas", tabelas);
        std::cout << j.texto() << "\n";
        return 0;
    }
    for (const auto& f : feitas) {
        std::string nome = f.tabela;
        nome.resize(20, ' ');
        std::cout << nome << " " << f.linhas << " linhas (" << f.arquivo.filename().string() << ")\n";
    }
    // Only exactly 1 takes the singular, so 0 prints "0 tabelas atualizadas."
    std::cout << feitas.size() << (feitas.size() == 1 ? " tabela atualizada.\n" : " tabelas atualizadas.\n");
    return 0;
}

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* tabelas = app.add_subcommand("tabelas", "tabelas de referência");
    tabelas->require_subcommand(1);

    auto* lst = tabelas->add_subcommand("listar", "mostra cada tabela de referência com o número de linhas");
    lst->callback([&o] { o.codigoSaida = listar(o); });

    // A static string lives for the whole program, so the callback's reference to it stays valid
    // after this lambda returns.
    static std::string pasta;
    auto* atu = tabelas->add_subcommand(
        "atualizar",
        "substitui as tabelas de referência pelos arquivos <Tabela>.csv da pasta (tudo ou nada)");
    atu->add_option("PASTA", pasta, "pasta com os arquivos CSV")->required();
    atu->callback([&o] { o.codigoSaida = atualizar(o, pasta); });
});

}  // namespace orvela::cli
