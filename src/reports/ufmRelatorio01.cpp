/*
 * Implements the last wizard page, where the user chooses the establishments and, in partial mode,
 * the employees to print. Establishments for the configured year are loaded from the store or from
 * the consulted file's copies each time the page is entered. Partial mode keeps at most one
 * establishment checked and lists the employees of the current establishment. The list follows the
 * order chosen on page 0 and the ASC/DESC choice here. Printing turns the checked rows into a
 * `SelecaoDeclaracao` plus text parameters and passes them to `RelatorioOrvela::executa`. It uses
 * the report names "RelatorioCompleto" or "RelatorioResumido", the same names the report table
 * registers. The page never reports itself complete, so printing happens only through its own two
 * buttons.
 */
#include "reports/ufmRelatorio01.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "reports/RelatorioOrvela.h"
#include "reports/ufmRelatorio.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

// Item data roles start at `Qt::UserRole`. Establishment items carry `Inscricao` and `Prefixo`,
// and employee items carry `Pis`, `Admissao` and `Nome`. These raw values, not the displayed text,
// are what `selecao` and `carregaEmpregados` read.
enum Papel { Inscricao = Qt::UserRole, Prefixo, Pis, Admissao, Nome };

QString preenche(const std::string& s, int n)
{
    // Pads with spaces on the right and never cuts, so `preenche("ABC", 5)` is "ABC  ", while a
    // longer string keeps its full length and pushes the next column along.
    return QString::fromStdString(s).leftJustified(n, ' ');
}

QListWidget* lista(const char* nome)
{
    auto* l = new QListWidget;
    l->setObjectName(nome);
    // A fixed-width font makes the space-padded columns of each row line up.
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

void alterna(QListWidgetItem* item)
{
    // A null item, such as a list with no current row, is ignored.
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace

TfmRelatorio01::TfmRelatorio01(TfmRelatorio& assistente) : assistente_(assistente)
{
    setObjectName("TfmRelatorio01");
    lbEmpresas_ = lista("lbEmpresas");
    lbEmpregados_ = lista("lbEmpregados");

    rbTotal_ = new QRadioButton("Total");
    rbTotal_->setObjectName("rbTotal");
    rbParcial_ = new QRadioButton("Parcial");
    rbParcial_->setObjectName("rbParcial");
    rbAsc_ = new QRadioButton("ASC");
    rbAsc_->setObjectName("rbAsc");
    rbAsc_->setToolTip("Modo Ascendente ( Crescente )");
    rbDesc_ = new QRadioButton("DESC");
    rbDesc_->setObjectName("rbDesc");
    rbDesc_->setToolTip("Modo Descendente ( Descrescente )");
    // Total and ASC are the defaults, so the employee list starts empty.
    rbTotal_->setChecked(true);
    rbAsc_->setChecked(true);

    auto* limpar = new QPushButton("Limpar");
    limpar->setObjectName("bbLimpar");
    auto* todos = new QPushButton("Marcar todos empregados/servidores");
    todos->setObjectName("bbMarcarTodos");
    bbVisualizar_ = new QPushButton("Visualizar &Relatório");
    bbVisualizar_->setObjectName("bbVisualizar");
    bbImprimir_ = new QPushButton("&Imprimir");
    bbImprimir_->setObjectName("bbImprimir");

    auto* gSelecao = new QGroupBox("Seleção  ");
    auto* ls = new QHBoxLayout(gSelecao);
    ls->addWidget(limpar);
    ls->addWidget(todos);
    auto* gImpressao = new QGroupBox("Impressão");
    gImpressao->setObjectName("rgImpressao");
    // Items one above the other: the row beside the wizard's picture fits 800 x 600.
    auto* li = new QVBoxLayout(gImpressao);
    li->addWidget(rbTotal_);
    li->addWidget(rbParcial_);
    auto* gModo = new QGroupBox("Modo");
    gModo->setObjectName("rgModo");
    auto* lm = new QVBoxLayout(gModo);
    lm->addWidget(rbAsc_);
    lm->addWidget(rbDesc_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("Selecione as empresas que você deseja imprimir"));
    l->addWidget(lbEmpresas_, 2);
    l->addWidget(new QLabel("Selecione os empregados/servidores"));
    l->addWidget(lbEmpregados_, 3);
    auto* linha = new QHBoxLayout;
    linha->addWidget(gSelecao);
    linha->addWidget(gImpressao);
    linha->addWidget(gModo);
    l->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbVisualizar_);
    botoes->addWidget(bbImprimir_);
    l->addLayout(botoes);

    for (auto* lw : {lbEmpresas_, lbEmpregados_}) {
        lw->installEventFilter(this);
        // A click on the text toggles the mark; a click on the box has toggled it already.
        connect(lw, &QListWidget::itemPressed, this,
                [this](QListWidgetItem* it) { estadoAoPressionar_ = it->checkState(); });
        // Equal states mean the click landed on the text, because a click on the checkbox would
        // already have changed the state between press and click.
        connect(lw, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (it->checkState() == estadoAoPressionar_)
                alterna(it);
        });
    }
    connect(lbEmpresas_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* atual) { estabelecimentoAtual(atual); });
    // `itemChanged` fires when a checkbox changes. Checking the current establishment in partial
    // mode therefore unchecks the others and reloads the employees.
    connect(lbEmpresas_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (rbParcial_->isChecked() && it == lbEmpresas_->currentItem())
            estabelecimentoAtual(it);
    });
    connect(limpar, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lbEmpregados_->count(); ++i)
            lbEmpregados_->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(todos, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lbEmpregados_->count(); ++i)
            lbEmpregados_->item(i)->setCheckState(Qt::Checked);
    });
    connect(rbParcial_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            escolheParcial();
    });
    // Switching back to Total drops the employee list, since a total print does not use it.
    connect(rbTotal_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            lbEmpregados_->clear();
    });
    // ASC and DESC are auto-exclusive in the same group, so `rbAsc_` toggles on every change of
    // direction; one connection therefore covers both buttons.
    connect(rbAsc_, &QRadioButton::toggled, this, [this] {
        if (rbParcial_->isChecked())
            carregaEmpregados();
    });
    connect(bbVisualizar_, &QPushButton::clicked, this, [this] { imprime(true); });
    connect(bbImprimir_, &QPushButton::clicked, this, [this] { imprime(false); });
}

void TfmRelatorio01::initializePage()
{
    // The lists are rebuilt each time the page is entered, so checks made on an earlier visit are
    // lost.
    carregaEstabelecimentos();
    // Deferring to the event loop makes the focus change happen after `initializePage` returns and
    // the wizard has shown the page.
    QTimer::singleShot(0, bbVisualizar_, [b = bbVisualizar_] { b->setFocus(); });
}

void TfmRelatorio01::carregaEstabelecimentos()
{
    // Signals are blocked while the lists are rebuilt, so clearing and refilling them does not
    // fire `currentItemChanged` or `itemChanged` into `estabelecimentoAtual`.
    const QSignalBlocker b1(lbEmpresas_), b2(lbEmpregados_);
    lbEmpresas_->clear();
    lbEmpregados_->clear();
    const auto& c = assistente_.configuracao();
    for (const auto& e :
         estabelecimentosDoAno(assistente_.store(), c.arquivoConsultado, c.ano.toStdString())) {
        // Each row is the formatted inscription padded to 18 characters, then the prefix, then the
        // company name, separated by four spaces.
        const QString linha =
            preenche(FormataInscricao(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"]), 18) +
            "    " + QString::fromStdString(e["NuPrefixoEstabelecimento"]) + "    " +
            QString::fromStdString(e["NoRazaoEstabelecimento"]);
        auto* it = new QListWidgetItem(linha, lbEmpresas_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setData(Inscricao, QString::fromStdString(e["CoCgcCeiEstabelecimento"]));
        it->setData(Prefixo, QString::fromStdString(e["NuPrefixoEstabelecimento"]));
    }
}

int TfmRelatorio01::marcados(QListWidget* l) const
{
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        n += l->item(i)->checkState() == Qt::Checked;
    return n;
}

void TfmRelatorio01::estabelecimentoAtual(QListWidgetItem* atual)
{
    // In Total mode a change of current establishment does nothing; the employee list stays empty.
    if (!rbParcial_->isChecked() || !atual)
        return;
    if (atual->checkState() == Qt::Checked) {
        // Signals are blocked so unchecking the other rows does not re-enter this method through
        // `itemChanged`.
        const QSignalBlocker b(lbEmpresas_);
        for (int i = 0; i < lbEmpresas_->count(); ++i)
            if (lbEmpresas_->item(i) != atual)
                lbEmpresas_->item(i)->setCheckState(Qt::Unchecked);
    }
    // Employees are reloaded for the current row even when it is unchecked.
    carregaEmpregados();
}

void TfmRelatorio01::escolheParcial()
{
    // With two or more establishments checked, the mode falls back to Total, which also clears the
    // employee list through the `rbTotal_` toggle handler.
    if (marcados(lbEmpresas_) >= 2) {
        ServicoDialogos::atual().avisa("Não pode imprimir mais de um estabelecimento parcial por vez.");
        rbTotal_->setChecked(true);
        return;
    }
    for (int i = 0; i < lbEmpresas_->count(); ++i)
        if (lbEmpresas_->item(i)->checkState() == Qt::Checked) {
            // The checked row is made current with signals blocked, so `estabelecimentoAtual` does
            // not run for it; the single `carregaEmpregados` below loads its employees. With
            // nothing checked, whatever row is current is used.
            const QSignalBlocker b(lbEmpresas_);
            lbEmpresas_->setCurrentRow(i);
        }
    carregaEmpregados();
    lbEmpregados_->setFocus();
}

void TfmRelatorio01::carregaEmpregados()
{
    const QSignalBlocker b(lbEmpregados_);
    lbEmpregados_->clear();
    auto* atual = lbEmpresas_->currentItem();
    if (!atual)
        return;
    const auto& c = assistente_.configuracao();
    const OrdemDeclaracao ordem = assistente_.ordem();
    // `total` receives the full count of employees, which can be larger than the `kLimiteLista`
    // rows actually returned.
    long long total = 0;
    const auto linhas = empregadosEstabelecimento(
        assistente_.store(), c.arquivoConsultado, c.ano.toStdString(),
        {atual->data(Inscricao).toString().toStdString(), atual->data(Prefixo).toString().toStdString()},
        ordem, rbDesc_->isChecked(), kLimiteLista, &total);
    for (const auto& v : linhas) {
        const QString pis = QString::fromStdString(FormataPis(v["CoPisPasepEmpregado"]));
        const QString adm = QString::fromStdString(FormataData(v["DaAdmissaoEmpregado"]));
        const QString nome = preenche(v["NoEmpregado"], 30);
        const QString uso = QString::fromStdString(v["TxUsoEmpregado"]);
        QStringList partes;
        // The sort key comes first on each row: name first for `Nome`, usage text padded to 13 for
        // `Uso`, and PIS first otherwise.
        if (ordem == OrdemDeclaracao::Nome)
            partes = {nome, pis, adm, uso};
        else if (ordem == OrdemDeclaracao::Uso)
            partes = {preenche(v["TxUsoEmpregado"], 13), pis, adm, nome};
        else
            partes = {pis, adm, nome, uso};
        auto* it = new QListWidgetItem(partes.join("  "), lbEmpregados_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setData(Pis, QString::fromStdString(v["CoPisPasepEmpregado"]));
        it->setData(Admissao, QString::fromStdString(v["DaAdmissaoEmpregado"]));
        it->setData(Nome, QString::fromStdString(v["NoEmpregado"]));
    }
    // The warning shows when the count reaches `kLimiteLista`; for example, 8001 or more employees
    // trigger it, while 8000 do not.
    if (total > kLimiteLista - 1)
        ServicoDialogos::atual().avisa("Pode ocorrer problemas na visualização dos dados na tela,\ndevido a "
                                       "quantidade de empregados cadastrados.");
}

bool TfmRelatorio01::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return or Enter toggles the current item in either list, and the event is consumed so
        // that neither the list nor the wizard acts on the key.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            alterna(static_cast<QListWidget*>(alvo)->currentItem());
            return true;
        }
    }
    return QWizardPage::eventFilter(alvo, e);
}

SelecaoDeclaracao TfmRelatorio01::selecao() const
{
    SelecaoDeclaracao s;
    const auto& c = assistente_.configuracao();
    s.arquivoConsultado = c.arquivoConsultado;
    s.ano = c.ano.toStdString();
    s.ordem = assistente_.ordem();
    s.decrescente = rbDesc_->isChecked();
    s.parcial = rbParcial_->isChecked();
    for (int i = 0; i < lbEmpresas_->count(); ++i)
        if (auto* it = lbEmpresas_->item(i); it->checkState() == Qt::Checked)
            s.estabelecimentos.push_back(
                {it->data(Inscricao).toString().toStdString(), it->data(Prefixo).toString().toStdString()});
    // Employees are collected only in partial mode; a total print sends the checked establishments
    // alone.
    if (s.parcial)
        for (int i = 0; i < lbEmpregados_->count(); ++i)
            if (auto* it = lbEmpregados_->item(i); it->checkState() == Qt::Checked)
                s.empregados.push_back({it->data(Pis).toString().toStdString(),
                                        it->data(Admissao).toString().toStdString(),
                                        it->data(Nome).toString().toStdString()});
    return s;
}

void TfmRelatorio01::imprime(bool visualizar)
{
    auto& d = ServicoDialogos::atual();
    const SelecaoDeclaracao sel = selecao();
    // Nothing runs without at least one checked establishment, nor, in partial mode, without at
    // least one checked employee.
    if (sel.estabelecimentos.empty()) {
        d.avisa("É necessário selecionar uma empresa antes de imprimir");
        return;
    }
    if (sel.parcial && sel.empregados.empty()) {
        d.avisa("É necessário selecionar um empregado antes de imprimir");
        return;
    }
    const auto& c = assistente_.configuracao();
    relatorios::Parametros p = {
        {"Versao", Versao()},
        {"AnoBase", std::to_string(AnoBase)},
        {"Classificacao", assistente_.classificacao().toStdString()},
        {"TipoRelatorio", assistente_.tipoRelatorio().toStdString()},
        // The receipt goes on the printed report as on the preview.
        {"CoCrea", c.codigoRecibo ? c.codigoRecibo->toStdString() : std::string()},
    };
    RelatorioOrvela::Opcoes o;
    o.pai = this;
    o.botao = visualizar ? bbVisualizar_ : bbImprimir_;
    // `o.selecao` points at the local `sel`, which lives only until this method returns, so the
    // pointer is valid only during the `executa` call.
    o.selecao = &sel;
    RelatorioOrvela::executa(assistente_.store(),
                             assistente_.completo() ? "RelatorioCompleto" : "RelatorioResumido", p,
                             visualizar ? DestinoRelatorio::Visualizacao : DestinoRelatorio::Impressora, o);
    // Without a printer there is nothing "&Imprimir" could do.
    if (!visualizar && !d.haImpressoraInstalada())
        bbImprimir_->setEnabled(false);
}

}  // namespace orvela
