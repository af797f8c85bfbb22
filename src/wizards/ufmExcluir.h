#pragma once
#include <QDialog>

#include "core/store/OperacoesEstabelecimento.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvela {

// "Exclusão de Estabelecimento": shows the chosen establishment and deletes
// it with all its bonds.
class TfmExcluir : public QDialog {
    Q_OBJECT
public:
    TfmExcluir(Store& store, const ChaveEstabelecimento& chave, QWidget* pai = nullptr);

    // Controls, for tests.
    QLineEdit* meInscricao;
    QLineEdit* edTipo;
    QLineEdit* edPrefixo;
    QLineEdit* edCeiVinculado;
    QLineEdit* edVinculos;
    QLineEdit* edRazao;
    QLineEdit* edUso;
    QLabel* paTuka;
    QLabel* paAno;
    QLabel* lbExcluindo;
    QProgressBar* pbExclusao;
    QPushButton* bbExcluir;
    QPushButton* bbCancelar;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void carrega();
    void exclui();

    Store& store_;
    ChaveEstabelecimento chave_;
    bool excluindo_ = false;
};

}  // namespace orvela
