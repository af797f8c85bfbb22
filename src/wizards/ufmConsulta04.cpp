/*
 * Shows the employees of the current establishment in a grid and opens the chosen one. carrega
 * asks the shared TfmConsulta to load the list in PIS or name order and points the grid model at
 * that list. atualiza reloads only when the establishment has changed since the last load or the
 * list is empty; otherwise it restores the selection. consulta records the chosen row in
 * TfmConsulta and switches to the employee page.
 */
#include "wizards/ufmConsulta04.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/engine/ConsultaArquivo.h"
#include "core/rules/Formatos.h"
#include "wizards/ufmConsulta.h"

namespace orvela {

TfmConsulta04::TfmConsulta04(TfmConsulta& dono) : consulta_(dono)
{
    setObjectName(QStringLiteral("fmConsulta04"));
    lbEstabelecimento = new QLabel;
    lbEstabelecimento->setObjectName(QStringLiteral("lbEstabelecimento"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordem"));
    rbPis = new QRadioButton(QStringLiteral("Código PIS/PASEP"));
    rbPis->setObjectName(QStringLiteral("rbPis"));
    rbNome = new QRadioButton(QStringLiteral("Nome do empregado/servidor"));
    rbNome->setObjectName(QStringLiteral("rbNome"));
    // The PIS order is checked before the toggled connections exist, so building the page loads
    // nothing; atualiza does the first load.
    rbPis->setChecked(true);
    auto* lo = new QHBoxLayout(ordem);
    lo->addWidget(rbPis);
    lo->addWidget(rbNome);
    lo->addStretch();

    modelo_ =
        new ModeloConsulta({QStringLiteral("PIS/PASEP"), QStringLiteral("Data Admissão"),
                            QStringLiteral("Nome Empregado/Servidor"), QStringLiteral("Data Nascimento")},
                           this);
    grEmpregados = gradeConsulta("grEmpregados", modelo_, [this] { consulta(); });

    bbConsultar = botaoConsulta(QStringLiteral("&Consultar"), "bbConsultar");
    bbVoltar = botaoConsulta(QStringLiteral("&Voltar"), "bbVoltar");
    bbFechar = botaoConsulta(QStringLiteral("&Fechar"), "bbFechar");
    auto* botoes = linhaBotoesConsulta({bbConsultar}, {bbVoltar, bbFechar});

    auto* l = new QVBoxLayout(this);
    l->addWidget(lbEstabelecimento);
    l->addWidget(ordem);
    l->addWidget(grEmpregados, 1);
    l->addLayout(botoes);

    // Switching the order toggles both buttons, one off and one on; only the one turned on
    // reloads, so carrega runs once per switch.
    for (QRadioButton* r : {rbPis, rbNome})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                carrega();
        });
    connect(bbConsultar, &QPushButton::clicked, this, &TfmConsulta04::consulta);
    connect(bbVoltar, &QPushButton::clicked, this,
            [this] { consulta_.mostra(TfmConsulta::Estabelecimento); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { consulta_.fecha(); });
}

void TfmConsulta04::atualiza()
{
    // carregadoPara_ starts at -1, so the first call always loads; a change of establishment or an
    // empty list loads again.
    if (carregadoPara_ != consulta_.estabelecimentoAtual() || consulta_.empregados().empty()) {
        carrega();
        return;
    }
    // Back from an employee: the list as it was, on that employee.
    if (consulta_.empregadoAtual() >= 0)
        grEmpregados->selectRow(consulta_.empregadoAtual());
    grEmpregados->setFocus();
}

void TfmConsulta04::carrega()
{
    carregadoPara_ = consulta_.estabelecimentoAtual();
    if (const Registro* e = consulta_.estabelecimento())
        lbEstabelecimento->setText(QString::fromStdString(
            inscricaoConsulta((*e)["CoCgcCeiEstabelecimento"], (*e)["InInscrEstabelecimento"]) + "  " +
            (*e)["NuPrefixoEstabelecimento"] + "  " + (*e)["NoRazaoEstabelecimento"]));
    consulta_.carregaEmpregados(rbNome->isChecked() ? OrdemEmpregados::Nome : OrdemEmpregados::Pis);
    const auto& lista = consulta_.empregados();
    // The cell function reads lista by reference, and row N shows lista[N], so a grid row number
    // is also an index into the list; consulta relies on this.
    modelo_->define(int(lista.size()), [&lista](int linha, int coluna) {
        // The list may change under a hidden grid before the grid is told.
        if (size_t(linha) >= lista.size())
            return QString();
        const EmpregadoConsultado& v = lista[size_t(linha)];
        switch (coluna) {
        case 0: return QString::fromStdString(FormataPis(v.pis));
        case 1: return QString::fromStdString(dataConsulta(v.admissao));
        case 2: return QString::fromStdString(v.nome);
        default: return QString::fromStdString(dataConsulta(v.nascimento));
        }
    });
    // The PIS column and the two date columns are fitted to their contents; the name column is
    // left as it is.
    grEmpregados->resizeColumnToContents(0);
    grEmpregados->resizeColumnToContents(1);
    grEmpregados->resizeColumnToContents(3);
    if (!lista.empty())
        grEmpregados->selectRow(0);
    // With no employees, Consultar stays off and no row is selected.
    bbConsultar->setEnabled(!lista.empty());
    grEmpregados->setFocus();
}

void TfmConsulta04::consulta()
{
    // No current row, as in an empty grid, means there is nothing to open.
    const QModelIndex i = grEmpregados->currentIndex();
    if (!i.isValid())
        return;
    consulta_.defineEmpregado(i.row());
    consulta_.mostra(TfmConsulta::Empregado);
}

}  // namespace orvela
