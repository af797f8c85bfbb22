#pragma once
#include <QAbstractTableModel>

#include <memory>
#include <optional>
#include <vector>

#include "core/store/ListasDeclaracao.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmConEstab.h"
#include "ui/ContextoEstabelecimento.h"

namespace orvela {

class TfmDadosEmpreg;

// The bonds of one establishment, read a page at a time as the view asks
// for more rows: a list of any length opens at once.
class ModeloVinculos : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void define(Store& store, const EstabelecimentoDaLista& estab, const FiltroLista& filtro);
    void limpa();
    const LinhaVinculo* linha(int i) const;
    // Reads on until row `i` is there or the list ends.
    void carregaAte(int i);
    static constexpr size_t kPagina = 256;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    std::unique_ptr<PaginasVinculos> paginas_;
    std::vector<LinhaVinculo> linhas_;
};

// "Orvela - Informações Referentes aos Empregados / Servidores": the bonds
// of the establishment being edited; opens one, or a new one, in the bond form.
class TfmConEmpreg : public JanelaLista {
    Q_OBJECT
public:
    explicit TfmConEmpreg(Store& store, QWidget* pai = nullptr);
    ~TfmConEmpreg() override;

    // Shows the bonds of the establishment (from the establishment form):
    // for a first bond the form opens at once, then the list.
    void abreVinculos(const ContextoEstabelecimento& ctx, bool primeiroVinculo);
    void defineEstabelecimento(const ContextoEstabelecimento& ctx) { ctx_ = ctx; }
    // A PIS that the bond form hands back: the list reappears filtered by it.
    void definePisBuscado(const QString& pis) { pisBuscado_ = pis; }
    int linhaLembrada() const { return lembrada_; }

    // The form used for the bonds (one for the run; made on first use).
    TfmDadosEmpreg* formulario();

    // Controls, for tests and screenshots.
    QLabel* paAnoBase;
    QLineEdit* meInscricao;
    QLineEdit* edPrefixo;
    QLineEdit* edRazao;
    QLineEdit* mePis;
    QLineEdit* edNome;
    QTableView* dbgEmpreg;
    QPushButton* bbNovo;
    QPushButton* bbExibir;
    QPushButton* bbRetornar;
    ModeloVinculos* modelo() const { return modelo_; }

    void monta() override;

protected:
    void aoMostrar() override;
    void acaoGrade() override { exibe(); }
    void retorna() override;
    QWidget* alvoDaLista(int linhas) override;
    bool semBuscaAoIrPara(const QWidget* destino) const override;

private:
    void montaTela();
    void exibe();
    void novo();
    void abreFormulario(const std::optional<ChaveVinculo>& chave);

    Store& store_;
    ModeloVinculos* modelo_;
    ContextoEstabelecimento ctx_;
    QString pisBuscado_;
    int lembrada_ = 0;
    TfmDadosEmpreg* form_ = nullptr;  // made on first use, a child of the list
};

}  // namespace orvela
