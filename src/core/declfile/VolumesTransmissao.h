#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// The records of a volume that the transmission list reads, as bytes of the
// file (Windows-1252), without line ends.
struct RegistrosVolume {
    std::string registro0;
    std::string primeiro1;  // the second record of the file
    std::string ultimo;     // the last record (record 9)
};
// nullopt when the file cannot be read.
std::optional<RegistrosVolume> leRegistrosVolume(const std::filesystem::path& volume);

enum class EstadoVolume { Gravada, Transmitida, NaoAnalisada };
// "Gravada", "Transmitida", "Não-Analisada".
std::string nomeEstado(EstadoVolume e);

// One line of the transmission list.
struct VolumeListado {
    std::filesystem::path caminho;
    std::string arquivo;  // file name
    EstadoVolume estado = EstadoVolume::NaoAnalisada;
    std::string crea;       // receipt code, " " without a receipt
    std::string inscricao;  // first establishment, formatted by its type
    std::string prefixo;
    std::string sequencial;        // characters 26-27 of the file name
    std::string estabelecimentos;  // totals of the last record, no leading zeros
    std::string vinculos;
    bool retificadora = false;  // record 0 position 223 is "1"
    bool particionado = false;  // record 0 position 398 is "P": captioned "p"
    std::string razaoSocial;    // UTF-8
};

// A receipt beside a volume that does not stand for its delivery (see
// motivoReciboInvalido): the volume is listed as if it had none.
struct ReciboRecusado {
    std::filesystem::path volume;
    std::filesystem::path recibo;
    std::string motivo;
};

struct ListagemVolumes {
    std::vector<VolumeListado> volumes;
    // Volumes left out because their hash does not verify, with the error to show.
    std::vector<std::filesystem::path> danificados;
    std::vector<ReciboRecusado> recibosInvalidos;
    // Volumes left out because they are not part of the set the folder's
    // register names under their name (mensagemForaDoConjunto).
    std::vector<std::filesystem::path> foraDoConjunto;
};

// At most this many volumes in one listing.
inline constexpr std::size_t MaximoVolumesListados = 1000;

// The files "Tuka" + year + "*.dec" of `pasta`, in name order.
std::vector<std::filesystem::path> arquivosDeVolume(const std::filesystem::path& pasta,
                                                    std::string_view anoBase);

// Volumes "Tuka" + year + "*.dec" of `pasta`, in name order. A volume marked
// as analysed ("A" at position 397 of record 0) is listed only when its hash
// verifies; the others are listed without verification as "Não-Analisada".
// A volume is "Transmitida" only when its receipt stands (motivoReciboInvalido).
// A set left halfway by a killed run is settled first (recuperaVolumes).
ListagemVolumes listaVolumes(const std::filesystem::path& pasta, std::string_view anoBase);

// "O arquivo "NOME" possui erro de estrutura.\nDelete o arquivo e gere novamente."
std::string mensagemErroEstrutura(const std::filesystem::path& volume);
// "O recibo "NOME.rec" não comprova a entrega de "NOME.dec": MOTIVO."
std::string mensagemReciboRecusado(const ReciboRecusado& r);
// "Unidade não contém declaração do Orvela2009."
std::string mensagemSemDeclaracao(std::string_view anoBase);

}  // namespace orvela
