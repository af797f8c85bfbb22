/*
 * Formats dates and times as fixed-width digit strings and supplies the program's "now", which is
 * local time unless a date has been fixed.
 */
#include "core/common/Clock.h"

#include <cstdio>
#include <ctime>

namespace orvela {

std::string Data::ddmmaaaa() const
{
    char buf[16];
    // Each part is taken modulo its width to keep the output at 8 digits; for example, year 12025
    // prints as 2025.
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", dia % 100, mes % 100, ano % 10000);
    return buf;
}

std::string Data::hhmmss() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", hora % 100, minuto % 100, segundo % 100);
    return buf;
}

namespace relogio {

static std::optional<Data>& fixada()
{
    // Stays empty until fixa is called, and libera empties it again to go back to the system
    // clock.
    static std::optional<Data> d;
    return d;
}

Data agora()
{
    if (fixada())
        return *fixada();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, hence the offsets.
    return Data{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void fixa(const Data& d)
{
    fixada() = d;
}
void libera()
{
    fixada().reset();
}

}  // namespace relogio
}  // namespace orvela
