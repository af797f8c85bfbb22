#pragma once
#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "core/store/ListasDeclaracao.h"
#include "core/store/OperacoesEstabelecimento.h"

class QAbstractButton;
class QButtonGroup;
class QEventLoop;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace orvela {

// A list window that lives for the whole run and is shown and hidden: it
// keeps running while it hides itself behind the forms it opens, and ends
// only when the user leaves it by its buttons.
class JanelaLista : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Shows the window and returns when it is closed by fecha().
    void executa();
    void fecha();
    bool emExecucao() const { return loop_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Esc is handled by the windows themselves
    // Runs `f` (a modal form) with this window hidden, then shows it again.
    void escondidaDurante(const std::function<void()>& f);
    virtual void aoMostrar() {}
    // The keys both lists share, as `alvo` (the widget the key went to)
    // receives them: Esc runs `retorna`; Enter runs `acaoGrade` on the grid,
    // presses a button, or moves to the next field. True when the key was taken.
    bool teclaDaLista(const QKeyEvent& k, QObject* alvo, const QTableView* grade,
                      const std::function<void()>& acaoGrade, const std::function<void()>& retorna);
    // Pieces both lists are built from: a search field (name, hint, help
    // topic), the search box holding the key field and the name field side by
    // side, and a button of the button column.
    static QLineEdit* campoDeBusca(const char* nome, const QString& dica, int contextoAjuda);
    static QGroupBox* caixaDeBusca(const QString& titulo, const QString& rotuloChave, QLineEdit* chave,
                                   const QString& rotuloNome, QLineEdit* nome);
    static QPushButton* botaoDaLista(const char* texto, const char* nome);

private:
    QEventLoop* loop_ = nullptr;
};

// The letter buttons of both lists, one checked at a time; the first one,
// with a picture, stands for "all".
class BarraLetras : public QWidget {
    Q_OBJECT
public:
    explicit BarraLetras(QWidget* pai = nullptr);
    QToolButton* todos() const { return todos_; }
    QToolButton* botao(const QString& letras) const;
    // Checks the "all" button without running its action.
    void marcaTodos();

signals:
    // Empty for the "all" button; else one or two letters.
    void escolhida(const QString& letras);

private:
    QButtonGroup* grupo_;
    QToolButton* todos_;
};

class ModeloEstabelecimentos : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void define(std::vector<LinhaEstabelecimento> linhas);
    const LinhaEstabelecimento* linha(int i) const;
    int rowCount(const QModelIndex& = {}) const override { return int(linhas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 5; }
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    std::vector<LinhaEstabelecimento> linhas_;
};

// "Orvela - Informações Referentes aos Estabelecimentos": the declarations of
// the store, opened in the establishment form or handed to the deletion window.
class TfmConEstab : public JanelaLista {
    Q_OBJECT
public:
    enum class Modo { Abrir, Excluir };

    explicit TfmConEstab(Store& store, QWidget* pai = nullptr);
    ~TfmConEstab() override;
    static TfmConEstab* instancia();

    void defineModo(Modo m) { modo_ = m; }
    Modo modo() const { return modo_; }
    // Whether the list shows the base year (true) or the next one; the
    // establishment form sets it when it goes on to the bonds.
    void defineListaAnoBase(bool b) { listaAnoBase_ = b; }
    bool listaAnoBase() const { return listaAnoBase_; }

    // The windows the list hands an establishment to. The establishment form
    // is built in; the deletion window and the maintenance wizards register
    // themselves when they exist (until then the keys do nothing).
    using Destino = std::function<void(const ChaveEstabelecimento&)>;
    static void defineAbertura(Destino d);
    static void defineExclusao(Destino d);
    enum class Assistente { Transferencia, ExclusaoMultipla, AlteraVinculo };
    static void defineAssistente(Assistente a, std::function<void()> f);

    // Controls, for tests and screenshots.
    QLabel* paAnoBase;
    QLineEdit* meInscricao;
    QLineEdit* edRazao;
    QTableView* dbgEstab;
    QWidget* paAbrir;
    QPushButton* bbExibir;
    QPushButton* bbRetornarAbrir;
    QWidget* paExcluir;
    QPushButton* bbExcluir;
    QPushButton* bbRetornarExcluir;
    BarraLetras* barra;
    ModeloEstabelecimentos* modelo() const { return modelo_; }

    // The list as the search fields and letters ask (the list-year flag becomes true).
    void monta();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void aoMostrar() override;

private:
    void montaTela();
    void carrega(const std::string& ano, bool comFiltros);
    void aplicaRegra(int regra);
    void saiDoCampo(QLineEdit* campo);
    void escolheLetras(const QString& letras);
    void limpaBusca();
    const LinhaEstabelecimento* selecionada() const;
    void exibe();
    void exclui();
    void acaoGrade();
    void retorna();
    void assistente(Assistente a);
    bool corrigeTipo(const LinhaEstabelecimento& l);

    Store& store_;
    ModeloEstabelecimentos* modelo_;
    Modo modo_ = Modo::Abrir;
    bool listaAnoBase_ = true;
    QString letra1_, letra2_;
    bool montando_ = false;
    bool movendoFoco_ = false;
};

}  // namespace orvela
