/*
 * Registers the "analisar" subcommand, which runs the file analyser on a declaration and may write
 * it again. analisar opens the store for writing and runs AnalisadorArquivo with the terminal bar
 * and dialogs. It may then write the file through grava, and it reports the structure, the
 * consistency and the writing either as one JSON object or as text. The outcome becomes the exit
 * code. The copies of the file's records are removed however it returns.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/MotorCli.h"
#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/engine/AnalisadorArquivo.h"
#include "core/rules/Mensagens.h"

namespace orvela::cli {

namespace {

int analisar(const OpcoesGlobais& o, const std::string& arquivo, const std::string& gravar,
             const std::string& crea, bool particionar)
{
    auto store = o.abreStore();
    BarraTerminal barra;
    DialogosTerminal dialogos;
    AnalisadorArquivo a(*store, dialogos, barra);
    a.setParticao(particionar);
    // Declared last, so it is destroyed first, on every exit including the throw below, while the
    // store is still open.
    const CopiasRemovidasAoSair limpeza(*store);

    const FimAnalisador fim = a.analisa(arquivo);
    if (fim == FimAnalisador::ArquivoInexistente || fim == FimAnalisador::Ilegivel)
        throw ErroCli(kErroUso, dialogos.ultimaFalha(), true);
    // Over or under the size the mode accepts: refused before the structure analysis.
    const bool recusado = fim == FimAnalisador::TamanhoRecusado;
    // Consistency is reported only after a complete analysis without partitioning.
    const bool analisado = fim == FimAnalisador::Analisado && !particionar;
    const ResultadoVerificacao consistencia = a.resultadoConsistencia();

    // A partition always writes: into DIR, or the program's transmission folder.
    std::optional<ResultadoGeracaoDeclaracao> gravacao;
    std::string codigoCrea = kSemOcorrencia;
    // Writing needs --gravar or --particionar, and the analyser must allow it; with --particionar
    // and no --gravar, the empty destination goes to grava as it is.
    if ((!gravar.empty() || particionar) && a.podeGravar()) {
        ResultadoGeracaoDeclaracao r;
        codigoCrea = a.grava(DestinoVolumes{gravar, 'C', false, 0}, crea, r);
        // Any code other than kSemOcorrencia means the write was refused: its message is shown
        // here, and --json reports the code as "crea".
        if (codigoCrea == kSemOcorrencia)
            gravacao = r;
        else
            dialogos.erro(Mensagens(*store, dialogos).texto(codigoCrea));
    }

    const ResultadoAnalise estrutura = a.analiseEstrutura();

    if (o.json) {
        Json j = Json::objeto();
        // A size refusal skips the structure analysis, so "estrutura" is JSON null rather than a
        // stale result.
        j.add("estrutura", recusado ? Json() : jsonEstrutura(*store, estrutura));
        j.add("consistencia", analisado ? jsonConsistencia(*store, consistencia) : Json());
        if (gravacao) {
            Json g = Json::objeto();
            g.add("resultado", static_cast<int>(gravacao->resultado));
            Json vols = Json::lista();
            for (const auto& v : gravacao->volumes)
                vols.push(v.caminho.string());
            g.add("volumes", vols);
            if (!gravacao->mensagem.empty())
                g.add("mensagem", gravacao->mensagem);
            j.add("gravacao", g);
        } else if (codigoCrea != kSemOcorrencia) {
            j.add("crea", codigoCrea);
        }
        std::cout << j.texto() << "\n";
    } else if (!recusado) {
        imprimeEstrutura(*store, estrutura);
        if (fim == FimAnalisador::FalhaEstrutura)
            std::cout << "A análise não poderá ser realizada. O arquivo não atende as especificações "
                         "definidas para "
                         "o ano-base.\n";
        if (analisado) {
            std::cout << "\n";
            imprimeConsistencia(*store, consistencia);
        }
        if (gravacao) {
            for (const auto& v : gravacao->volumes)
                std::cout << "Gravado: " << v.caminho.string() << "\n";
            // The reason goes with the failure, as "gerar" says it.
            if (gravacao->resultado == ResultadoGeracao::Falha)
                std::cout << mensagemFalhaGeracao(std::to_string(AnoBase))
                          << (gravacao->mensagem.empty() ? "" : " " + gravacao->mensagem) << "\n";
            else if (gravacao->resultado == ResultadoGeracao::Interrompida)
                std::cout << mensagemInterrupcaoGeracao(std::to_string(AnoBase)) << "\n";
        } else if (!gravar.empty() && fim == FimAnalisador::Analisado && !a.podeGravar()) {
            std::cout << "O arquivo tem erros e não foi gravado.\n";
        }
    }
    // Exit 1 for an analysis that did not complete, a refused or unsuccessful write, or
    // consistency errors; 0 otherwise.
    if (fim != FimAnalisador::Analisado)
        return 1;
    if (codigoCrea != kSemOcorrencia)
        return 1;
    if (gravacao && gravacao->resultado != ResultadoGeracao::Sucesso)
        return 1;
    return analisado && temErros(consistencia) ? 1 : 0;
}

}  // namespace

// A static object that adds this registrar to the shared list when the program starts.
static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("analisar", "analisa um arquivo de declaração (estrutura e consistência) e, "
                                       "sem erros, o regrava");
    // Shared pointers keep the option targets alive after the registrar returns, because CLI11
    // writes them during parsing and the callback reads them afterwards.
    auto arquivo = std::make_shared<std::string>();
    auto gravar = std::make_shared<std::string>();
    auto crea = std::make_shared<std::string>();
    auto particionar = std::make_shared<bool>(false);
    sub->add_option("ARQUIVO", *arquivo, "arquivo de declaração")->required();
    sub->add_option(
        "--gravar", *gravar,
        "pasta onde o arquivo sem erros é regravado (com --particionar, padrão: a pasta Transmite)");
    sub->add_option("--crea", *crea, "código CREA da declaração retificada (arquivo retificador)");
    sub->add_flag("--particionar", *particionar, "particiona um arquivo de mais de 50.000 vínculos");
    // `o` is captured by reference, so the options object must outlive the parse and the callback.
    sub->callback([&o, arquivo, gravar, crea, particionar] {
        o.codigoSaida = analisar(o, *arquivo, *gravar, *crea, *particionar);
    });
});

}  // namespace orvela::cli
