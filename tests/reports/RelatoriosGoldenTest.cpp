#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "core/common/Clock.h"
#include "reports/DeclaracaoRelatorio.h"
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
    Store store{pasta.programa()};

    void SetUp() override
    {
        relogio::fixa({2010, 2, 15, 9, 30, 0});
        teste::declaracaoDosRelatorios(store);
    }
    void TearDown() override { relogio::libera(); }

    QString texto(const std::string& nome, const Parametros& p, const SelecaoDeclaracao* sel = nullptr)
    {
        relatorios::DocumentoRelatorio doc(relatorios::monta(store, nome, p, sel));
        return doc.textoSimples();
    }

    // Compares with the checked-in text; ORVELA_ATUALIZA_ESPERADOS=1 rewrites it.
    void confere(const std::string& arquivo, const QString& obtido)
    {
        const std::string caminho = std::string(ORVELA_TEST_FIXTURES) + "/relatorios/" + arquivo;
        const std::string texto = obtido.toStdString();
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
        while (std::getline(a, la) && std::getline(b, lb) && la == lb)
            ++n;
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

TEST_F(Relatorios, SemDadosDizQueNaoHaOcorrencias)
{
    teste::PastaTemporaria outra;
    Store vazia(outra.programa());
    relatorios::DocumentoRelatorio doc(relatorios::monta(vazia, "rptErros", {{"errwar", "err"}}));
    EXPECT_TRUE(doc.textoSimples().contains("Nenhuma ocorrência."));
    EXPECT_THROW(relatorios::monta(vazia, "rptInexistente", {}), relatorios::ErroRelatorio);
}

TEST_F(Relatorios, PdfPaginadoComCabecalhoERodape)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("protocolo.pdf");
    relatorios::DocumentoRelatorio doc(relatorios::monta(store, "RelatorioCompleto", {{"AnoBase", "2009"}}));
    std::vector<std::pair<int, int>> vistas;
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
    EXPECT_FALSE(relatorios::salvaPdf(doc, parado, nullptr, [](int p, int) { return p < 2; }));
    EXPECT_FALSE(QFile::exists(parado));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"protocolo.pdf"});
}

}  // namespace
}  // namespace orvela
