#pragma once
#include <QWizardPage>

#include "core/reports/VisoesRelatorio.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace orvela {

class TfmRelatorio;

// Last page of the print wizard: the establishments to print and, for a
// partial print, the employees of one of them.
class TfmRelatorio01 : public QWizardPage {
    Q_OBJECT
public:
    // At most this many employee lines are listed.
    static constexpr int kLimiteLista = 8001;

    explicit TfmRelatorio01(TfmRelatorio& assistente);
    void initializePage() override;
    int nextId() const override { return -1; }
    bool isComplete() const override { return false; }

    // The report's selection as the page holds it now.
    SelecaoDeclaracao selecao() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregaEstabelecimentos();
    void carregaEmpregados();
    void estabelecimentoAtual(QListWidgetItem* item);
    void escolheParcial();
    void imprime(bool visualizar);
    int marcados(QListWidget* lista) const;

    TfmRelatorio& assistente_;
    QListWidget* lbEmpresas_;
    QListWidget* lbEmpregados_;
    QRadioButton* rbTotal_;
    QRadioButton* rbParcial_;
    QRadioButton* rbAsc_;
    QRadioButton* rbDesc_;
    QPushButton* bbVisualizar_;
    QPushButton* bbImprimir_;
    Qt::CheckState estadoAoPressionar_ = Qt::Unchecked;
};

}  // namespace orvela
