#pragma once
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace orvela {

// The file name field with its "&Localizar" button, as the analyser, the
// import and the consultation show it.
struct CampoArquivo {
    QLineEdit* edArquivo;
    QPushButton* bbLocalizar;
    QHBoxLayout* linha;  // the field, stretched, then the button
};

CampoArquivo montaCampoArquivo();

// Asks the dialog service for a file; a chosen one goes into the field in the
// system's separators. False when the user gave up.
bool localizaArquivo(QLineEdit& campo, const QString& titulo, const QString& pasta, const QString& filtro);

}  // namespace orvela
