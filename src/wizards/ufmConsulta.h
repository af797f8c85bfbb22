#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/CopiasConsulta.h"

class QAbstractItemView;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace orvela {

class Referencias;
class Store;
class TfmConsulta01;
class TfmConsulta02;
class TfmConsulta03;
class TfmConsulta04;
class TfmConsulta05;

// A button of a consultation window, found again by its object name.
QPushButton* botaoConsulta(const QString& texto, const char* nome);

// Enter on the grid does what a double click on its line does.
void abreComEnter(QAbstractItemView* grade, std::function<void()> abre);

// A read-only list of a consultation window: whole lines selected one at a
// time, the third column stretched; a double click or Enter runs `abre`.
QTableView* gradeConsulta(const char* nome, QAbstractItemModel* modelo, std::function<void()> abre);

// The button row at the foot of a consultation window: `esquerda`, a gap,
// then `direita`.
QHBoxLayout* linhaBotoesConsulta(std::initializer_list<QPushButton*> esquerda,
                                 std::initializer_list<QPushButton*> direita);

// Read-only fields of a consultation window, each a label and a value,
// found again by name.
class FichaConsulta {
public:
    // Adds the field at (linha, coluna) of the grid; `vao` columns wide.
    QLineEdit* campo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, const QString& nome,
                     int vao = 1);
    void poe(const QString& nome, const std::string& valor);
    QString texto(const QString& nome) const;

private:
    QHash<QString, QLineEdit*> campos_;
};

// A grid's rows given by a count and a function of (row, column): the lists
// of a file of any size are filled at once and formatted only as far as
// they are looked at.
class ModeloConsulta : public QAbstractTableModel {
public:
    explicit ModeloConsulta(QStringList cabecalho, QObject* pai = nullptr);
    void define(int linhas, std::function<QString(int, int)> texto);
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QStringList cabecalho_;
    int linhas_ = 0;
    std::function<QString(int, int)> texto_;
};

// The consultation of a file's copies: responsible party, list of
// establishments, one establishment, list of its employees, one employee.
// The five windows live together in this one window, each with its own
// title; "&Fechar" on any of them ends the consultation.
class TfmConsulta : public QDialog {
    Q_OBJECT
public:
    enum Janela { Responsavel, Estabelecimentos, Estabelecimento, Empregados, Empregado };

    // `codigoRecibo`: the receipt number of the consulted file, printed on the declaration.
    TfmConsulta(Store& store, const QString* codigoRecibo, QWidget* pai = nullptr);
    ~TfmConsulta() override;

    Store& store() { return store_; }
    const Referencias& referencias() const { return *ref_; }

    Janela janela() const { return janela_; }
    void mostra(Janela j);

    // The file's establishments (key order) and the current one.
    const std::vector<Registro>& estabelecimentos() const { return estabelecimentos_; }
    int estabelecimentoAtual() const { return estabAtual_; }
    const Registro* estabelecimento() const;
    void defineEstabelecimento(int i);

    // The current establishment's employees in the chosen order, and the current one.
    const std::vector<EmpregadoConsultado>& empregados() const { return empregados_; }
    void carregaEmpregados(OrdemEmpregados ordem);
    int empregadoAtual() const { return empAtual_; }
    void defineEmpregado(int i);
    const std::optional<Registro>& vinculo() const { return vinculo_; }

    // "&Relatório": the declaration print wizard over the file's copies.
    void imprime();
    // Replaces the print wizard (tests).
    void defineImpressao(std::function<void(const QString& ano, const QString& recibo)> f)
    {
        impressao_ = std::move(f);
    }

    TfmConsulta01* pagina01;
    TfmConsulta02* pagina02;
    TfmConsulta03* pagina03;
    TfmConsulta04* pagina04;
    TfmConsulta05* pagina05;

    // "&Fechar": ends the consultation from any of its windows.
    void fecha() { QDialog::reject(); }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool fechando_ = false;
    Store& store_;
    const QString* codigoRecibo_;
    std::unique_ptr<Referencias> ref_;
    QStackedWidget* pilha_;
    Janela janela_ = Responsavel;
    std::vector<Registro> estabelecimentos_;
    int estabAtual_ = -1;
    std::vector<EmpregadoConsultado> empregados_;
    int empAtual_ = -1;
    std::optional<Registro> vinculo_;
    std::function<void(const QString&, const QString&)> impressao_;
};

}  // namespace orvela
