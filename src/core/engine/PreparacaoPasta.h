#pragma once
#include <stdexcept>

#include "core/common/ProgramFolder.h"
#include "core/common/TravaPasta.h"

namespace orvela {

// A program folder left in a state this run cannot repair (a half-written
// change it may not or could not undo). The message says what and why.
class ErroPreparacaoPasta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every start (the windows and each command) does with the program
// folder's lock held and before the store is opened:
// - a change that a killed run left half-written in one of the store's files
//   (its rollback journal beside it) is undone by SQLite itself, the file
//   opened for writing under the lock made exclusive for that moment; a
//   journal is never removed by hand. Throws PastaEmUso when another run
//   holds the folder, ErroPreparacaoPasta when the change cannot be undone;
// - the temporaries of runs that are gone are removed, and the restore's work
//   folder (only a writer makes it, and none is running while the lock is
//   held).
void preparaPastaPrograma(const ProgramFolder& pasta, TravaPasta& trava);

}  // namespace orvela
