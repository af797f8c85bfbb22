#pragma once
#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "core/store/ListasDeclaracao.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "ui/JanelaLista.h"
#include "ui/Navegador.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QPoint;
class QWidget;

namespace orvela {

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

    TfmConEstab(Store& store, Navegador& navegador, QWidget* pai = nullptr);

    void defineModo(Modo m) { modo_ = m; }
    Modo modo() const { return modo_; }
    // Whether the list shows the base year (true) or the next one; the
    // establishment form sets it when it goes on to the bonds.
    void defineListaAnoBase(bool b) { listaAnoBase_ = b; }
    bool listaAnoBase() const { return listaAnoBase_; }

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
    // The maintenance wizards, also on Alt+F3, Alt+F4 and Alt+F5 (a window
    // manager may keep Alt+F4 for itself) and in the grid's context menu.
    QPushButton* bbTransferir;
    QPushButton* bbExclusaoMultipla;
    QPushButton* bbAlteraVinculo;
    ModeloEstabelecimentos* modelo() const { return modelo_; }

    // The list as the search fields and letters ask (the list-year flag becomes true).
    void monta() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void aoMostrar() override;
    void acaoGrade() override;
    void retorna() override;
    QWidget* alvoDaLista(int linhas) override;
    bool semBuscaAoIrPara(const QWidget* destino) const override;

private:
    void montaTela();
    void carrega(const std::string& ano, bool comFiltros);
    const LinhaEstabelecimento* selecionada() const;
    void exibe();
    void exclui();
    void assistente(Navegador::Assistente a);
    void montaManutencao(QBoxLayout* destino);
    void menuManutencao(const QPoint& onde);
    bool corrigeTipo(const LinhaEstabelecimento& l);

    Store& store_;
    Navegador& navegador_;
    ModeloEstabelecimentos* modelo_;
    Modo modo_ = Modo::Abrir;
    bool listaAnoBase_ = true;
};

}  // namespace orvela
