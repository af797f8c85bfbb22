/*
 * Runs the choice and check of a year-base declaration file before the consultation opens. The
 * dialog shows one of three panels: the file choice, the progress of the analysis, or the failure
 * notice with its error report. ConsultaArquivo receives the dialog itself, and inicia, avanca and
 * pararSolicitado let the bar move and the window process events during analisa, reporting
 * Cancelar when pressed. A correct file hides this dialog, runs TfmConsulta and then accepts.
 * analisando_ blocks a second check while one runs, and analisado_ remembers the last name
 * checked.
 */
#include "wizards/ufmConsultaDisquete.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/engine/ConsultaArquivo.h"
#include "core/store/Store.h"
#include "ui/CampoArquivo.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmConsulta.h"

namespace orvela {

namespace {

// How often the analysis lets the window paint and see "&Cancelar".
constexpr int kIntervaloMs = 40;

// Builds a styled panel frame; each of the three panels is made with it and shown or hidden as a
// whole.
QFrame* painel(const char* nome)
{
    auto* f = new QFrame;
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// autoDefault is off so that Enter in the file field is not taken by a button; the event filter
// handles that key itself.
QPushButton* botao(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfmConsultaDisquete::TfmConsultaDisquete(Store& store, QString* codigoRecibo, QWidget* pai)
    : QDialog(pai), store_(store), codigoRecibo_(codigoRecibo)
{
    setObjectName(QStringLiteral("fmConsultaDisquete"));
    setWindowTitle(QStringLiteral("Consulta Arquivo do Ano-Base"));
    consulta_ = std::make_unique<ConsultaArquivo>(store_, ServicoDialogos::atual(), *this);

    pnEscolha = painel("pnEscolha");
    auto* le = new QVBoxLayout(pnEscolha);
    auto* instrucao = new QLabel(QStringLiteral("Informe o nome do arquivo da declaração que deseja "
                                                "consultar, ou clique em Localizar para procurá-lo."));
    instrucao->setWordWrap(true);
    le->addWidget(instrucao);
    // The file field and Localizar come from montaCampoArquivo; the label is placed before them on
    // the same row and made their buddy, so Alt+A reaches the field.
    const CampoArquivo campo = montaCampoArquivo();
    edArquivo = campo.edArquivo;
    bbLocalizar = campo.bbLocalizar;
    auto* rotulo = new QLabel(QStringLiteral("&Arquivo:"));
    rotulo->setBuddy(edArquivo);
    campo.linha->insertWidget(0, rotulo);
    le->addLayout(campo.linha);

    pnProgresso = painel("pnProgresso");
    auto* lp = new QVBoxLayout(pnProgresso);
    lbVerificando = new QLabel(QStringLiteral("Verificando arquivo ..."));
    lbVerificando->setObjectName(QStringLiteral("lbVerificando"));
    pbProgresso = new QProgressBar;
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 100);
    lp->addWidget(lbVerificando);
    lp->addWidget(pbProgresso);
    pnProgresso->setVisible(false);

    pnFalha = painel("pnFalha");
    auto* lf = new QVBoxLayout(pnFalha);
    auto* falha = new QLabel(QStringLiteral("O arquivo não poderá ser consultado: ele não segue o leiaute "
                                            "do arquivo do ano-base."));
    falha->setObjectName(QStringLiteral("lbFalha"));
    falha->setWordWrap(true);
    lf->addWidget(falha);
    auto* bf = new QHBoxLayout;
    bbErros = botao(QStringLiteral("Visualizar &Erros"), "bbErros");
    bbVoltar = botao(QStringLiteral("&Voltar"), "bbVoltar");
    bf->addStretch();
    bf->addWidget(bbErros);
    bf->addWidget(bbVoltar);
    lf->addLayout(bf);
    pnFalha->setVisible(false);

    bbCancelar = botao(QStringLiteral("&Cancelar"), "bbCancelar");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(bbCancelar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pnEscolha);
    l->addWidget(pnProgresso);
    l->addWidget(pnFalha);
    l->addStretch();
    l->addLayout(rodape);
    resize(560, 300);

    // The filter watches the field for Enter and for loss of focus, the two ways a typed name
    // starts a check.
    edArquivo->installEventFilter(this);
    connect(bbLocalizar, &QPushButton::clicked, this, &TfmConsultaDisquete::localiza);
    connect(bbVoltar, &QPushButton::clicked, this, &TfmConsultaDisquete::voltaEscolha);
    // bbErros does nothing unless relatorioErros_ is set.
    connect(bbErros, &QPushButton::clicked, this, [this] {
        if (relatorioErros_)
            relatorioErros_(this, bbErros);
    });
    // Cancelar goes through reject, which during an analysis only asks the analysis to stop.
    connect(bbCancelar, &QPushButton::clicked, this, &TfmConsultaDisquete::reject);
}

TfmConsultaDisquete::~TfmConsultaDisquete() = default;

bool TfmConsultaDisquete::eventFilter(QObject* alvo, QEvent* e)
{
    // While an analysis runs, the filter adds nothing and passes every event on.
    if (alvo == edArquivo && !analisando_) {
        bool verifica = false;
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            verifica = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the field checks the file, except towards "&Cancelar"
            // (the user gives up) or, with the mouse, towards "&Localizar".
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            QWidget* destino = QApplication::focusWidget();
            // For example, tabbing to Localizar checks the name, clicking it does not, and
            // reaching Cancelar by any means never checks.
            verifica = (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason ||
                        razao == Qt::MouseFocusReason || razao == Qt::ShortcutFocusReason) &&
                       destino != bbCancelar && !(razao != Qt::TabFocusReason && destino == bbLocalizar);
        }
        // Enter always checks; leaving the field checks a name not checked yet.
        const bool tecla = e->type() == QEvent::KeyPress;
        if (verifica && !edArquivo->text().trimmed().isEmpty() &&
            (tecla || edArquivo->text() != analisado_)) {
            // Not inside the focus change itself: the analysis lets events through.
            QTimer::singleShot(0, this, [this] {
                // The state is checked again when the timer fires, because an analysis may have
                // started, or the dialog closed, in between.
                if (!analisando_ && isVisible())
                    verificaArquivo();
            });
            // Enter is consumed so the dialog does not act on it; a focus loss is passed on so the
            // focus still moves.
            return tecla;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TfmConsultaDisquete::localiza()
{
    // The search opens in the store's transmission folder. When localizaArquivo returns true the
    // name is checked at once; otherwise the focus returns to the field.
    if (localizaArquivo(*edArquivo, QStringLiteral("Localizar arquivo de declaração"),
                        QString::fromStdString(store_.pasta().transmite().string()),
                        QStringLiteral("Declarações TUKA (*.dec *.DEC);;Todos os arquivos (*)")))
        verificaArquivo();
    else
        edArquivo->setFocus();
}

// This is the entry for a path given by the caller: arquivoDado_ makes an interrupted analysis
// close the dialog as Rejected instead of returning to the choice.
int TfmConsultaDisquete::consultaArquivo(const QString& caminho)
{
    arquivoDado_ = true;
    edArquivo->setText(QDir::toNativeSeparators(caminho));
    setWindowModality(Qt::ApplicationModal);
    show();
    // Accepted or stopped, the window is gone; a fault or a missing file
    // leaves it open on its panel for the user.
    verificaArquivo();
    // If verificaArquivo has already ended the dialog through done, its result is returned without
    // entering exec.
    return isVisible() ? exec() : result();
}

bool TfmConsultaDisquete::verificaArquivo()
{
    const QString nome = edArquivo->text().trimmed();
    if (nome.isEmpty() || analisando_)
        return false;
    // The untrimmed text is kept, since that is the text the event filter compares against.
    analisado_ = edArquivo->text();
    analisando_ = true;
    pedidoParada_ = false;
    // The field and Localizar are off while analysing, and the focus moves to Cancelar, the one
    // control left to use.
    for (QWidget* w : {static_cast<QWidget*>(edArquivo), static_cast<QWidget*>(bbLocalizar)})
        w->setEnabled(false);
    pnFalha->setVisible(false);
    pbProgresso->setValue(0);
    pnProgresso->setVisible(true);
    bbCancelar->setFocus();
    FimConsulta fim = FimConsulta::Ilegivel;
    try {
        fim = consulta_->analisa(QDir::fromNativeSeparators(nome).toStdString());
    } catch (...) {
        analisando_ = false;
        pnProgresso->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(edArquivo), static_cast<QWidget*>(bbLocalizar)})
            w->setEnabled(true);
        throw;
    }
    analisando_ = false;
    pnProgresso->setVisible(false);
    switch (fim) {
    case FimConsulta::Correta: abreConsulta(); return true;
    case FimConsulta::FalhaEstrutura:
        // The choice stays in view, closed until "&Voltar".
        pnFalha->setVisible(true);
        bbErros->setFocus();
        return false;
    case FimConsulta::Interrompida:
        // A file given through consultaArquivo ends the dialog on interruption; a typed name falls
        // through to the choice again.
        if (arquivoDado_) {
            done(QDialog::Rejected);
            return false;
        }
        break;
    default: break;
    }
    // Every other outcome returns to the choice with the name selected for retyping.
    for (QWidget* w : {static_cast<QWidget*>(edArquivo), static_cast<QWidget*>(bbLocalizar)})
        w->setEnabled(true);
    edArquivo->setFocus();
    edArquivo->selectAll();
    return false;
}

// Clearing arquivoDado_ means a later interruption no longer closes the dialog, and clearing
// analisado_ lets the next focus loss check even the same name.
void TfmConsultaDisquete::voltaEscolha()
{
    pnFalha->setVisible(false);
    edArquivo->clear();
    analisado_.clear();
    arquivoDado_ = false;
    for (QWidget* w : {static_cast<QWidget*>(edArquivo), static_cast<QWidget*>(bbLocalizar)})
        w->setEnabled(true);
    edArquivo->setFocus();
}

void TfmConsultaDisquete::abreConsulta()
{
    // The receipt number is set before TfmConsulta is built, since the consultation receives the
    // same pointer.
    if (codigoRecibo_)
        *codigoRecibo_ = QString::fromStdString(
            numeroReciboConsulta(QDir::fromNativeSeparators(edArquivo->text().trimmed()).toStdString()));
    hide();
    {
        // The consultation is parented to this dialog's parent because this one is hidden, and the
        // scope ends it before the number is cleared and the dialog accepted. When aoAbrir_ is
        // set, it is called instead of exec.
        TfmConsulta consulta(store_, codigoRecibo_, parentWidget());
        if (aoAbrir_)
            aoAbrir_(consulta);
        else
            consulta.exec();
    }
    // Closing the consultation ends it: the receipt number goes with it.
    if (codigoRecibo_)
        codigoRecibo_->clear();
    done(QDialog::Accepted);
}

void TfmConsultaDisquete::reject()
{
    // During an analysis, Cancelar and Escape only raise pedidoParada_, which pararSolicitado
    // reads and clears; the dialog stays open.
    if (analisando_) {
        pedidoParada_ = true;
        return;
    }
    QDialog::reject();
}

void TfmConsultaDisquete::inicia(long long total, std::string_view)
{
    // QProgressBar takes an int, so the total is clamped to between 1 and 1,000,000: a total of 0
    // gives a range of 0 to 1, and 5,000,000,000 gives 0 to 1,000,000.
    pbProgresso->setRange(0, int(std::clamp(total, 1LL, 1'000'000LL)));
    pbProgresso->setValue(0);
    // One pass of events shows the reset bar, and the timer begins the first kIntervaloMs
    // interval.
    QCoreApplication::processEvents();
    desdeUltimaVez_.start();
}

void TfmConsultaDisquete::avanca(long long atual)
{
    pbProgresso->setValue(int(std::clamp(atual, 0LL, (long long)pbProgresso->maximum())));
    // Events are processed at most once per kIntervaloMs rather than on each step, so the analysis
    // does not spend its time repainting.
    if (!desdeUltimaVez_.isValid() || desdeUltimaVez_.elapsed() >= kIntervaloMs) {
        desdeUltimaVez_.start();
        QCoreApplication::processEvents();
    }
}

bool TfmConsultaDisquete::pararSolicitado()
{
    if (!desdeUltimaVez_.isValid() || desdeUltimaVez_.elapsed() >= kIntervaloMs) {
        desdeUltimaVez_.start();
        QCoreApplication::processEvents();
    }
    // Returns the pending request and clears it, so one press of Cancelar is reported once.
    return std::exchange(pedidoParada_, false);
}

}  // namespace orvela
