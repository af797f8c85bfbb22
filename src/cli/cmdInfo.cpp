/*
 * Implements "info", which opens the store read-only and prints its folder, the base year, the
 * version, and the row count of each schema table present in the store, either as JSON or as a
 * two-column table. Tables absent from the store are left out rather than shown with zero.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/Programa.h"
#include "core/store/AcessoTabela.h"

namespace orvela::cli {

static int info(const OpcoesGlobais& o)
{
    auto store = o.abreStore(Acesso::Leitura);
    std::vector<std::pair<std::string, long long>> contagens;
    // Counts are gathered first, so both output forms list the same tables in schema order.
    for (const auto& t : Esquema::instancia().tabelas())
        if (store->existeTabela(t))
            contagens.emplace_back(t.nome, contaLinhas(*store, t));
    if (o.json) {
        Json j = Json::objeto();
        j.add("pasta", store->pasta().root().string());
        j.add("anoBase", AnoBase);
        j.add("versao", Versao());
        Json tabelas = Json::objeto();
        for (auto& [nome, n] : contagens)
            tabelas.add(nome, n);
        j.add("tabelas", tabelas);
        std::cout << j.texto() << "\n";
        return 0;
    }
    std::cout << "Pasta do programa: " << store->pasta().root().string() << "\n"
              << "Ano-base: " << AnoBase << "\n"
              << "Versão: " << Versao() << "\n\n"
              << "Tabela                 Linhas\n";
    for (auto& [nome, n] : contagens) {
        std::string nomeCol = nome;
        // Names are padded to 20 characters; resize also cuts a longer name to 20, which keeps the
        // count column aligned.
        nomeCol.resize(20, ' ');
        std::cout << nomeCol << " " << n << "\n";
    }
    return 0;
}

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand("info", "mostra a pasta do programa, o ano-base, a versão e as tabelas");
    sub->callback([&o] { o.codigoSaida = info(o); });
});

}  // namespace orvela::cli
