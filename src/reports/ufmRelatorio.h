#pragma once
#include <QSize>
#include <QString>
#include <QWizardPage>

#include <functional>

#include "core/reports/VisoesRelatorio.h"
#include "ui/AssistenteOrvela.h"

class QRadioButton;
class QLabel;

namespace orvela {

class Store;
class TfmRelatorio01;

// The print wizard of the declaration report: kind of print (page 3),
// complete or summary (page 2), order (page 0) and the establishments and
// employees to print (page 1). Page ids are the pages' numbers.
//
// The data source is the caller's: the store (the main window) or the te8
// copies of a consulted file (Configuracao::arquivoConsultado), with the
// year and the receipt code to print.
class TfmRelatorio : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { Pagina00 = 0, Pagina01 = 1, Pagina02 = 2, Pagina03 = 3 };

    struct Configuracao {
        bool arquivoConsultado = false;  // te8 copies of a consulted file instead of the store
        QString ano;                     // year to report
        bool comecaNaPagina3 = true;  // the toolbar starts at page 3; the menu and the consultation at page 2
        bool semDeclaracao = false;   // page 3 then offers only the protocol
        QString* codigoRecibo = nullptr;  // receipt of the consulted file: printed, and blanked on cancel
        std::function<void()> imprimeProtocolo;  // page 3's second choice
    };

    TfmRelatorio(Store& store, Configuracao c, QWidget* pai = nullptr);

    // The window's size on a screen of `tela`: 850 x 450 on screens wider
    // than 1024 pixels, else the size the pages were laid out for.
    static QSize tamanhoParaTela(const QSize& tela);

    Store& store() { return store_; }
    const Configuracao& configuracao() const { return c_; }
    // Values the earlier pages hand to page 1.
    bool completo() const;
    QString tipoRelatorio() const;
    QString classificacao() const;
    OrdemDeclaracao ordem() const;

    void reject() override;

private:
    void protocoloEscolhido();
    Store& store_;
    Configuracao c_;
};

class TfmRelatorio03 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio03(bool semDeclaracao);
    int nextId() const override;
    bool validatePage() override;
    std::function<void()> aoEscolherProtocolo;

private:
    QRadioButton* rbDeclaracao_;
    QRadioButton* rbProtocolo_;
};

class TfmRelatorio02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio02(const QString& ano);
    void initializePage() override;
    int nextId() const override { return TfmRelatorio::Pagina00; }
    bool completo() const;

private:
    QRadioButton* rbCompleto_;
    QRadioButton* rbResumido_;
};

class TfmRelatorio00 : public QWizardPage {
    Q_OBJECT
public:
    TfmRelatorio00();
    int nextId() const override { return TfmRelatorio::Pagina01; }
    OrdemDeclaracao ordem() const;
    QString classificacao() const;

private:
    QRadioButton* rbPis_;
    QRadioButton* rbNome_;
    QRadioButton* rbUso_;
};

}  // namespace orvela
