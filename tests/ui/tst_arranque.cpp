// The program's start on its program folder: an empty ORVELA_HOME is refused,
// and a change a killed command left half-written is undone before the store
// is read.
#include <QTest>
#include <QTimer>

#include "app/AplicacaoOrvela.h"
#include "app/ExecucaoPrograma.h"
#include "support/DiarioQuente.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;
namespace fs = std::filesystem;

class TesteArranque : public QObject {
    Q_OBJECT

private slots:
    void orvelaHomeVaziaEhRecusada();
    void alteracaoInterrompidaEhDesfeitaAoIniciar();
};

void TesteArranque::orvelaHomeVaziaEhRecusada()
{
    teste::PastaTemporaria xdg;
    // XDG_DATA_HOME points at an empty temporary folder, so the last check can show that the
    // refused start created no "orvela" folder there.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(xdg.caminho().string()));
    qputenv("ORVELA_HOME", "");
    ServicoDialogosRoteiro dialogos;
    bool mostrou = false;
    // The callback receives the main window; here it only records whether the start got that far.
    const int codigo =
        executaPrograma(*static_cast<AplicacaoOrvela*>(qApp), [&](TfmORVELA&) { mostrou = true; });
    // Refusal shows in three ways: exit code 2, no main window, and a single error dialog whose
    // text names ORVELA_HOME.
    QCOMPARE(codigo, 2);
    QVERIFY(!mostrou);
    QCOMPARE(dialogos.vistos.size(), size_t(1));
    QCOMPARE(dialogos.vistos[0].tipo, TipoDialogo::Erro);
    QVERIFY2(dialogos.vistos[0].texto.contains(QStringLiteral("ORVELA_HOME")),
             qPrintable(dialogos.vistos[0].texto));
    QVERIFY(!fs::exists(xdg.caminho() / "orvela"));
}

void TesteArranque::alteracaoInterrompidaEhDesfeitaAoIniciar()
{
    teste::PastaTemporaria pasta;
    // Counted before the damage, with this store closed at the end of the block before the file is
    // touched.
    long municipios = 0;
    {
        Store store(pasta.programa());
        municipios = store.db().execAndGet("SELECT count(*) FROM ref.tb8MUNIC").getInt();
    }
    const fs::path ref = pasta.caminho() / "dados" / "referencia.db";
    // Leaves a pending change that deletes every municipality, which the start must roll back
    // rather than read.
    QVERIFY(teste::deixaDiarioQuente(ref, "DELETE FROM tb8MUNIC;"));

    qputenv("ORVELA_HOME", QByteArray::fromStdString(pasta.caminho().string()));
    ServicoDialogosRoteiro dialogos;
    bool mostrou = false;
    const int codigo = executaPrograma(*static_cast<AplicacaoOrvela*>(qApp), [&](TfmORVELA&) {
        mostrou = true;
        // Quitting from a zero-delay timer lets the event loop start and then end at once, so
        // executaPrograma returns 0.
        QTimer::singleShot(0, qApp, [] { qApp->quit(); });
    });
    QCOMPARE(codigo, 0);
    QVERIFY(mostrou);
    for (const auto& v : dialogos.vistos)
        QVERIFY2(v.tipo != TipoDialogo::Erro, qPrintable(v.texto));
    QVERIFY(!fs::exists(ref.string() + "-journal"));
    Store store(pasta.programa());
    QCOMPARE(store.db().execAndGet("SELECT count(*) FROM ref.tb8MUNIC").getInt(), municipios);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    TesteArranque t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_arranque.moc"
