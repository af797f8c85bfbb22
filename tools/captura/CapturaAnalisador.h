#pragma once
#include <QString>

class QWidget;

namespace orvela {

class Store;

// Screenshots of the analyser and partition wizards, each page reached by a
// real run over a sample file; nullptr for another name.
QWidget* janelaDoAnalisador(Store& store, QWidget* pai, const QString& nome);

}  // namespace orvela
