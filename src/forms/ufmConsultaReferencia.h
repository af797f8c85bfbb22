#pragma once
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvela {

class Store;

// The shared design of the reference lookup dialogs: a tree of
// "code  - name" entries read once from a reference table when the dialog is
// created, chosen by double click, Enter or "Selecionar"; the large lists add
// a text search. A choice takes the first characters of the entry's text.
class TfmConsultaReferencia : public QDialog {
    Q_OBJECT
public:
    enum class Arvore {
        Plana,     // every row an entry
        Grupos,    // a code of `tamanhoGrupo` characters is a group; the rows after it its entries
        Ocupacoes  // four levels by code length: 2, 3, 4, anything else
    };
    struct Definicao {
        QString objeto;  // object name
        QString titulo;
        QString tabela;  // store table; empty for fixed entries
        QString campoCodigo, campoNome;
        std::vector<QString> entradasFixas;  // when there is no table
        Arvore arvore = Arvore::Plana;
        int tamanhoGrupo = 0;
        int nivelEscolhivel = 0;  // 0: any node; else the level (1 = top) that can be chosen
        int caracteres = 2;       // characters of the node text taken by a choice
        bool pesquisa = false;
        bool cliqueSimplesEscolhe = false;
        bool duploCliqueNaJanelaEscolhe = false;
        bool checaTextoPesquisa = false;  // the search text must pass ChecaNome
        bool fechaSempre = false;         // closes on any choice gesture, writing only for an entry
        bool expandeTudo = false;         // Enter on a group opens all its descendants
    };

    TfmConsultaReferencia(Store& store, Definicao def, QWidget* pai = nullptr);

    // Shows the dialog modally; the value taken when the user chose an entry,
    // nothing when the dialog was closed without a choice.
    // Opens over `chamador`'s window (the active window when none is given): a
    // lookup shared by several forms is that window's child while it is open.
    std::optional<QString> escolhe(QWidget* chamador = nullptr);
    // The node text of the last choice (for callers that show the name too).
    QString textoEscolhido() const { return textoEscolhido_; }

    QTreeWidget* arvore() const { return arvore_; }
    const QString& tabela() const { return def_.tabela; }  // empty for fixed entries
    QLineEdit* caixaPesquisa() const { return pesquisa_; }
    QPushButton* botaoProxima() const { return proxima_; }
    QPushButton* botaoAnterior() const { return anterior_; }
    QPushButton* botaoSelecionar() const { return selecionar_; }
    int quantidadeNos() const { return int(nos_.size()); }

    // Choosing: what a double click, "Selecionar" or Enter on the current node does.
    bool escolheAtual();
    // Search forwards or backwards from the current node; false at the end.
    bool pesquisa(bool paraFrente);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void monta();
    void carrega(Store& store);
    void larguraPeloConteudo();
    int nivel(const QTreeWidgetItem* item) const;
    void expandeAoEnter(QTreeWidgetItem* item);

    Store& store_;
    Definicao def_;
    QTreeWidget* arvore_ = nullptr;
    QLineEdit* pesquisa_ = nullptr;
    QPushButton* proxima_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* selecionar_ = nullptr;
    std::vector<QTreeWidgetItem*> nos_;  // display order, collapsed children included
    std::optional<QString> escolha_;
    QString textoEscolhido_;
};

}  // namespace orvela
