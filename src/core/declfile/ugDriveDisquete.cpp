/*
 * Writes one declaration run as a set of fixed-width ".dec" volumes, either into a folder or onto
 * diskettes, and names volumes by the set's first inscription and prefix. `GravadorVolumes` is
 * driven as `preparaDestino`, then `estabelecimento` and `vinculo` for each row, then `conclui`.
 * Each volume opens with record 0, takes records 1 and 2 until its byte count nears the capacity,
 * and closes with record 9 and a stamp. On a diskette a volume gets its final name as soon as it
 * closes. In a folder closed volumes wait under temporary names in `pendentes_` and are published
 * together in one journalled swap. The first failure or stop fixes the result, removes every
 * temporary file and turns later calls into no-ops.
 */
#include "core/declfile/ugDriveDisquete.h"

#include <algorithm>
#include <cerrno>

#include "core/common/ErroSistema.h"

#include "core/declfile/DiarioVolumes.h"
#include "core/declfile/ugClArquivo.h"
#include "core/declfile/ugHashCompara.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

std::string apara(std::string_view s)
{
    // Trims spaces only, not tabs; an all-blank input gives an empty string.
    auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Pads on the left but never truncates: a 16-character inscription stays 16 characters, and the
// file name grows to match.
std::string zerosEsquerda(std::string s, std::size_t n)
{
    return s.size() < n ? std::string(n - s.size(), '0') + s : s;
}

// Second question after a Cancel: Yes gives up the drive, No loops back to try again.
bool desisteDaUnidade(Dialogos& d)
{
    return d.mostra(TipoDialogo::Informacao, "Deseja interromper?", Botoes::SimNao) == Resposta::Sim;
}

std::string aspas(const std::string& s)
{
    return "\"" + s + "\"";
}

}  // namespace

// Example: ("2009", " 123 ", "1", 2, false) gives "Tuka2009_0000000000012301" + "02G.dec". Numbers
// from 100 up are written in full, so 123 gives "123".
std::string nomeVolume(std::string_view anoBase, std::string_view inscricao, std::string_view prefixo,
                       int numero, bool retificacao)
{
    std::string n = std::to_string(numero);
    if (n.size() == 1)
        n = "0" + n;
    return "Tuka" + std::string(anoBase) + "_" + zerosEsquerda(apara(inscricao), 14) +
           zerosEsquerda(apara(prefixo), 2) + n + (retificacao ? "R" : "G") + ".dec";
}

std::optional<VolumeDoConjunto> volumeDoNome(std::string_view nome, std::string_view anoBase,
                                             bool retificacao)
{
    auto minusculo = [](std::string_view t) {
        std::string r(t);
        for (char& c : r)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return r;
    };
    auto digitos = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string inicio = "tuka" + std::string(anoBase) + "_";
    const std::string_view marca = retificacao ? "r.dec" : "g.dec";
    // Volume numbers of one or two digits are written with two, larger ones as they are.
    const std::size_t fixo = inicio.size() + 16 + marca.size();
    // With two digits the name is fixo + 2 long, with three it is fixo + 3; any other length (one
    // digit, four digits) is refused at once.
    if (nome.size() != fixo + 2 && nome.size() != fixo + 3)
        return std::nullopt;
    // Only the prefix and the mark are compared case-insensitively; the 16-character base and the
    // number must be plain ASCII digits.
    const std::string n = minusculo(nome);
    if (n.compare(0, inicio.size(), inicio) != 0 ||
        n.compare(n.size() - marca.size(), marca.size(), marca) != 0)
        return std::nullopt;
    const std::string_view base = nome.substr(inicio.size(), 16);
    const std::string_view numero = nome.substr(inicio.size() + 16, nome.size() - fixo);
    // "007" is refused because 7 is written "07"; "00" passes here but fails the v < 1 check, so
    // numbers run 1 to 999.
    if (!digitos(base) || !digitos(numero) || (numero.size() == 3 && numero[0] == '0'))
        return std::nullopt;
    const int v = std::stoi(std::string(numero));
    if (v < 1)
        return std::nullopt;
    return VolumeDoConjunto{std::string(base), v};
}

bool arquivosPresentes(const fs::path& pasta, bool disquete)
{
    std::error_code ec;
    // Any directory error ends the scan and counts as nothing present.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        // On a diskette the first entry of any kind, even a subfolder, is enough.
        if (disquete)
            return true;
        std::string ext = it->path().extension().string();
        for (char& c : ext)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dec" && it->is_regular_file(ec))
            return true;
    }
    return false;
}

bool unidadePronta(const fs::path& pasta, char letra, Dialogos& dialogos)
{
    // A target letter outside A-Z/a-z is refused without any dialog.
    if (!((letra >= 'A' && letra <= 'Z') || (letra >= 'a' && letra <= 'z')))
        return false;
    // Loops until the folder answers `space` and is a directory, or the user confirms giving up;
    // Ok simply retries.
    for (;;) {
        std::error_code ec;
        (void)fs::space(pasta, ec);
        if (!ec && fs::is_directory(pasta, ec))
            return true;
        const std::string texto =
            "Disquete com problema ou não há disquete no drive " + std::string(1, letra) + ":";
        if (dialogos.mostra(TipoDialogo::Informacao, texto, Botoes::OkCancelar) != Resposta::Ok &&
            desisteDaUnidade(dialogos))
            return false;
    }
}

bool pedeDisquete(const fs::path& pasta, char letra, int numero, Dialogos& dialogos)
{
    const std::string texto =
        "Insira o disquete # " + std::to_string(numero) + "\nno drive " + std::string(1, letra) + ":";
    if (dialogos.mostra(TipoDialogo::Informacao, texto, Botoes::OkCancelar) != Resposta::Ok &&
        desisteDaUnidade(dialogos))
        return false;
    // After the prompt the drive is checked again, so a missing disk leads back into the retry
    // loop of `unidadePronta`.
    return unidadePronta(pasta, letra, dialogos);
}

GravadorVolumes::GravadorVolumes(DestinoVolumes destino, OpcoesGeracao opcoes, const Registro& responsavel,
                                 Dialogos& dialogos, Progresso& progresso, ObservadorVolumes* observador)
    : destino_(std::move(destino)),
      opcoes_(std::move(opcoes)),
      responsavel_(responsavel),
      dialogos_(dialogos),
      progresso_(progresso),
      observador_(observador)
{
    // Rewriting one volume of an older set: the run takes that set's base name, and numero_ starts
    // one below so that the first `abreProximoVolume` lands exactly on the requested number.
    if (opcoes_.volumeDoConjunto) {
        nomeBase_ = opcoes_.volumeDoConjunto->base;
        primeiroNumero_ = opcoes_.volumeDoConjunto->numero;
        numero_ = primeiroNumero_ - 1;
    }
}

GravadorVolumes::~GravadorVolumes()
{
    // A run dropped before `conclui` leaves no file behind: the open volume and every closed but
    // unpublished volume are deleted.
    if (aberto_)
        removeTemporario();
    removePendentes();
}

void GravadorVolumes::removePendentes()
{
    std::error_code ec;
    for (const auto& [temporario, volume] : pendentes_)
        fs::remove(temporario, ec);
    pendentes_.clear();
}

std::string GravadorVolumes::textoErroGravacao(const fs::path& caminho, int codigoErrno) const
{
    const std::string t = descreveErroSistema(codigoErrno);
    // Names the folder rather than the temporary file; an empty system description ends the
    // sentence with a bare period.
    return "Erro de gravação em " + caminho.parent_path().string() + (t.empty() ? "." : ": " + t + ".") +
           " Nenhum arquivo da declaração foi gravado.";
}

bool GravadorVolumes::preparaDestino()
{
    if (!ativo())
        return false;
    if (destino_.disquete) {
        // A failed or cancelled drive check ends the run as interrupted, not failed.
        if (!unidadePronta(destino_.pasta, destino_.letra, dialogos_)) {
            interrompe();
            return false;
        }
        std::error_code ec;
        auto espaco = fs::space(destino_.pasta, ec);
        // An explicit capacity wins; else the disk size is used. If the size cannot be read this
        // gives 0, which the minimum check in `abreProximoVolume` later refuses.
        capacidade_ = destino_.capacidade ? destino_.capacidade : (ec ? 0 : espaco.capacity);
    } else {
        // The folder normally comes with the installation; make it when it is gone.
        std::error_code ec;
        fs::create_directories(destino_.pasta, ec);
        capacidade_ = destino_.capacidade ? destino_.capacidade : CapacidadeTransmite;
        // A run killed while its set took its names is finished (or undone)
        // first, and what killed runs left under temporary names goes.
        if (auto m = recuperaVolumes(destino_.pasta); !m.empty()) {
            falha(std::move(m));
            return false;
        }
    }
    preparado_ = true;
    return true;
}

void GravadorVolumes::falha(std::string mensagem)
{
    // Only the first outcome counts: a later failure or stop neither overwrites the message nor
    // changes the result.
    if (resultado_ != ResultadoGeracao::Sucesso)
        return;
    resultado_ = ResultadoGeracao::Falha;
    erro_ = std::move(mensagem);
    removeTemporario();
    removePendentes();
}

void GravadorVolumes::interrompe()
{
    if (resultado_ != ResultadoGeracao::Sucesso)
        return;
    resultado_ = ResultadoGeracao::Interrompida;
    removeTemporario();
    removePendentes();
}

void GravadorVolumes::abandona()
{
    interrompe();
}

void GravadorVolumes::removeTemporario()
{
    if (arquivo_.is_open())
        arquivo_.close();
    if (!temporario_.empty()) {
        std::error_code ec;
        fs::remove(temporario_, ec);
        temporario_.clear();
    }
    // Cleared even when no file was open, so the destructor and later calls see no current volume.
    aberto_ = false;
}

bool GravadorVolumes::verificaParada()
{
    if (parada_.confirmado(dialogos_, &progresso_)) {
        interrompe();
        return true;
    }
    return false;
}

bool GravadorVolumes::escreve(const std::string& registro)
{
    // errno is reset so that a failed write reports its own cause rather than a leftover one.
    errno = 0;
    arquivo_.write(registro.data(), std::streamsize(registro.size()));
    if (!arquivo_) {
        falha(textoErroGravacao(temporario_, errno));
        return false;
    }
    return true;
}

bool GravadorVolumes::fechaVolume()
{
    // The establishment still open in this volume is reported with its bond count before record 9
    // closes the volume.
    if (estabNoVolume_ && observador_)
        observador_->estabelecimentoConcluido(atual_.numero, *estab_, vinculosNoVolume_);
    estabNoVolume_ = false;
    std::string r9;
    try {
        // Record 9 takes the next sequence number and the inscription and prefix of the last
        // record 1 written in this volume.
        r9 = montaRegistro9(sequencia_, ultimaInscricao_, ultimoPrefixo_, atual_.registros1,
                            atual_.registros2, opcoes_.deCopias, responsavel_["NuRespostaPesquisa"]);
    } catch (const ErroGravacao& e) {
        falha(e.what());
        return false;
    }
    if (!escreve(r9))
        return false;
    errno = 0;
    arquivo_.close();
    if (arquivo_.fail()) {
        falha(textoErroGravacao(temporario_, errno));
        return false;
    }
    errno = 0;
    // Partition files get no stamp; a stamping failure with errno set is reported as a write
    // error, otherwise with a message of its own.
    if (!opcoes_.particao && !carimbaVolume(temporario_)) {
        falha(errno ? textoErroGravacao(temporario_, errno)
                    : "Não foi possível gravar o código de verificação em " + temporario_.string());
        return false;
    }
    // Cleared before the rename so that a failure there, through `falha`, removes the temporary
    // file without closing it again.
    aberto_ = false;
    if (destino_.disquete) {
        std::error_code ec;
        fs::rename(temporario_, atual_.caminho, ec);
        if (ec) {
            falha("Não foi possível dar o nome final a " + atual_.caminho.filename().string() + ": " +
                  descreveErroSistema(ec));
            return false;
        }
        volumes_.push_back(atual_);
    } else {
        // A folder volume stays under its temporary name until `publicaVolumes` renames the whole
        // set.
        pendentes_.emplace_back(temporario_, atual_);
    }
    temporario_.clear();
    if (observador_)
        observador_->volumeConcluido(atual_);
    return true;
}

// Every volume is complete: the set takes its names in one journalled step,
// and the older volumes it replaces beyond its count go with it.
bool GravadorVolumes::publicaVolumes()
{
    TrocaVolumes troca;
    std::error_code ec;
    // Each pending volume is queued for its final name; an existing regular file already under
    // that name is queued to move to a reserved name.
    for (const auto& [temporario, volume] : pendentes_) {
        troca.novos.emplace_back(temporario.filename().string(), volume.caminho.filename().string());
        const auto estado = fs::symlink_status(volume.caminho, ec);
        if (!fs::exists(estado))
            continue;
        // A directory or other non-file under a final name stops the run, reported with the EISDIR
        // text.
        if (!fs::is_regular_file(estado)) {
            falha("Não foi possível dar o nome final a " + volume.caminho.filename().string() + ": " +
                  descreveErroSistema(EISDIR) + ".");
            return false;
        }
        const std::string nome = volume.caminho.filename().string();
        troca.antigos.emplace_back(nome, nomeReservado(nome, sufixoTemporario_));
    }
    for (const auto& velho : volumesExcedentes())
        troca.antigos.emplace_back(velho, nomeReservado(velho, sufixoTemporario_));
    // The journalled step does every rename or none; only after it succeeds do the volumes count
    // as written.
    if (auto m = publicaTrocaVolumes(destino_.pasta, troca); !m.empty()) {
        falha(std::move(m));
        return false;
    }
    for (auto& [temporario, volume] : pendentes_)
        volumes_.push_back(volume);
    pendentes_.clear();
    return true;
}

// Older volumes of this declaration numbered past the new set; one that was
// already delivered (it has a receipt) is kept.
std::vector<std::string> GravadorVolumes::volumesExcedentes() const
{
    std::vector<std::string> r;
    // One volume rewritten leaves the rest of its set as it is.
    if (nomeBase_.size() < 16 || opcoes_.volumeDoConjunto)
        return r;
    std::error_code ec;
    // Scans upward from the first number past the new set and stops at the first gap, at most up
    // to 999. Example: new set ends at 02 and 03, 04 exist but 05 does not, so 03 and 04 are
    // checked.
    for (int n = numero_ + 1; n < 1000; ++n) {
        const fs::path velho = destino_.pasta / nomeVolume(opcoes_.anoBase, nomeBase_.substr(0, 14),
                                                           nomeBase_.substr(14, 2), n, opcoes_.retificacao);
        if (!fs::exists(velho, ec))
            break;
        const fs::path recibo = caminhoRecibo(velho);
        // Non-files are skipped but do not stop the scan; an empty receipt path counts as no
        // receipt.
        if (fs::is_regular_file(fs::symlink_status(velho, ec)) && (recibo.empty() || !fs::exists(recibo, ec)))
            r.push_back(velho.filename().string());
    }
    return r;
}

bool GravadorVolumes::abreProximoVolume()
{
    if (aberto_ && !fechaVolume())
        return false;
    // abertos_ counts volumes opened by this run, separate from numero_, which can skip numbers.
    ++numero_;
    ++abertos_;
    for (;;) {
        const std::string nome = nomeVolume(opcoes_.anoBase, nomeBase_.substr(0, 14), nomeBase_.substr(14, 2),
                                            numero_, opcoes_.retificacao);
        const std::string semExtensao = nome.substr(0, nome.size() - 4);
        const std::string letra(1, destino_.letra);

        // The first volume uses the disk already checked by `preparaDestino`; later volumes, or a
        // disk found not to be empty, need a new prompt.
        if (destino_.disquete && (numero_ > primeiroNumero_ || pedirTroca_)) {
            if (!pedeDisquete(destino_.pasta, destino_.letra, numero_, dialogos_)) {
                interrompe();
                return false;
            }
        }
        if (abertos_ > 1)
            variosVolumes_ = true;

        const fs::path caminho = destino_.pasta / nome;
        std::error_code ec;
        if (destino_.disquete) {
            bool outros = false;
            // A diskette may hold at most this volume's own earlier file; anything else sends the
            // loop back to ask for another disk.
            for (fs::directory_iterator it(destino_.pasta, ec), fim; !ec && it != fim; it.increment(ec))
                if (it->path().filename() != nome)
                    outros = true;
            if (outros) {
                dialogos_.informa("O disco a ser gravado não pode conter arquivos.");
                pedirTroca_ = true;
                continue;
            }
        }

        // arquivosPresentes is a cheap check for any entry before the exact name is tested.
        if (arquivosPresentes(destino_.pasta, destino_.disquete) && fs::exists(caminho, ec)) {
            const fs::path recibo = caminhoRecibo(caminho);
            // A volume that already has a receipt is never overwritten: if the user goes on, this
            // number is skipped and the next one is tried.
            if (!recibo.empty() && fs::exists(recibo, ec)) {
                const std::string q =
                    " A declaração " + aspas(nome) + " no drive " + letra + ": .\n" +
                    "já foi transmitida. Deseja gravar mesmo assim? (O arquivo existente será "
                    "preservado)";
                if (!dialogos_.confirma(q)) {
                    interrompe();
                    return false;
                }
                ++numero_;
                continue;
            }
            // Asked once per run; after one Yes, every later name clash is overwritten without
            // asking.
            if (!autorizouSobrescrever_) {
                const std::string q = "Existe um arquivo de nome " + aspas(nome) + " no drive " + letra +
                                      ": .\n" + "Autoriza gravar sobre?";
                if (!dialogos_.confirma(q)) {
                    interrompe();
                    return false;
                }
                autorizouSobrescrever_ = true;
            }
            // In a folder the old volume is replaced when the new set takes its names.
            if (destino_.disquete && (!fs::remove(caminho, ec) || ec)) {
                const std::string m = "O arquivo " + aspas(nome + ".") + " não pode ser excluido.";
                dialogos_.informa(m);
                falha(m);
                return false;
            }
        }

        // Checked for each volume, so a capacity of 0 from an unreadable disk stops the run here.
        if (capacidade_ < CapacidadeMinima) {
            const std::string m = "Espaço disponível para gravação abaixo do mínimo aceitável.";
            dialogos_.informa(m);
            falha(m);
            return false;
        }

        atual_ = VolumeGravado{numero_, caminho, semExtensao, 0, 0};
        // The suffix is created once and shared by every volume of the run, which lets
        // `publicaVolumes` and recovery recognise the run's files.
        if (sufixoTemporario_.empty())
            sufixoTemporario_ = sufixoTemporarioVolumes();
        temporario_ = destino_.pasta / (nome + sufixoTemporario_);
        arquivo_.clear();
        errno = 0;
        arquivo_.open(temporario_, std::ios::binary | std::ios::trunc);
        if (!arquivo_ && !destino_.disquete) {
            // A folder that cannot be written (read-only, full, no permission) is
            // a failure to tell as it is, not a drive to retry.
            const std::string m = textoErroGravacao(temporario_, errno);
            temporario_.clear();
            falha(m);
            return false;
        }
        // Only a diskette reaches here: the user is told, and either gives up or the loop retries,
        // asking again for the disk when one is due.
        if (!arquivo_) {
            temporario_.clear();
            dialogos_.informa("Disco com problema ou não há disco na unidade.");
            // Never an endless retry: the user may stop here.
            if (desisteDaUnidade(dialogos_)) {
                interrompe();
                return false;
            }
            continue;
        }
        aberto_ = true;
        break;
    }

    std::string r0;
    try {
        CabecalhoArquivo cab{opcoes_.retificacao, opcoes_.deCopias, opcoes_.dataGeracao, opcoes_.crea,
                             opcoes_.particao};
        // Record 0 carries the inscription and prefix of the establishment that caused the volume
        // to open.
        r0 = montaRegistro0(responsavel_, inscricao_, prefixo_, cab);
    } catch (const ErroGravacao& e) {
        falha(e.what());
        return false;
    }
    if (!escreve(r0))
        return false;
    // Record 0 holds sequence 1. bytes_ counts only the records 1 and 2 that follow it, and is
    // measured against the reserves.
    sequencia_ = 2;
    bytes_ = 0;
    return true;
}

bool GravadorVolumes::gravaRegistro1()
{
    std::string r1;
    try {
        r1 = montaRegistro1(sequencia_, *estab_);
    } catch (const ErroGravacao& e) {
        falha(e.what());
        return false;
    }
    if (!escreve(r1))
        return false;
    ++sequencia_;
    ++atual_.registros1;
    // Remembered for record 9, which names the last establishment of the volume.
    ultimaInscricao_ = inscricao_;
    ultimoPrefixo_ = prefixo_;
    bytes_ += TamanhoRegistroComFim;
    // True only for the volume's first record 1, including an establishment repeated at the top of
    // a new volume.
    const bool primeiro = atual_.registros1 == 1;
    estabNoVolume_ = true;
    vinculosNoVolume_ = 0;
    if (observador_)
        observador_->estabelecimentoGravado(atual_.numero, *estab_, primeiro);
    return true;
}

bool GravadorVolumes::estabelecimento(const Registro& emp)
{
    if (!ativo())
        return false;
    // The destination is prepared on the first establishment when the caller did not do so.
    if (!preparado_ && !preparaDestino())
        return false;
    if (verificaParada())
        return false;

    // The previous establishment ends here, or in `fechaVolume` if its volume closes first.
    if (estabNoVolume_ && observador_)
        observador_->estabelecimentoConcluido(atual_.numero, *estab_, vinculosNoVolume_);
    estabNoVolume_ = false;

    estab_ = emp;
    inscricao_ = emp["CoCgcCeiEstabelecimento"];
    prefixo_ = emp["NuPrefixoEstabelecimento"];
    // The set is named after its first establishment, unless the constructor already took the name
    // from the volume being rewritten.
    if (nomeBase_.empty())
        nomeBase_ = zerosEsquerda(apara(inscricao_), 14) + zerosEsquerda(apara(prefixo_), 2);

    // Only an exact "0", after trimming, marks an establishment that has bonds.
    const bool comVinculos = apara(emp["InTukaNegEstabelecimento"]) == "0";
    // Full when bytes >= C - reserve; an establishment with bonds needs room
    // for its record 1 and one record 2, so its record 1 never ends a volume.
    const bool cheio =
        bytes_ + ReservaVolume >= capacidade_ || (comVinculos && bytes_ + ReservaComVinculo >= capacidade_);
    if (!aberto_ || cheio) {
        if (!abreProximoVolume())
            return false;
    }
    if (!gravaRegistro1())
        return false;
    ++gravados_;
    progresso_.avanca(gravados_);
    return true;
}

bool GravadorVolumes::vinculo(const Registro& vinc)
{
    if (!ativo())
        return false;
    // A bond given before any establishment is a failure, not a no-op.
    if (!estab_) {
        falha("Vínculo sem estabelecimento");
        return false;
    }
    if (verificaParada())
        return false;
    if (bytes_ + ReservaVolume >= capacidade_) {
        // The establishment carries on in the next volume, behind its record 1 again.
        if (!abreProximoVolume() || !gravaRegistro1())
            return false;
    }
    std::string r2;
    try {
        r2 = montaRegistro2(sequencia_, vinc, inscricao_, prefixo_);
    } catch (const ErroGravacao& e) {
        falha(e.what());
        return false;
    }
    if (!escreve(r2))
        return false;
    ++sequencia_;
    ++atual_.registros2;
    ++vinculosNoVolume_;
    bytes_ += TamanhoRegistroComFim;
    ++gravados_;
    progresso_.avanca(gravados_);
    return true;
}

bool GravadorVolumes::conclui()
{
    if (!ativo())
        return false;
    // The last volume is closed here; a run with no establishment has nothing open and publishes
    // nothing.
    if (aberto_ && !fechaVolume())
        return false;
    if (!publicaVolumes())
        return false;
    // After this `ativo()` is false, so every later call returns false.
    concluido_ = true;
    return true;
}

}  // namespace orvela
