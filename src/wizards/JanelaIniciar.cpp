/*
 * Builds the layout of the dialogs that explain a long run and start it, and returns the widgets
 * so the window can wire and reach them. The widgets are created without a parent and become
 * children of `janela` when the layout installed on it takes them. The progress label and bar
 * start hidden, and the caller shows them when the run begins.
 */
#include "wizards/JanelaIniciar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvela {

JanelaIniciar montaJanelaIniciar(QDialog& janela, const QString& texto, const QString& rotuloProgresso,
                                 NomesProgresso nomes, int largura)
{
    JanelaIniciar j;
    j.mmTexto = new QPlainTextEdit(texto);
    j.mmTexto->setObjectName(QStringLiteral("mmTexto"));
    j.mmTexto->setReadOnly(true);
    // The text takes no focus, so the keyboard stays on the buttons.
    j.mmTexto->setFocusPolicy(Qt::NoFocus);
    j.lbProgresso = new QLabel(rotuloProgresso);
    j.lbProgresso->setObjectName(QString::fromLatin1(nomes.rotulo));
    // The label and the bar stay hidden until a run shows them.
    j.lbProgresso->hide();
    j.pbProgresso = new QProgressBar;
    j.pbProgresso->setObjectName(QString::fromLatin1(nomes.barra));
    j.pbProgresso->hide();
    j.bbIniciar = new QPushButton(QStringLiteral("&Iniciar"));
    j.bbIniciar->setObjectName(QStringLiteral("bbIniciar"));
    j.bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    j.bbCancelar->setObjectName(QStringLiteral("bbCancelar"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(j.bbIniciar);
    botoes->addWidget(j.bbCancelar);
    // The layout is installed on `janela` itself, so `janela` must have no layout yet; Qt refuses
    // a second one.
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(j.mmTexto);
    layout->addWidget(j.lbProgresso);
    layout->addWidget(j.pbProgresso);
    layout->addLayout(botoes);
    // Only the width varies between windows; the height is always 300.
    janela.resize(largura, 300);

    // reject() is virtual: each window decides what stopping means.
    QObject::connect(j.bbCancelar, &QPushButton::clicked, &janela, &QDialog::reject);
    j.bbIniciar->setFocus();
    return j;
}

}  // namespace orvela
