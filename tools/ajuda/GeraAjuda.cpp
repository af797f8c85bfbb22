// Writes the help pages of the entry forms: each page's text from its model
// in modelos/, with one entry per field from campos.csv, whose message texts
// come from the program's message table. With --confere nothing is written and
// the exit status says whether the installed pages are the ones it would write.
//
//   gera-ajuda FONTE TB8MSG.csv DESTINO [--confere]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/Csv.h"

namespace fs = std::filesystem;
using namespace orvela;

namespace {

// The marker in each model page that is replaced by that window's entries; only its first
// occurrence is replaced.
const char* const kMarca = "<!-- verbetes -->";

struct Mensagem {
    std::string tipo, texto;
};

// Reads the whole file in binary, so the check with --confere compares bytes exactly, line endings
// included.
std::string le(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Splits on whitespace; a blank cell gives an empty list, which the callers treat as "none".
std::vector<std::string> palavras(const std::string& s)
{
    std::vector<std::string> r;
    std::istringstream in(s);
    for (std::string p; in >> p;)
        r.push_back(p);
    return r;
}

// Escapes the four characters that matter in HTML text and attributes; each input character is
// handled once, so an existing "&amp;" becomes "&amp;amp;".
std::string escapa(const std::string& s)
{
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string nomeDoTipo(const std::string& tipo)
{
    if (tipo == "ERR")
        return "Erro";
    if (tipo == "WAR")
        return "Aviso";
    if (tipo == "CNF")
        return "Pergunta";
    // Any other type code, an empty one included, is shown as "Informação".
    return "Informação";
}

int coluna(const Csv& csv, const std::string& nome)
{
    for (size_t i = 0; i < csv.cabecalho.size(); ++i)
        if (csv.cabecalho[i] == nome)
            return int(i);
    // Thrown for a missing column and caught in main, which then exits with status 2.
    throw std::runtime_error("coluna " + nome + " ausente");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "uso: gera-ajuda FONTE TB8MSG.csv DESTINO [--confere]\n";
        return 2;
    }
    const fs::path fonte = argv[1], destino = argv[3];
    // --confere is only recognized as the fourth argument; anything else there is ignored.
    const bool confere = argc > 4 && std::string(argv[4]) == "--confere";
    try {
        std::map<std::string, Mensagem> mensagens;
        const Csv msg = leArquivoCsv(argv[2]);
        const int cCod = coluna(msg, "NuMensagem"), cTipo = coluna(msg, "TpMensagem"),
                  cTexto = coluna(msg, "TxMensagem");
        for (const auto& l : msg.linhas)
            mensagens[l[cCod]] = {l[cTipo], l[cTexto]};

        const Csv campos = leArquivoCsv(fonte / "campos.csv");
        const int cJanela = coluna(campos, "Janela"), cControles = coluna(campos, "Controles"),
                  cCampo = coluna(campos, "Campo"), cDescricao = coluna(campos, "Descricao"),
                  cFormato = coluna(campos, "Formato"), cMensagens = coluna(campos, "Mensagens");
        std::map<std::string, std::string> verbetes;
        std::set<std::string> vistos;
        // Problems are counted rather than stopping the run, so every one is reported; any of them
        // gives exit status 2 at the end, although pages may already have been written.
        int erros = 0;
        for (size_t i = 0; i < campos.linhas.size(); ++i) {
            const auto& l = campos.linhas[i];
            const auto controles = palavras(l[cControles]);
            if (controles.empty()) {
                std::cerr << "campos.csv:" << campos.numeroLinha[i] << ": sem controle\n";
                ++erros;
                continue;
            }
            // Entries of one window pile up in the order of the rows of campos.csv.
            std::string& v = verbetes[l[cJanela]];
            v += "<h3>";
            for (const auto& c : controles) {
                // A control repeated within a window is reported, but its anchor is still written.
                if (!vistos.insert(l[cJanela] + "." + c).second) {
                    std::cerr << "campos.csv:" << campos.numeroLinha[i] << ": " << c << " repetido\n";
                    ++erros;
                }
                v += "<a name=\"" + c + "\"></a>";
            }
            // The field name, description and format go in as written in the CSV, with no
            // escaping, unlike the message texts.
            v += l[cCampo] + "</h3>\n<p>" + l[cDescricao] + "</p>\n";
            if (!l[cFormato].empty())
                v += "<p><b>Como preencher:</b> " + l[cFormato] + "</p>\n";
            const auto codigos = palavras(l[cMensagens]);
            if (!codigos.empty()) {
                v += "<p><b>Mensagens que a crítica deste campo pode mostrar:</b></p>\n<ul>\n";
                for (const auto& c : codigos) {
                    auto m = mensagens.find(c);
                    if (m == mensagens.end()) {
                        std::cerr << "campos.csv:" << campos.numeroLinha[i] << ": mensagem " << c
                                  << " ausente da tabela de mensagens\n";
                        ++erros;
                        continue;
                    }
                    // Each item: the type name, the code and the escaped text between the two
                    // fixed byte sequences.
                    v += "<li>" + nomeDoTipo(m->second.tipo) + " " + c + ": \xE2\x80\x9C" +
                         escapa(m->second.texto) + "\xE2\x80\x9D</li>\n";
                }
                v += "</ul>\n";
            }
        }

        std::set<std::string> usadas;
        int diferentes = 0;
        // The window name is the page's file name without ".html"; other files in modelos/ are
        // skipped.
        for (const auto& e : fs::directory_iterator(fonte / "modelos")) {
            if (e.path().extension() != ".html")
                continue;
            const std::string janela = e.path().stem().string();
            std::string pagina = le(e.path());
            const auto pos = pagina.find(kMarca);
            if (pos == std::string::npos) {
                std::cerr << e.path() << ": sem " << kMarca << "\n";
                ++erros;
                continue;
            }
            usadas.insert(janela);
            // A model with no rows in campos.csv gets an empty replacement, since operator[] adds
            // an empty entry for it.
            pagina.replace(pos, std::string(kMarca).size(), verbetes[janela]);
            const fs::path saida = destino / e.path().filename();
            if (confere) {
                // A missing installed page counts as different, like one with other content.
                if (!fs::exists(saida) || le(saida) != pagina) {
                    std::cerr << saida << " desatualizada: rode scripts/ajuda\n";
                    ++diferentes;
                }
            } else {
                // A page is replaced whole or not at all.
                fs::path temporario = saida;
                temporario += ".tmp";
                std::ofstream f(temporario, std::ios::binary);
                f << pagina;
                f.close();
                // A failed write removes the temporary file and stops at once with status 2; pages
                // written before stay as written.
                if (!f) {
                    std::cerr << saida << ": não foi possível gravar\n";
                    fs::remove(temporario);
                    return 2;
                }
                fs::rename(temporario, saida);
            }
        }
        // A window named in campos.csv but with no model page is an error.
        for (const auto& [janela, v] : verbetes)
            if (!usadas.count(janela)) {
                std::cerr << "campos.csv: janela " << janela << " sem modelo em modelos/\n";
                ++erros;
            }
        if (erros)
            return 2;
        // 1 means at least one installed page differs with --confere; 0 means all match or all
        // were written.
        return diferentes ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "gera-ajuda: " << e.what() << "\n";
        // Missing files, missing columns and filesystem errors all end here with status 2.
        return 2;
    }
}
