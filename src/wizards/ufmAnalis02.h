#pragma once
#include <QWizardPage>

class QLabel;
class QPushButton;

namespace orvela {

class TfmAnalis;

// After writing: success, the summary and label reports and "&Transmitir";
// in partition mode the advice to analyse each file written.
class TfmAnalis02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalis02(TfmAnalis& w);
    void initializePage() override;
    int nextId() const override { return -1; }

    QPushButton* bbTransmitir;

private:
    TfmAnalis& w_;
    QWidget* pnAnalisador_;
    QWidget* pnParticao_;
    // The folder and the names of the volumes written, in each mode's panel.
    QLabel* lbPasta_;
    QLabel* lbPastaParticao_;
};

}  // namespace orvela
