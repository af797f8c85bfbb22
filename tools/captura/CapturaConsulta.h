#pragma once
#include <QString>

class QWidget;

namespace orvela {

class Store;

// Screenshots of the consultation: the file window (empty, and on a faulty
// file) and each of its five windows over a sample file; nullptr for another name.
QWidget* janelaDaConsulta(Store& store, QWidget* pai, const QString& nome);

}  // namespace orvela
