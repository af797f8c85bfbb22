/*
 * A modal progress dialog that a long run drives through the Progresso interface. inicia stores
 * the total and shows the window, avanca scales the progress to 0..1000, and pararSolicitado
 * reports a Cancel once. Events are processed at most every 50 ms through atende. Between records,
 * the Cancel button and closing the window (reject) can therefore set pedido_.
 */
#include "wizards/ProgressoJanela.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvela {

ProgressoJanela::ProgressoJanela(const QString& titulo, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("ProgressoJanela"));
    setWindowTitle(titulo);
    // Window-modal: it blocks input only to its parent window and that window's ancestors.
    setWindowModality(Qt::WindowModal);
    rotulo_ = new QLabel(titulo);
    barra_ = new QProgressBar;
    barra_->setObjectName(QStringLiteral("pbProgresso"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("bbCancelarProgresso"));
    connect(cancelar, &QPushButton::clicked, this, [this] { pedido_ = true; });
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo_);
    l->addWidget(barra_);
    l->addWidget(cancelar, 0, Qt::AlignRight);
    setMinimumWidth(380);
}

void ProgressoJanela::inicia(long long total, std::string_view texto)
{
    total_ = total;
    if (!texto.empty())
        rotulo_->setText(QString::fromUtf8(texto.data(), int(texto.size())));
    // The bar always has 1000 steps, so a total beyond the range of int still fits.
    barra_->setRange(0, 1000);
    barra_->setValue(0);
    if (!isVisible())
        show();
    relogio_.start();
    QCoreApplication::processEvents();
}

void ProgressoJanela::avanca(long long atual)
{
    // A total of 4000 at 1500 gives 375; a count past the total stays at 1000; a total of 0 leaves
    // the bar at 0.
    barra_->setValue(total_ > 0 ? int(std::min<long long>(1000, atual * 1000 / total_)) : 0);
    atende();
}

bool ProgressoJanela::pararSolicitado()
{
    atende();
    const bool p = pedido_;
    // The flag is cleared once read, so one press is reported once and the run can go on if it
    // does not confirm.
    pedido_ = false;
    return p;
}

void ProgressoJanela::atende()
{
    // Painting and the Cancel press a few times a second is enough; doing it
    // for every record would slow the run down.
    if (!relogio_.isValid() || relogio_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        relogio_.restart();
    }
}

}  // namespace orvela
