#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace orvela {

class Store;

// Hint for declarations without employees: they can be sent faster on-line.
class TfmSemEmpregados : public QDialog {
    Q_OBJECT
public:
    explicit TfmSemEmpregados(Store& store, QWidget* pai = nullptr);

    // False once the user ticked "Não mostrar este quadro novamente".
    static bool deveMostrar(Store& store);
    // Creates, shows (when the setting asks for it) and frees the hint.
    static void mostraSeNecessario(Store& store, QWidget* pai);

    QCheckBox* caixaNaoMostrar() const { return naoMostrar_; }
    QPushButton* botaoOk() const { return ok_; }

private:
    void confirma();

    Store& store_;
    QCheckBox* naoMostrar_;
    QPushButton* ok_;
};

}  // namespace orvela
