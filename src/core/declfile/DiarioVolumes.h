#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace orvela {

// How a finished set of volumes takes its names in a folder, all or nothing.
//
// The set is written under temporary names; then, holding the folder's lock
// (an flock on the folder itself), the run writes a journal
// (".orvela-volumes.diario", atomically and synced) that names every step:
//
//   ORVELA volumes 1
//   antigo <TAB> <earlier volume> <TAB> <name it is set aside under>
//   novo <TAB> <temporary name> <TAB> <final name>
//   fim <TAB> <lines above the header> <TAB> <CRC-32 of everything before "fim", 8 hex digits>
//
// and only then moves the earlier volumes aside, renames the new ones into
// place, removes the set-aside ones and last the journal. A run killed in
// between leaves the journal; the next writer into the folder, and every
// listing of it, finishes the step first (recuperaVolumes): when every new
// volume is still there (under its temporary name, or already under its
// final one) the set is completed, otherwise the earlier volumes are put back
// and the new pieces removed. A journal that does not read whole was never
// acted on. Names in a journal are plain file names of that folder.
struct TrocaVolumes {
    std::vector<std::pair<std::string, std::string>> antigos;  // volume -> set-aside name
    std::vector<std::pair<std::string, std::string>> novos;    // temporary -> final name
};

// ".<pid>-<n>.tmp": the ending of this run's temporary files, unique per run.
std::string sufixoTemporarioVolumes();
// The name an earlier volume is set aside under while a set takes its place.
std::string nomeReservado(const std::string& volume, const std::string& sufixoTemporario);

// Renames the set into place as described above. "" on success; otherwise
// the reason, and the folder holds the earlier volumes as they were (the new
// temporaries are left to the caller).
std::string publicaTrocaVolumes(const std::filesystem::path& pasta, const TrocaVolumes& troca);

// Finishes or undoes a step that a killed run left in `pasta`, then removes
// the temporary files of runs that are gone. Waits briefly for a run that is
// taking its names right now. "" when the folder is settled, else why not
// (the journal stays for the next try).
std::string recuperaVolumes(const std::filesystem::path& pasta);

// The journal's path in a folder.
std::filesystem::path arquivoDiarioVolumes(const std::filesystem::path& pasta);

// For tests: called before each step of publicaTrocaVolumes with its number
// (0 before the journal is written, 1.. before each rename, the last one
// before the clean-up). An error returned at a rename makes that rename fail.
using GanchoTrocaVolumes = std::function<std::error_code(int passo)>;
void defineGanchoTrocaVolumes(GanchoTrocaVolumes gancho);

}  // namespace orvela
