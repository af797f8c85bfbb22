#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/declfile/DiarioVolumes.h"

namespace orvela {

// Which volumes of a transmission folder were written together, so that a
// volume copied back by hand beside a newer set is not taken for part of it.
//
// The register sits beside the folder, in the program folder
// (".Transmite.conjuntos"), and names every volume a run put in place with
// the hash of its content (hashFileGenerate):
//
//   ORVELA conjuntos 1
//   <volume> <TAB> <hash> [<TAB> <hash>]
//   fim <TAB> <lines above the header> <TAB> <CRC-32 of everything before "fim">
//
// A run writes it, with the folder locked, twice: before its journal, with
// both the earlier and the new hash of each name it replaces (so whichever
// way a killed run is settled, the folder matches), and after its volumes
// are in place, with the new ones alone. Only folders named "Transmite" keep
// one. A register that does not read whole is as none: every volume is listed.

// The register of a folder, or an empty path when the folder keeps none.
std::filesystem::path arquivoConjuntos(const std::filesystem::path& pasta);

// The set a volume name belongs to: its name without the volume number
// ("Tuka2009_" + inscription + prefix, then "G" or "R"); empty for another name.
std::string chaveConjunto(const std::string& nomeVolume);

class RegistroConjuntos {
public:
    // The folder's register; empty when there is none or it does not read whole.
    static RegistroConjuntos le(const std::filesystem::path& pasta);

    // A volume whose set the register knows must be named in it with its hash;
    // a volume of a set it does not know belongs to nothing to compare with.
    bool pertence(const std::string& nomeVolume, const std::string& hash) const;

    std::map<std::string, std::set<std::string>> hashes;  // volume -> accepted hashes
};

// The two writings of a run's step (see above), with the folder locked.
// "" on success, else the reason; a failure of the first stops the run
// before anything is renamed, one of the second leaves both hashes accepted.
std::string registraAntesDaTroca(const std::filesystem::path& pasta, const TrocaVolumes& troca);
std::string registraDepoisDaTroca(const std::filesystem::path& pasta, const TrocaVolumes& troca);

// "O arquivo "NOME" não pertence ao conjunto de volumes gravado nesta pasta: ..."
std::string mensagemForaDoConjunto(const std::filesystem::path& volume);

}  // namespace orvela
