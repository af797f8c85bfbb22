#pragma once
#include <optional>
#include <string>

namespace orvela {

struct Data {
    int ano = 0;
    int mes = 0;
    int dia = 0;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;

    std::string ddmmaaaa() const;  // stored form of a date
    std::string hhmmss() const;
};

// "Today" for the whole program: generation dates, ages, closing years.
// Tests fix it; everything else reads the system clock.
namespace relogio {
Data agora();
void fixa(const Data& d);
void libera();
}  // namespace relogio

}  // namespace orvela
