#pragma once
#include <QDialog>

#include "core/store/Store.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orvela {

// "Indexar Arquivos": rebuilds every index of the store, one table after
// another, stopping at the first that fails.
class TfmGeraIndice : public QDialog {
    Q_OBJECT
public:
    explicit TfmGeraIndice(Store& store, QWidget* pai = nullptr);

    QPlainTextEdit* mmTexto;
    QLabel* lbIndexando;
    QProgressBar* pbIndices;
    QPushButton* bbIniciar;
    QPushButton* bbCancelar;

protected:
    void reject() override;

private:
    void inicia();
    Store& store_;
    bool executando_ = false;
};

}  // namespace orvela
