/*
 * Registers "volumes", which lists the base year's volumes in the transmission folder under a
 * shared folder lock, each with its state, CREA and identifying data. Damaged files, files outside
 * the set and refused receipts are reported apart: with --json as their own arrays beside
 * "volumes", otherwise as Erro or Aviso lines on stderr while the volumes go to stdout. The
 * command exits 0 whatever the listing finds.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/declfile/ConjuntoVolumes.h"
#include "core/declfile/VolumesTransmissao.h"

namespace orvela::cli {

namespace {

int volumes(const OpcoesGlobais& o)
{
    // A shared lock is enough, since listing only reads the folder.
    o.travaPasta(Acesso::Leitura);
    const auto l = listaVolumes(o.pasta().transmite(), std::to_string(AnoBase));
    if (o.json) {
        Json j = Json::objeto();
        Json lista = Json::lista();
        for (const auto& v : l.volumes) {
            Json x = Json::objeto();
            x.add("arquivo", v.arquivo);
            x.add("caminho", v.caminho.string());
            x.add("estado", nomeEstado(v.estado));
            // A one-space CREA means none, so JSON carries an empty string, while the text output
            // below prints the value as it is.
            x.add("crea", v.crea == " " ? std::string() : v.crea);
            x.add("inscricao", v.inscricao);
            x.add("prefixo", v.prefixo);
            x.add("sequencial", v.sequencial);
            x.add("estabelecimentos", v.estabelecimentos);
            x.add("vinculos", v.vinculos);
            x.add("retificadora", v.retificadora);
            x.add("particionado", v.particionado);
            x.add("razaoSocial", v.razaoSocial);
            lista.push(x);
        }
        j.add("volumes", lista);
        Json danificados = Json::lista();
        for (const auto& d : l.danificados) {
            Json x = Json::objeto();
            x.add("arquivo", d.filename().string());
            x.add("mensagem", mensagemErroEstrutura(d));
            danificados.push(x);
        }
        j.add("danificados", danificados);
        Json alheios = Json::lista();
        for (const auto& d : l.foraDoConjunto) {
            Json x = Json::objeto();
            x.add("arquivo", d.filename().string());
            x.add("mensagem", mensagemForaDoConjunto(d));
            alheios.push(x);
        }
        j.add("fora_do_conjunto", alheios);
        Json recibos = Json::lista();
        for (const auto& r : l.recibosInvalidos) {
            Json x = Json::objeto();
            x.add("arquivo", r.recibo.filename().string());
            x.add("mensagem", mensagemReciboRecusado(r));
            recibos.push(x);
        }
        j.add("recibos_invalidos", recibos);
        std::cout << j.texto() << "\n";
    } else {
        for (const auto& d : l.danificados)
            std::cerr << "Erro: " << mensagemErroEstrutura(d) << "\n";
        for (const auto& d : l.foraDoConjunto)
            std::cerr << "Erro: " << mensagemForaDoConjunto(d) << "\n";
        for (const auto& r : l.recibosInvalidos)
            std::cerr << "Aviso: " << mensagemReciboRecusado(r) << "\n";
        // An empty listing is only a warning, and the exit code stays 0.
        if (l.volumes.empty())
            std::cerr << "Aviso: " << mensagemSemDeclaracao(std::to_string(AnoBase)) << "\n";
        for (const auto& v : l.volumes)
            std::cout << v.arquivo << (v.particionado ? " (p)" : "") << "  " << nomeEstado(v.estado)
                      << (v.retificadora ? "  Retificadora" : "") << "  CREA " << v.crea << "  "
                      << v.inscricao << "  prefixo " << v.prefixo << "  arquivo nº " << v.sequencial << "  "
                      << v.estabelecimentos << " estabelecimento(s)  " << v.vinculos << " vínculo(s)  "
                      << v.razaoSocial << "\n";
    }
    return 0;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand(
        "volumes", "lista os volumes da pasta de transmissão e o estado de cada um "
                   "(Gravada, Transmitida, Não-Analisada; danificados e alheios ao conjunto à parte)");
    sub->callback([&o] { o.codigoSaida = volumes(o); });
});

}  // namespace orvela::cli
