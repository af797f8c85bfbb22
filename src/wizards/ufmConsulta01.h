/*
 * Declares the first consultation window. Its fields, box and buttons are public, so
 * TfmConsulta::mostra can focus bbConteudo; atualiza refills the window from the store.
 */
#pragma once
#include <QWidget>

#include "wizards/ufmConsulta.h"

class QCheckBox;
class QPushButton;

namespace orvela {

// "Consulta Arquivo TUKA": the file's responsible party.
class TfmConsulta01 : public QWidget {
    Q_OBJECT
public:
    explicit TfmConsulta01(TfmConsulta& consulta);
    void atualiza();

    FichaConsulta ficha;
    QCheckBox* cbRetificacao;
    QPushButton* bbConteudo;
    QPushButton* bbRelatorio;
    QPushButton* bbFechar;

private:
    TfmConsulta& consulta_;
};

}  // namespace orvela
