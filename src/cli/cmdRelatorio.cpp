/*
 * Implements "relatorio", which writes one of eight named reports as a PDF. relatorio opens the
 * store read-only and fills the common version and base-year parameters. It then checks that the
 * data each report needs is present and adds any report-specific parameters. gravaPdf builds the
 * document with relatorios::monta and saves it through a headless QGuiApplication with a terminal
 * progress bar. Missing data ends in a usage error naming the command to run first, and a PDF that
 * cannot be written exits 1.
 */
#include <QGuiApplication>

#include <filesystem>
#include <iostream>

#include "cli/Comandos.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/declfile/ugHashCompara.h"
#include "core/reports/VisoesRelatorio.h"
#include "core/store/AcessoTabela.h"
#include "reports/documento/DocumentoRelatorio.h"

namespace orvela::cli {

namespace {

// Values bound by CLI11; ordem defaults to "pis". resumido, estabelecimentos, ordem and
// decrescente apply only to the declaracao report, and volume applies only to transmissao.
struct OpcoesRelatorio {
    std::string nome;
    std::string volume;  // transmissao
    std::string pdf;
    bool resumido = false;
    std::string estabelecimentos;
    std::string ordem = "pis";
    bool decrescente = false;
};

// Always throws a usage error; for example, motivo "x" and comando "y" give "x; execute antes y.".
// The int return type lets callers write return semDados(...).
[[noreturn]] int semDados(const std::string& motivo, const std::string& comando)
{
    throw ErroCli(kErroUso, motivo + "; execute antes " + comando + ".");
}

// True only when the table exists and holds at least one row.
bool temLinhas(Store& store, const char* tabela)
{
    const Tabela& t = Esquema::instancia().tabela(tabela);
    return store.existeTabela(t) && contaLinhas(store, t) > 0;
}

// Renders with a headless Qt application that lives only as long as the file is made.
int gravaPdf(Store& store, const OpcoesGlobais& o, const OpcoesRelatorio& op, const std::string& nome,
             const relatorios::Parametros& p, const SelecaoDeclaracao* selecao)
{
    // Set before the QGuiApplication is built, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notices (runtime folder and the like) are not the user's business.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
            std::cerr << "orvela-cli: " << m.toStdString() << "\n";
    });
    // QGuiApplication keeps references to argc and argv, so they live in this frame for as long as
    // the application does.
    int argc = 1;
    char programa[] = "orvela-cli";
    char* argv[] = {programa, nullptr};
    QGuiApplication app(argc, argv);

    relatorios::DocumentoRelatorio doc(relatorios::monta(store, nome, p, selecao));
    BarraTerminal barra;
    QString erro;
    const bool ok =
        relatorios::salvaPdf(doc, QString::fromStdString(op.pdf), &erro, [&](int pagina, int total) {
            if (pagina == 1)
                barra.inicia(total, "Gerando página");
            barra.avanca(pagina);
            return !barra.pararSolicitado();
        });
    if (!ok)
        throw ErroCli(1, "não foi possível gravar " + op.pdf + ": " + erro.toStdString());
    if (o.json) {
        Json j = Json::objeto();
        j.add("relatorio", op.nome);
        j.add("arquivo", op.pdf);
        j.add("paginas", doc.paginas());
        std::cout << j.texto() << "\n";
    } else {
        std::cout << "Documento salvo com sucesso. " << op.pdf << " (" << doc.paginas() << " página(s))\n";
    }
    return 0;
}

int relatorio(const OpcoesGlobais& o, const OpcoesRelatorio& op)
{
    // A report reads the store and writes only its PDF.
    auto store = o.abreStore(Acesso::Leitura);
    const std::string ano = std::to_string(AnoBase);
    relatorios::Parametros p = {{"Versao", Versao()}, {"AnoBase", ano}, {"AnoBase1", ano}};
    const std::string& n = op.nome;

    if (n == "protocolo") {
        // Each report checks its own source first. protocolo needs rows in te8ProID, erros and
        // avisos only need te8errwa to exist, estrutura needs rows in te8stru, and importacao
        // needs rows in te8Imp; cartela has no check.
        if (!temLinhas(*store, "te8ProID"))
            return semDados("não há declaração gravada para resumir", "\"orvela-cli gerar\"");
        return gravaPdf(*store, o, op, "rptProtocolo", p, nullptr);
    }
    if (n == "erros" || n == "avisos") {
        if (!store->existeTabela("te8errwa"))
            return semDados("não há resultado de verificação",
                            "\"orvela-cli verificar\" ou \"orvela-cli analisar\"");
        // One report layout serves both lists; errwar selects "err" or "war".
        p["errwar"] = n == "erros" ? "err" : "war";
        return gravaPdf(*store, o, op, "rptErros", p, nullptr);
    }
    if (n == "estrutura") {
        if (!temLinhas(*store, "te8stru"))
            return semDados("não há falha de estrutura registrada",
                            "\"orvela-cli estrutura\" ou \"orvela-cli analisar\" com o arquivo");
        return gravaPdf(*store, o, op, "rptErrosEstrutura", p, nullptr);
    }
    if (n == "importacao") {
        if (!temLinhas(*store, "te8Imp"))
            return semDados("não há resultado de importação", "\"orvela-cli importar\"");
        return gravaPdf(*store, o, op, "rptImportacao", p, nullptr);
    }
    if (n == "cartela") {
        p["TipoRelatorio"] = "Descrição do arquivo TUKA" + ano;
        return gravaPdf(*store, o, op, "Cartela", p, nullptr);
    }
    if (n == "declaracao") {
        SelecaoDeclaracao sel;
        sel.ano = ano;
        // CLI11 limits --ordem to pis, nome or uso, and any value other than nome or uso maps to
        // Pis here.
        sel.ordem = op.ordem == "nome"  ? OrdemDeclaracao::Nome
                    : op.ordem == "uso" ? OrdemDeclaracao::Uso
                                        : OrdemDeclaracao::Pis;
        sel.decrescente = op.decrescente;
        // An unknown or malformed establishment is refused there (exit 2).
        const auto estabs = escolheEstabelecimentos(*store, ano, op.estabelecimentos);
        for (size_t i = 0; i < estabs.linhas.size(); ++i)
            if (estabs.escolhido[i])
                sel.estabelecimentos.push_back({estabs.linhas[i]["CoCgcCeiEstabelecimento"],
                                                estabs.linhas[i]["NuPrefixoEstabelecimento"]});
        // No chosen establishment for the year means there is no declaration to print.
        if (sel.estabelecimentos.empty())
            return semDados("não há declaração do ano-base " + ano + " no cadastro",
                            "\"orvela-cli importar\" ou cadastre a declaração no programa");
        p["TipoRelatorio"] =
            op.resumido ? "Relatório Resumido do Estabelecimento" : "Relatório Completo do Estabelecimento";
        p["Classificacao"] = op.ordem == "nome"  ? "Nome do empregado"
                             : op.ordem == "uso" ? "Para uso da empresa"
                                                 : "código PIS/PASEP";
        return gravaPdf(*store, o, op, op.resumido ? "RelatorioResumido" : "RelatorioCompleto", p, &sel);
    }
    if (n == "transmissao") {
        if (op.volume.empty())
            throw ErroCli(kErroUso, "informe o VOLUME transmitido.");
        std::filesystem::path volume(op.volume);
        // A bare name is looked up in the transmission folder, while a path with a directory part
        // is used as given. For example, "VOL1" becomes transmite()/"VOL1", but "out/VOL1" stays
        // unchanged.
        if (!volume.has_parent_path())
            volume = o.pasta().transmite() / volume;
        // The receipt's first line must pass verificaRecibo before its data are read and turned
        // into protocol parameters, which are then inserted into p.
        auto linha = primeiraLinhaRecibo(caminhoRecibo(volume));
        if (!linha)
            return semDados("o volume " + volume.filename().string() + " não tem recibo de entrega",
                            "\"orvela-cli transmitir\"");
        if (!verificaRecibo(*linha))
            throw ErroCli(1, "Arquivo .rec inválido");
        const DadosRecibo r = leDadosRecibo(*linha);
        const auto protocolo = parametrosProtocolo(r);
        p.insert(protocolo.begin(), protocolo.end());
        return gravaPdf(*store, o, op, "Transmissao", p, nullptr);
    }
    throw ErroCli(kErroUso, "relatório desconhecido: " + n);
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand("relatorio", "grava um relatório em PDF");
    // Shared so the option targets outlive the registration lambda through the callback's capture.
    auto op = std::make_shared<OpcoesRelatorio>();
    sub->add_option("NOME", op->nome,
                    "protocolo, erros, avisos, estrutura, importacao, declaracao, cartela, transmissao")
        ->required()
        ->check(CLI::IsMember({"protocolo", "erros", "avisos", "estrutura", "importacao", "declaracao",
                               "cartela", "transmissao"}));
    // Optional positional, needed only by transmissao; relatorio checks for it there.
    sub->add_option("VOLUME", op->volume, "volume transmitido (relatório transmissao)");
    sub->add_option("--pdf", op->pdf, "arquivo PDF a gravar")->required();
    sub->add_flag("--resumido", op->resumido,
                  "declaração: relação dos empregados em vez dos dados completos");
    sub->add_option("--estabelecimentos", op->estabelecimentos,
                    "declaração: INSCRICAO/PREFIXO,... (padrão: todos)");
    sub->add_option("--ordem", op->ordem, "declaração: pis, nome ou uso")
        ->check(CLI::IsMember({"pis", "nome", "uso"}));
    sub->add_flag("--decrescente", op->decrescente, "declaração: ordem decrescente");
    sub->callback([&o, op] { o.codigoSaida = relatorio(o, *op); });
});

}  // namespace orvela::cli
