/*
 * Builds the establishment list window, a grid over the consultation's establishments through a
 * ModeloConsulta, with buttons to open the chosen one, go back to the responsible party, or end
 * the consultation. atualiza points the model at the list held by TfmConsulta and selects the
 * current establishment again. consulta makes the chosen row current and shows its window.
 */
#include "wizards/ufmConsulta02.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Primitivas.h"
#include "wizards/ufmConsulta.h"

namespace orvela {

TfmConsulta02::TfmConsulta02(TfmConsulta& dono) : consulta_(dono)
{
    setObjectName(QStringLiteral("fmConsulta02"));
    lbAnoBase = new QLabel(QStringLiteral("Declaração do Ano-Base ") + QString::number(AnoBase));
    lbAnoBase->setObjectName(QStringLiteral("lbAnoBase"));
    QFont f = lbAnoBase->font();
    f.setBold(true);
    lbAnoBase->setFont(f);
    modelo_ = new ModeloConsulta({QStringLiteral("CNPJ/CEI"), QStringLiteral("Prefixo"),
                                  QStringLiteral("Razão Social"), QStringLiteral("CEI Vinculado"),
                                  QStringLiteral("Núm. Vínculos")},
                                 this);
    // A double click, Enter and Consultar all run consulta.
    grEstabelecimentos = gradeConsulta("grEstabelecimentos", modelo_, [this] { consulta(); });

    bbConsultar = botaoConsulta(QStringLiteral("&Consultar"), "bbConsultar");
    bbVoltar = botaoConsulta(QStringLiteral("&Voltar"), "bbVoltar");
    bbFechar = botaoConsulta(QStringLiteral("&Fechar"), "bbFechar");
    auto* botoes = linhaBotoesConsulta({bbConsultar}, {bbVoltar, bbFechar});

    auto* l = new QVBoxLayout(this);
    l->addWidget(lbAnoBase, 0, Qt::AlignHCenter);
    l->addWidget(grEstabelecimentos, 1);
    l->addLayout(botoes);

    connect(bbConsultar, &QPushButton::clicked, this, &TfmConsulta02::consulta);
    connect(bbVoltar, &QPushButton::clicked, this, [this] { consulta_.mostra(TfmConsulta::Responsavel); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { consulta_.fecha(); });
}

void TfmConsulta02::atualiza()
{
    const auto& lista = consulta_.estabelecimentos();
    // The lambda captures the list by reference. The list lives in TfmConsulta, and each cell is
    // formatted only when the grid asks for it.
    modelo_->define(int(lista.size()), [&lista](int linha, int coluna) {
        // The list may change under a hidden grid before the grid is told.
        if (size_t(linha) >= lista.size())
            return QString();
        const Registro& e = lista[size_t(linha)];
        switch (coluna) {
        case 0:
            return QString::fromStdString(
                inscricaoConsulta(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"]));
        case 1: return QString::fromStdString(e["NuPrefixoEstabelecimento"]);
        case 2: return QString::fromStdString(e["NoRazaoEstabelecimento"]);
        case 3: return QString::fromStdString(DisplayCeiVinculado(e["CoCgcVinculado"]));
        default: {
            // When TiraZerosEsquerda leaves nothing, the count column shows 0.
            const std::string n = TiraZerosEsquerda(e["NuVinculosEstabelecimento"]);
            return QString::fromStdString(n.empty() ? std::string("0") : n);
        }
        }
    });
    grEstabelecimentos->resizeColumnsToContents();
    // After the fit to contents, the company name column is set to take the spare width again.
    grEstabelecimentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    const int atual = consulta_.estabelecimentoAtual();
    // Coming back from an establishment's window selects it again; with -1, no row is selected.
    if (atual >= 0)
        grEstabelecimentos->selectRow(atual);
    // Consultar is off when the file has no establishments.
    bbConsultar->setEnabled(!lista.empty());
    grEstabelecimentos->setFocus();
}

void TfmConsulta02::consulta()
{
    // Uses the current index, not the selection; with no current row, nothing happens.
    const QModelIndex i = grEstabelecimentos->currentIndex();
    if (!i.isValid())
        return;
    // The establishment is set before mostra, so the establishment window refreshes from the new
    // one.
    consulta_.defineEstabelecimento(i.row());
    consulta_.mostra(TfmConsulta::Estabelecimento);
}

}  // namespace orvela
