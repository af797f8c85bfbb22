/*
 * Finds and runs the external transmitter for a generated declaration volume, and turns how it
 * ended into a delivery result. transmite calls prepara, then executaTransmissor, then conclui.
 * prepara checks the volume's state and name, writes the hand-over file, checks that the program
 * is there and executable, and sets aside an old receipt. executaTransmissor starts the program in
 * its own process group and polls until it exits, is cancelled or runs out of time. conclui checks
 * the receipt and reports any failure through the dialogs, using the limit that transmite stored
 * in limite_.
 */
#include "core/engine/Transmissao.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/common/ErroSistema.h"
#include "core/declfile/ReciboEntrega.h"
#include "core/declfile/TrocaTransmissor.h"
#include "core/declfile/ugHashCompara.h"

// Declared here because the child's environment is copied from this process's own.
extern char** environ;

namespace orvela {

namespace fs = std::filesystem;

namespace {
const std::string NomeTransmissor = "TukaNet2009";
}  // namespace

bool transmissorPresente(const fs::path& programa)
{
    std::error_code ec;
    // An empty path, a missing path, a directory or an inaccessible path all count as absent;
    // errors go to ec rather than throwing.
    return !programa.empty() && fs::is_regular_file(programa, ec);
}

std::string motivoTransmissorInexecutavel(const fs::path& programa)
{
    // An empty result means the program may be run; callers test only for emptiness.
    if (::access(programa.c_str(), X_OK) == 0)
        return {};
    return errno == EACCES ? "o arquivo não tem permissão de execução" : descreveErroSistema(errno);
}

fs::path caminhoTransmissor(const ProgramFolder& pasta)
{
    // A non-empty ORVELA_TUKANET ends the search even when nothing is at that path; prepara then
    // reports the program absent.
    if (const char* p = std::getenv("ORVELA_TUKANET"); p && *p)
        return p;
    // The expected place inside the program folder: a folder and a file that both carry the
    // transmitter's name.
    const fs::path local = pasta.root() / NomeTransmissor / NomeTransmissor;
    std::vector<fs::path> lugares{local};
#ifdef ORVELA_TUKANET_INSTALADO
    lugares.emplace_back(ORVELA_TUKANET_INSTALADO);
#endif
    // The first that runs; else the first that is there, so the user is told
    // why it does not run; else where it is expected.
    for (const auto& p : lugares)
        if (transmissorPresente(p) && motivoTransmissorInexecutavel(p).empty())
            return p;
    for (const auto& p : lugares)
        if (transmissorPresente(p))
            return p;
    // Neither place has a file, so the local place is returned.
    return local;
}

std::chrono::milliseconds limiteTransmissor()
{
    const char* v = std::getenv("ORVELA_TUKANET_LIMITE");
    // Unset or empty uses the default limit.
    if (!v || !*v)
        return LimitePadraoTransmissor;
    char* fim = nullptr;
    errno = 0;
    const long long segundos = std::strtoll(v, &fim, 10);
    // The whole text must be a base-10 integer from 1 to 604800 seconds (seven days). For example
    // "90" gives 90 s, while "90s" leaves *fim at 's' and throws, and "0" throws too.
    if (errno || *fim || segundos <= 0 || segundos > 7 * 24 * 3600)
        throw std::invalid_argument(
            std::string(
                "ORVELA_TUKANET_LIMITE deve ser um número inteiro de segundos maior que zero, e não \"") +
            v + "\"");
    return std::chrono::seconds(segundos);
}

std::string textoDuracao(std::chrono::milliseconds d)
{
    // Rounds up to whole seconds with a floor of one, so 1500 ms gives 2 and 0 ms gives 1.
    const long long total = std::max<long long>(1, (d.count() + 999) / 1000);
    const long long minutos = total / 60, segundos = total % 60;
    auto parte = [](long long n, const char* um, const char* varios) {
        return std::to_string(n) + " " + (n == 1 ? um : varios);
    };
    if (minutos == 0)
        return parte(segundos, "segundo", "segundos");
    std::string t = parte(minutos, "minuto", "minutos");
    // For example, 125 s gives "2 minutos e 5 segundos", 120 s gives "2 minutos" and 61 s gives "1
    // minuto e 1 segundo".
    return segundos ? t + " e " + parte(segundos, "segundo", "segundos") : t;
}

namespace {

// Ends the transmitter's whole group: politely, then for good.
void encerraGrupo(pid_t pid)
{
    ::kill(-pid, SIGTERM);
    // Gives the leader up to 2 s to exit after SIGTERM, checking every 20 ms.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int estado = 0;
    while (std::chrono::steady_clock::now() < limite) {
        const pid_t r = ::waitpid(pid, &estado, WNOHANG);
        // Once the leader is reaped, or waitpid fails for a reason other than an interrupt, no
        // wait is left to do, but the rest of the group still gets SIGKILL.
        if (r == pid || (r < 0 && errno != EINTR)) {
            ::kill(-pid, SIGKILL);  // whatever it left behind in its group
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    // The grace time is over: the group is killed and the leader waited for without WNOHANG,
    // retrying on EINTR, so no zombie is left.
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
}

}  // namespace

ExecucaoTransmissor executaTransmissor(const fs::path& programa, const ProgramFolder& pasta,
                                       const EsperaTransmissor& espera)
{
    // The child gets this process's environment with the program folder named,
    // so it reads the hand-over file of this folder.
    std::vector<std::string> ambiente;
    // An existing ORVELA_HOME is dropped so the child sees exactly one, the one added next.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "ORVELA_HOME=", 12) != 0)
            ambiente.emplace_back(*e);
    ambiente.push_back("ORVELA_HOME=" + pasta.root().string());
    std::vector<char*> envp;
    // envp points into ambiente's strings, so ambiente must stay unchanged and alive until
    // posix_spawn returns.
    for (auto& s : ambiente)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string caminho = programa.string();
    char* argv[] = {caminho.data(), nullptr};

    // A group of its own, so a time limit or a cancel ends whatever it
    // started too, and a Ctrl+C at the terminal reaches only us. Its input is
    // not the terminal: a background group reading it would stop.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t vazio, padrao;
    sigemptyset(&vazio);
    sigemptyset(&padrao);
    sigaddset(&padrao, SIGINT);
    sigaddset(&padrao, SIGTERM);
    sigaddset(&padrao, SIGPIPE);
    // The child starts with no signals blocked whatever this thread's mask is, and with SIGINT,
    // SIGTERM and SIGPIPE at their default action even if they are ignored here.
    posix_spawnattr_setsigmask(&atributos, &vazio);
    posix_spawnattr_setsigdefault(&atributos, &padrao);
    // A group id of 0 makes the child the leader of a new group whose id is its pid, which is why
    // encerraGrupo can signal -pid.
    posix_spawnattr_setpgroup(&atributos, 0);
    posix_spawnattr_setflags(&atributos,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    const int erro = posix_spawn(&pid, caminho.c_str(), &acoes, &atributos, argv, envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&atributos);
    // posix_spawn returns an errno value; it is kept as the code so that conclui can recognise
    // ENOEXEC.
    if (erro != 0)
        return {FimTransmissor::NaoIniciou, erro};

    // The limit is counted on the steady clock from the moment of spawning.
    const auto limite = std::chrono::steady_clock::now() + espera.limite;
    for (;;) {
        int estado = 0;
        // Polls without blocking, every 25 ms, so the cancel flag and the limit are checked while
        // the child runs.
        const pid_t r = ::waitpid(pid, &estado, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(estado))
                return {FimTransmissor::Terminou, WEXITSTATUS(estado)};
            return {FimTransmissor::Sinal, WIFSIGNALED(estado) ? WTERMSIG(estado) : -1};
        }
        // A failing waitpid is reported as an abnormal end with code -1, and the child is not
        // signalled.
        if (r < 0 && errno != EINTR)
            return {FimTransmissor::Sinal, -1};
        // Cancel is checked before the limit, so when both hold the result is Cancelado.
        if (espera.cancelar && espera.cancelar->load()) {
            encerraGrupo(pid);
            return {FimTransmissor::Cancelado, 0};
        }
        if (std::chrono::steady_clock::now() >= limite) {
            encerraGrupo(pid);
            return {FimTransmissor::TempoEsgotado, 0};
        }
        // The callback runs on this thread between polls, so a slow callback delays the next
        // check.
        if (espera.aCadaPasso)
            espera.aCadaPasso();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

Transmissao::Transmissao(ProgramFolder pasta, Dialogos& dialogos, std::string anoBase)
    : pasta_(std::move(pasta)),
      dialogos_(dialogos),
      ano_(std::move(anoBase)),
      programa_(caminhoTransmissor(pasta_))
{
}

Preparo Transmissao::prepara(const VolumeListado& volume, bool comCertificado)
{
    // A volume already transmitted or not yet analysed is refused before anything is written.
    if (volume.estado == EstadoVolume::Transmitida) {
        dialogos_.avisa(mensagemJaTransmitida());
        return Preparo::Recusada;
    }
    if (volume.estado == EstadoVolume::NaoAnalisada) {
        dialogos_.avisa(mensagemNaoAnalisada());
        return Preparo::Recusada;
    }
    // The last 32 characters of the path must be a name the generation run
    // writes; a volume number of 100 or more makes it one character longer.
    const std::string caminho = volume.caminho.string();
    // Only the last 32 characters are checked. With a four-character base year, the first 8 of
    // them must be "Tuka" plus the year and the last 4 must be ".dec". A shorter path is refused.
    const std::string fim = caminho.size() >= 32 ? caminho.substr(caminho.size() - 32) : caminho;
    if (fim.size() < 32 || fim.compare(0, 8, "Tuka" + ano_) != 0 || fim.compare(28, 4, ".dec") != 0) {
        dialogos_.erro(mensagemNomeForaDoPadrao());
        return Preparo::Recusada;
    }
    // The hand-over file is written before the program is looked for; a failed write stops the
    // command instead of only refusing.
    if (auto erro = gravaArquivoTroca(pasta_.root(), Troca{volume.caminho, comCertificado}); !erro.empty()) {
        dialogos_.erro(mensagemFalhaTroca(arquivoTroca(pasta_.root()), erro));
        return Preparo::ParaComando;
    }
    const bool presente = transmissorPresente(programa_);
    // Without the program, a certified transmission stops the command with an error, while a plain
    // one is refused with a warning.
    if (comCertificado && !presente) {
        dialogos_.erro(mensagemSemCertificacao());
        return Preparo::ParaComando;
    }
    if (!presente) {
        dialogos_.avisa(mensagemTransmissorAusente(ano_));
        return Preparo::Recusada;
    }
    if (auto motivo = motivoTransmissorInexecutavel(programa_); !motivo.empty()) {
        dialogos_.erro(mensagemTransmissorInexecutavel(programa_, ano_, motivo));
        return Preparo::Recusada;
    }
    // A receipt that did not stand when the volume was listed goes aside, so
    // one found after the run can only be the transmitter's.
    std::error_code ec;
    // symlink_status makes a dangling link count as a receipt as well.
    if (const fs::path recibo = caminhoRecibo(volume.caminho);
        !recibo.empty() && fs::exists(fs::symlink_status(recibo, ec)))
        afastaRecibo(recibo);
    return Preparo::Pronta;
}

ResultadoEntrega Transmissao::conclui(const fs::path& volume, const ExecucaoTransmissor& e)
{
    const std::string nome = "o TukaNet" + ano_;
    const fs::path recibo = caminhoRecibo(volume);
    std::error_code ec;
    // Tested once before the switch; the same answer decides success below and whether the receipt
    // is set aside.
    const bool haRecibo = !recibo.empty() && fs::exists(fs::symlink_status(recibo, ec));
    ResultadoEntrega r = ResultadoEntrega::NaoConcluida;
    std::string causa;
    switch (e.fim) {
    case FimTransmissor::NaoIniciou: {
        std::string motivo = descreveErroSistema(e.codigo);
        // ENOEXEC gets its own text; an empty description falls back to the bare code.
        if (e.codigo == ENOEXEC)
            motivo = "o arquivo não é um programa que este sistema execute";
        causa = nome + " (" + programa_.string() +
                ") não pôde ser iniciado: " + (motivo.empty() ? "erro " + std::to_string(e.codigo) : motivo);
        break;
    }
    case FimTransmissor::Sinal:
        // A code of 0 or -1 adds no signal number to the text.
        causa = nome + " foi encerrado de forma anormal" +
                (e.codigo > 0 ? " (sinal " + std::to_string(e.codigo) + ")" : std::string());
        break;
    case FimTransmissor::TempoEsgotado:
        r = ResultadoEntrega::TempoEsgotado;
        causa = nome + " não terminou no tempo limite de " + textoDuracao(limite_) + " e foi encerrado";
        break;
    case FimTransmissor::Cancelado:
        r = ResultadoEntrega::Cancelada;
        causa = "a transmissão foi cancelada e " + nome + " foi encerrado";
        break;
    case FimTransmissor::Terminou:
        // Success needs exit code 0, a receipt present and an empty answer from
        // motivoReciboInvalido; it returns with no dialog.
        if (e.codigo != 0) {
            causa = nome + " terminou com erro (código " + std::to_string(e.codigo) + ")";
        } else if (!haRecibo) {
            causa = nome + " terminou sem gravar o recibo de entrega";
        } else {
            const std::string motivo = motivoReciboInvalido(volume, recibo);
            if (motivo.empty())
                return ResultadoEntrega::Transmitida;
            r = ResultadoEntrega::ReciboInvalido;
            causa = "o recibo gravado por " + nome + " não é válido (" + motivo + ")";
        }
        break;
    }
    // A receipt of a run that did not succeed proves nothing.
    if (haRecibo) {
        // An empty path means the receipt could not be moved, so the user is told to delete it.
        const fs::path afastado = afastaRecibo(recibo);
        causa += afastado.empty()
                     ? "; o recibo \"" + recibo.filename().string() +
                           "\" não pôde ser posto de lado: apague-o antes de transmitir novamente"
                     : "; o recibo foi posto de lado como \"" + afastado.filename().string() + "\"";
    }
    dialogos_.erro(mensagemEntregaNaoConcluida(volume, causa));
    return r;
}

ResultadoEntrega Transmissao::transmite(const VolumeListado& volume, bool comCertificado,
                                        const EsperaTransmissor& espera)
{
    // A refusal or a stopped command returns before the transmitter is run, and espera.aoTerminar
    // is not called.
    switch (prepara(volume, comCertificado)) {
    case Preparo::Recusada: return ResultadoEntrega::Recusada;
    case Preparo::ParaComando: return ResultadoEntrega::ComandoInterrompido;
    case Preparo::Pronta: break;
    }
    // Kept for conclui's time-limit message.
    limite_ = espera.limite;
    const ExecucaoTransmissor execucao = executaTransmissor(programa_, pasta_, espera);
    // Called after the child is gone and before the result is reported, however it ended.
    if (espera.aoTerminar)
        espera.aoTerminar();
    return conclui(volume.caminho, execucao);
}

std::string mensagemJaTransmitida()
{
    return "Declaração já transmitida.";
}

std::string mensagemNaoAnalisada()
{
    return "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar Arquivo\" para validar a "
           "declaração";
}

std::string mensagemNomeForaDoPadrao()
{
    return "A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o arquivo novamente "
           "para "
           "transmissão.";
}

std::string mensagemSemCertificacao()
{
    return "Sua versão do TukaNet não tem suporte à certificação digital.\n"
           "Faça a cópia (download) da versão mais recente, instale em seu computador e tente novamente.";
}

std::string mensagemTransmissorAusente(const std::string& anoBase)
{
    return "A transmissão da declaração via internet é feita com a utilização\n"
           "do programa TukaNet" +
           anoBase +
           ", não encontrado nesse computador.\n"
           "Faça a cópia do programa(download) e instale em seu computador.\n"
           "\n"
           "Ao enviar a declaração, o protocolo de entrega será automaticamente\n"
           "gravado no disco rígido ou disquete.";
}

std::string mensagemFalhaTroca(const fs::path& arquivo, const std::string& motivo)
{
    return "Não foi possível gravar o arquivo de transmissão \"" + arquivo.string() + "\" (" + motivo +
           "). O TukaNet não foi iniciado.";
}

std::string mensagemEntregaNaoConcluida(const fs::path& volume, const std::string& causa)
{
    return "A transmissão do arquivo \"" + volume.filename().string() + "\" não foi concluída: " + causa +
           ".\nA declaração continua gravada e pode ser transmitida novamente.";
}

std::string mensagemTransmissorInexecutavel(const fs::path& programa, const std::string& anoBase,
                                            const std::string& motivo)
{
    return "O programa TukaNet" + anoBase + " foi encontrado em " + programa.string() +
           ", mas não pode ser executado: " + motivo + ".\nVerifique a instalação do TukaNet" + anoBase +
           " e tente novamente.";
}

}  // namespace orvela
