/*
 * Golden tests for the reports. Each fixture builds a fresh store in a temporary folder, fixes the
 * clock and loads declaracaoDosRelatorios. texto then lays out a named report through monta and
 * DocumentoRelatorio, and confere compares its plain text with a file under
 * ORVELA_TEST_FIXTURES/relatorios. Other tests lay the reports out on an A4 PDF to find headings
 * broken inside a word, look for full code descriptions, cover an empty store and an unknown
 * report name, and check that saving a PDF reports progress and can be stopped.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <fstream>
#include <sstream>

#include "core/common/Clock.h"
#include "reports/DeclaracaoRelatorio.h"
#include "reports/documento/Diagramacao.h"
#include "reports/documento/DocumentoRelatorio.h"
#include "support/PastaTemporaria.h"

namespace orvela {
namespace {

using relatorios::Parametros;

std::string le(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Relatorios : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    // Declared after pasta so that the folder exists before the store is opened in it, and the
    // store is destroyed before the folder is removed.
    Store store{pasta.programa()};

    void SetUp() override
    {
        // The clock is fixed before the declaration is built, so any date or time a report prints
        // is the same on every run; TearDown releases it.
        relogio::fixa({2010, 2, 15, 9, 30, 0});
        teste::declaracaoDosRelatorios(store);
    }
    void TearDown() override { relogio::libera(); }

    QString texto(const std::string& nome, const Parametros& p, const SelecaoDeclaracao* sel = nullptr)
    {
        // sel stays null unless a test passes a selection, and monta receives it as given.
        relatorios::DocumentoRelatorio doc(relatorios::monta(store, nome, p, sel));
        return doc.textoSimples();
    }

    // Compares with the checked-in text; ORVELA_ATUALIZA_ESPERADOS=1 rewrites it.
    void confere(const std::string& arquivo, const QString& obtido)
    {
        const std::string caminho = std::string(ORVELA_TEST_FIXTURES) + "/relatorios/" + arquivo;
        const std::string texto = obtido.toStdString();
        // When the variable is set, the expected file is overwritten and the test passes without
        // comparing.
        if (qEnvironmentVariableIsSet("ORVELA_ATUALIZA_ESPERADOS")) {
            std::ofstream(caminho, std::ios::binary) << texto;
            return;
        }
        const std::string esperado = le(caminho);
        if (texto == esperado)
            return;
        // The first line that differs says more than two whole reports.
        std::istringstream a(texto), b(esperado);
        std::string la, lb;
        int n = 1;
        // Counts lines while both texts still have one and they match; std::getline empties la
        // when a runs out, so la may be empty in the message.
        while (std::getline(a, la) && std::getline(b, lb) && la == lb)
            ++n;
        // ADD_FAILURE is non-fatal, so a test with two confere calls still checks the second
        // report.
        ADD_FAILURE() << caminho << " difere na linha " << n << ":\n  obtido:   " << la
                      << "\n  esperado: " << lb;
    }
};

TEST_F(Relatorios, ErrosEAdvertencias)
{
    confere("erros.txt",
            texto("rptErros", {{"AnoBase1", "2009"}, {"Versao", "2009.01.01"}, {"errwar", "err"}}));
    confere("advertencias.txt",
            texto("rptErros", {{"AnoBase1", "2009"}, {"Versao", "2009.01.01"}, {"errwar", "war"}}));
}

TEST_F(Relatorios, ErrosDeEstrutura)
{
    confere("estrutura.txt", texto("rptErrosEstrutura",
                                   {{"Versao", "2009.01.01"}, {"AnoBase1", "2009"}, {"anobase", "2008"}}));
}

TEST_F(Relatorios, Protocolo)
{
    confere("protocolo.txt", texto("rptProtocolo", {{"AnoBase", "2009"}}));
    confere("etiqueta.txt", texto("rptEtiqueta", {{"VersaoEditada", "2009,V.01"}}));
}

TEST_F(Relatorios, Importacao)
{
    confere("importacao.txt",
            texto("rptImportacao", {{"AnoBase1", "2009"}, {"Versao", "2009.01.01"}, {"anobase", "2008"}}));
}

TEST_F(Relatorios, DeclaracaoCompletaEResumida)
{
    const Parametros p = {{"Versao", "2009.01.01"},
                          {"AnoBase", "2009"},
                          {"Classificacao", "Nome do empregado"},
                          {"CoCrea", "590123456789"}};
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    sel.ordem = OrdemDeclaracao::Nome;
    auto pc = p;
    pc["TipoRelatorio"] = "Relatório Completo do Estabelecimento";
    confere("declaracao-completa.txt", texto("RelatorioCompleto", pc, &sel));
    auto pr = p;
    pr["TipoRelatorio"] = "Relatório Resumido do Estabelecimento";
    confere("declaracao-resumida.txt", texto("RelatorioResumido", pr, &sel));
}

TEST_F(Relatorios, CartelaETransmissao)
{
    confere("cartela.txt", texto("Cartela", {{"Versao", "2009.01.01"},
                                             {"AnoBase", "2009"},
                                             {"TipoRelatorio", "Descrição do arquivo TUKA2009"}}));
    confere("transmissao.txt", texto("Transmissao", {{"CREA", "590123456789"},
                                                     {"CNPJ", "11.222.333/0001-81"},
                                                     {"CRCArqTuka", "0123456789"},
                                                     {"QtdEstab", "3"},
                                                     {"QtdVinc", "1.203"},
                                                     {"Data", "20/02/2010 às "},
                                                     {"Hora", "14:30"},
                                                     {"Hash", "0123.4567.89AB.CDEF.0123.4567.89AB.CDEF"},
                                                     {"CRCRecibo", "9876543210"},
                                                     {"AnoBase", "2009"}}));
}

// Where a line of a table's heading ends inside a word ("Códig" / "o"), or a
// table is wider than the A4 page of a PDF: empty when neither happens.
QStringList cabecalhosPartidos(const relatorios::Conteudo& conteudo)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&destino);
    // At 300 dpi with 12 mm margins, pdf.width() is the printable width in device pixels, and
    // parteDiagramada lays each part out against that width.
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QStringList partidos;
    const QStringList partes = relatorios::partesDoCorpo(conteudo.html);
    for (int i = 0; i < partes.size(); ++i) {
        auto d = relatorios::parteDiagramada(partes[i], pdf);
        // One pixel of slack before a part counts as wider than the page.
        if (d->documentLayout()->documentSize().width() > pdf.width() + 1)
            partidos << QString("parte %1 mais larga que a página").arg(i);
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            // Only blocks inside a table's row 0, which holds the column headings, are checked;
            // other blocks and blocks without a layout are skipped.
            auto* t = qobject_cast<QTextTable*>(QTextCursor(b).currentFrame());
            if (!t || t->cellAt(QTextCursor(b)).row() != 0 || !b.layout())
                continue;
            const QString s = b.text();
            // Stops one line short of the last, because the last line ends where the block ends
            // and cannot split a word.
            for (int l = 0; l + 1 < b.layout()->lineCount(); ++l) {
                const QTextLine linha = b.layout()->lineAt(l);
                const int fim = linha.textStart() + linha.textLength();
                // A break counts only when the characters on both sides are letters or digits; a
                // break at a space or after punctuation is allowed. The recorded text marks the
                // break with "|".
                if (fim > 0 && fim < s.size() && s[fim - 1].isLetterOrNumber() && s[fim].isLetterOrNumber())
                    partidos << s.left(fim) + "|" + s.mid(fim);
            }
        }
    }
    return partidos;
}

TEST_F(Relatorios, CabecalhosDasColunasNaoPartemPalavras)
{
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    const std::pair<std::string, Parametros> relatorios[] = {
        {"rptErros", {{"AnoBase1", "2009"}, {"errwar", "err"}}},
        {"rptErrosEstrutura", {{"AnoBase1", "2009"}}},
        {"rptImportacao", {{"AnoBase1", "2009"}, {"anobase", "2008"}}},
        {"rptProtocolo", {{"AnoBase", "2009"}}},
        {"RelatorioCompleto", {{"AnoBase", "2009"}}},
        {"RelatorioResumido", {{"AnoBase", "2009"}}},
        {"Cartela", {{"AnoBase", "2009"}}},
    };
    for (const auto& [nome, p] : relatorios) {
        // Joining the findings with "; " makes the failure message list every broken heading, and
        // nome says which report.
        EXPECT_EQ(cabecalhosPartidos(relatorios::monta(store, nome, p, &sel)).join("; ").toStdString(), "")
            << nome;
    }
}

// The whole description of a code, even where the store keeps it cut to its
// column's 100 characters: bond types 10 and 60 differ only past that cut.
TEST_F(Relatorios, DescricoesInteirasOndeDiferem)
{
    // As the forms keep them: both cut to the same 100 characters.
    const auto& esq = Esquema::instancia();
    // A fourth establishment, declared with 2 bonds, added to the fixture's store for this test
    // only.
    Registro e = teste::estabelecimentoLimpo(esq.tabela("BD8Emp"), teste::cnpj(2), "05", 2);
    insere(store, e);
    for (const char* tipo : {"10", "60"}) {
        // tipo[0] - '0' gives 1 for "10" and 6 for "60", so the two bonds get different numbers
        // and so different PIS, CPF and sequence.
        Registro v = teste::vinculoLimpo(esq.tabela("BD8Vinc"), e, tipo[0] - '0');
        v["CoVinculo"] = tipo;
        v["TxtVinculo"] =
            "Trabalhador urbano vinculado a empregador pessoa jurídica por contrato de trabalho "
            "regido pela CLT, ";
        insere(store, v);
    }
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    // Both stored texts end at "CLT, ", so each check passes only if the report prints text that
    // goes past what the store holds for that bond.
    const QString t = texto("RelatorioCompleto", {{"AnoBase", "2009"}}, &sel);
    EXPECT_TRUE(
        t.contains("Vínculo: 10 - Trabalhador urbano vinculado a empregador pessoa jurídica por contrato "
                   "de trabalho regido pela CLT, por prazo indeterminado"))
        << t.toStdString();
    EXPECT_TRUE(
        t.contains("Vínculo: 60 - Trabalhador urbano vinculado a empregador pessoa jurídica por contrato "
                   "de trabalho regido pela CLT, por tempo determinado ou obra certa"))
        << t.toStdString();
}

TEST_F(Relatorios, SemDadosDizQueNaoHaOcorrencias)
{
    teste::PastaTemporaria outra;
    // A second store in its own folder, so the fixture's declaration is not seen and the findings
    // table starts empty.
    Store vazia(outra.programa());
    relatorios::DocumentoRelatorio doc(relatorios::monta(vazia, "rptErros", {{"errwar", "err"}}));
    EXPECT_TRUE(doc.textoSimples().contains("Nenhuma ocorrência."));
    // An unknown report name throws ErroRelatorio instead of giving an empty document.
    EXPECT_THROW(relatorios::monta(vazia, "rptInexistente", {}), relatorios::ErroRelatorio);
}

TEST_F(Relatorios, PdfPaginadoComCabecalhoERodape)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("protocolo.pdf");
    relatorios::DocumentoRelatorio doc(relatorios::monta(store, "RelatorioCompleto", {{"AnoBase", "2009"}}));
    std::vector<std::pair<int, int>> vistas;
    // The callback receives the page being written and the total, and returning true lets the save
    // go on.
    ASSERT_TRUE(relatorios::salvaPdf(doc, arquivo, nullptr, [&](int p, int n) {
        vistas.push_back({p, n});
        return true;
    }));
    // One establishment a page at least, each page announced once with the total.
    ASSERT_GE(doc.paginas(), 3);
    ASSERT_EQ(int(vistas.size()), doc.paginas());
    EXPECT_EQ(vistas.back(), std::make_pair(doc.paginas(), doc.paginas()));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");

    // A stop request leaves no file behind, not even a partial one.
    const QString parado = dir.filePath("parado.pdf");
    // The callback returns false at page 2, so salvaPdf returns false.
    EXPECT_FALSE(relatorios::salvaPdf(doc, parado, nullptr, [](int p, int) { return p < 2; }));
    EXPECT_FALSE(QFile::exists(parado));
    // Only the first PDF remains in the folder, so the stopped save leaves no temporary file
    // either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"protocolo.pdf"});
}

}  // namespace
}  // namespace orvela
