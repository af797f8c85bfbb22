#include "wizards/JanelaCopia.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/engine/CopiaSeguranca.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BarraProgresso.h"

namespace orvela {

JanelaCopia::JanelaCopia(Store& store, const QString& titulo, const QString& texto,
                         const QString& rotuloProgresso, const char* perguntaCancelar, QWidget* pai)
    : QDialog(pai), store_(store), perguntaCancelar_(perguntaCancelar)
{
    setWindowTitle(titulo);
    setModal(true);
    mmTexto = new QPlainTextEdit(texto);
    mmTexto->setObjectName(QStringLiteral("mmTexto"));
    mmTexto->setReadOnly(true);
    mmTexto->setFocusPolicy(Qt::NoFocus);
    lbProgresso = new QLabel(rotuloProgresso);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    lbProgresso->hide();
    pbProgresso = new QProgressBar;
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->hide();
    bbIniciar = new QPushButton(QStringLiteral("&Iniciar"));
    bbIniciar->setObjectName(QStringLiteral("bbIniciar"));
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbIniciar);
    botoes->addWidget(bbCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmTexto);
    layout->addWidget(lbProgresso);
    layout->addWidget(pbProgresso);
    layout->addLayout(botoes);
    resize(600, 300);

    connect(bbIniciar, &QPushButton::clicked, this, [this] { inicia(); });
    connect(bbCancelar, &QPushButton::clicked, this, &JanelaCopia::reject);
    bbIniciar->setFocus();
}

void JanelaCopia::mostraProgresso()
{
    lbProgresso->show();
    pbProgresso->show();
    pbProgresso->setValue(0);
}

void JanelaCopia::reject()
{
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
