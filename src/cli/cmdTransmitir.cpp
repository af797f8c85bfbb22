#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/engine/Transmissao.h"

namespace orvela::cli {

namespace {

namespace fs = std::filesystem;

const char* nomeResultado(ResultadoEntrega r)
{
    switch (r) {
    case ResultadoEntrega::Transmitida: return "transmitida";
    case ResultadoEntrega::NaoConcluida: return "nao-concluida";
    case ResultadoEntrega::Recusada: return "recusada";
    case ResultadoEntrega::ComandoInterrompido: break;
    }
    return "interrompida";
}

int transmitir(const OpcoesGlobais& o, const std::string& volume, bool comCertificado)
{
    const ProgramFolder pasta = o.pasta();
    // The hand-over and the receipt are written in the program folder.
    o.travaPasta(Acesso::Escrita);
    const std::string ano = std::to_string(AnoBase);
    // The hand-over file and the receipt are written in the program folder.
    o.travaPasta(Acesso::Escrita);
    // Volumes are delivered from the transmission folder, as the window lists it.
    const fs::path pedido(volume);
    std::error_code ec;
    if (pedido.has_parent_path() &&
        !fs::equivalent(fs::absolute(pedido).parent_path(), pasta.transmite(), ec))
        throw ErroCli(kErroUso,
                      volume + ": o volume deve estar na pasta de transmissão " + pasta.transmite().string());
    const std::string nome = pedido.filename().string();
    const auto lista = listaVolumes(pasta.transmite(), ano);
    for (const auto& d : lista.danificados)
        if (d.filename() == nome)
            throw ErroCli(1, mensagemErroEstrutura(d));
    const VolumeListado* escolhido = nullptr;
    for (const auto& v : lista.volumes)
        if (v.arquivo == nome)
            escolhido = &v;
    if (!escolhido)
        throw ErroCli(kErroUso,
                      nome + ": volume não encontrado na pasta de transmissão " + pasta.transmite().string());

    DialogosTerminal dialogos;
    Transmissao t(pasta, dialogos, ano);
    const auto r = t.transmite(*escolhido, comCertificado);

    // The state as the window shows it after listing again.
    std::string estado, crea;
    for (const auto& v : listaVolumes(pasta.transmite(), ano).volumes)
        if (v.arquivo == nome) {
            estado = nomeEstado(v.estado);
            crea = v.crea == " " ? std::string() : v.crea;
        }
    if (o.json) {
        Json j = Json::objeto();
        j.add("volume", escolhido->caminho.string());
        j.add("resultado", nomeResultado(r));
        j.add("estado", estado);
        j.add("crea", crea);
        std::cout << j.texto() << "\n";
    } else {
        std::cout << nome << ": " << estado << (crea.empty() ? "" : "  CREA " + crea) << "\n";
    }
    return estado == "Transmitida" && r == ResultadoEntrega::Transmitida ? 0 : 1;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand(
        "transmitir", "entrega um volume da pasta de transmissão ao transmissor TukaNet2009 e espera o fim; "
                      "sai com 0 quando o volume fica \"Transmitida\"");
    auto volume = std::make_shared<std::string>();
    auto certificado = std::make_shared<bool>(false);
    sub->add_option("VOLUME", *volume, "nome do volume (.dec) na pasta de transmissão")->required();
    sub->add_flag("--com-certificado", *certificado, "transmitir com certificação digital");
    sub->callback([&o, volume, certificado] { o.codigoSaida = transmitir(o, *volume, *certificado); });
});

}  // namespace orvela::cli
