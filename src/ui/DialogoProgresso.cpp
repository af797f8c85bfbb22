#include "ui/DialogoProgresso.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace orvela {

namespace {
// How often a report lets the windows catch up: often enough to paint and
// to see a click, seldom enough to cost the run nothing.
constexpr int kIntervaloMs = 40;
// A QProgressBar holds an int; totals beyond it are scaled down.
constexpr long long kMaximoBarra = 1'000'000;
}  // namespace

DialogoProgresso::DialogoProgresso(QWidget* pai, const QString& titulo) : QDialog(pai)
{
    setObjectName(QStringLiteral("fmProgresso"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Orvela") : titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    lbTexto = new QLabel;
    lbTexto->setObjectName(QStringLiteral("lbTexto"));
    pbProgresso = new QProgressBar;
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 100);
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    bbCancelar->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbTexto);
    l->addWidget(pbProgresso);
    l->addWidget(bbCancelar, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
    connect(bbCancelar, &QPushButton::clicked, this, [this] { pedidoParada_ = true; });
    // A run shorter than the window manager's reaction gets this window
    // activated after it was hidden, and the keyboard would stay with it: it
    // goes back to the window that ran the run. The activation has to change
    // hands for the window system to tell, hence the detour.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* janela) {
        if (!janela || janela != windowHandle() || isVisible() || !parentWidget())
            return;
        QWidget* dono = parentWidget()->window();
        if (!dono->isVisible())
            return;
        if (QWidget* acima = dono->parentWidget())
            acima->window()->activateWindow();
        dono->activateWindow();
    });
}

void DialogoProgresso::inicia(long long total, std::string_view texto)
{
    total_ = std::max(0LL, total);
    lbTexto->setText(QString::fromUtf8(texto.data(), qsizetype(texto.size())));
    pbProgresso->setRange(0, int(std::min(total_, kMaximoBarra)));
    pbProgresso->setValue(0);
    pedidoParada_ = false;
    if (!isVisible())
        show();
    atende(true);
}

void DialogoProgresso::avanca(long long atual)
{
    long long v = std::clamp(atual, 0LL, total_);
    if (total_ > kMaximoBarra)
        v = v * kMaximoBarra / total_;
    pbProgresso->setValue(int(v));
    atende(false);
}

bool DialogoProgresso::pararSolicitado()
{
    atende(false);
    return std::exchange(pedidoParada_, false);
}

void DialogoProgresso::termina()
{
    hide();
}

void DialogoProgresso::atende(bool sempre)
{
    if (!sempre && desdeUltimaVez_.isValid() && desdeUltimaVez_.elapsed() < kIntervaloMs)
        return;
    desdeUltimaVez_.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DialogoProgresso::reject()
{
    // Esc stops the run the same way the button does; the window goes when the run ends.
    pedidoParada_ = true;
}

void DialogoProgresso::closeEvent(QCloseEvent* e)
{
    pedidoParada_ = true;
    e->ignore();
}

}  // namespace orvela
