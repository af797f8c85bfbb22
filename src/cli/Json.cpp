#include "cli/Json.h"

#include <cstdio>

namespace orvela::cli {

std::string escapaJson(std::string_view s)
{
    std::string r = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                r += buf;
            } else
                r += char(c);
        }
    }
    return r + "\"";
}

Json Json::objeto()
{
    Json j;
    j.tipo_ = Tipo::Objeto;
    return j;
}

Json Json::lista()
{
    Json j;
    j.tipo_ = Tipo::Lista;
    return j;
}

Json::Json(std::string_view texto) : tipo_(Tipo::Texto), valor_(texto) {}
Json::Json(long long n) : tipo_(Tipo::Bruto), valor_(std::to_string(n)) {}
Json::Json(bool b) : tipo_(Tipo::Bruto), valor_(b ? "true" : "false") {}

Json& Json::add(std::string_view chave, Json valor)
{
    itens_.emplace_back(std::string(chave), std::move(valor));
    return *this;
}

Json& Json::push(Json valor)
{
    itens_.emplace_back(std::string(), std::move(valor));
    return *this;
}

std::string Json::texto() const
{
    switch (tipo_) {
    case Tipo::Nulo: return "null";
    case Tipo::Texto: return escapaJson(valor_);
    case Tipo::Bruto: return valor_;
    case Tipo::Objeto:
    case Tipo::Lista: {
        const bool obj = tipo_ == Tipo::Objeto;
        std::string r = obj ? "{" : "[";
        for (size_t i = 0; i < itens_.size(); ++i) {
            if (i)
                r += ", ";
            if (obj)
                r += escapaJson(itens_[i].first) + ": ";
            r += itens_[i].second.texto();
        }
        return r + (obj ? "}" : "]");
    }
    }
    return "null";
}

}  // namespace orvela::cli
