#pragma once
#include <QDialog>

namespace orvela {

// "Acertando o arquivo através do ORVELA": what "C&orrigir no Orvela" does
// to the store, before the user confirms it.
class TfmAnalisRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmAnalisRegras(QWidget* pai = nullptr);
};

}  // namespace orvela
