/*
 * Declares the establishment page: the widgets that atualiza writes to, the ficha that holds its
 * named fields, and vai, which steps the shared TfmConsulta to a neighbouring establishment.
 */
#pragma once
#include <QWidget>

#include "wizards/ufmConsulta.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace orvela {

// "Consulta Estabelecimento": the current establishment of the file.
class TfmConsulta03 : public QWidget {
    Q_OBJECT
public:
    explicit TfmConsulta03(TfmConsulta& consulta);
    void atualiza();

    FichaConsulta ficha;
    QLabel* lbCabecalho;
    QLabel* lbTuka;
    QLabel* lbPorte;
    QLabel* lbEncerramento;
    QLabel* lbPat;
    QTabWidget* pcPaginas;
    QPushButton* bbAnterior;
    QPushButton* bbProximo;
    QPushButton* bbEmpregados;
    QPushButton* bbVoltar;
    QPushButton* bbFechar;

private:
    void vai(int passo);
    TfmConsulta& consulta_;
};

}  // namespace orvela
