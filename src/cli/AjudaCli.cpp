/*
 * Puts CLI11's help and command-line errors into Portuguese. preparaAjuda installs a formatter
 * that relabels CLI11's fixed words and value kinds, and sets the help flag text and the default
 * option group. It runs before the subcommands exist, so they inherit these settings. concluiAjuda
 * then walks the finished tree to rename the default groups and adds a footer to the top app
 * alone. traduzErroUso picks a Portuguese sentence from the ParseError's class and from pieces of
 * CLI11's English message.
 */
#include "cli/AjudaCli.h"

#include <memory>

namespace orvela::cli {

namespace {

const char* const kOpcoes = "Opções";
const char* const kSubcomandos = "Subcomandos";

// CLI11 names value kinds in English ("TEXT", "TEXT:DIR"); the help shows them in Portuguese.
class FormatadorPortugues : public CLI::Formatter {
public:
    FormatadorPortugues()
    {
        label("Usage", "Uso");
        label("OPTIONS", "OPÇÕES");
        label("SUBCOMMAND", "SUBCOMANDO");
        label("SUBCOMMANDS", "SUBCOMANDOS");
        label("Positionals", "Argumentos");
        label("REQUIRED", "OBRIGATÓRIO");
        label("Needs", "Requer");
        label("Excludes", "Exclui");
        label("Env", "Ambiente");
    }

    // Longer kinds are replaced first; replacing "TEXT" first would turn "TEXT:DIR" into
    // "TEXTO:DIR", which the earlier rules would no longer match.
    std::string make_option_opts(const CLI::Option* opt) const override
    {
        std::string r = CLI::Formatter::make_option_opts(opt);
        substitui(r, "TEXT:DIR", "PASTA");
        substitui(r, "TEXT:FILE", "ARQUIVO");
        substitui(r, "TEXT", "TEXTO");
        substitui(r, "INT", "NÚMERO");
        return r;
    }

private:
    static void substitui(std::string& s, const std::string& de, const std::string& para)
    {
        // The next search starts after the inserted text, so a replacement that contains the
        // searched word is not replaced again: "TEXT" becomes "TEXTO" once, not "TEXTOO".
        for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size()))
            s.replace(p, de.size(), para);
    }
};

// Renames CLI11's default "Options" and "Subcommands" groups at every level of the tree; groups
// given any other name stay as they are.
void agrupa(CLI::App& app)
{
    for (CLI::Option* opt : app.get_options({}))
        if (opt->get_group() == "Options")
            opt->group(kOpcoes);
    for (CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_group() == "Subcommands")
            sub->group(kSubcomandos);
        agrupa(*sub);
    }
}

// The text after `inicio` when `texto` starts with it, else empty; rfind from position 0 only
// tests the start. For example, ("File does not exist: a.txt", "File does not exist: ") gives
// "a.txt".
std::string depois(const std::string& texto, const std::string& inicio)
{
    return texto.rfind(inicio, 0) == 0 ? texto.substr(inicio.size()) : std::string();
}

}  // namespace

void preparaAjuda(CLI::App& app)
{
    app.formatter(std::make_shared<FormatadorPortugues>());
    app.set_help_flag("-h,--help", "mostra esta ajuda e sai");
    // Applies to options added after this call, which is why this must run before the subcommands
    // are added.
    app.option_defaults()->group(kOpcoes);
}

void concluiAjuda(CLI::App& app)
{
    agrupa(app);
    // Set last, so the subcommands do not inherit it.
    app.footer("Use \"orvela-cli SUBCOMANDO --help\" para ver a ajuda de cada subcomando.");
}

std::string traduzErroUso(const CLI::ParseError& e)
{
    const std::string m = e.what();
    const std::string dica = " (use --help para ver as opções)";
    // Any RequiredError that mentions a subcommand asks for one; otherwise the missing name is
    // whatever comes before " is required", or the whole message.
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (m == "A subcommand is required" || m.find("subcommand") != std::string::npos)
            return "informe um subcomando" + dica;
        const auto p = m.find(" is required");
        return "falta o argumento obrigatório " + (p == std::string::npos ? m : m.substr(0, p)) + dica;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // CLI11 lists the unexpected arguments after ": "; without that separator the whole
        // message is shown.
        const auto p = m.find(": ");
        return "argumento não esperado: " + (p == std::string::npos ? m : m.substr(p + 2)) + dica;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // The option's name is the text before the first ':'; with no colon, the message falls
        // back to "uma opção".
        const auto p = m.find(':');
        const auto nome = p == std::string::npos ? std::string() : m.substr(0, p);
        return "falta o valor de " + (nome.empty() ? std::string("uma opção") : nome) + dica;
    }
    if (dynamic_cast<const CLI::ValidationError*>(&e) || dynamic_cast<const CLI::ConversionError*>(&e)) {
        // "NAME: Directory does not exist: X" and the like.
        const auto p = m.find(": ");
        const std::string nome = p == std::string::npos ? std::string() : m.substr(0, p);
        const std::string resto = p == std::string::npos ? m : m.substr(p + 2);
        if (auto x = depois(resto, "Directory does not exist: "); !x.empty())
            return "a pasta " + x + " não existe";
        if (auto x = depois(resto, "Directory is actually a file: "); !x.empty())
            return x + " é um arquivo, não uma pasta";
        if (auto x = depois(resto, "File does not exist: "); !x.empty())
            return "o arquivo " + x + " não existe";
        if (auto x = depois(resto, "File is actually a directory: "); !x.empty())
            return x + " é uma pasta, não um arquivo";
        return "valor inválido" + (nome.empty() ? std::string() : " em " + nome) + dica;
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e) || dynamic_cast<const CLI::RequiresError*>(&e))
        return "combinação de opções não permitida" + dica;
    return "linha de comando inválida" + dica;
}

}  // namespace orvela::cli
