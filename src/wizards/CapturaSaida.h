#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace orvela {

class Store;

// Screenshots of the output windows (generation, rectification, transmission),
// shown on the page named by `nome`; nullptr for another name. `exemplo`
// fills the throw-away store with a small declaration first.
QWidget* janelaDeSaida(Store& store, QWidget* pai, const QString& nome, const std::function<void()>& exemplo);

}  // namespace orvela
