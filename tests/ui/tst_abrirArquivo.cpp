// A declaration file given on the program's command line, and the program's
// icon.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

#include <fstream>

#include "app/AberturaArquivo.h"
#include "app/AplicacaoOrvela.h"
#include "app/ufmORVELA.h"
#include "app/ugMultInst.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"

using namespace orvela;

// Each private slot is one test case run by QTest::qExec. respostaEscolheOComando_data supplies
// the rows that respostaEscolheOComando runs once each.
class TesteAbrirArquivo : public QObject {
    Q_OBJECT

private slots:
    void respostaEscolheOComando_data();
    void respostaEscolheOComando();
    void comandoIndisponivelEAvisado();
    void arquivoInexistenteNaoPergunta();
    void segundaCopiaEntregaOArquivoAPrimeira();
    void iconeDoProgramaEmTodosOsTamanhos();
};

namespace {

// The members are built in declaration order: the temporary folder first, then the data module
// over a Store at the folder's program path, then the window over that module. Reordering the
// members would build dm or janela from an unconstructed member.
struct Janela {
    teste::PastaTemporaria pasta;
    TdmOrvela dm{std::make_unique<Store>(pasta.programa())};
    TfmORVELA janela{dm};
    QString arquivo;

    Janela()
    {
        // The file is written to disk so the open path sees an existing file. The name is used as
        // given, spaces included.
        auto caminho = pasta.caminho() / "Tuka2009_12345678000195000 1G.dec";
        std::ofstream(caminho) << "0\r\n";
        arquivo = QString::fromStdString(caminho.string());
    }
    // Each command remembers the file it was given.
    QStringList vistos;
    // Registers commands under the names "Analisador" and "Consulta". When a command runs, it
    // records "name|file" with the window's ArquivoAbertura at that moment, so a test can tell
    // which command ran and with which file.
    void registraComandos()
    {
        for (const char* nome : {"Analisador", "Consulta"}) {
            const QString comando = QString::fromLatin1(nome);
            janela.registraComando(comando, [this, comando] {
                vistos.append(comando + QLatin1Char('|') + janela.valores().ArquivoAbertura);
            });
        }
    }
};

}  // namespace

void TesteAbrirArquivo::respostaEscolheOComando_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("comando");
    // Each row pairs a dialog answer with the command expected to run; the empty string means no
    // command runs.
    QTest::newRow("Sim abre no Analisador") << int(Resposta::Sim) << QStringLiteral("Analisador");
    QTest::newRow("Não abre na Consulta") << int(Resposta::Nao) << QStringLiteral("Consulta");
    QTest::newRow("Cancelar não abre") << int(Resposta::Cancelar) << QString();
}

// For each answer, exactly one Yes/No/Cancel question that names the file must appear, followed by
// the matching command or none at all.
void TesteAbrirArquivo::respostaEscolheOComando()
{
    QFETCH(int, resposta);
    QFETCH(QString, comando);
    Janela j;
    j.registraComandos();
    ServicoDialogosRoteiro dialogos;
    dialogos.responde(Resposta(resposta));

    abreArquivoDaLinhaDeComando(j.janela, j.arquivo);

    QCOMPARE(dialogos.vistos.size(), size_t(1));
    QCOMPARE(dialogos.vistos[0].botoes, Botoes::SimNaoCancelar);
    QVERIFY(dialogos.vistos[0].texto.contains(j.arquivo));
    if (comando.isEmpty())
        QVERIFY(j.vistos.isEmpty());
    else
        QCOMPARE(j.vistos, QStringList{comando + QLatin1Char('|') + j.arquivo});
    // Nothing is left over for a command the user runs later.
    QVERIFY(j.janela.valores().ArquivoAbertura.isEmpty());
}

// Without registered commands, answering Yes gives the question and then a warning, two dialogs in
// total. After Consulta is registered but disabled, answering No adds a third and a fourth dialog.
// Neither command runs.
void TesteAbrirArquivo::comandoIndisponivelEAvisado()
{
    Janela j;
    ServicoDialogosRoteiro dialogos;
    dialogos.responde(Resposta::Sim);
    abreArquivoDaLinhaDeComando(j.janela, j.arquivo);
    QCOMPARE(dialogos.vistos.size(), size_t(2));
    QCOMPARE(dialogos.vistos[1].tipo, TipoDialogo::Aviso);
    QCOMPARE(dialogos.vistos[1].texto, QStringLiteral("O Analisador não está disponível nesta versão."));

    // A registered command whose action is disabled does not run either.
    j.registraComandos();
    // The action exists only because registraComandos ran just above; disabling it is what must
    // stop the command.
    j.janela.acao(QStringLiteral("Consulta"))->setEnabled(false);
    dialogos.responde(Resposta::Nao);
    abreArquivoDaLinhaDeComando(j.janela, j.arquivo);
    QCOMPARE(dialogos.vistos.size(), size_t(4));
    QCOMPARE(dialogos.vistos[3].texto,
             QStringLiteral("A Consulta Arquivo do Ano não está disponível nesta versão."));
    QVERIFY(j.vistos.isEmpty());
}

// A missing file produces one error dialog that names the path, with no question asked and no
// command run.
void TesteAbrirArquivo::arquivoInexistenteNaoPergunta()
{
    Janela j;
    j.registraComandos();
    ServicoDialogosRoteiro dialogos;
    const QString ausente = j.arquivo + QStringLiteral(".nao-existe");
    abreArquivoDaLinhaDeComando(j.janela, ausente);
    QCOMPARE(dialogos.vistos.size(), size_t(1));
    QCOMPARE(dialogos.vistos[0].tipo, TipoDialogo::Erro);
    QCOMPARE(dialogos.vistos[0].texto, QStringLiteral("Não foi possível abrir o arquivo %1.").arg(ausente));
    QVERIFY(j.vistos.isEmpty());
}

// The first instance claims the root folder. Later instances built on the same root hand their
// file, if any, to the first instance and report OutraAtendeu.
void TesteAbrirArquivo::segundaCopiaEntregaOArquivoAPrimeira()
{
    teste::PastaTemporaria pasta;
    const QString raiz = QString::fromStdString(pasta.caminho().string());
    InstanciaUnica primeira(raiz);
    QCOMPARE(primeira.verifica(), InstanciaUnica::Situacao::Primeira);
    int chamadas = 0;
    QStringList recebidos;
    primeira.aoSerChamada([&] { ++chamadas; });
    primeira.aoReceberArquivo([&](const QString& a) { recebidos << a; });

    // A relative name is made absolute by the copy that was given it.
    const QString nome = QStringLiteral("Tuka2009 ção.dec");
    InstanciaUnica segunda(raiz);
    segunda.defineArquivo(nome);
    QCOMPARE(segunda.verifica(), InstanciaUnica::Situacao::OutraAtendeu);
    // QTRY_COMPARE keeps processing events until the value matches or the wait times out, because
    // the first instance receives the file through the event loop. The expected path is the
    // relative name resolved against the current folder.
    QTRY_COMPARE(recebidos, QStringList{QDir::current().absoluteFilePath(nome)});
    QCOMPARE(chamadas, 1);

    // Without a file only the call comes.
    InstanciaUnica terceira(raiz);
    QCOMPARE(terceira.verifica(), InstanciaUnica::Situacao::OutraAtendeu);
    // The call count rises to two while the received list stays at one entry, so an instance with
    // no file sends only the call.
    QTRY_COMPARE(chamadas, 2);
    QCOMPARE(recebidos.size(), 1);
}

void TesteAbrirArquivo::iconeDoProgramaEmTodosOsTamanhos()
{
    // The icon comes from resources linked into the program; a missing
    // resource gives an empty icon, not an error.
    const QIcon icone = QApplication::windowIcon();
    QList<QSize> esperados;
    for (int t : {16, 32, 48, 64, 128, 256})
        esperados << QSize(t, t);
    // The comparison is exact, so both the order and the set of sizes must match.
    QCOMPARE(icone.availableSizes(), esperados);
    const QImage img = icone.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(img.size(), QSize(48, 48));
    // Opaque in the middle of the tile, transparent in the rounded corner.
    QCOMPARE(qAlpha(img.pixel(24, 24)), 255);
    // The centre pixel must be fully opaque and the corner pixel fully transparent.
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);

    Janela j;
    // The window must share the application icon itself, which is why the cache keys are compared.
    QCOMPARE(j.janela.windowIcon().cacheKey(), icone.cacheKey());
}

int main(int argc, char** argv)
{
    // This is set before the application object exists, so the widgets are created on the
    // offscreen platform with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    TesteAbrirArquivo t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_abrirArquivo.moc"
