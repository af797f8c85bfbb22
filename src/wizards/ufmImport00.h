#pragma once
#include <QWizardPage>

#include <memory>
#include <vector>

#include "core/engine/ImportacaoDeclaracao.h"
#include "ui/AssistenteOrvela.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace orvela {

class DialogoProgresso;
class Store;

// "Assistente para Importação de Estabelecimentos": a declaration file of the
// base year (or of the year before) checked, its establishments chosen and
// copied into the store, then the import report. The file's tables go when
// the wizard closes.
class TfmImport : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { PaginaArquivo, PaginaFalha, PaginaEstabelecimentos, PaginaConcluida };

    TfmImport(Store& store, bool anoAnterior, QWidget* pai = nullptr);
    ~TfmImport() override;

    // Starts at the choice of establishments over the te8 tables another
    // wizard loaded (the analyser's "Corrigir no Orvela"), all of them chosen.
    void iniciaNasCopiasCarregadas();

    // "Anterior - Ano 2008" or "Atual - Ano 2009".
    QString sufixo() const { return sufixo_; }

    // Controls, for tests and screenshots.
    QLineEdit* edArquivo;
    QPushButton* bbLocalizar;
    QPushButton* bbRelatorioEstrutura;
    QLabel* lbStatus;
    QListWidget* clbEstabelecimentos;
    QRadioButton* rbSelecionarTodos;
    QRadioButton* rbLimparTodos;
    QPushButton* bbRelatorioImportacao;

protected:
    bool validateCurrentPage() override;

private:
    class PaginaDeArquivo;
    QWizardPage* montaArquivo();
    QWizardPage* montaFalha();
    QWizardPage* montaEstabelecimentos();
    QWizardPage* montaConcluida();
    bool analisa();
    bool importa();
    void carregaLista();
    void aoMarcar(QListWidgetItem* item);
    void selecionaTodos();
    void limpaTodos();
    void desmarcaOpcoes();
    void mostraRelatorio(const char* nome, const QString& anobase, QPushButton* botao);
    void aoMudarPagina(int id);

    Store& store_;
    bool anoAnterior_;
    QString sufixo_;
    std::unique_ptr<DialogoProgresso> progresso_;
    std::unique_ptr<ImportacaoDeclaracao> importacao_;
    std::vector<ItemImportacao> itens_;
    bool falhaEstrutura_ = false;
    bool preenchendo_ = false;
    bool copiasCarregadas_ = false;
};

}  // namespace orvela
