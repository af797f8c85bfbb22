/*
 * Builds the file-name row: a line edit that takes the spare width, with a "Localizar" button
 * after it, all handed back unparented inside a layout the caller places. localizaArquivo fills
 * such a field from the dialog service's open-file dialog.
 */
#include "ui/CampoArquivo.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ServicoDialogos.h"

namespace orvela {

CampoArquivo montaCampoArquivo()
{
    CampoArquivo c;
    c.edArquivo = new QLineEdit;
    c.edArquivo->setObjectName(QStringLiteral("edArquivo"));
    c.bbLocalizar = new QPushButton(QStringLiteral("&Localizar"));
    c.bbLocalizar->setObjectName(QStringLiteral("bbLocalizar"));
    // Without autoDefault, Enter in a dialog does not press this button.
    c.bbLocalizar->setAutoDefault(false);
    c.linha = new QHBoxLayout;
    c.linha->addWidget(c.edArquivo, 1);
    c.linha->addWidget(c.bbLocalizar);
    return c;
}

bool localizaArquivo(QLineEdit& campo, const QString& titulo, const QString& pasta, const QString& filtro)
{
    const QString nome = ServicoDialogos::atual().arquivoParaAbrir(titulo, pasta, filtro);
    if (nome.isEmpty())
        return false;
    // A cancelled dialog returns an empty name and leaves the field untouched.
    campo.setText(QDir::toNativeSeparators(nome));
    return true;
}

}  // namespace orvela
