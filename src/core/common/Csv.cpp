/*
 * Parses CSV text into a header and data rows, each row tagged with the line where it starts. It
 * also writes single records so that parsing them gives back the same fields. The parser walks the
 * text once, one character at a time. Quoted fields may hold commas, doubled quotes and line
 * breaks; CR, LF and CR LF each end a record, and blank lines are skipped. Each data row must have
 * as many fields as the header, and any violation throws ErroCsv with the file name and line.
 */
#include "core/common/Csv.h"

#include <fstream>
#include <sstream>

namespace orvela {

ErroCsv::ErroCsv(std::string arq, long lin, std::string mot)
    : std::runtime_error(arq + ", linha " + std::to_string(lin) + ": " + mot),
      arquivo(std::move(arq)),
      linha(lin),
      motivo(std::move(mot))
{
}

Csv leCsv(const std::string& texto, const std::string& nome)
{
    Csv csv;
    size_t i = 0;
    const size_t n = texto.size();
    // A leading UTF-8 byte-order mark is skipped, so it does not become part of the first header
    // name.
    if (texto.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;
    long linha = 1;
    std::vector<std::string> registro;
    std::string campo;
    long inicioRegistro = 1;
    // algo says whether the current record has begun, so a blank line closes no record.
    bool algo = false;

    auto fechaRegistro = [&] {
        registro.push_back(std::move(campo));
        campo.clear();
        if (csv.cabecalho.empty())
            csv.cabecalho = std::move(registro);
        else {
            if (registro.size() != csv.cabecalho.size())
                throw ErroCsv(nome, inicioRegistro,
                              "esperados " + std::to_string(csv.cabecalho.size()) + " campos, encontrados " +
                                  std::to_string(registro.size()));
            csv.linhas.push_back(std::move(registro));
            csv.numeroLinha.push_back(inicioRegistro);
        }
        registro.clear();
        algo = false;
    };

    while (i < n) {
        char c = texto[i];
        // A record keeps the line it started on, even when a quoted field runs over several lines.
        if (!algo)
            inicioRegistro = linha;
        // A quote opens a quoted field only at the very start of a field; anywhere else it is an
        // error below.
        if (c == '"' && campo.empty()) {
            // Quoted field.
            ++i;
            algo = true;
            bool fechou = false;
            while (i < n) {
                char d = texto[i++];
                if (d == '"') {
                    // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b.
                    if (i < n && texto[i] == '"') {
                        campo += '"';
                        ++i;
                    } else {
                        fechou = true;
                        break;
                    }
                } else {
                    if (d == '\n')
                        ++linha;
                    campo += d;
                }
            }
            if (!fechou)
                throw ErroCsv(nome, inicioRegistro, "aspas não fechadas");
            // Only a comma or a line end may follow the closing quote; the loop then handles that
            // character.
            if (i < n && texto[i] != ',' && texto[i] != '\n' && texto[i] != '\r')
                throw ErroCsv(nome, linha, "caractere após aspas de fechamento");
            continue;
        }
        if (c == ',') {
            registro.push_back(std::move(campo));
            campo.clear();
            algo = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // CR LF is taken as one line end and counts one line.
            if (c == '\r' && i + 1 < n && texto[i + 1] == '\n')
                ++i;
            ++i;
            // A comma sets algo, so a line holding only "," closes a record of two empty fields.
            if (algo || !campo.empty())
                fechaRegistro();
            ++linha;
        } else if (c == '"') {
            throw ErroCsv(nome, linha, "aspas no meio de um campo");
        } else {
            campo += c;
            algo = true;
            ++i;
        }
    }
    // The last record needs no line end after it.
    if (algo || !campo.empty())
        fechaRegistro();
    // Text holding nothing or only blank lines leaves no header.
    if (csv.cabecalho.empty())
        throw ErroCsv(nome, 1, "arquivo vazio (falta a linha de cabeçalho)");
    return csv;
}

Csv leArquivoCsv(const std::filesystem::path& arquivo)
{
    std::ifstream in(arquivo, std::ios::binary);
    if (!in)
        throw ErroCsv(arquivo.string(), 0, "não foi possível abrir o arquivo");
    std::ostringstream ss;
    ss << in.rdbuf();
    return leCsv(ss.str(), arquivo.filename().string());
}

std::string escreveCsv(const std::vector<std::string>& campos)
{
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i)
            r += ',';
        const auto& c = campos[i];
        // Quoted as well: a record of one empty field (a blank line is no
        // record) and a field that starts with a byte-order mark (read as one).
        const bool soUmVazio = campos.size() == 1 && c.empty();
        const bool comBom = c.compare(0, 3, "\xEF\xBB\xBF") == 0;
        // A field with a comma, quote, CR or LF is quoted, with inner quotes doubled, so leCsv
        // reads it back unchanged.
        if (!soUmVazio && !comBom && c.find_first_of(",\"\r\n") == std::string::npos)
            r += c;
        else {
            r += '"';
            for (char ch : c) {
                if (ch == '"')
                    r += '"';
                r += ch;
            }
            r += '"';
        }
    }
    return r;
}

}  // namespace orvela
