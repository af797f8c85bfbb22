#pragma once
#include "wizards/JanelaCopia.h"

namespace orvela {

// "Restaurar Cópia de Segurança ".
class TfmRestore00 : public JanelaCopia {
    Q_OBJECT
public:
    explicit TfmRestore00(Store& store, QWidget* pai = nullptr);

private:
    void inicia() override;
};

}  // namespace orvela
