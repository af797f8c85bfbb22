#include "core/engine/Transmissao.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/declfile/TrocaTransmissor.h"
#include "core/declfile/ugHashCompara.h"

extern char** environ;

namespace orvela {

namespace fs = std::filesystem;

namespace {
const std::string NomeTransmissor = "TukaNet2009";
}  // namespace

bool transmissorPresente(const fs::path& programa)
{
    std::error_code ec;
    return !programa.empty() && fs::is_regular_file(programa, ec) && ::access(programa.c_str(), X_OK) == 0;
}

fs::path caminhoTransmissor(const ProgramFolder& pasta)
{
    if (const char* p = std::getenv("ORVELA_TUKANET"); p && *p)
        return p;
    const fs::path local = pasta.root() / NomeTransmissor / NomeTransmissor;
    if (transmissorPresente(local))
        return local;
#ifdef ORVELA_TUKANET_INSTALADO
    if (const fs::path instalado = ORVELA_TUKANET_INSTALADO; transmissorPresente(instalado))
        return instalado;
#endif
    return local;
}

int executaTransmissor(const fs::path& programa, const ProgramFolder& pasta)
{
    // The child gets this process's environment with the program folder named,
    // so it reads the hand-over file of this folder.
    std::vector<std::string> ambiente;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "ORVELA_HOME=", 12) != 0)
            ambiente.emplace_back(*e);
    ambiente.push_back("ORVELA_HOME=" + pasta.root().string());
    std::vector<char*> envp;
    for (auto& s : ambiente)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string caminho = programa.string();
    char* argv[] = {caminho.data(), nullptr};

    pid_t pid = 0;
    if (posix_spawn(&pid, caminho.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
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
    const std::string fim = caminho.size() >= 32 ? caminho.substr(caminho.size() - 32) : caminho;
    if (fim.size() < 32 || fim.compare(0, 8, "Tuka" + ano_) != 0 || fim.compare(28, 4, ".dec") != 0) {
        dialogos_.erro(mensagemNomeForaDoPadrao());
        return Preparo::Recusada;
    }
    if (auto erro = gravaArquivoTroca(pasta_.root(), Troca{volume.caminho, comCertificado}); !erro.empty()) {
        dialogos_.erro(mensagemFalhaTroca(arquivoTroca(pasta_.root()), erro));
        return Preparo::ParaComando;
    }
    const bool presente = transmissorPresente(programa_);
    if (comCertificado && !presente) {
        dialogos_.erro(mensagemSemCertificacao());
        return Preparo::ParaComando;
    }
    if (!presente) {
        dialogos_.avisa(mensagemTransmissorAusente(ano_));
        return Preparo::Recusada;
    }
    return Preparo::Pronta;
}

ResultadoEntrega Transmissao::conclui(const fs::path& volume)
{
    std::error_code ec;
    if (fs::is_regular_file(caminhoRecibo(volume), ec))
        return ResultadoEntrega::Transmitida;
    dialogos_.erro(mensagemEntregaNaoConcluida(volume, ano_));
    return ResultadoEntrega::NaoConcluida;
}

ResultadoEntrega Transmissao::transmite(const VolumeListado& volume, bool comCertificado)
{
    switch (prepara(volume, comCertificado)) {
    case Preparo::Recusada: return ResultadoEntrega::Recusada;
    case Preparo::ParaComando: return ResultadoEntrega::ComandoInterrompido;
    case Preparo::Pronta: break;
    }
    executaTransmissor(programa_, pasta_);
    return conclui(volume.caminho);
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

std::string mensagemEntregaNaoConcluida(const fs::path& volume, const std::string& anoBase)
{
    return "A transmissão do arquivo \"" + volume.filename().string() + "\" não foi concluída: o TukaNet" +
           anoBase +
           " terminou sem gravar o recibo de entrega.\nA declaração continua gravada e pode ser transmitida "
           "novamente.";
}

}  // namespace orvela
