#pragma once
#include <QObject>

#include <memory>

#include "core/rules/Mensagens.h"
#include "core/store/Store.h"

class QWidget;

namespace orvela {

// The store data module: the one connection of the run.
class TdmOrvela {
public:
    explicit TdmOrvela(std::unique_ptr<Store> store) : store_(std::move(store)) {}
    Store& store() { return *store_; }
    // Messages go through the dialog service installed at the time of the call.
    Mensagens mensagens();

private:
    std::unique_ptr<Store> store_;
};

// The data-entry module: counters that limit how often the activity and
// legal-nature warnings of the bond form repeat. The main window holds the
// run's one; a form finds it through its parents.
class TdmEntradaDados : public QObject {
    Q_OBJECT
public:
    explicit TdmEntradaDados(QObject* dono = nullptr) : QObject(dono) {}
    // The module held by `w` or by one of its parents; nullptr when none.
    static TdmEntradaDados* de(const QWidget* w);

    int contadorAvisoCnae = 1;
    int contadorAvisoNatureza = 1;
};

}  // namespace orvela
