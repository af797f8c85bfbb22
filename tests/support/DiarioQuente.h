#pragma once
// A change half-written by a killed process: a child begins it on `banco`
// with a one-page cache (so changed pages reach the file before the commit)
// and is killed before committing, leaving a hot rollback journal beside it.
#include <SQLiteCpp/Database.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace orvela::teste {

inline bool deixaDiarioQuente(const std::filesystem::path& banco, const std::string& alteracao)
{
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            SQLite::Database db(banco.string(), SQLite::OPEN_READWRITE);
            db.exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; " + alteracao);
        } catch (...) {
            _exit(1);
        }
        ::kill(::getpid(), SIGKILL);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFSIGNALED(estado) && std::filesystem::exists(banco.string() + "-journal");
}

}  // namespace orvela::teste
