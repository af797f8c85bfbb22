#pragma once
#include "wizards/JanelaCopia.h"

namespace orvela {

// "Cópia de Segurança (Gravar)".
class TfmBackup00 : public JanelaCopia {
    Q_OBJECT
public:
    explicit TfmBackup00(Store& store, QWidget* pai = nullptr);

private:
    void inicia() override;
};

}  // namespace orvela
