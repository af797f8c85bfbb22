#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace orvela {

class ModeloConsulta;
class TfmConsulta;

// "Consulta Arquivo Tuka - Seleção de Estabelecimento": the file's establishments.
class TfmConsulta02 : public QWidget {
    Q_OBJECT
public:
    explicit TfmConsulta02(TfmConsulta& consulta);
    void atualiza();
    // "&Consultar" (or a double click, or Enter on the grid).
    void consulta();

    QLabel* lbAnoBase;
    QTableView* grEstabelecimentos;
    QPushButton* bbConsultar;
    QPushButton* bbVoltar;
    QPushButton* bbFechar;

private:
    TfmConsulta& consulta_;
    ModeloConsulta* modelo_;
};

}  // namespace orvela
