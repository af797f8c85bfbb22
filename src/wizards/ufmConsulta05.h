#pragma once
#include <QWidget>

#include "wizards/ufmConsulta.h"

class QPushButton;
class QTabWidget;

namespace orvela {

// "Consulta Empregados/Servidores": the current bond of the employee list,
// on tabbed pages.
class TfmConsulta05 : public QWidget {
    Q_OBJECT
public:
    explicit TfmConsulta05(TfmConsulta& consulta);
    void atualiza();

    FichaConsulta ficha;
    QTabWidget* pcPaginas;
    QPushButton* bbAnterior;
    QPushButton* bbProximo;
    QPushButton* bbVoltar;
    QPushButton* bbFechar;

private:
    void vai(int passo);
    TfmConsulta& consulta_;
};

}  // namespace orvela
