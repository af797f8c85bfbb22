#pragma once
#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace orvela {

class TfmAnalis;

// The outcome of the check: no finding, warnings only, errors, errors and
// warnings (or, in partition mode, a correct structure), with its reports,
// the drive and CREA choice and "&Gravar" (the wizard's next button).
class TfmAnalis01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalis01(TfmAnalis& w);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // "&Gravar": checks the drive and the CREA, then writes the file.
    bool grava();

    QStackedWidget* pnPaineis;
    QComboBox* cbDrive;
    QLineEdit* edCrea;
    QPushButton* bbAvisos;
    QPushButton* bbErros;
    QPushButton* bbCorrigir;

private:
    TfmAnalis& w_;
    QWidget* pnDrive_;
    QWidget* pnCrea_;
    QLabel* lbAvisosErros_;
};

}  // namespace orvela
