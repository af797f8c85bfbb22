/*
 * Base dialog of the backup and restore windows. It builds the shared layout, wires "&Iniciar" to
 * the subclass's inicia, and turns Cancel or closing into a stop request that needs confirming
 * while a copy runs. barra_ is set only inside executa, so a non-null barra_ is what marks a copy
 * as running.
 */
#include "wizards/JanelaCopia.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/engine/CopiaSeguranca.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BarraProgresso.h"
#include "wizards/JanelaIniciar.h"

namespace orvela {

JanelaCopia::JanelaCopia(Store& store, const QString& titulo, const QString& texto,
                         const QString& rotuloProgresso, const char* perguntaCancelar, QWidget* pai)
    : QDialog(pai), store_(store), perguntaCancelar_(perguntaCancelar)
{
    setWindowTitle(titulo);
    setModal(true);
    // The label and bar get the names "lbProgresso" and "pbProgresso", and the window is 600 wide.
    const JanelaIniciar j =
        montaJanelaIniciar(*this, texto, rotuloProgresso, {"lbProgresso", "pbProgresso"}, 600);
    mmTexto = j.mmTexto;
    lbProgresso = j.lbProgresso;
    pbProgresso = j.pbProgresso;
    bbIniciar = j.bbIniciar;
    bbCancelar = j.bbCancelar;
    connect(bbIniciar, &QPushButton::clicked, this, [this] { inicia(); });
}

void JanelaCopia::mostraProgresso()
{
    lbProgresso->show();
    pbProgresso->show();
    // The bar restarts at 0 for each run, because a window can be started more than once.
    pbProgresso->setValue(0);
}

std::string JanelaCopia::textoDoResultado(const ResultadoCopia& r)
{
    // Message "X" with detail "Y" gives "X\n(Y)"; with no detail only "X" is shown.
    return r.detalhe.empty() ? r.mensagem : r.mensagem + "\n(" + r.detalhe + ")";
}

void JanelaCopia::reject()
{
    // With no copy running, Cancel or closing just closes the window.
    if (!barra_) {
        QDialog::reject();
        return;
    }
    // A running copy stops only when the user confirms; what it leaves is
    // either the whole result or nothing.
    if (ServicoDialogos::atual().confirma(perguntaCancelar_))
        barra_->solicitaParada();
}

}  // namespace orvela
