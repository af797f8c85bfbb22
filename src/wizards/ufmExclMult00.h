/*
 * Declares a deletion wizard whose pages are separate classes, of which four are held by pointer.
 * The pages share their state through public fields of the wizard: the store, the chosen
 * establishment key, the inscription and company name shown for it, and the keys of the checked
 * bonds. Pagina gives the page ids 0 to 4 in the order listed, and validateCurrentPage is
 * overridden so the wizard can check whichever page is current.
 */
#pragma once
#include <QWizard>

#include "wizards/AssistenteManutencao.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvela {

class TfmExclMult01;
class TfmExclMult02;
class TfmExclMult03;
class TfmExclMult04;

// "Assistente para Exclusão de Múltiplos Empregados/Servidores": deletes the
// bonds the user checks in one establishment.
class TfmExclMult00 : public QWizard {
    Q_OBJECT
public:
    // The enumerators take the values 0 to 4 in declaration order.
    enum Pagina { Inicio, Estabelecimento, Ordem, Vinculos, Confirmacao };
    explicit TfmExclMult00(Store& store, QWidget* pai = nullptr);

    TfmExclMult01* pagina1;
    TfmExclMult02* pagina2;
    TfmExclMult03* pagina3;
    TfmExclMult04* pagina4;

    Store& store;
    ChaveEstabelecimento estab;
    std::string inscricaoMostrada, razaoSocial;
    std::vector<ChaveVinculo> marcados;  // the keys of the checked lines
    // Starts at -1, which tells an unset count apart from a real count of zero.
    long long excluidos = -1;            // after "&Concluir"

    bool validateCurrentPage() override;
};

// Gets its establishment-choosing behaviour from PaginaEstabelecimento and adds only a
// constructor.
class TfmExclMult01 : public PaginaEstabelecimento {
    Q_OBJECT
public:
    explicit TfmExclMult01(Store& store);
};

class TfmExclMult02 : public QWizardPage {
    Q_OBJECT
public:
    TfmExclMult02();
    void initializePage() override;
    QLineEdit* edInscricao;
    QLineEdit* edPrefixo;
    QLineEdit* edRazao;
    QRadioButton* rbPis;
    QRadioButton* rbNome;
};

class TfmExclMult03 : public QWizardPage {
    Q_OBJECT
public:
    TfmExclMult03();
    void initializePage() override;
    ListaVinculos* clVinculos;
};

class TfmExclMult04 : public QWizardPage {
    Q_OBJECT
public:
    TfmExclMult04();
    void initializePage() override;
    QLabel* lbTotal;
    QLineEdit* edInscricao;
    QLineEdit* edPrefixo;
    QLineEdit* edRazao;
};

}  // namespace orvela
