#pragma once

#include "ui/AssistenteOrvela.h"
#include "wizards/AssistenteManutencao.h"

class QComboBox;
class QLineEdit;

namespace orvela {

class TfmAltVinculo01;
class TfmAltVinculo02;

// "Assistente para Alterar Código de Vínculo de todos Empregados/Servidores":
// gives every bond of one establishment the same bond type.
class TfmAltVinculo00 : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { Inicio, Estabelecimento, Vinculo };
    explicit TfmAltVinculo00(Store& store, QWidget* pai = nullptr);

    TfmAltVinculo01* pagina1;
    TfmAltVinculo02* pagina2;

    Store& store;
    ChaveEstabelecimento estab;
    std::string classificacao;  // "0050", "0051" or "0052"
    std::string inscricaoMostrada;
    long long alterados = -1;  // after "&Concluir"

    bool validateCurrentPage() override;
    // "1307" when the code does not suit the establishment's inscription type.
    std::string criticaCodigo(const std::string& codigo);
};

class TfmAltVinculo01 : public PaginaEstabelecimento {
    Q_OBJECT
public:
    explicit TfmAltVinculo01(Store& store);
};

class TfmAltVinculo02 : public QWizardPage {
    Q_OBJECT
public:
    TfmAltVinculo02();
    void initializePage() override;
    QString codigo() const;

    QLineEdit* edInscricao;
    QLineEdit* edPrefixo;
    QLineEdit* edRazao;
    QComboBox* llVinculo;
    QLineEdit* edDescricao;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
};

}  // namespace orvela
