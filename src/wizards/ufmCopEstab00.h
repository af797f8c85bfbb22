#pragma once
#include <QDialog>

#include "ui/AssistenteOrvela.h"
#include "wizards/AssistenteManutencao.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvela {

class TfmCopEstab01;
class TfmCopEstab02;
class TfmCopEstab03;

// "Regras de transferência".
class TfmCopEstabRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmCopEstabRegras(QWidget* pai = nullptr);
};

// "Assistente - Transferir empregados para outra inscrição": moves the
// chosen bonds of one establishment into a new establishment.
class TfmCopEstab00 : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { Inicio, Origem, Vinculos, Destino };
    explicit TfmCopEstab00(Store& store, QWidget* pai = nullptr);

    TfmCopEstab01* pagina1;
    TfmCopEstab02* pagina2;
    TfmCopEstab03* pagina3;
    QPushButton* bbRegras;

    Store& store;
    ChaveEstabelecimento origem;
    std::vector<ChaveVinculo> escolhidos;
    long long transferidos = -1;  // after "&Concluir"
    // How the inscription-type question is asked ("CNPJ" or "CEI"); tests replace it.
    std::function<QString()> perguntaTipoInscricao;

    bool validateCurrentPage() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    // The checks of the destination fields, on leaving them and again on
    // "&Concluir": a failure shows its code and takes the focus back.
    bool criticaInscricaoDestino(std::string& inscricao, std::string& tipo);
    bool criticaPrefixoDestino(std::string& prefixo);

private:
    bool concluir();
};

class TfmCopEstab01 : public PaginaEstabelecimento {
    Q_OBJECT
public:
    explicit TfmCopEstab01(Store& store);
};

class TfmCopEstab02 : public QWizardPage {
    Q_OBJECT
public:
    TfmCopEstab02();
    void initializePage() override;
    ListaVinculos* clVinculos;
    QPushButton* bbTodos;
    QPushButton* bbLimpar;
};

class TfmCopEstab03 : public QWizardPage {
    Q_OBJECT
public:
    TfmCopEstab03();
    void initializePage() override;
    QLineEdit* edTotal;
    QLineEdit* mdCGCCEI;
    QLineEdit* edPrefixo;
    QLineEdit* edTipoCGCCEI;
};

}  // namespace orvela
