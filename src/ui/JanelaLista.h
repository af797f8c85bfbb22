#pragma once
#include <QDialog>
#include <QString>

#include <functional>

#include "core/store/ListasDeclaracao.h"

class QAbstractItemModel;
class QEventLoop;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orvela {

class BarraLetras;

// A list window that lives for the whole run and is shown and hidden: it
// keeps running while it hides itself behind the forms it opens, and ends
// only when the user leaves it by its buttons.
//
// The search both lists share: a key field (digits), a name field, the grid
// and the letter bar. Typing in a field rebuilds the list; leaving a field
// rebuilds it and moves the focus on (aplicaRegra); a letter clears the
// fields and lists the names that start with it.
class JanelaLista : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Shows the window and returns when it is closed by fecha().
    void executa();
    void fecha();
    bool emExecucao() const { return loop_ != nullptr; }

    // The list as the search fields and letters ask.
    virtual void monta() = 0;

    BarraLetras* barra = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Esc is handled by the windows themselves
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // Runs `f` (a modal form) with this window hidden, then shows it again.
    void escondidaDurante(const std::function<void()>& f);
    virtual void aoMostrar() {}

    // What the window does on Enter in the grid, and on Esc.
    virtual void acaoGrade() = 0;
    virtual void retorna() = 0;
    // Where the focus goes once the search is done, given the rows found.
    virtual QWidget* alvoDaLista(int linhas) = 0;
    // Leaving a search field for one of these does not search again.
    virtual bool semBuscaAoIrPara(const QWidget* destino) const = 0;

    // Connects the search: call once the controls are built.
    void ligaBusca(QLineEdit* chave, QLineEdit* nome, QTableView* grade, BarraLetras* letras);
    // The filter the search fields and the chosen letters make.
    FiltroLista filtroDaBusca() const;
    // 1: the key field; 2: the name field unless a key was typed; else (3) alvoDaLista().
    void aplicaRegra(int regra);
    void limpaBusca();
    void escolheLetras(const QString& letras);

    // Pieces both lists are built from: the year panel, a search field
    // (name, hint, help topic), the search box holding the key field and the
    // name field side by side, a button of the button column and the grid.
    static QLabel* painelAnoBase(const QString& texto = {});
    static QLineEdit* campoDeBusca(const char* nome, const QString& dica, int contextoAjuda);
    static QGroupBox* caixaDeBusca(const QString& titulo, const QString& rotuloChave, QLineEdit* chave,
                                   const QString& rotuloNome, QLineEdit* nome);
    static QPushButton* botaoDaLista(const char* texto, const char* nome);
    static QTableView* gradeDaLista(const char* nome, QAbstractItemModel* modelo,
                                    std::initializer_list<int> larguras);

    bool montando_ = false;  // fields being filled by the program: no search

private:
    void saiDoCampo(QLineEdit* campo);
    bool teclaDaLista(const QKeyEvent& k, QObject* alvo);

    QEventLoop* loop_ = nullptr;
    QLineEdit* chave_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QTableView* grade_ = nullptr;
    QString letra1_, letra2_;
    bool movendoFoco_ = false;
};

}  // namespace orvela
