#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace orvela::cli {

// The command-line reports' JSON: objects keep their key order and print on
// one line as {"a": 1, "b": [2, 3]}. A thin layer over nlohmann::ordered_json,
// so every subcommand builds its report the same way.
class Json {
public:
    static Json objeto();
    static Json lista();
    Json() = default;
    Json(std::string_view texto) : valor_(std::string(texto)) {}
    Json(const char* texto) : Json(std::string_view(texto)) {}
    Json(const std::string& texto) : Json(std::string_view(texto)) {}
    Json(long long n) : valor_(n) {}
    Json(int n) : valor_(n) {}
    Json(bool b) : valor_(b) {}

    Json& add(std::string_view chave, Json valor);  // object
    Json& push(Json valor);                         // array
    std::string texto() const;

    const nlohmann::ordered_json& valor() const { return valor_; }

private:
    nlohmann::ordered_json valor_;
};

// A JSON string literal, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string escapaJson(std::string_view s);

}  // namespace orvela::cli
