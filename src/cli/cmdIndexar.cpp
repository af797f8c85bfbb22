/*
 * Implements "indexar", which rebuilds the store's indexes through reconstroiIndices and reports
 * how many steps were done. On failure it names the file that failed and the error, either on
 * stderr or in the JSON object, and exits 1.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/Programa.h"
#include "core/store/ReconstrucaoIndices.h"

namespace orvela::cli {

namespace {

int indexar(const OpcoesGlobais& o)
{
    auto store = o.abreStore();
    const auto r = reconstroiIndices(*store);
    // The failure text asks for a reinstall of the program named with the current AnoBase
    // appended.
    const std::string mensagem =
        r.ok ? "Arquivos indexados com sucesso."
             : "Arquivos com problemas. Reinstale novamente o sistema ORVELA" + std::to_string(AnoBase) + ".";
    if (o.json) {
        Json j = Json::objeto();
        j.add("ok", r.ok);
        j.add("indices", static_cast<long long>(r.passosFeitos));
        j.add("mensagem", mensagem);
        if (!r.ok) {
            j.add("falhou", r.arquivoFalho);
            j.add("erro", r.erro);
        }
        std::cout << j.texto() << "\n";
    } else if (r.ok) {
        std::cout << mensagem << " (" << r.passosFeitos << " índices)\n";
    } else {
        std::cerr << "orvela-cli: " << mensagem << " (" << r.arquivoFalho << ": " << r.erro << ")\n";
    }
    return r.ok ? 0 : 1;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand("indexar", "recria os índices de todas as tabelas da base");
    sub->callback([&o] { o.codigoSaida = indexar(o); });
});

}  // namespace orvela::cli
