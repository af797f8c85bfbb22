#pragma once
#include <QDialog>
#include <QString>

class QRadioButton;

namespace orvela {

// Asks how an inscription is to be read; answers "CNPJ" or "CEI".
class TfmTipoInscricao : public QDialog {
    Q_OBJECT
public:
    explicit TfmTipoInscricao(QWidget* pai = nullptr);
    // Shows the question modally and returns the answer ("CNPJ" when nothing was chosen).
    QString pergunta();
    QString resposta() const;

    QRadioButton* opcaoCgc() const { return cgc_; }
    QRadioButton* opcaoCei() const { return cei_; }
    QRadioButton* opcaoCnpj() const { return cnpj_; }

private:
    QRadioButton* cgc_;
    QRadioButton* cei_;
    QRadioButton* cnpj_;
};

}  // namespace orvela
