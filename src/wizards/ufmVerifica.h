#pragma once
#include <QWizardPage>

#include <functional>
#include <optional>
#include <vector>

#include "core/common/ResultadoVerificacao.h"
#include "core/store/ListasDeclaracao.h"
#include "ui/AssistenteOrvela.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orvela {

class Store;

// "Assistente para Verificar Inconsistências das Declarações": the
// consistency run over the establishments of the base year the user checks,
// then the outcome with the way to the error and warning reports. Changes
// nothing in the declaration.
class TfmVerifica : public AssistenteOrvela {
    Q_OBJECT
public:
    enum Pagina { PaginaInicio, PaginaSelecao, PaginaResultado };

    TfmVerifica(Store& store, QWidget* pai = nullptr);

    // Opens the error (true) or warning (false) report of the last run. Until
    // one is given the report buttons stay off.
    using Relatorio = std::function<void(bool erros)>;
    void defineRelatorio(Relatorio r) { relatorio_ = std::move(r); }

    // The outcome of the last run; none before a run.
    std::optional<ResultadoVerificacao> resultado() const { return resultado_; }

    // Controls, for tests and screenshots.
    QLabel* lbAnoBase;
    QListWidget* lbEstabelecimentos;
    QCheckBox* cbTodas;
    QLabel* lbResultado;
    QPushButton* bbErros;
    QPushButton* bbAvisos;

protected:
    bool validateCurrentPage() override;

private:
    class Inicio;
    class Resultado;
    QWizardPage* montaInicio();
    QWizardPage* montaSelecao();
    QWizardPage* montaResultado();
    void carregaLista();
    bool verifica();
    void mostraResultado();
    void aoMudarPagina(int id);

    Store& store_;
    std::vector<LinhaEstabelecimento> linhas_;
    std::optional<ResultadoVerificacao> resultado_;
    Relatorio relatorio_;
};

}  // namespace orvela
