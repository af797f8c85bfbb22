/*
 * Registers "transmitir", which hands one volume from the transmission folder to the external
 * transmitter and waits for it to finish. The command sets a time limit and a cancel flag and then
 * takes the program folder's write lock. It refuses a volume that is damaged, outside the set or
 * not listed, and warns about a refused receipt before running Transmissao. While the command
 * runs, SIGINT and SIGTERM only set the cancel flag, which the wait reads to end the transmitter.
 * Afterwards the folder is listed again, and the exit code is 0 only when the delivery result and
 * the listed state both say Transmitida.
 */
#include <atomic>
#include <csignal>
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/declfile/ConjuntoVolumes.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/engine/Transmissao.h"

namespace orvela::cli {

namespace {

namespace fs = std::filesystem;

// Gives each delivery result a fixed word for the JSON output. ComandoInterrompido, and any value
// outside the listed cases, falls through to "interrompida".
const char* nomeResultado(ResultadoEntrega r)
{
    switch (r) {
    case ResultadoEntrega::Transmitida: return "transmitida";
    case ResultadoEntrega::NaoConcluida: return "nao-concluida";
    case ResultadoEntrega::ReciboInvalido: return "recibo-invalido";
    case ResultadoEntrega::TempoEsgotado: return "tempo-esgotado";
    case ResultadoEntrega::Cancelada: return "cancelada";
    case ResultadoEntrega::Recusada: return "recusada";
    case ResultadoEntrega::ComandoInterrompido: break;
    }
    return "interrompida";
}

// Set by the signal handler and read by the transmitter wait through EsperaTransmissor::cancelar.
std::atomic<bool> cancelado{false};

extern "C" void aoCancelar(int)
{
    cancelado = true;
}

// Ctrl+C and SIGTERM end the transmitter (and this command, normally, so
// the program folder's lock goes with it) instead of this process alone.
class CancelamentoPorSinal {
public:
    // Clears any earlier cancellation before installing the handlers, and keeps the previous
    // handlers so they can be restored.
    CancelamentoPorSinal()
    {
        cancelado = false;
        int_ = std::signal(SIGINT, aoCancelar);
        term_ = std::signal(SIGTERM, aoCancelar);
    }
    // Restoring when the scope ends, whether by return or by throw, gives Ctrl+C its usual effect
    // again.
    ~CancelamentoPorSinal()
    {
        std::signal(SIGINT, int_);
        std::signal(SIGTERM, term_);
    }
    CancelamentoPorSinal(const CancelamentoPorSinal&) = delete;
    CancelamentoPorSinal& operator=(const CancelamentoPorSinal&) = delete;

private:
    void (*int_)(int);
    void (*term_)(int);
};

std::chrono::milliseconds limite(long long segundos)
{
    // A positive --limite wins. 0, the default when the option is absent, falls back to
    // limiteTransmissor, whose invalid_argument becomes a usage error.
    if (segundos > 0)
        return std::chrono::seconds(segundos);
    try {
        return limiteTransmissor();
    } catch (const std::invalid_argument& e) {
        throw ErroCli(kErroUso, e.what());
    }
}

int transmitir(const OpcoesGlobais& o, const std::string& volume, bool comCertificado, long long segundos)
{
    // From the start, so a Ctrl+C at any point ends the transmitter, never
    // this process alone.
    CancelamentoPorSinal sinais;
    const ProgramFolder pasta = o.pasta();
    const std::string ano = std::to_string(AnoBase);
    EsperaTransmissor espera;
    espera.limite = limite(segundos);
    espera.cancelar = &cancelado;
    // The hand-over file and the receipt are written in the program folder.
    o.travaPasta(Acesso::Escrita);
    // Volumes are delivered from the transmission folder, as the window lists it.
    const fs::path pedido(volume);
    std::error_code ec;
    // A bare file name skips this check, while a path with a folder must name the transmission
    // folder itself. If equivalent fails, it sets ec and returns false, so the path is refused.
    if (pedido.has_parent_path() &&
        !fs::equivalent(fs::absolute(pedido).parent_path(), pasta.transmite(), ec))
        throw ErroCli(kErroUso,
                      volume + ": o volume deve estar na pasta de transmissão " + pasta.transmite().string());
    // From here on only the file name is matched against the listing.
    const std::string nome = pedido.filename().string();
    const auto lista = listaVolumes(pasta.transmite(), ano);
    // Damaged and out-of-set files are refused with the same messages that "volumes" prints.
    for (const auto& d : lista.danificados)
        if (d.filename() == nome)
            throw ErroCli(1, mensagemErroEstrutura(d));
    for (const auto& d : lista.foraDoConjunto)
        if (d.filename() == nome)
            throw ErroCli(1, mensagemForaDoConjunto(d));
    const VolumeListado* escolhido = nullptr;
    for (const auto& v : lista.volumes)
        if (v.arquivo == nome)
            escolhido = &v;
    if (!escolhido)
        throw ErroCli(kErroUso,
                      nome + ": volume não encontrado na pasta de transmissão " + pasta.transmite().string());

    DialogosTerminal dialogos;
    // A refused receipt for this volume is only a warning, and the delivery still goes ahead.
    for (const auto& r : lista.recibosInvalidos)
        if (r.volume.filename() == nome)
            dialogos.avisa(mensagemReciboRecusado(r));
    Transmissao t(pasta, dialogos, ano);
    const ResultadoEntrega r = t.transmite(*escolhido, comCertificado, espera);

    // The state as the window shows it after listing again.
    std::string estado, crea;
    // If the volume is no longer listed, estado and crea stay empty and the command exits 1.
    for (const auto& v : listaVolumes(pasta.transmite(), ano).volumes)
        if (v.arquivo == nome) {
            estado = nomeEstado(v.estado);
            // A CREA of one space means none and is shown empty.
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
    // Both must agree, so a Transmitida result whose listed state differs still exits 1.
    return estado == "Transmitida" && r == ResultadoEntrega::Transmitida ? 0 : 1;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand(
        "transmitir", "entrega um volume da pasta de transmissão ao transmissor TukaNet2009 e espera o fim; "
                      "sai com 0 quando o volume fica \"Transmitida\"");
    auto volume = std::make_shared<std::string>();
    auto certificado = std::make_shared<bool>(false);
    // 0 stands for no --limite; CLI::PositiveNumber refuses 0 or a negative value given on the
    // command line.
    auto segundos = std::make_shared<long long>(0);
    sub->add_option("VOLUME", *volume, "nome do volume (.dec) na pasta de transmissão")->required();
    sub->add_flag("--com-certificado", *certificado, "transmitir com certificação digital");
    sub->add_option("--limite", *segundos,
                    "segundos que o transmissor pode levar antes de ser encerrado (padrão: "
                    "ORVELA_TUKANET_LIMITE ou 30 minutos); Ctrl+C também o encerra")
        ->check(CLI::PositiveNumber);
    sub->callback([&o, volume, certificado, segundos] {
        o.codigoSaida = transmitir(o, *volume, *certificado, *segundos);
    });
});

}  // namespace orvela::cli
