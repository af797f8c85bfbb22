/*
 * Builds verification and import wizard windows for screenshots. A name's position in a fixed list
 * is its page index, and the wizard is advanced by that many real steps. Verification runs over
 * the clean sample with one planted error. Import takes its file from the analyser capture
 * helpers.
 */
#include "CapturaVerificacao.h"

#include <SQLiteCpp/Database.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "CapturaAnalisador.h"
#include "amostras/AmostraDeclaracao.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmImport00.h"
#include "wizards/ufmVerifica.h"

namespace orvela {

QWidget* janelaDaVerificacao(Store& store, QWidget* pai, const QString& nome)
{
    static const QStringList paginas = {"verificacao-00", "verificacao-01", "verificacao-02"};
    // For example, "verificacao-02" gives index 2; any unlisted name gives -1.
    const auto pagina = paginas.indexOf(nome);
    if (pagina < 0)
        return nullptr;
    // With one error planted, the outcome page shows errors and warnings.
    amostra::declaracaoLimpa(store, 2, 3);
    store.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
    ServicoDialogosRoteiro roteiro;
    auto* w = new TfmVerifica(store, pai);
    // The program connects the report buttons; here they only need to be on.
    w->defineRelatorio([](bool) {});
    w->show();
    if (pagina >= 1)
        w->next();
    if (pagina >= 2) {
        // The final step runs only after cbTodas is checked.
        w->cbTodas->setChecked(true);
        w->next();
    }
    return w;
}

QWidget* janelaDaImportacao(Store& store, QWidget* pai, const QString& nome)
{
    static const QStringList paginas = {"importacao-00", "importacao-falha", "importacao-01",
                                        "importacao-02"};
    const auto pagina = paginas.indexOf(nome);
    if (pagina < 0)
        return nullptr;
    ServicoDialogosRoteiro roteiro;
    QString arquivo;
    // Index 1 is the failure page with the out-of-layout file; indexes 2 and 3 use a generated
    // sample volume.
    if (pagina == 1)
        arquivo = QString::fromStdString(arquivoForaDoLeiaute(store).string());
    else if (pagina >= 2)
        arquivo = QString::fromStdString(arquivoDeAmostra(store, 3, false).string());
    auto* w = new TfmImport(store, false, pai);
    w->show();
    if (pagina == 0)
        return w;
    w->edArquivo->setText(arquivo);
    w->next();
    if (pagina == 3) {
        // Page 3 needs every record selected before the last step.
        w->rbSelecionarTodos->click();
        w->next();
    }
    return w;
}

}  // namespace orvela
