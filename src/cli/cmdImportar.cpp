/*
 * Implements "importar", which brings establishments and their employment links from a declaration
 * file into the store. ImportacaoDeclaracao first analyses the file and then lists its items.
 * Either selecionaTodos picks all of them, or only the items matching the --estabelecimentos keys
 * are kept, and importa writes that selection. The result lines are printed per establishment with
 * their counts, plus any CoImp code and its message text. A CopiasRemovidasAoSair on the store is
 * held until the function returns or throws.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/common/TextoVisivel.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/rules/Mensagens.h"

namespace orvela::cli {

namespace {

int importar(const OpcoesGlobais& o, const std::string& arquivo, bool anterior, const std::string& lista)
{
    // The --estabelecimentos list is parsed before the store is opened; an empty list means every
    // item is imported.
    const std::vector<ChaveCli> chaves = leEstabelecimentosCli(lista);
    auto store = o.abreStore();
    BarraTerminal barra;
    DialogosTerminal dialogos;
    ImportacaoDeclaracao imp(*store, dialogos, barra);
    const CopiasRemovidasAoSair limpeza(*store);

    // Only Concluida goes on to selection. A missing or unreadable file is a usage error with the
    // last dialog failure, a structure failure prints the te8stru report and returns 1, an
    // interrupted analysis exits 1, and any other outcome also exits 1.
    switch (imp.analisa(arquivo, anterior)) {
    case FimImportacao::Concluida: break;
    case FimImportacao::ArquivoInexistente:
    case FimImportacao::Ilegivel: throw ErroCli(kErroUso, dialogos.ultimaFalha(), true);
    case FimImportacao::FalhaEstrutura:
        if (o.json) {
            std::cout << Json::objeto()
                             .add("estrutura",
                                  jsonEstrutura(*store, ResultadoAnalise{kEstruturaComFalha, 0, 0}))
                             .texto()
                      << "\n";
            return 1;
        }
        std::cout
            << "A importação não poderá ser realizada. O arquivo não atende as especificações definidas para "
               "o ano-base.\n";
        imprimeEstrutura(*store, ResultadoAnalise{kEstruturaComFalha, 0, 0});
        return 1;
    case FimImportacao::EstruturaInterrompida:
        throw ErroCli(1, "Análise da estrutura interrompida pelo usuário: nada foi importado.");
    default: throw ErroCli(1, dialogos.ultimaFalha(), true);
    }

    auto itens = imp.itens();
    std::vector<ItemImportacao> marcados;
    if (chaves.empty()) {
        marcados = imp.selecionaTodos(itens);
    } else {
        for (const auto& k : chaves) {
            bool achou = false;
            for (const auto& it : itens) {
                // Inscriptions shorter than 14 characters are left-padded with zeros before
                // comparison with the key; for example, "123" becomes "00000000000123", while a
                // 14-character value is unchanged. The prefix must match exactly.
                std::string insc = it.inscricao;
                if (insc.size() < 14)
                    insc = std::string(14 - insc.size(), '0') + insc;
                if (insc == k.inscricao && it.prefixo == k.prefixo) {
                    achou = true;
                    // A key may match several items, and all of them are added. One matched item
                    // that fails prefixoMarcavel aborts with exit 1, and a key with no match is a
                    // usage error, so importa runs only after every key resolves.
                    if (!ImportacaoDeclaracao::prefixoMarcavel(it))
                        throw ErroCli(1, "Este estabelecimento não poderá ser importado. Verifique Prefixo.");
                    marcados.push_back(it);
                }
            }
            if (!achou)
                throw ErroCli(kErroUso,
                              "estabelecimento " + k.inscricao + "/" + k.prefixo + " não está no arquivo");
        }
    }
    const auto r = imp.importa(marcados);
    // NadaMarcado and Interrompida both end with exit 1; in JSON mode the interruption is raised
    // as an error instead of being printed.
    if (r.fim == FimImportacao::NadaMarcado)
        throw ErroCli(1, dialogos.ultimaFalha(), true);
    if (r.fim == FimImportacao::Interrompida) {
        const char* texto = "Importação interrompida pelo usuário: nada foi gravado.";
        if (o.json)
            throw ErroCli(1, texto);
        std::cout << texto << "\n";
        return 1;
    }

    DialogosFixos semDialogo;
    Mensagens m(*store, semDialogo);
    // Columns copied from each result line into its JSON object, in this order; a "texto" field
    // adds the CoImp message when a code is set, and is empty otherwise.
    static const char* const campos[] = {"AnBase",
                                         "CoCgcCeiEstabelecimento",
                                         "NuPrefixoEstabelecimento",
                                         "CoCgcVinculado",
                                         "InInscrEstabelecimento",
                                         "NuVinculosEstabelecimento",
                                         "NuTotalDesligados",
                                         "NuTotalDuplicados",
                                         "NuTotalImportados",
                                         "CoImp",
                                         "Seq"};
    if (o.json) {
        Json j = Json::objeto();
        Json l = Json::lista();
        for (const auto& x : r.linhas) {
            Json e = Json::objeto();
            for (const char* c : campos)
                e.add(c, x[c]);
            e.add("texto", x["CoImp"].empty() ? std::string() : m.texto(x["CoImp"]));
            l.push(e);
        }
        j.add("importacao", l);
        std::cout << j.texto() << "\n";
    } else {
        std::cout << "Os estabelecimentos selecionados foram importados.\n\n";
        for (const auto& x : r.linhas) {
            std::cout << valorVisivel(x["CoCgcCeiEstabelecimento"], 20) << " "
                      << valorVisivel(x["NuPrefixoEstabelecimento"], 4) << ": no arquivo "
                      << x["NuVinculosEstabelecimento"] << ", importados " << x["NuTotalImportados"]
                      << ", duplicados " << x["NuTotalDuplicados"] << ", desligados "
                      << x["NuTotalDesligados"] << "\n";
            // Lines without a CoImp code get no second line.
            if (!x["CoImp"].empty())
                std::cout << "  " << x["Seq"] << " " << x["CoImp"] << " " << m.texto(x["CoImp"]) << "\n";
        }
    }
    return 0;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("importar", "importa estabelecimentos e vínculos de um arquivo de declaração");
    auto arquivo = std::make_shared<std::string>();
    auto anterior = std::make_shared<bool>(false);
    auto lista = std::make_shared<std::string>();
    sub->add_option("ARQUIVO", *arquivo, "arquivo de declaração")->required();
    sub->add_flag("--ano-anterior", *anterior, "arquivo do ano-base anterior (leva os vínculos ativos)");
    sub->add_option("--estabelecimentos", *lista, "INSCRICAO/PREFIXO,... (padrão: todos)");
    sub->callback(
        [&o, arquivo, anterior, lista] { o.codigoSaida = importar(o, *arquivo, *anterior, *lista); });
});

}  // namespace orvela::cli
