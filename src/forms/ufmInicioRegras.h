#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTimer;

namespace orvela {

class Store;

// Start-up tips ("Informações úteis"). Shown at the first activation its Ok
// button unlocks about six seconds after opening; from the menu at once.
class TfmInicioRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmInicioRegras(Store& store, QWidget* pai = nullptr);

    // Reads InDicas of the responsible row.
    bool naoMostrarMais();
    // Counter start and tick length (tests shorten the tick).
    void preparaContagem(bool comTemporizador);
    void defineIntervalo(int ms);

    QPushButton* botaoOk() const { return ok_; }
    QCheckBox* caixaNaoMostrar() const { return naoMostrar_; }

private:
    void tique();
    void confirma();

    Store& store_;
    QCheckBox* naoMostrar_;
    QPushButton* ok_;
    QTimer* timer_;
    int contador_ = 6;
};

}  // namespace orvela
