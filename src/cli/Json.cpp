/*
 * Prints JSON on one line with a space after each comma and colon. escreve lays out objects and
 * arrays recursively and leaves scalars to nlohmann's compact dump, which escapaJson also uses for
 * keys. The Json builders wrap an ordered_json, so keys print in the order they were added.
 */
#include "cli/Json.h"

namespace orvela::cli {

namespace {

using nlohmann::ordered_json;

// nlohmann's compact form has no spaces after ',' and ':'; the reports have
// always had them, so containers are laid out here and scalars left to it.
void escreve(const ordered_json& v, std::string& r)
{
    if (v.is_object()) {
        r += '{';
        bool primeiro = true;
        for (const auto& [chave, item] : v.items()) {
            if (!primeiro)
                r += ", ";
            primeiro = false;
            r += escapaJson(chave);
            r += ": ";
            escreve(item, r);
        }
        r += '}';
    } else if (v.is_array()) {
        r += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                r += ", ";
            escreve(v[i], r);
        }
        r += ']';
    } else {
        // error_handler_t::replace turns invalid UTF-8 into U+FFFD instead of throwing from the
        // dump.
        r += v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }
}

}  // namespace

std::string escapaJson(std::string_view s)
{
    return ordered_json(std::string(s)).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

Json Json::objeto()
{
    Json j;
    j.valor_ = ordered_json::object();
    return j;
}

Json Json::lista()
{
    Json j;
    j.valor_ = ordered_json::array();
    return j;
}

Json& Json::add(std::string_view chave, Json valor)
{
    // Adding an existing key again overwrites its value and keeps the key's first position.
    valor_[std::string(chave)] = std::move(valor.valor_);
    return *this;
}

Json& Json::push(Json valor)
{
    // On a default-constructed (null) value, push_back turns it into an array, so push also works
    // without Json::lista().
    valor_.push_back(std::move(valor.valor_));
    return *this;
}

std::string Json::texto() const
{
    std::string r;
    escreve(valor_, r);
    return r;
}

}  // namespace orvela::cli
