#pragma once
#include <QString>
#include <QWizardPage>

#include <functional>
#include <memory>

#include "core/engine/AnalisadorArquivo.h"
#include "ui/AssistenteOrvela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvela {

class DialogoProgresso;
class Store;
class TfmAnalis01;
class TfmAnalis02;

// "Assistente para Analisar um arquivo TUKA": a file written by a payroll
// system checked (structure, then the consistency run over its te8 copies)
// and, with no error, written again by the program with its own hash. In
// partition mode the same wizard cuts a file of more than 50000 bonds into
// " P" volumes of the transmission folder. The declaration store is only
// written when the user chooses "C&orrigir no Orvela" and imports; the file's
// tables go when the wizard closes.
class TfmAnalis : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { Pg00 = 0, PgFalha = 1, Pg01 = 2, Pg02 = 3 };

    struct Opcoes {
        bool particao = false;
        // The transmission window's "A&nalisar Arquivo": the file is fixed and
        // "&Transmitir" is not offered.
        bool daTransmissao = false;
        QString arquivo;  // the file page's choice, when given
    };

    TfmAnalis(Store& store, const Opcoes& opcoes, QWidget* pai = nullptr);
    ~TfmAnalis() override;

    Store& store() { return store_; }
    AnalisadorArquivo& analisador() { return *analisador_; }
    DialogoProgresso& progresso() { return *progresso_; }
    bool particao() const { return opcoes_.particao; }
    bool daTransmissao() const { return opcoes_.daTransmissao; }
    QString arquivo() const;
    QString tituloAno() const;

    // The program's current CREA code, once a write set it ("&Gravar").
    void defineCreaAtual(std::function<void(const QString&)> f) { creaAtual_ = std::move(f); }
    void creaDefinido(const QString& crea)
    {
        if (creaAtual_)
            creaAtual_(crea);
    }

    // The run of "&Gravar".
    ResultadoGeracaoDeclaracao geracao;
    // "&Transmitir" on the last page: the main window opens the transmission afterwards.
    bool transmitir = false;
    // "C&orrigir no Orvela" led to the import.
    bool corrigido = false;

    // Controls, for tests and screenshots.
    QLineEdit* edArquivo = nullptr;
    QPushButton* bbLocalizar = nullptr;
    QLabel* lbAnalisando = nullptr;
    QPushButton* bbRelatorioEstrutura = nullptr;
    TfmAnalis01* pagina01 = nullptr;
    TfmAnalis02* pagina02 = nullptr;

    // "C&orrigir no Orvela": the rules, then the import's choice of establishments.
    void corrigeNoOrvela();

protected:
    bool validateCurrentPage() override;

private:
    class PaginaArquivo;
    QWizardPage* montaArquivo();
    QWizardPage* montaFalha();
    bool analisa();
    void aoMudarPagina(int id);

    Store& store_;
    Opcoes opcoes_;
    std::unique_ptr<DialogoProgresso> progresso_;
    std::unique_ptr<AnalisadorArquivo> analisador_;
    std::function<void(const QString&)> creaAtual_;
    bool falhaEstrutura_ = false;
};

}  // namespace orvela
