/*
 * Implements "regra", which looks up one CatalogoRegras entry by name, passes it the remaining
 * words as arguments, and prints the value it returns. With --lista, it instead prints every entry
 * with its argument names. ContextoRegras receives a factory that opens the store read-only, not
 * an open store.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/rules/CatalogoRegras.h"

namespace orvela::cli {

namespace {

// Joins argument names with single spaces; for example, {"a","b"} gives "a b", and no arguments
// give an empty string.
std::string listaArgumentos(const EntradaCatalogo& e)
{
    std::string r;
    for (const auto& a : e.argumentos)
        r += (r.empty() ? "" : " ") + a;
    return r;
}

int lista(const OpcoesGlobais& o)
{
    const auto& cat = CatalogoRegras::instancia();
    if (o.json) {
        Json j = Json::lista();
        for (const auto& e : cat.entradas()) {
            Json args = Json::lista();
            for (const auto& a : e.argumentos)
                args.push(a);
            j.push(Json::objeto().add("nome", e.nome).add("argumentos", args));
        }
        std::cout << j.texto() << "\n";
        return 0;
    }
    for (const auto& e : cat.entradas()) {
        auto args = listaArgumentos(e);
        std::cout << e.nome << (args.empty() ? "" : " ") << args << "\n";
    }
    return 0;
}

int executa(const OpcoesGlobais& o, const std::vector<std::string>& palavras)
{
    if (palavras.empty())
        throw ErroCli(kErroUso, "informe o nome da regra (ou --lista para ver todas)");
    const auto& nome = palavras.front();
    const auto* e = CatalogoRegras::instancia().procura(nome);
    if (!e)
        throw ErroCli(kErroUso, "regra desconhecida: " + nome + " (use --lista para ver os nomes)");
    std::vector<std::string> args(palavras.begin() + 1, palavras.end());
    // The count must match exactly. For example, a rule declared with arguments a and b but given
    // one word fails with "NOME recebe 2 argumento(s) (a b), mas recebeu 1" as a usage error.
    if (args.size() != e->argumentos.size())
        throw ErroCli(kErroUso, nome + " recebe " + std::to_string(e->argumentos.size()) + " argumento(s)" +
                                    (e->argumentos.empty() ? "" : " (" + listaArgumentos(*e) + ")") +
                                    ", mas recebeu " + std::to_string(args.size()));
    ContextoRegras contexto([&o] { return o.abreStore(Acesso::Leitura); });
    auto resultado = e->funcao(args, contexto);
    if (o.json)
        std::cout << Json::objeto().add("regra", nome).add("resultado", resultado).texto() << "\n";
    else
        std::cout << resultado << "\n";
    return 0;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("regra", "executa uma regra ou função de crítica pelo nome: regra NOME [ARG...]");
    // Static so that the storage bound to the flag outlives this registration lambda and is still
    // valid when the callback reads it.
    static bool listar = false;
    sub->add_flag("--lista", listar, "mostra todas as regras com seus argumentos");
    // Everything after the rule's name is its arguments, even texts that begin with '-'.
    sub->prefix_command();
    // Keeps options that follow the subcommand from being handed back to the parent app.
    sub->fallthrough(false);
    sub->callback([&o, sub] {
        if (listar) {
            o.codigoSaida = lista(o);
            return;
        }
        // remaining() yields the rule name first, followed by its arguments.
        o.codigoSaida = executa(o, sub->remaining());
    });
});

}  // namespace orvela::cli
