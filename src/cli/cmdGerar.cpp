/*
 * Implements "gerar", which writes the base year's declaration into volume files. The generation
 * date defaults to today and is checked by CriticaDaGeracao before any work starts. The chosen
 * establishments then go through ConsistenciaDeclaracao, and only when that run reports no errors
 * and was not interrupted does GeracaoDeclaracao write the volumes. Both steps share one terminal
 * dialog handler and one progress bar. Each volume is then reported as text or JSON; the exit code
 * is 0 only for ResultadoGeracao::Sucesso, and a rejected date or an empty selection is a usage
 * error.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/MotorCli.h"
#include "core/common/Clock.h"
#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/rules/Mensagens.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/AcessoTabela.h"

namespace orvela::cli {

namespace {

// data is taken by value so that an empty option can be replaced with today's date.
int gerar(const OpcoesGlobais& o, const std::string& destino, std::string data, const std::string& lista)
{
    auto store = o.abreStore();
    const std::string ano = std::to_string(AnoBase);
    DialogosTerminal dialogos;
    const Data agora = relogio::agora();
    if (data.empty())
        data = agora.ddmmaaaa();
    // A date rejected by CriticaDaGeracao is a usage error whose text is the message looked up for
    // the returned code.
    if (auto c = CriticaDaGeracao(data); c != kSemOcorrencia)
        throw ErroCli(kErroUso, "data de geração " + data + ": " + Mensagens(*store, dialogos).texto(c));

    ParametrosGeracao p;
    // Without --destino the volumes go to the program's transmission folder; an explicit folder is
    // wrapped in a DestinoVolumes with the fixed remaining fields shown.
    p.destino =
        destino.empty() ? destinoTransmissao(o.pasta().transmite()) : DestinoVolumes{destino, 'C', false, 0};
    p.opcoes.anoBase = ano;
    p.opcoes.dataGeracao = data;
    p.opcoes.crea = "000000000000";
    p.horaGeracao = agora.hhmmss();
    p.usaSelecao = true;
    // The result holds rows and a parallel escolhido flag vector indexed alike. Only flagged rows
    // enter the selection, each as year, inscription and prefix.
    const auto estabs = escolheEstabelecimentos(*store, ano, lista);
    for (size_t i = 0; i < estabs.linhas.size(); ++i)
        if (estabs.escolhido[i])
            p.selecao.push_back({ano, estabs.linhas[i]["CoCgcCeiEstabelecimento"],
                                 estabs.linhas[i]["NuPrefixoEstabelecimento"]});
    // When nothing is chosen, the usage error carries the message for code "1700".
    if (p.selecao.empty())
        throw ErroCli(kErroUso, Mensagens(*store, dialogos).texto("1700"));

    BarraTerminal barra;
    // As the generation wizard does: the consistency run over the chosen
    // establishments first; with errors nothing is written.
    {
        ParametrosConsistencia pc;
        pc.anoBase = ano;
        pc.verificaResponsavel = true;
        pc.dataGeracao = data;
        pc.usaSelecao = true;
        // The consistency run gets the same flag vector, so it checks exactly the establishments
        // that generation would write.
        pc.selecao = estabs.escolhido;
        const ResultadoVerificacao c = ConsistenciaDeclaracao(*store, dialogos, barra).executa(pc);
        // Errors or an interruption stop here with exit 1, before GeracaoDeclaracao is built, so
        // no volume is written. In JSON mode the output still reports resultado Falha with an
        // empty volumes list plus the consistency details.
        if (temErros(c) || c == ResultadoVerificacao::Interrompida) {
            if (o.json) {
                Json j = Json::objeto();
                j.add("resultado", static_cast<int>(ResultadoGeracao::Falha));
                j.add("volumes", Json::lista());
                j.add("consistencia", jsonConsistencia(*store, c));
                std::cout << j.texto() << "\n";
            } else {
                imprimeConsistencia(*store, c);
                std::cout << (c == ResultadoVerificacao::Interrompida
                                  ? "Nenhum arquivo foi gravado.\n"
                                  : "A declaração tem erros: nenhum arquivo foi gravado. Corrija-os e gere "
                                    "de novo.\n");
            }
            return 1;
        }
    }
    GeracaoDeclaracao g(*store, dialogos, barra);
    auto r = g.executa(p);
    if (o.json) {
        Json j = Json::objeto();
        j.add("resultado", static_cast<int>(r.resultado));
        Json vols = Json::lista();
        for (const auto& v : r.volumes) {
            Json x = Json::objeto();
            x.add("numero", v.numero);
            x.add("arquivo", v.caminho.string());
            x.add("registros1", static_cast<long long>(v.registros1));
            x.add("registros2", static_cast<long long>(v.registros2));
            vols.push(x);
        }
        j.add("volumes", vols);
        if (!r.mensagem.empty())
            j.add("mensagem", r.mensagem);
        std::cout << j.texto() << "\n";
    } else {
        for (const auto& v : r.volumes)
            std::cout << "Volume " << v.numero << ": " << v.caminho.string() << " (" << v.registros1
                      << " estabelecimento(s), " << v.registros2 << " vínculo(s))\n";
        // Failure and interruption texts come from the base-year messages. A successful run split
        // into more than one volume points the user to transmission.
        if (r.resultado == ResultadoGeracao::Falha)
            std::cout << mensagemFalhaGeracao(ano) << (r.mensagem.empty() ? "" : " " + r.mensagem) << "\n";
        else if (r.resultado == ResultadoGeracao::Interrompida)
            std::cout << mensagemInterrupcaoGeracao(ano) << "\n";
        else if (r.variosVolumes)
            std::cout << "Foram gerados " << r.volumes.size()
                      << " arquivos. Utilize a função \"Transmitir Declaração\" do menu principal.\n";
    }
    return r.resultado == ResultadoGeracao::Sucesso ? 0 : 1;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("gerar", "grava a declaração do ano-base em arquivos (volumes) numa pasta");
    auto destino = std::make_shared<std::string>();
    auto data = std::make_shared<std::string>();
    auto lista = std::make_shared<std::string>();
    sub->add_option("--destino", *destino,
                    "pasta onde os volumes são gravados (padrão: a pasta de transmissão)");
    sub->add_option(
        "--data", *data,
        "data de geração DDMMAAAA (padrão: hoje); deve estar no ano de entrega (o ano seguinte ao "
        "ano-base), então é necessária quando hoje não está nesse ano");
    sub->add_option("--estabelecimentos", *lista, "INSCRICAO/PREFIXO,... (padrão: todos)");
    sub->callback([&o, destino, data, lista] { o.codigoSaida = gerar(o, *destino, *data, *lista); });
});

}  // namespace orvela::cli
