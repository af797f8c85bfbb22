/*
 * Looks up report layouts by name and holds the shared text helpers the layouts use to format
 * parameters, messages, addresses, telephones, postcodes and yes/no indicators. `monta` finds the
 * layout registered under a report name and calls it with the store, the parameters and an
 * optional declaration selection. Only the two declaration reports read that selection; every
 * other entry ignores it. `existe` lets a caller check a name first, because `monta` throws for a
 * name that is not registered.
 */
#include <functional>

#include "core/common/Dialogos.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "reports/documento/Layouts.h"

namespace orvela::relatorios {

namespace {

using Montador = std::function<Conteudo(Store&, const Parametros&, const SelecaoDeclaracao*)>;

// The table is a function-local static, so it is built once, on the first call to `existe` or
// `monta`. Keys are compared exactly, so "Transmissao" and "rptErros" must be passed with the same
// case as here.
const std::map<std::string, Montador>& montadores()
{
    static const std::map<std::string, Montador> m = {
        {"rptErros", [](Store& s, const Parametros& p, auto) { return rptErros(s, p); }},
        {"rptErrosEstrutura", [](Store& s, const Parametros& p, auto) { return rptErrosEstrutura(s, p); }},
        {"rptImportacao", [](Store& s, const Parametros& p, auto) { return rptImportacao(s, p); }},
        {"rptProtocolo", [](Store& s, const Parametros& p, auto) { return rptProtocolo(s, p); }},
        {"rptEtiqueta", [](Store& s, const Parametros& p, auto) { return rptEtiqueta(s, p); }},
        {"Transmissao", [](Store& s, const Parametros& p, auto) { return transmissao(s, p); }},
        {"Cartela", [](Store& s, const Parametros& p, auto) { return cartela(s, p); }},
        {"RelatorioCompleto",
         [](Store& s, const Parametros& p, const SelecaoDeclaracao* sel) {
             // "RelatorioCompleto" and "RelatorioResumido" share one layout and differ only in the
             // `completo` flag.
             return relatorioDeclaracao(s, p, sel, true);
         }},
        {"RelatorioResumido",
         [](Store& s, const Parametros& p, const SelecaoDeclaracao* sel) {
             return relatorioDeclaracao(s, p, sel, false);
         }},
    };
    return m;
}

}  // namespace

std::string parametro(const Parametros& p, const std::string& nome)
{
    // A parameter that is missing and one that is present but empty both come back as an empty
    // string.
    auto it = p.find(nome);
    return it == p.end() ? std::string() : it->second;
}

QString textoMensagem(Store& store, const std::string& codigo)
{
    DialogosFixos semJanela;
    // The message text is stripped of leading and trailing whitespace, so a code with no text in
    // the table gives an empty QString.
    return QString::fromStdString(Mensagens(store, semJanela).texto(codigo)).trimmed();
}

// `ano` is the key of the year parameter, not the year itself. If both the year and "Versao" are
// empty, the result is an empty string rather than an empty paragraph.
QString linhaAnoVersao(const Parametros& p, const char* ano)
{
    QStringList partes;
    if (auto a = parametro(p, ano); !a.empty())
        partes << "<b>Ano-Base:</b> " + texto(a);
    if (auto v = parametro(p, "Versao"); !v.empty())
        partes << "<b>Versão:</b> " + texto(v);
    return partes.isEmpty() ? QString() : paragrafo(partes.join("&nbsp;&nbsp;&nbsp;&nbsp;"));
}

// For example, "Rua A", "10" and "sala 2" give "Rua A, 10 - sala 2". A number that is empty or "-"
// is left out together with its comma.
QString endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento)
{
    std::string s = std::string(Apara(logradouro));
    if (auto n = DisplayTrim(numero); !n.empty() && n != "-")
        s += ", " + n;
    if (auto c = Apara(complemento); !c.empty())
        s += " - " + std::string(c);
    return texto(s);
}

QString telefone(const std::string& ddd, const std::string& numero)
{
    // A number that is blank or made only of zeros prints nothing, not even the area code.
    if (Apara(numero).empty() || SoZeros(numero))
        return {};
    return texto("(" + std::string(Apara(ddd)) + ") " + FormataTelefone(numero));
}

QString cep(const std::string& c)
{
    // Only an eight-character value is split 5+3, so "01310100" becomes "01310-100". Any other
    // length is printed as it is.
    return c.size() == 8 ? texto(c.substr(0, 5) + "-" + c.substr(5)) : texto(c);
}

QString simNao(const std::string& indicador)
{
    if (indicador == "1")
        return "Sim";
    if (indicador == "2" || indicador == "0")
        return "Não";
    return texto(indicador);
}

bool existe(const std::string& nome)
{
    return montadores().count(nome) > 0;
}

Conteudo monta(Store& store, const std::string& nome, const Parametros& parametros,
               const SelecaoDeclaracao* selecao)
{
    auto it = montadores().find(nome);
    if (it == montadores().end())
        throw ErroRelatorio("Relatório desconhecido: " + nome);
    return it->second(store, parametros, selecao);
}

}  // namespace orvela::relatorios
