#include <iostream>

#include "cli/Comandos.h"
#include "cli/MotorCli.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/rules/Mensagens.h"

namespace orvela::cli {

namespace {

int importar(const OpcoesGlobais& o, const std::string& arquivo, bool anterior, const std::string& lista)
{
    std::vector<ChaveCli> chaves;
    try {
        chaves = leEstabelecimentos(lista);
    } catch (const std::invalid_argument& e) {
        std::cerr << "orvela-cli: " << e.what() << "\n";
        return kErroUso;
    }
    auto store = o.abreStore();
    BarraTerminal barra;
    DialogosTerminal dialogos;
    ImportacaoDeclaracao imp(*store, dialogos, barra);
    struct Limpeza {
        Store& s;
        ~Limpeza()
        {
            try {
                removeCopiasDoArquivo(s);
            } catch (...) {
            }
        }
    } limpeza{*store};

    switch (imp.analisa(arquivo, anterior)) {
    case FimImportacao::Concluida: break;
    case FimImportacao::ArquivoInexistente:
    case FimImportacao::Ilegivel: return kErroUso;
    case FimImportacao::FalhaEstrutura:
        std::cout << "A importação não poderá ser realizada. O arquivo não atende as especificações definidas para "
                     "o ano-base.\n";
        imprimeEstrutura(*store, ResultadoAnalise{kEstruturaComFalha, 0, 0});
        return 1;
    default: return 1;
    }

    auto itens = imp.itens();
    std::vector<ItemImportacao> marcados;
    if (chaves.empty()) {
        marcados = imp.selecionaTodos(itens);
    } else {
        for (const auto& k : chaves) {
            bool achou = false;
            for (const auto& it : itens) {
                std::string insc = it.inscricao;
                if (insc.size() < 14)
                    insc = std::string(14 - insc.size(), '0') + insc;
                if (insc == k.inscricao && it.prefixo == k.prefixo) {
                    achou = true;
                    if (!ImportacaoDeclaracao::prefixoMarcavel(it)) {
                        dialogos.erro("Este estabelecimento não poderá ser importado. Verifique Prefixo.");
                        return 1;
                    }
                    marcados.push_back(it);
                }
            }
            if (!achou) {
                std::cerr << "orvela-cli: estabelecimento " << k.inscricao << "/" << k.prefixo
                          << " não está no arquivo\n";
                return kErroUso;
            }
        }
    }
    const auto r = imp.importa(marcados);
    if (r.fim == FimImportacao::NadaMarcado)
        return 1;
    if (r.fim == FimImportacao::Interrompida) {
        std::cout << "Importação interrompida pelo usuário: nada foi gravado.\n";
        return 1;
    }

    DialogosFixos semDialogo;
    Mensagens m(*store, semDialogo);
    static const char* const campos[] = {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento",
                                         "CoCgcVinculado", "InInscrEstabelecimento", "NuVinculosEstabelecimento",
                                         "NuTotalDesligados", "NuTotalDuplicados", "NuTotalImportados", "CoImp",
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
            std::cout << x["CoCgcCeiEstabelecimento"] << " " << x["NuPrefixoEstabelecimento"]
                      << ": no arquivo " << x["NuVinculosEstabelecimento"] << ", importados "
                      << x["NuTotalImportados"] << ", duplicados " << x["NuTotalDuplicados"] << ", desligados "
                      << x["NuTotalDesligados"] << "\n";
            if (!x["CoImp"].empty())
                std::cout << "  " << x["Seq"] << " " << x["CoImp"] << " " << m.texto(x["CoImp"]) << "\n";
        }
    }
    return 0;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand("importar", "importa estabelecimentos e vínculos de um arquivo de declaração");
    auto arquivo = std::make_shared<std::string>();
    auto anterior = std::make_shared<bool>(false);
    auto lista = std::make_shared<std::string>();
    sub->add_option("ARQUIVO", *arquivo, "arquivo de declaração")->required();
    sub->add_flag("--ano-anterior", *anterior, "arquivo do ano-base anterior (leva os vínculos ativos)");
    sub->add_option("--estabelecimentos", *lista, "INSCRICAO/PREFIXO,... (padrão: todos)");
    sub->callback([&o, arquivo, anterior, lista] { o.codigoSaida = importar(o, *arquivo, *anterior, *lista); });
});

}  // namespace orvela::cli
