/*
 * Drives the transmission window against one shared program folder. initTestCase writes a clean
 * declaration, generates one volume and copies it into the transmission folder, and the slots then
 * run in declaration order, each adding and later removing its own extra files. The transmitter is
 * the program named by ORVELA_TUKANET. ORVELA_TUKANET_FALHA, _ESPERA and _LIMITE are set only
 * around the call that needs them. Dialogs are read back with vistos, which returns only those
 * seen since its previous call. The receipt left by the delivery in
 * entregaFalhaJaEntregueEParticionado is the one protocoloEPastaVazia prints, so slot order
 * matters.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/declfile/ugHashCompara.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "support/PastaTemporaria.h"
#include "support/VistosRoteiro.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmTransmite.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A missing file gives an empty string, because the stream yields
// no characters.
std::string leTudo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class TstTransmite : public QObject {
    Q_OBJECT

private:
    // A member, so the folder and its files persist across every slot.
    PastaTemporaria pasta;
    fs::path volume;  // written, analysed, with its hash

    // Generates into subfolder "p" or "g", so the partition run and the normal run do not collide.
    // Returns the first volume's path, or an empty path when none was written.
    fs::path gera(bool particao)
    {
        Store store(pasta.programa());
        DialogosRoteirizados d;
        GeracaoDeclaracao g(store, d);
        ParametrosGeracao p;
        p.destino = DestinoVolumes{pasta.caminho() / (particao ? "p" : "g"), 'C', false, 0};
        // A fixed generation date keeps the volume's content the same from run to run.
        p.opcoes.dataGeracao = "15032010";
        p.opcoes.particao = particao;
        auto r = g.executa(p);
        return r.volumes.empty() ? fs::path() : r.volumes.front().caminho;
    }

    // Clicks the line of `arquivo` and presses "&Transmitir".
    void transmite(TfmTransmite& w, const std::string& arquivo)
    {
        // Finds the row by the file's index in volumes(), which assumes the tree rows follow that
        // order.
        auto* lv = w.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        int linha = -1;
        for (std::size_t i = 0; i < w.volumes().size(); ++i)
            if (w.volumes()[i].arquivo == arquivo)
                linha = int(i);
        QVERIFY2(linha >= 0, arquivo.c_str());
        const QRect r = lv->visualItemRect(lv->topLevelItem(linha));
        // Clicks the middle of the row, so the selection comes from a real click rather than from
        // setSelected.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(lv->topLevelItem(linha)->isSelected());
        auto* sb = w.findChild<QPushButton*>(QStringLiteral("sbTransmitir"));
        QVERIFY(sb->isEnabled());
        QTest::mouseClick(sb, Qt::LeftButton);
    }

    // Returns the text in the chosen column of the file's row, or "(não listado)" when the file is
    // not among the volumes.
    QString estado(TfmTransmite& w, const std::string& arquivo, int coluna = TfmTransmite::ColEstado)
    {
        auto* lv = w.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        for (std::size_t i = 0; i < w.volumes().size(); ++i)
            if (w.volumes()[i].arquivo == arquivo)
                return lv->topLevelItem(int(i))->text(coluna);
        return QStringLiteral("(não listado)");
    }

private slots:
    void initTestCase()
    {
        ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
        pasta.programa().garante();
        {
            Store store(pasta.programa());
            declaracaoLimpa(store, 1, 2);
        }
        const fs::path g = gera(false);
        QVERIFY(!g.empty());
        // The generated volume is copied under the same file name into the folder the window
        // lists.
        volume = pasta.programa().transmite() / g.filename();
        fs::copy_file(g, volume);
    }

    // A transmitter that never ends: "&Cancelar" ends it and leaves the
    // window open; the time limit ends it too. The volume stays written.
    void transmissorPresoCanceladoOuNoLimite()
    {
        ServicoDialogosRoteiro roteiro;
        const fs::path script = pasta.caminho() / "preso";
        // This transmitter sleeps 20 seconds, and the run must end under 10 seconds, so only the
        // cancel or the time limit can end it.
        std::ofstream(script) << "#!/bin/sh\nsleep 20\n";
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("ORVELA_TUKANET", script.c_str(), 1);
        const std::string nome = volume.filename().string();

        TfmTransmite w(pasta.programa(), TfmTransmite::Modo::Transmissao);
        w.show();
        QCOMPARE(vistos(roteiro), QStringList());
        auto* cancelar = w.findChild<QPushButton*>(QStringLiteral("sbCancelar"));
        bool esperando = false;
        // Fires during the click below, which waits on the transmitter. It checks that the window
        // reports waiting with Cancelar enabled, then clicks Cancelar.
        QTimer::singleShot(800, &w, [&] {
            esperando = w.aguardando() && cancelar->isEnabled();
            QTest::mouseClick(cancelar, Qt::LeftButton);
        });
        QElapsedTimer relogio;
        relogio.start();
        transmite(w, nome);
        QVERIFY(relogio.elapsed() < 10000);
        QVERIFY(esperando);
        QVERIFY(w.isVisible());
        QVERIFY(!w.aguardando());
        QStringList v = vistos(roteiro);
        QCOMPARE(v.size(), 1);
        QVERIFY2(v[0].contains(QStringLiteral("a transmissão foi cancelada e o TukaNet2009 foi encerrado")),
                 qPrintable(v[0]));
        // Neither the cancel nor the timeout changes the volume's state.
        QCOMPARE(estado(w, nome), QStringLiteral("Gravada"));

        ::setenv("ORVELA_TUKANET_LIMITE", "1", 1);
        transmite(w, nome);
        ::unsetenv("ORVELA_TUKANET_LIMITE");
        v = vistos(roteiro);
        QCOMPARE(v.size(), 1);
        QVERIFY2(v[0].contains(QStringLiteral("não terminou no tempo limite de 1 segundo e foi encerrado")),
                 qPrintable(v[0]));
        QCOMPARE(estado(w, nome), QStringLiteral("Gravada"));
        ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
    }

    void entregaFalhaJaEntregueEParticionado()
    {
        ServicoDialogosRoteiro roteiro;
        const std::string nome = volume.filename().string();
        // A partition volume under the next volume number.
        std::string particao = nome;
        // The two characters at offset 25 of the file name are overwritten.
        particao.replace(25, 2, "02");
        fs::copy_file(gera(true), pasta.programa().transmite() / particao);

        TfmTransmite w(pasta.programa(), TfmTransmite::Modo::Transmissao);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Transmissão via Internet"));
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(estado(w, nome), QStringLiteral("Gravada"));
        QCOMPARE(estado(w, particao), QStringLiteral("p"));
        // The second entry in volumes() is the partition copy, which has not been analysed.
        QCOMPARE(w.volumes()[1].estado, EstadoVolume::NaoAnalisada);
        // With no row selected, both buttons start disabled.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("sbTransmitir"))->isEnabled());
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("sbConsultar"))->isEnabled());

        // The transmitter fails: no receipt, still written, and the user is told.
        ::setenv("ORVELA_TUKANET_FALHA", "1", 1);
        transmite(w, nome);
        ::unsetenv("ORVELA_TUKANET_FALHA");
        const QStringList falha = vistos(roteiro);
        QCOMPARE(falha.size(), 1);
        QVERIFY2(falha[0].contains(QStringLiteral("não foi concluída")), qPrintable(falha[0]));
        QCOMPARE(estado(w, nome), QStringLiteral("Gravada"));

        // Delivered, with the window painting while it waits.
        ::setenv("ORVELA_TUKANET_ESPERA", "1", 1);
        bool esperando = false;
        // Fires while the transmitter waits. The label is visible only if the window keeps
        // handling events during the wait.
        QTimer::singleShot(400, &w, [&] {
            esperando = w.aguardando() && w.findChild<QLabel*>(QStringLiteral("lbAguarde"))->isVisible();
        });
        transmite(w, nome);
        ::unsetenv("ORVELA_TUKANET_ESPERA");
        QVERIFY(esperando);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(estado(w, nome), QStringLiteral("Transmitida"));
        // The CREA column is "590" followed by the first 9 characters of the receipt written
        // beside the volume.
        QCOMPARE(estado(w, nome, TfmTransmite::ColCrea),
                 QStringLiteral("590") + QString::fromStdString(leTudo(caminhoRecibo(volume)).substr(0, 9)));

        // Already delivered, and the partition volume: refused.
        transmite(w, nome);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Declaração já transmitida.")});
        transmite(w, particao);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral(
                                      "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar "
                                      "Arquivo\" para validar a declaração")});
        // The refused partition gets no receipt. It is removed so that the later slots see only
        // the original volume.
        QVERIFY(!fs::exists(caminhoRecibo(pasta.programa().transmite() / particao)));
        fs::remove(pasta.programa().transmite() / particao);
    }

    void volumeAlteradoFicaForaDaLista()
    {
        ServicoDialogosRoteiro roteiro;
        std::string editado = volume.filename().string();
        editado.replace(25, 2, "03");
        std::string bytes = leTudo(volume);
        // Flips one byte between 'X' and 'Y'. The copy then differs from the original whichever of
        // the two the byte held.
        bytes[552 + 30] = bytes[552 + 30] == 'X' ? 'Y' : 'X';
        std::ofstream(pasta.programa().transmite() / editado, std::ios::binary) << bytes;

        TfmTransmite w(pasta.programa(), TfmTransmite::Modo::Transmissao);
        w.show();
        QCOMPARE(
            vistos(roteiro),
            QStringList{QStringLiteral("O arquivo \"") + QString::fromStdString(editado) +
                        QStringLiteral("\" possui erro de estrutura.\nDelete o arquivo e gere novamente.")});
        QCOMPARE(estado(w, editado), QStringLiteral("(não listado)"));
        // Only the untouched original remains listed.
        QCOMPARE(w.volumes().size(), 1u);
        fs::remove(pasta.programa().transmite() / editado);
    }

    void protocoloEPastaVazia()
    {
        ServicoDialogosRoteiro roteiro;
        TfmTransmite w(pasta.programa(), TfmTransmite::Modo::Protocolo);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Imprimir Protocolo de Transmissão"));
        auto* imprime = w.findChild<QPushButton*>(QStringLiteral("sbImprime"));
        QVERIFY(imprime);
        // Protocol mode has a print button and no transmit button.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("sbTransmitir")));

        // The delivered volume's protocol, with the receipt's values; a volume not delivered is refused.
        std::vector<std::map<std::string, std::string>> impressos;
        w.defineImpressao(
            [&](const std::map<std::string, std::string>& p, QPushButton*) { impressos.push_back(p); });
        std::string outro = volume.filename().string();
        outro.replace(25, 2, "04");
        // A copy that was never delivered and has no receipt.
        fs::copy_file(volume, pasta.programa().transmite() / outro);
        w.lista();
        auto* lv = w.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        QVERIFY(!imprime->isEnabled());
        for (std::size_t i = 0; i < w.volumes().size(); ++i)
            lv->topLevelItem(int(i))->setSelected(true);
        QVERIFY(imprime->isEnabled());
        QTest::mouseClick(imprime, Qt::LeftButton);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Declaração não transmitida.")});
        QCOMPARE(impressos.size(), std::size_t(1));
        const std::string recibo = leTudo(caminhoRecibo(volume));
        QCOMPARE(impressos[0].at("CREA"), "590" + recibo.substr(0, 9));
        // CREA, CRCRecibo and AnoBase come from fixed slices of the receipt written in the earlier
        // slot.
        QCOMPARE(impressos[0].at("CRCRecibo"), recibo.substr(90, 10));
        QCOMPARE(impressos[0].at("AnoBase"), std::string("2009"));
        fs::remove(pasta.programa().transmite() / outro);
        w.close();

        PastaTemporaria vazia;
        vazia.programa().garante();
        TfmTransmite v(vazia.programa(), TfmTransmite::Modo::Transmissao);
        v.show();
        // A folder with no volumes shows this single message when the window is shown.
        QCOMPARE(vistos(roteiro),
                 QStringList{QStringLiteral("Unidade não contém declaração do Orvela2009.")});
    }

    // Removes the transmitter variable set in initTestCase.
    void cleanupTestCase() { ::unsetenv("ORVELA_TUKANET"); }
};

QTEST_MAIN(TstTransmite)
#include "tst_transmite.moc"
