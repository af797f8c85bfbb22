/*
 * A recording wizard with a rectification mode chosen by the constructor. Each page's validatePage
 * writes its outcome into public wizard fields that later pages read. In normal mode, page 0 loads
 * the year's establishments and page 2 marks them into escolhidos. Page 1 saves the responsible
 * party and runs the consistency check into resultadoConsistencia. Page 3 reads that result, takes
 * the date, drive and, in rectification, the receipt, then generates into geracao, which page 4
 * summarises. In rectification mode, PgRetif01 and PgRetif02 take the place of pages 0 and 2 and
 * fill selecaoRetificacao instead, which page 1 copies before its check.
 */
#include "wizards/ufmGravaDecl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/common/Clock.h"
#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/common/Schema.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/rules/Formatos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/Responsavel.h"
#include "forms/ugPainelResp.h"
#include "reports/RelatorioOrvela.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BotoesRelatorio.h"

namespace orvela {

namespace {

// The base year as a string, used as the year key in queries, checks and generation options.
const std::string kAno = std::to_string(AnoBase);

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Shows a stored message by its code through Mensagens, using the current dialog service.
void mostraMensagem(Store& store, std::string_view codigo)
{
    Mensagens(store, ServicoDialogos::atual()).MostraMensagem(codigo);
}

QLabel* texto(const QString& t, const char* nome = nullptr)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

QPushButton* botao(const QString& t, const char* nome)
{
    auto* b = new QPushButton(t);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A line of the check list: inscription, prefix, company name and bonds in
// fixed columns.
QString linhaEmpresa(const LinhaEstabelecimento& e)
{
    // Pads the formatted inscription to at least 18 characters so the prefix column lines up;
    // longer inscriptions are kept whole.
    std::string insc = FormataInscricao(e.inscricao, e.tipoInscricao);
    insc.resize(std::max<std::size_t>(18, insc.size()), ' ');
    // leftJustified pads short names to 30 but does not cut long ones, and left(32) then caps
    // them, e.g. a 10-character name becomes 30 characters and a 40-character one becomes 32.
    QString nome = q(e.razaoSocial).leftJustified(30, QLatin1Char(' ')).left(32);
    return q(insc) + QStringLiteral("  ") + q(e.prefixo) + QStringLiteral("  ") + nome +
           QStringLiteral("  ") + q(e.vinculos);
}

// A click anywhere on a line of a check list toggles its mark; a click on
// the box itself already did.
void alternaAoClicar(QListWidget* lista)
{
    // The state seen at press time is shared through a shared_ptr because each lambda holds its
    // own copy of it, and both must see the same value.
    auto anterior = std::make_shared<Qt::CheckState>(Qt::Unchecked);
    QObject::connect(lista, &QListWidget::itemPressed, lista,
                     [anterior](QListWidgetItem* i) { *anterior = i->checkState(); });
    QObject::connect(lista, &QListWidget::itemClicked, lista, [anterior](QListWidgetItem* i) {
        // If the state is unchanged since the press, the click landed off the box and the mark is
        // toggled here. If the box already toggled it, nothing more is done.
        if (i->checkState() == *anterior)
            i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

QListWidget* listaMarcavel(const char* nome)
{
    auto* l = new QListWidget;
    l->setObjectName(QLatin1String(nome));
    // A fixed-width font keeps the padded columns of linhaEmpresa aligned from line to line.
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    alternaAoClicar(l);
    return l;
}

QListWidgetItem* linhaMarcavel(const QString& texto, QListWidget* lista)
{
    auto* i = new QListWidgetItem(texto, lista);
    // The item is already in the list when its state is set, so setCheckState emits itemChanged.
    // Listeners of that signal must ignore it, which TfmRetifDecl02 does through ocupado_.
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Unchecked);
    return i;
}

}  // namespace

TfmGravaDecl::TfmGravaDecl(Store& store, QWidget* pai, bool retificacao)
    : AssistenteOrvela(pai, QSize(760, 560)), modoRetificacao(retificacao), store_(store)
{
    setObjectName(QStringLiteral("TfmGravaDecl"));
    setWindowTitle(retificacao ? QStringLiteral("Assistente para Retificação de Declaração")
                               : QStringLiteral("Assistente para Gravação"));
    // The last page has no Back or Cancel button, and its Finish button is labelled "&Fechar".
    setOption(QWizard::NoBackButtonOnLastPage);
    setOption(QWizard::NoCancelButtonOnLastPage);
    setButtonText(QWizard::FinishButton, QStringLiteral("&Fechar"));
    if (retificacao) {
        setPage(PgRetif01, new TfmRetifDecl01(*this));
        setPage(PgRetif02, new TfmRetifDecl02(*this));
    } else {
        setPage(Pg00, new TfmGravaDecl00(*this));
        setPage(Pg02, new TfmGravaDecl02(*this));
    }
    // Pages 1, 3 and 4 are shared by both modes. The mode flag changes their behaviour, not which
    // pages exist.
    setPage(Pg01, new TfmGravaDecl01(*this));
    setPage(Pg03, new TfmGravaDecl03(*this));
    setPage(Pg04, new TfmGravaDecl04(*this));
    setStartId(retificacao ? PgRetif01 : Pg00);
}

// ---- page 0 ----------------------------------------------------------------

TfmGravaDecl00::TfmGravaDecl00(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmGravaDecl00"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = texto(QStringLiteral("Assistente para Gravação"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(texto(QStringLiteral("Este assistente vai auxiliá-lo na Gravação da Declaração Tuka.")));
    l->addSpacing(12);
    l->addWidget(texto(QStringLiteral("Declaração Ano-Base ") + QString::number(AnoBase), "lbAnoBase"));
    l->addStretch();
}

bool TfmGravaDecl00::validatePage()
{
    // Reloaded each time the page is left, so the list reflects the store at that moment.
    w_.estabelecimentos = listaEstabelecimentosDoAno(w_.store(), kAno);
    if (w_.estabelecimentos.empty()) {
        // With no establishments for the year, code "1700" is shown, focus moves to Cancel and the
        // wizard stays on this page.
        mostraMensagem(w_.store(), "1700");
        w_.button(QWizard::CancelButton)->setFocus();
        return false;
    }
    // Resets every mark to false, one per establishment. Page 2 writes into it by row number,
    // which relies on its list having exactly one row per entry of estabelecimentos, in the same
    // order.
    w_.escolhidos.assign(w_.estabelecimentos.size(), false);
    return true;
}

// ---- page 2 ----------------------------------------------------------------

TfmGravaDecl02::TfmGravaDecl02(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmGravaDecl02"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        texto(QStringLiteral("Selecione as empresas que devem ser gravadas no disquete ou drive C:")));
    clbEmpresas_ = listaMarcavel("clbEmpresas");
    l->addWidget(clbEmpresas_, 1);
    cbTodas_ = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."));
    cbTodas_->setObjectName(QStringLiteral("cbTodas"));
    l->addWidget(cbTodas_);

    // Sets every row on both toggles, overwriting any individual marks.
    connect(cbTodas_, &QCheckBox::toggled, this, [this](bool marcado) {
        for (int i = 0; i < clbEmpresas_->count(); ++i)
            clbEmpresas_->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
}

void TfmGravaDecl02::initializePage()
{
    // Rebuilds the rows from estabelecimentos each time the page is entered; earlier marks are not
    // restored from escolhidos.
    clbEmpresas_->clear();
    for (const auto& e : w_.estabelecimentos)
        linhaMarcavel(linhaEmpresa(e), clbEmpresas_);
    if (clbEmpresas_->count() > 0)
        clbEmpresas_->setCurrentRow(0);
    clbEmpresas_->setFocus();
}

bool TfmGravaDecl02::validatePage()
{
    bool algum = false;
    // Copies every row's state into escolhidos, including unmarked rows, so a previous visit's
    // marks are overwritten.
    for (int i = 0; i < clbEmpresas_->count(); ++i) {
        const bool m = clbEmpresas_->item(i)->checkState() == Qt::Checked;
        w_.escolhidos[std::size_t(i)] = m;
        algum = algum || m;
    }
    if (!algum) {
        // With no row marked, code "1301" is shown and the page stays.
        mostraMensagem(w_.store(), "1301");
        return false;
    }
    return true;
}

// ---- page 1 ----------------------------------------------------------------

TfmGravaDecl01::TfmGravaDecl01(TfmGravaDecl& w) : w_(w), registro_(Esquema::instancia().tabela("BD8Resp"))
{
    setObjectName(QStringLiteral("TfmGravaDecl01"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(
        texto(QStringLiteral("Confira e, se preciso, corrija os dados do responsável pela declaração.")));
    conv_ = new ConvencoesFormulario(this, w.store(), w.button(QWizard::CancelButton));
    painel_ = new PainelResponsavel(w.store(), registro_, *conv_);
    painel_->defineAvancar(w.button(QWizard::NextButton));
    l->addWidget(painel_, 1);
    // Installed after the panel exists, so the conventions cover the panel's controls.
    conv_->instala();
}

void TfmGravaDecl01::initializePage()
{
    // Uses the first stored responsible party, or a fresh empty BD8Resp record when there is none.
    registro_ = lePrimeiroResponsavel(w_.store()).value_or(Registro(Esquema::instancia().tabela("BD8Resp")));
    painel_->mostra();
    // The wizard focuses the page's first control after this; the chosen type goes first.
    QTimer::singleShot(0, this, [this] { painel_->mostra(); });
}

bool TfmGravaDecl01::validatePage()
{
    Store& store = w_.store();
    auto& dialogos = ServicoDialogos::atual();
    // The responsible-party window's checks, in its order, over what the page shows.
    if (!painel_->criticas().todas())
        return false;
    // Normalisation runs only after every check passed, and before the record is saved.
    painel_->criticas().normaliza();
    // Saved before the consistency run, so the run's responsible-party check sees the values just
    // typed.
    gravaPrimeiroResponsavel(store, registro_);

    if (w_.modoRetificacao) {
        // In rectification, copying the selection must succeed before any check runs. Any code
        // other than kSemOcorrencia is shown, and the whole wizard is rejected.
        if (auto c = copiaRetificacao(store, w_.selecaoRetificacao); c != kSemOcorrencia) {
            mostraMensagem(store, c);
            w_.reject();
            return false;
        }
    }

    DialogoProgresso progresso(this, QStringLiteral("Verificando Informações . . ."));
    ConsistenciaDeclaracao c(store, dialogos, progresso);
    ParametrosConsistencia p;
    p.anoBase = kAno;
    p.verificaResponsavel = true;
    // The generation date is typed on the next page and checked there.
    p.dataGeracao = std::string();
    if (w_.modoRetificacao) {
        // Rectification checks the copied temporary tables; normal mode checks the establishments
        // marked in escolhidos.
        p.tabelasTemporarias = true;
    } else {
        p.usaSelecao = true;
        p.selecao = w_.escolhidos;
    }
    const ResultadoVerificacao resultado = c.executa(p);
    progresso.termina();
    // An interrupted run keeps the user on this page and leaves resultadoConsistencia as it was.
    if (resultado == ResultadoVerificacao::Interrompida) {
        dialogos.informa("Consistência interrompida pelo usuário");
        return false;
    }
    // Errors still move on to page 3, which shows them and blocks Next through isComplete.
    w_.resultadoConsistencia = resultado;
    return true;
}

// ---- page 3 ----------------------------------------------------------------

TfmGravaDecl03::TfmGravaDecl03(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmGravaDecl03"));
    auto* l = new QVBoxLayout(this);
    paineis_ = new QStackedWidget;
    paineis_->setObjectName(QStringLiteral("pnPaineis"));

    auto* conclusao = new QWidget;
    auto* lc = new QVBoxLayout(conclusao);
    lc->addWidget(
        texto(QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) estão corretamente "
                             "declaradas.")));
    lc->addWidget(
        texto(QStringLiteral("Informe a data de gravação e a unidade onde o arquivo será gravado.")));
    lc->addStretch();

    auto* avisos = new QWidget;
    auto* la = new QVBoxLayout(avisos);
    la->addWidget(
        texto(QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) apresentaram "
                             "AVISOS. Os avisos não impedem a geração do arquivo, mas convém conferi-los "
                             "no relatório.")));
    la->addWidget(botaoAchados(QStringLiteral("Relatório &Avisos"), "sbRelatorioAvisos", false), 0,
                  Qt::AlignLeft);
    la->addStretch();

    auto* erros = new QWidget;
    auto* le = new QVBoxLayout(erros);
    le->addWidget(
        texto(QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) apresentaram ERROS.")));
    le->addWidget(texto(QStringLiteral("Os erros impedem a geração do arquivo.")));
    le->addWidget(texto(QStringLiteral("Corrija as informações através da opção Declaração - Abrir...")));
    auto* relatorios = new QHBoxLayout;
    relatorios->addWidget(botaoAchados(QStringLiteral("Relatório &Erros"), "sbRelatorioErros", true));
    relatorios->addWidget(botaoAchados(QStringLiteral("Retatório &Avisos"), "sbRelatorioAvisosErros", false));
    relatorios->addStretch();
    le->addLayout(relatorios);
    le->addStretch();

    // The insertion order sets the indexes used in initializePage: 0 is conclusion, 1 is warnings
    // and 2 is errors.
    paineis_->addWidget(conclusao);
    paineis_->addWidget(avisos);
    paineis_->addWidget(erros);
    l->addWidget(paineis_, 1);

    auto* dados = new QWidget;
    dados->setObjectName(QStringLiteral("pnDados"));
    auto* ld = new QHBoxLayout(dados);
    ld->addWidget(new QLabel(QStringLiteral("Data de gravação:")));
    edData_ = new QLineEdit;
    edData_->setObjectName(QStringLiteral("edData"));
    // The mask accepts only digits, shown as dd/mm/yyyy, with '_' marking the blank positions.
    edData_->setInputMask(QStringLiteral("99/99/9999;_"));
    edData_->setMaximumWidth(110);
    ld->addWidget(edData_);
    ld->addSpacing(20);
    ld->addWidget(new QLabel(QStringLiteral("Unidade:")));
    cbDrive_ = new QComboBox;
    cbDrive_->setObjectName(QStringLiteral("cbDrive"));
    ld->addWidget(cbDrive_);
    ld->addStretch();
    l->addWidget(dados);

    pnCrea_ = new QWidget;
    pnCrea_->setObjectName(QStringLiteral("pnCrea"));
    auto* lr = new QHBoxLayout(pnCrea_);
    lr->addWidget(new QLabel(QStringLiteral("Nº do recibo (CREA) da declaração retificada:")));
    edCrea_ = new QLineEdit;
    edCrea_->setObjectName(QStringLiteral("edCrea"));
    edCrea_->setMaxLength(12);
    edCrea_->setMaximumWidth(140);
    lr->addWidget(edCrea_);
    lr->addStretch();
    l->addWidget(pnCrea_);

    // Date and receipt code are checked as the cursor leaves them; not on the
    // way to "&Cancelar", "< &Voltar" (outside the page) or a report button.
    conv_ = new ConvencoesFormulario(this, w.store(), w.button(QWizard::CancelButton));
    for (auto* b : findChildren<QPushButton*>())
        conv_->semCriticaAoIrPara(b);
    conv_->aoSair(edData_, [this] { return criticaData(); });
    // Outside rectification the receipt field passes without a check.
    conv_->aoSair(edCrea_, [this] { return !w_.modoRetificacao || criticaCrea(); });
    conv_->instala();
}

std::string TfmGravaDecl03::dataDigitada() const
{
    // Takes only the typed digits of the masked date, e.g. "31/12/2024" with no blanks gives
    // "31122024".
    return ConvencoesFormulario::digitos(edData_).trimmed().toStdString();
}

bool TfmGravaDecl03::criticaData()
{
    if (auto c = CriticaDaGeracao(dataDigitada()); c != kSemOcorrencia)
        return conv_->falha(c, edData_);
    return true;
}

bool TfmGravaDecl03::criticaCrea()
{
    const std::string crea = edCrea_->text().trimmed().toStdString();
    // Runs both receipt checks in order and reports only the first one that fails.
    for (const std::string& c : {CriticaCrc(crea), CriticaCrcRetificacao(crea, "1")})
        if (c != kSemOcorrencia)
            return conv_->falha(c, edCrea_);
    return true;
}

// A button that previews the errors (true) or warnings of the run just made.
QPushButton* TfmGravaDecl03::botaoAchados(const QString& texto, const char* nome, bool erros)
{
    auto* b = botao(texto, nome);
    // Opens the "rptErros" report as a preview with errwar set to "err" or "war", parented to this
    // page and tied to the button that was pressed.
    connect(b, &QPushButton::clicked, this, [this, b, erros] {
        RelatorioOrvela::executa(
            w_.store(), "rptErros",
            {{"AnoBase1", kAno}, {"Versao", Versao()}, {"errwar", erros ? "err" : "war"}},
            DestinoRelatorio::Visualizacao, {.pai = this, .botao = b});
    });
    return b;
}

void TfmGravaDecl03::initializePage()
{
    const ResultadoVerificacao r = w_.resultadoConsistencia;
    const bool comErros = temErros(r);
    // Errors win over warnings: errors give panel 2 even if warnings exist too, warnings alone
    // give 1, and neither gives 0.
    paineis_->setCurrentIndex(comErros ? 2 : temAvisos(r) ? 1 : 0);
    // Beside the errors, the warnings report only when the run found warnings too.
    findChild<QPushButton*>(QStringLiteral("sbRelatorioAvisosErros"))->setEnabled(temAvisos(r));
    // With errors the date and drive row is hidden, since nothing can be generated.
    findChild<QWidget*>(QStringLiteral("pnDados"))->setVisible(!comErros);
    pnCrea_->setVisible(!comErros && w_.modoRetificacao);
    // The only drive of this platform: the transmission folder.
    cbDrive_->clear();
    // Always exactly one entry, so the index check in validatePage fails only if this list is
    // emptied.
    cbDrive_->addItem(QStringLiteral("Drive C:"));
    cbDrive_->setToolTip(q(w_.store().pasta().transmite().string()));
    // After the wizard has placed the focus, and with no check on the way.
    if (!comErros)
        QTimer::singleShot(0, this, [this] { conv_->foca(edData_); });
    // Makes the wizard ask isComplete again, which disables Next whenever the consistency run
    // found errors.
    emit completeChanged();
}

bool TfmGravaDecl03::isComplete() const
{
    return !temErros(w_.resultadoConsistencia);
}

bool TfmGravaDecl03::validatePage()
{
    Store& store = w_.store();
    auto& dialogos = ServicoDialogos::atual();
    // The date is checked again here because the exit check runs only when the cursor leaves the
    // field.
    if (!criticaData())
        return false;
    const std::string crea = edCrea_->text().trimmed().toStdString();
    if (w_.modoRetificacao && !criticaCrea())
        return false;
    if (cbDrive_->currentIndex() < 0) {
        mostraMensagem(store, "0600");
        return false;
    }

    ParametrosGeracao p;
    p.usaSelecao = !w_.modoRetificacao;
    // Builds the selection from the establishments marked in escolhidos, relying on both vectors
    // having the same length and order.
    if (!w_.modoRetificacao)
        for (std::size_t i = 0; i < w_.estabelecimentos.size(); ++i)
            if (w_.escolhidos[i])
                p.selecao.push_back({w_.estabelecimentos[i].anoBase, w_.estabelecimentos[i].inscricao,
                                     w_.estabelecimentos[i].prefixo});
    p.destino = destinoTransmissao(store.pasta().transmite());
    p.opcoes.anoBase = kAno;
    p.opcoes.dataGeracao = dataDigitada();
    p.opcoes.retificacao = w_.modoRetificacao;
    p.opcoes.deCopias = w_.modoRetificacao;
    // Outside rectification the receipt is sent as twelve zeros, the same length as edCrea_'s
    // 12-character limit.
    p.opcoes.crea = w_.modoRetificacao ? crea : std::string("000000000000");
    p.horaGeracao = relogio::agora().hhmmss();

    // Back and Next are locked during generation and unlocked afterwards, whatever the outcome.
    for (auto b : {QWizard::BackButton, QWizard::NextButton})
        w_.button(b)->setEnabled(false);
    DialogoProgresso progresso(this, QStringLiteral("Gravando declaração."));
    GeracaoDeclaracao g(store, dialogos, progresso);
    w_.geracao = g.executa(p);
    progresso.termina();
    w_.button(QWizard::BackButton)->setEnabled(true);
    w_.button(QWizard::NextButton)->setEnabled(true);
    switch (w_.geracao.resultado) {
    // An interrupted or failed generation keeps the user on this page; only success moves on to
    // page 4.
    case ResultadoGeracao::Interrompida: dialogos.informa(mensagemInterrupcaoGeracao(kAno)); return false;
    case ResultadoGeracao::Falha: dialogos.informa(mensagemFalhaGeracao(kAno)); return false;
    case ResultadoGeracao::Sucesso: break;
    }
    return true;
}

// ---- page 4 ----------------------------------------------------------------

TfmGravaDecl04::TfmGravaDecl04(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmGravaDecl04"));
    auto* l = new QVBoxLayout(this);
    auto* sucesso = texto(QStringLiteral("Arquivo gerado com SUCESSO !"), "lbSucesso");
    QFont f = sucesso->font();
    f.setBold(true);
    sucesso->setFont(f);
    l->addWidget(sucesso);
    l->addWidget(
        texto(QStringLiteral("A entrega do arquivo é feita pela função \"Transmitir Declaração\" do menu "
                             "principal, com o programa transmissor TukaNet%1.")
                  .arg(AnoBase)));
    l->addWidget(
        texto(QStringLiteral("Recomendamos guardar uma cópia de segurança dos dados da declaração em outro "
                             "local (menu Cópia de Segurança).")));
    lbVolumes_ = texto(QString(), "lbVolumes");
    l->addWidget(lbVolumes_);
    l->addStretch();
    auto* botoes = new QHBoxLayout;
    adicionaBotoesResumo(botoes, w_.store(), this, [this] {
        // Gives the summary buttons the name of the first generated volume, or an empty string
        // when none was generated.
        return w_.geracao.volumes.empty() ? QString() : q(w_.geracao.volumes.front().nome);
    });
    auto* transmitir = new QPushButton(QStringLiteral("&Transmitir"));
    transmitir->setObjectName(QStringLiteral("sbTransmitir"));
    connect(transmitir, &QPushButton::clicked, this, [this] {
        // The flag is set before accept, so it is already true when the wizard finishes.
        w_.transmitir = true;
        w_.accept();
    });
    botoes->addWidget(transmitir);
    botoes->addStretch();
    l->addLayout(botoes);
}

void TfmGravaDecl04::initializePage()
{
    const auto n = w_.geracao.volumes.size();
    // With several volumes the label shows their count. With exactly one it shows that file's
    // name. With none, and no several-volume flag, the label keeps its previous text.
    if (w_.geracao.variosVolumes)
        lbVolumes_->setText(
            QStringLiteral("Foram gerados %1 arquivos. Utilize a função \"Transmitir Declaração\" do "
                           "menu principal.")
                .arg(n));
    else if (n == 1)
        lbVolumes_->setText(QStringLiteral("Arquivo gravado: ") +
                            q(w_.geracao.volumes.front().caminho.filename().string()));
}

// ---- rectification ----------------------------------------------------------

TfmRetifRegras::TfmRetifRegras(QWidget* pai) : QDialog(pai)
{
    // A plain dialog that shows the rectification rules as read-only text with a single "&Ok"
    // button.
    setObjectName(QStringLiteral("TfmRetifRegras"));
    setWindowTitle(QStringLiteral("Retificação da Declaração"));
    auto* l = new QVBoxLayout(this);
    auto* regras = new QTextEdit;
    regras->setObjectName(QStringLiteral("meRegras"));
    regras->setReadOnly(true);
    regras->setPlainText(QStringLiteral(
        "A retificação corrige somente as informações de empregados/servidores já declarados, "
        "principalmente as de remuneração.\n\n"
        "Podem ser retificados um, vários ou todos os empregados/servidores de um estabelecimento.\n\n"
        "Antes de gravar a retificação, faça as correções através da opção \"Declaração - Abrir ...\".\n\n"
        "Empregados/servidores de vários estabelecimentos podem ser retificados no mesmo arquivo."));
    l->addWidget(regras);
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    resize(520, 320);
}

TfmRetifDecl01::TfmRetifDecl01(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmRetifDecl01"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto(QStringLiteral("Declaração Ano-Base ") + QString::number(AnoBase), "lbAnoBase"));
    l->addSpacing(12);
    l->addWidget(texto(QStringLiteral("Clique em <Avançar> para selecionar os estabelecimentos e os "
                                      "empregados/servidores que devem ser retificados")));
    l->addWidget(texto(QStringLiteral("Dados apenas do estabelecimento são retificados pela central de "
                                      "atendimento, e não por este programa.")));
    l->addStretch();
}

// Loads the year's establishments like page 0, but leaves escolhidos alone; the rectification
// selection is kept in TfmRetifDecl02's own nodes.
bool TfmRetifDecl01::validatePage()
{
    w_.estabelecimentos = listaEstabelecimentosDoAno(w_.store(), kAno);
    if (w_.estabelecimentos.empty()) {
        mostraMensagem(w_.store(), "1700");
        w_.button(QWizard::CancelButton)->setFocus();
        return false;
    }
    return true;
}

TfmRetifDecl02::TfmRetifDecl02(TfmGravaDecl& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmRetifDecl02"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        texto(QStringLiteral("Selecione a empresa que terá seus empregados/servidores retificados")));
    clbEmpresas_ = listaMarcavel("clbEmpresas");
    l->addWidget(clbEmpresas_, 1);
    l->addWidget(texto(QStringLiteral("Selecione os vínculos que serão retificados")));
    clbVinculos_ = listaMarcavel("clbVinculos");
    l->addWidget(clbVinculos_, 1);
    cbTodos_ = new QCheckBox(QStringLiteral("Seleciona / Desmarca todos os vínculos."));
    cbTodos_->setObjectName(QStringLiteral("cbTodos"));
    // Stays disabled until an establishment with at least one bond is loaded into the lower list.
    cbTodos_->setEnabled(false);
    l->addWidget(cbTodos_);

    // ocupado_ is set around every change made by code, so only the user's marks reach these
    // handlers.
    connect(clbEmpresas_, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!ocupado_)
            estabelecimentoMarcado(clbEmpresas_->row(i), i->checkState() == Qt::Checked);
    });
    connect(clbVinculos_, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!ocupado_)
            vinculoMarcado(clbVinculos_->row(i), i->checkState() == Qt::Checked);
    });
    // clicked is emitted by user clicks, not by setChecked, so resetting the box in code does not
    // fire it.
    connect(cbTodos_, &QCheckBox::clicked, this, &TfmRetifDecl02::todosVinculos);
}

void TfmRetifDecl02::initializePage()
{
    ocupado_ = true;
    clbEmpresas_->clear();
    // One node per establishment, in list order. comVinculos starts from the bond count shown on
    // the line, and estabelecimentoMarcado corrects it later.
    nos_.assign(w_.estabelecimentos.size(), {});
    for (std::size_t i = 0; i < w_.estabelecimentos.size(); ++i) {
        linhaMarcavel(linhaEmpresa(w_.estabelecimentos[i]), clbEmpresas_);
        nos_[i].comVinculos = ValorNumerico(w_.estabelecimentos[i].vinculos, 0) > 0;
    }
    ocupado_ = false;
    atual_ = -1;
    esvaziaVinculos();
    if (clbEmpresas_->count() > 0)
        clbEmpresas_->setCurrentRow(0);
    clbEmpresas_->setFocus();
}

// Clears the shown bonds and resets the select-all box silently. It does not touch any node's
// chosen bonds.
void TfmRetifDecl02::esvaziaVinculos()
{
    ocupado_ = true;
    clbVinculos_->clear();
    vinculosAtuais_.clear();
    cbTodos_->setChecked(false);
    cbTodos_->setEnabled(false);
    ocupado_ = false;
}

bool TfmRetifDecl02::recusaSemVinculos(int linha)
{
    // Refuses only an establishment that is marked, has bonds and has none chosen. A marked
    // establishment with no bonds is accepted with an empty choice.
    if (linha < 0 || !nos_[std::size_t(linha)].marcado || !nos_[std::size_t(linha)].comVinculos ||
        !nos_[std::size_t(linha)].vinculos.empty())
        return false;
    // Shows code "1304", unmarks the node and unchecks its line silently, so
    // estabelecimentoMarcado is not re-entered.
    mostraMensagem(w_.store(), "1304");
    nos_[std::size_t(linha)].marcado = false;
    ocupado_ = true;
    clbEmpresas_->item(linha)->setCheckState(Qt::Unchecked);
    ocupado_ = false;
    return true;
}

void TfmRetifDecl02::estabelecimentoMarcado(int linha, bool marcado)
{
    // Moving to another line first checks the establishment currently loaded, e.g. one with 5
    // bonds and none chosen is unchecked before the new line is handled.
    if (linha != atual_)
        recusaSemVinculos(atual_);
    ocupado_ = true;
    cbTodos_->setChecked(false);
    ocupado_ = false;
    auto& no = nos_[std::size_t(linha)];
    // Unchecking an establishment drops its chosen bonds and empties the lower list.
    if (!marcado) {
        no.marcado = false;
        no.vinculos.clear();
        esvaziaVinculos();
        return;
    }
    esvaziaVinculos();
    const auto& e = w_.estabelecimentos[std::size_t(linha)];
    vinculosAtuais_ = vinculosDoEstabelecimento(w_.store(), e.anoBase, e.inscricao, e.prefixo);
    // Only a warning; all the bonds are still listed.
    if (vinculosAtuais_.size() > LimiteVisualizacao)
        ServicoDialogos::atual().avisa("Pode ocorrer problemas na visualização dos dados na tela,\n"
                                       "devido a quantidade de empregados cadastrados.");
    ocupado_ = true;
    // Repainting is switched off while the lines are added and switched back on once they are all
    // in.
    clbVinculos_->setUpdatesEnabled(false);
    for (const auto& v : vinculosAtuais_)
        linhaMarcavel(q(FormataPis(v.pis) + "  " + FormataData(v.admissao) + "  " + v.nome), clbVinculos_);
    clbVinculos_->setUpdatesEnabled(true);
    ocupado_ = false;
    cbTodos_->setEnabled(!vinculosAtuais_.empty());
    no.marcado = true;
    // Recomputed from the bonds actually read, overriding the count taken from the establishment's
    // line.
    no.comVinculos = !vinculosAtuais_.empty();
    atual_ = linha;
}

void TfmRetifDecl02::vinculoMarcado(int linha, bool marcado)
{
    // Ignores marks when no establishment is loaded, and rows outside the loaded bonds.
    if (atual_ < 0 || linha < 0 || std::size_t(linha) >= vinculosAtuais_.size())
        return;
    auto& escolhidos = nos_[std::size_t(atual_)].vinculos;
    if (marcado)
        escolhidos.emplace_back(linha, vinculosAtuais_[std::size_t(linha)]);
    else
        std::erase_if(escolhidos, [linha](const auto& p) { return p.first == linha; });
}

void TfmRetifDecl02::todosVinculos(bool marcado)
{
    if (atual_ < 0)
        return;
    ocupado_ = true;
    // The boxes are set silently, and then the chosen list is rebuilt in one pass: either every
    // bond in row order, or none.
    for (int i = 0; i < clbVinculos_->count(); ++i)
        clbVinculos_->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    ocupado_ = false;
    auto& escolhidos = nos_[std::size_t(atual_)].vinculos;
    escolhidos.clear();
    if (marcado)
        for (std::size_t i = 0; i < vinculosAtuais_.size(); ++i)
            escolhidos.emplace_back(int(i), vinculosAtuais_[i]);
}

bool TfmRetifDecl02::validatePage()
{
    // At least one establishment must be marked; otherwise code "1301" is shown and the page
    // stays.
    const bool algum = std::any_of(nos_.begin(), nos_.end(), [](const auto& n) { return n.marcado; });
    if (!algum) {
        mostraMensagem(w_.store(), "1301");
        return false;
    }
    // The establishment still loaded gets the same check as when moving away from it; if it is
    // refused, the page stays.
    if (recusaSemVinculos(atual_)) {
        nos_[std::size_t(atual_)].vinculos.clear();
        esvaziaVinculos();
        return false;
    }
    w_.selecaoRetificacao.clear();
    // Fills the selection in establishment-list order. Each entry's bonds follow the order in
    // which they were chosen, and the row numbers are dropped.
    for (std::size_t i = 0; i < nos_.size(); ++i) {
        if (!nos_[i].marcado)
            continue;
        const auto& e = w_.estabelecimentos[i];
        EstabelecimentoRetificacao escolhido{e.anoBase, e.inscricao, e.prefixo, {}};
        for (const auto& [linha, v] : nos_[i].vinculos)
            escolhido.vinculos.push_back(v);
        w_.selecaoRetificacao.push_back(std::move(escolhido));
    }
    return true;
}

}  // namespace orvela
