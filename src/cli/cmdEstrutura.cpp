/*
 * Implements "estrutura", which runs TAnaliseEstrutura over a declaration file against the store
 * and reports the outcome. Dialog texts raised during the analysis are read back from a
 * DialogosFixos. They become the error text when the file is unreadable, and otherwise they are
 * echoed to stderr. When the te8stru table exists, its rows, in rowid order, are listed as
 * fixed-width failure columns in text mode; with --json the output comes from jsonEstrutura
 * instead. A correct or rectifying declaration exits 0, an unreadable file exits with kErroUso,
 * and anything else exits 1.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/store/AcessoTabela.h"

namespace orvela::cli {

namespace {

// Human label for a kEstrutura* code; any other value yields an empty string.
const char* descricaoResultado(int r)
{
    switch (r) {
    case kEstruturaCorreta: return "estrutura correta";
    case kEstruturaComFalha: return "falha de estrutura";
    case kEstruturaIlegivel: return "arquivo ilegível";
    case kEstruturaInterrompida: return "análise interrompida";
    case kEstruturaRetificadora: return "estrutura correta (declaração retificadora)";
    }
    return "";
}

int estrutura(const OpcoesGlobais& o, const std::string& arquivo, bool anoAnterior)
{
    auto store = o.abreStore();
    TAnaliseEstrutura analise;
    // The previous year is read as its import reads it.
    analise.setAnoAnterior(anoAnterior);
    TAnaliseEstrutura::Opcoes op;
    op.anoBase = std::to_string(AnoBase);
    op.importacao = anoAnterior;
    DialogosFixos dialogos;
    // The analysis gets no progress display, and its dialogs are collected in dialogos.mostrados
    // instead of being shown; they are joined below, one per line.
    const auto r = analise.Analisa(*store, arquivo, op, semProgresso(), dialogos);
    std::string mensagens;
    for (const auto& m : dialogos.mostrados)
        mensagens += (mensagens.empty() ? "" : "\n") + m;
    // An unreadable file is a usage error carrying the collected messages, or a generic line
    // naming the file when there are none; because it throws, the te8stru listing is skipped.
    if (r.resultado == kEstruturaIlegivel)
        throw ErroCli(kErroUso,
                      mensagens.empty() ? "Não foi possível ler o arquivo " + arquivo + "." : mensagens);
    if (!mensagens.empty())
        std::cerr << mensagens << "\n";

    std::vector<Registro> falhas;
    const auto& te8stru = Esquema::instancia().tabela("te8stru");
    // When te8stru is absent, falhas stays empty and no failure table is printed.
    if (store->existeTabela(te8stru))
        falhas = seleciona(*store, te8stru, {}, {}, "rowid");

    if (o.json) {
        std::cout << jsonEstrutura(*store, r).texto() << "\n";
    } else {
        std::cout << "Resultado: " << r.resultado << " (" << descricaoResultado(r.resultado) << ")\n"
                  << "Registros tipo 1: " << r.registros1 << "\n"
                  << "Registros tipo 2: " << r.registros2 << "\n";
        if (!falhas.empty()) {
            std::cout << "\nCoMsg Sequencia InscricaoPrefixo TipoCampo PosicaoInicial Conteudo\n";
            for (const auto& f : falhas) {
                auto col = [&](const char* c, size_t largura) {
                    std::string v = f[c];
                    // Pads each value to at least its column width but never truncates. For
                    // example, a CoMsg of "E01" becomes "E01  " plus a separating space, while a
                    // 20-character value simply overflows its column.
                    v.resize(std::max(largura, v.size()), ' ');
                    return v + " ";
                };
                std::cout << col("CoMsg", 5) << col("Sequencia", 9) << col("InscricaoPrefixo", 16)
                          << col("TipoCampo", 9) << col("PosicaoInicial", 14) << f["Conteudo"] << "\n";
            }
        }
    }
    switch (r.resultado) {
    case kEstruturaCorreta:
    case kEstruturaRetificadora: return 0;
    case kEstruturaIlegivel: return kErroUso;
    default: return 1;
    }
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("estrutura", "analisa a estrutura de um arquivo de declaração e o carrega nas "
                                        "tabelas temporárias (te8)");
    auto arquivo = std::make_shared<std::string>();
    auto anterior = std::make_shared<bool>(false);
    sub->add_option("ARQUIVO", *arquivo, "arquivo de declaração")->required();
    sub->add_flag("--ano-anterior", *anterior,
                  "lê com o leiaute do ano-base anterior, como a importação do ano anterior");
    sub->callback([&o, arquivo, anterior] { o.codigoSaida = estrutura(o, *arquivo, *anterior); });
});

}  // namespace orvela::cli
