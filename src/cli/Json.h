#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela::cli {

// Just enough JSON for the command-line reports: objects keep their key order.
class Json {
public:
    static Json objeto();
    static Json lista();
    Json() = default;
    Json(std::string_view texto);
    Json(const char* texto) : Json(std::string_view(texto)) {}
    Json(const std::string& texto) : Json(std::string_view(texto)) {}
    Json(long long n);
    Json(int n) : Json(static_cast<long long>(n)) {}
    Json(bool b);

    Json& add(std::string_view chave, Json valor);  // object
    Json& push(Json valor);                          // array
    std::string texto() const;

private:
    enum class Tipo { Nulo, Texto, Bruto, Objeto, Lista } tipo_ = Tipo::Nulo;
    std::string valor_;
    std::vector<std::pair<std::string, Json>> itens_;
};

std::string escapaJson(std::string_view s);

}  // namespace orvela::cli
