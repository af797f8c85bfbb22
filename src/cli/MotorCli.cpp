/*
 * Shared pieces of the engine subcommands. BarraTerminal draws a 30-cell percentage bar on stderr
 * and turns SIGINT into a stop request through an atomic flag. DialogosTerminal prints each dialog
 * on stderr, keeps its text and answers yes. leEstabelecimentos and escolheEstabelecimentos turn
 * --estabelecimentos into flags over the base year's BD8Emp rows. The report functions read the
 * scratch tables te8stru and te8errwa, which an earlier analysis filled, and CopiasRemovidasAoSair
 * removes the file's query copies when it leaves scope.
 */
#include "cli/MotorCli.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <stdexcept>

#include "core/common/TextoVisivel.h"
#include "core/rules/Formatos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/CopiasConsulta.h"
#include "core/store/OperacoesComuns.h"

namespace orvela::cli {

namespace {

// Written only by the signal handler and cleared by pararSolicitado; atomic so the handler's write
// is seen by the running code.
std::atomic<bool> interrompido{false};

extern "C" void aoInterromper(int)
{
    interrompido = true;
}

// Columns of te8errwa copied, in this order, into each JSON occurrence.
const char* const kCamposErro[] = {"errwar",       "inscricao",  "tipoinscricao", "prefixo",
                                   "tiporegistro", "retorno",    "razaosocial",   "copispasep",
                                   "noempregado",  "DaAdmissao", "usoempresa",    "lbl",
                                   "Conteudo",     "Sequencial", "CoCgcVinculado"};

// Columns of te8stru copied, in this order, into each structure failure.
const char* const kCamposFalha[] = {"CoMsg",     "Sequencia",      "InscricaoPrefixo",
                                    "TipoCampo", "PosicaoInicial", "Conteudo"};

// Rows of a scratch table in the order `ordem`; when no analysis has created the table yet, the
// result is an empty list instead of a query on a missing table.
std::vector<Registro> linhas(Store& store, const char* tabela, const char* ordem)
{
    const Tabela& t = Esquema::instancia().tabela(tabela);
    if (!store.existeTabela(t))
        return {};
    return seleciona(store, t, {}, {}, ordem);
}

}  // namespace

BarraTerminal::BarraTerminal() : terminal_(isatty(STDERR_FILENO) == 1)
{
    // Clears a Ctrl-C left over from an earlier bar, then routes SIGINT here so it asks for a stop
    // instead of ending the process.
    interrompido = false;
    std::signal(SIGINT, aoInterromper);
}

BarraTerminal::~BarraTerminal()
{
    limpa();
    // Default handling comes back, so a Ctrl-C outside a run ends the program again.
    std::signal(SIGINT, SIG_DFL);
}

void BarraTerminal::limpa()
{
    // The line is blanked with 72 spaces only when a bar was drawn; ultimo_ of -1 means none is on
    // screen.
    if (terminal_ && ultimo_ >= 0)
        std::cerr << "\r" << std::string(72, ' ') << "\r" << std::flush;
    ultimo_ = -1;
}

void BarraTerminal::inicia(long long total, std::string_view texto)
{
    limpa();
    total_ = total;
    texto_ = std::string(texto);
}

void BarraTerminal::avanca(long long atual)
{
    // Nothing is drawn when stderr is not a terminal or no total is known, which also avoids
    // dividing by zero.
    if (!terminal_ || total_ <= 0)
        return;
    // Progress past the total is capped at 100%. The bar is redrawn only when the whole percentage
    // changes: 37 of 120 gives 30%, and 30*30/100 gives 9 '#' cells.
    int pct = int(std::min<long long>(100, atual * 100 / total_));
    if (pct == ultimo_)
        return;
    ultimo_ = pct;
    const int cheio = pct * 30 / 100;
    std::cerr << "\r[" << std::string(size_t(cheio), '#') << std::string(size_t(30 - cheio), ' ') << "] "
              << pct << "% " << texto_.substr(0, 30) << std::flush;
}

bool BarraTerminal::pararSolicitado()
{
    // exchange clears the flag, so one Ctrl-C is reported once and a later one must be pressed
    // again.
    return interrompido.exchange(false);
}

Resposta DialogosTerminal::mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes)
{
    const char* rotulo = tipo == TipoDialogo::Erro          ? "Erro"
                         : tipo == TipoDialogo::Aviso       ? "Aviso"
                         : tipo == TipoDialogo::Confirmacao ? "Pergunta"
                                                            : "Informação";
    std::string t(texto);
    for (auto& c : t)
        if (c == '\r')
            c = '\n';
    // Kept before any label is added, so a --json refusal carries the text without "Erro: ".
    ultimaFalha_ = t;
    // A text that already names its kind ("Erro: ...") is not labelled twice.
    if (t.rfind(std::string(rotulo) + ":", 0) == 0)
        std::cerr << t;
    else
        std::cerr << rotulo << ": " << t;
    // Questions are answered Sim without reading input, so a run never waits on the terminal.
    if (botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar) {
        std::cerr << " [Sim]\n";
        return Resposta::Sim;
    }
    std::cerr << "\n";
    return Resposta::Ok;
}

std::vector<ChaveCli> leEstabelecimentos(const std::string& lista)
{
    std::vector<ChaveCli> r;
    size_t i = 0;
    // The <= visits the empty item after a trailing comma, and blank items are skipped, so an
    // empty list gives no keys.
    while (i <= lista.size()) {
        size_t fim = lista.find(',', i);
        if (fim == std::string::npos)
            fim = lista.size();
        std::string item = lista.substr(i, fim - i);
        i = fim + 1;
        if (Apara(item).empty())
            continue;
        // The split is at the last '/', so "12.345.678/0001-90/1" keeps the CNPJ's own slash in
        // the inscription and takes "1" as the prefix.
        auto barra = item.rfind('/');
        // A CNPJ written with its own "/" still ends in "/PREFIXO".
        if (barra == std::string::npos || barra + 1 >= item.size())
            throw std::invalid_argument("estabelecimento sem prefixo: " + item + " (use INSCRICAO/PREFIXO)");
        // After TiraSeparadores and Apara, a shorter inscription is padded with leading zeros to
        // 14 characters: "123/1" gives "00000000000123" with prefix "1"; a longer one is kept as
        // it is.
        std::string insc = TiraSeparadores(item.substr(0, barra));
        insc = std::string(Apara(insc));
        if (insc.size() < 14)
            insc = std::string(14 - insc.size(), '0') + insc;
        r.push_back({insc, std::string(Apara(item.substr(barra + 1)))});
    }
    return r;
}

std::vector<ChaveCli> leEstabelecimentosCli(const std::string& lista)
{
    try {
        return leEstabelecimentos(lista);
    } catch (const std::invalid_argument& e) {
        // A malformed list becomes a refusal with exit code 2.
        throw ErroCli(kErroUso, e.what());
    }
}

EstabelecimentosEscolhidos escolheEstabelecimentos(Store& store, const std::string& ano,
                                                   const std::string& lista)
{
    const std::vector<ChaveCli> chaves = leEstabelecimentosCli(lista);
    EstabelecimentosEscolhidos r;
    r.linhas = seleciona(store, Esquema::instancia().tabela("BD8Emp"), "AnBase = ?", {ano},
                         "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
    // With no list every row starts chosen; with a list every row starts unchosen and only the
    // rows matched by a key are chosen.
    r.escolhido.assign(r.linhas.size(), chaves.empty());
    for (const auto& k : chaves) {
        bool achou = false;
        for (size_t i = 0; i < r.linhas.size(); ++i)
            if (r.linhas[i]["CoCgcCeiEstabelecimento"] == k.inscricao &&
                r.linhas[i]["NuPrefixoEstabelecimento"] == k.prefixo)
                r.escolhido[i] = achou = true;
        // A key that matches no row of the year is refused, not ignored.
        if (!achou)
            throw ErroCli(kErroUso, "estabelecimento " + k.inscricao + "/" + k.prefixo +
                                        " não existe no ano-base " + ano);
    }
    return r;
}

Json jsonEstrutura(Store& store, const ResultadoAnalise& r)
{
    Json j = Json::objeto();
    j.add("resultado", r.resultado);
    j.add("registros1", r.registros1);
    j.add("registros2", r.registros2);
    Json lista = Json::lista();
    for (const auto& f : linhas(store, "te8stru", "rowid")) {
        Json linha = Json::objeto();
        for (const char* c : kCamposFalha)
            linha.add(c, f[c]);
        lista.push(linha);
    }
    j.add("falhas", lista);
    return j;
}

void imprimeEstrutura(Store& store, const ResultadoAnalise& r)
{
    // Indexed by r.resultado; empty entries, and any value outside 0 to 8, print no name.
    static const char* const nomes[] = {"estrutura correta",
                                        "falha de estrutura",
                                        "arquivo ilegível",
                                        "",
                                        "análise interrompida",
                                        "",
                                        "",
                                        "",
                                        "estrutura correta (declaração retificadora)"};
    std::cout << "Estrutura: " << (r.resultado >= 0 && r.resultado <= 8 ? nomes[r.resultado] : "") << "\n"
              << "  registros tipo 1: " << r.registros1 << ", tipo 2: " << r.registros2 << "\n";
    DialogosFixos semDialogo;
    Mensagens m(store, semDialogo);
    for (const auto& f : linhas(store, "te8stru", "rowid"))
        std::cout << "  " << f["CoMsg"] << " " << m.texto(f["CoMsg"]) << " (registro " << f["Sequencia"]
                  << ", posição " << f["PosicaoInicial"] << ": \"" << f["Conteudo"] << "\")\n";
}

Json jsonConsistencia(Store& store, ResultadoVerificacao resultado)
{
    DialogosFixos semDialogo;
    Mensagens m(store, semDialogo);
    Json j = Json::objeto();
    j.add("resultado", numero(resultado));
    Json lista = Json::lista();
    for (const auto& l : linhas(store, "te8errwa", "Sequencial")) {
        Json o = Json::objeto();
        for (const char* c : kCamposErro)
            o.add(c, l[c]);
        o.add("texto", m.texto(l["retorno"]));
        lista.push(o);
    }
    j.add("ocorrencias", lista);
    return j;
}

// A value of a declaration as a terminal shows it: control characters escaped, nothing cut.
static std::string visivel(const std::string& v)
{
    return valorVisivel(v, std::string::npos);
}

void imprimeConsistencia(Store& store, ResultadoVerificacao resultado)
{
    DialogosFixos semDialogo;
    Mensagens m(store, semDialogo);
    auto oc = linhas(store, "te8errwa", "Sequencial");
    long erros = 0, avisos = 0;
    std::string ultimo;
    for (const auto& l : oc) {
        // One heading per finding: the rows of a finding share the code and the record.
        std::string chave = l["errwar"] + l["retorno"] + l["tiporegistro"] + l["inscricao"] + l["prefixo"] +
                            l["copispasep"] + l["DaAdmissao"];
        if (chave != ultimo) {
            ultimo = chave;
            (l["errwar"] == "err" ? erros : avisos)++;
            std::cout << (l["errwar"] == "err" ? "ERRO  " : "AVISO ") << l["retorno"] << " "
                      << m.texto(l["retorno"]) << "\n";
            // Record type 0 is the declarant and names no establishment; type 2 rows also name the
            // employment link under their establishment.
            if (l["tiporegistro"] == "0")
                std::cout << "      Responsável pela declaração\n";
            else
                std::cout << "      Estabelecimento " << FormataInscricao(l["inscricao"], l["tipoinscricao"])
                          << " " << visivel(l["prefixo"]) << " " << visivel(l["razaosocial"]) << "\n";
            if (l["tiporegistro"] == "2")
                std::cout << "      Vínculo " << FormataPis(l["copispasep"]) << " "
                          << visivel(l["noempregado"]) << " (admissão " << FormataData(l["DaAdmissao"])
                          << ")\n";
        }
        // Each row, heading or not, prints its field label and its value with control characters
        // escaped.
        std::cout << "        " << m.texto(l["lbl"]) << ": " << visivel(l["Conteudo"]) << "\n";
    }
    std::cout << "\nConsistência: ";
    switch (resultado) {
    case ResultadoVerificacao::SemOcorrencias: std::cout << "nenhum erro ou aviso.\n"; break;
    case ResultadoVerificacao::Interrompida: std::cout << "interrompida pelo usuário.\n"; break;
    // Any other result prints the error and warning counts gathered above.
    default: std::cout << erros << " erro(s) e " << avisos << " aviso(s).\n";
    }
}

void removeCopiasDoArquivo(Store& store)
{
    removeCopiasConsulta(store);
}

CopiasRemovidasAoSair::~CopiasRemovidasAoSair()
{
    // Exceptions are swallowed: a destructor that throws while another exception unwinds would end
    // the program and hide the command's own outcome.
    try {
        removeCopiasDoArquivo(store_);
    } catch (...) {
    }
}

}  // namespace orvela::cli
