#pragma once
#include <QString>

class QWidget;

namespace orvela {

class Store;

// Screenshots of the verification and import wizards, each page reached by a
// real run over the sample declaration; nullptr for another name.
QWidget* janelaDaVerificacao(Store& store, QWidget* pai, const QString& nome);
QWidget* janelaDaImportacao(Store& store, QWidget* pai, const QString& nome);

}  // namespace orvela
