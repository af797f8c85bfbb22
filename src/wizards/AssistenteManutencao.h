#pragma once
#include <QListWidget>
#include <QWizard>
#include <QWizardPage>

#include <string>
#include <vector>

#include "core/store/Manutencao.h"

class QComboBox;
class QLineEdit;
class QLabel;

// What the maintenance wizards (multiple deletion, transfer, bond-type
// change) share: the establishment picker page and the bond check list.

namespace orvela {

// Shows a message code of the message table through the dialog service.
void mostraCodigo(Store& store, const std::string& codigo);

// A read-only field that shows a value and takes no focus.
QLineEdit* mostrador(const char* nome);

// A text of fixed lines.
QLabel* textoFixo(const QStringList& linhas, const char* nome = "lbTexto");

// A page with the base year's establishments declared with employees in a
// drop-down list; each line carries its establishment's key.
class PaginaEstabelecimento : public QWizardPage {
    Q_OBJECT
public:
    PaginaEstabelecimento(Store& store, const QString& texto, const char* nomeLista);
    void initializePage() override;
    // Nothing chosen: message "1301" and false.
    const ItemEstabelecimento* escolhidoOuAvisa();
    // The chosen establishment when its inscription is valid (its class code
    // into `classificacao`) and it has bonds; an operation left open on it is
    // dealt with first. Otherwise the message and nullptr.
    const ItemEstabelecimento* escolhidoComVinculos(std::string* classificacao = nullptr);
    // The inscription as the list shows it.
    static std::string inscricaoMostrada(const ItemEstabelecimento& e);
    const ItemEstabelecimento* escolhido() const;

    QComboBox* lista;
    QLabel* paAnoBase;

protected:
    Store& store_;

private:
    std::vector<ItemEstabelecimento> itens_;
};

// A check list of bonds. A click on a line, or Enter or Space on it, toggles
// its mark; moving through the list with the keyboard toggles nothing.
class ListaVinculos : public QListWidget {
    Q_OBJECT
public:
    explicit ListaVinculos(const char* nome);
    void define(std::vector<ItemVinculo> itens);
    std::vector<ChaveVinculo> marcados() const;
    void marcaTodos(bool marca);
    void alterna(int linha);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<ItemVinculo> itens_;
};

}  // namespace orvela
