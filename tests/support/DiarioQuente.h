#pragma once
// A change half-written by a killed process: a child begins it on `banco`
// with a one-page cache (so changed pages reach the file before the commit)
// and is killed before committing, leaving a hot rollback journal beside it.
#include <SQLiteCpp/Database.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace orvela::teste {

inline bool deixaDiarioQuente(const std::filesystem::path& banco, const std::string& alteracao)
{
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            SQLite::Database db(banco.string(), SQLite::OPEN_READWRITE);
            for (const std::string& sql :
                 {std::string("PRAGMA journal_mode=DELETE"), std::string("PRAGMA cache_size=1"),
                  std::string("BEGIN"), alteracao})
                db.exec(sql);
            // Killed with the transaction open: closing the connection would roll it back.
            ::kill(::getpid(), SIGKILL);
        } catch (const std::exception& e) {
            fprintf(stderr, "deixaDiarioQuente: %s\n", e.what());
            _exit(1);
        }
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFSIGNALED(estado) && std::filesystem::exists(banco.string() + "-journal");
}

}  // namespace orvela::teste
