#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orvela {

class ModeloConsulta;
class TfmConsulta;

// "Consulta Arquivo Tuka - Seleção de Empregados/Servidores": the bonds of
// the current establishment, by PIS/PASEP or by name.
class TfmConsulta04 : public QWidget {
    Q_OBJECT
public:
    explicit TfmConsulta04(TfmConsulta& consulta);
    // Shows the list of the current establishment, read when it was not yet.
    void atualiza();
    // Reads the list again in the chosen order.
    void carrega();
    // "&Consultar" (or a double click, or Enter on the grid).
    void consulta();

    QLabel* lbEstabelecimento;
    QRadioButton* rbPis;
    QRadioButton* rbNome;
    QTableView* grEmpregados;
    QPushButton* bbConsultar;
    QPushButton* bbVoltar;
    QPushButton* bbFechar;

private:
    TfmConsulta& consulta_;
    ModeloConsulta* modelo_;
    int carregadoPara_ = -1;  // the establishment whose list is loaded
};

}  // namespace orvela
