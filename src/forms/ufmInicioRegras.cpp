/*
 * A modal notice on digital certificates whose Ok button unlocks after a countdown. naoMostrarMais
 * reads the "don't show again" flag (InDicas of the first responsible row) and ticks the checkbox
 * to match. preparaContagem starts or skips the countdown and should be called before the dialog
 * is shown. confirma writes the checkbox state back to the row and closes the dialog.
 */
#include "forms/ufmInicioRegras.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/store/Responsavel.h"

namespace orvela {

TfmInicioRegras::TfmInicioRegras(Store& store, QWidget* pai) : QDialog(pai), store_(store)
{
    setObjectName(QStringLiteral("fmInicioRegras"));
    setWindowTitle(QStringLiteral("Orvela - Informações úteis"));
    setModal(true);
    auto* titulo = new QLabel(QStringLiteral("CERTIFICAÇÃO DIGITAL"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);

    auto* texto = new QTextEdit;
    texto->setObjectName(QStringLiteral("meTexto"));
    texto->setReadOnly(true);
    texto->setPlainText(QStringLiteral(
        "Recomendamos que a declaração seja transmitida com o certificado digital do "
        "estabelecimento (CNPJ) ou do responsável pela declaração (CPF).\n\n"
        "O certificado digital garante a autoria da declaração e dispensa outras formas de "
        "identificação na transmissão. Providencie o seu com antecedência junto a uma autoridade "
        "certificadora."));

    naoMostrar_ = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"));
    naoMostrar_->setObjectName(QStringLiteral("cbNaoMostrar"));
    ok_ = new QPushButton(QStringLiteral("&Ok"));
    ok_->setObjectName(QStringLiteral("bbOk"));
    // Ok starts disabled, so it stays unusable until preparaContagem or the countdown enables it.
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TfmInicioRegras::confirma);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(naoMostrar_);
    rodape->addStretch();
    rodape->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(texto);
    layout->addLayout(rodape);
    resize(480, 300);

    timer_ = new QTimer(this);
    // Ticks are one second apart by default, and defineIntervalo can change this.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TfmInicioRegras::tique);
}

bool TfmInicioRegras::naoMostrarMais()
{
    auto r = lePrimeiroResponsavel(store_);
    // Only "1" hides the notice. A missing row or any other value means it is shown.
    const bool valor = r && (*r)["InDicas"] == "1";
    naoMostrar_->setChecked(valor);
    return valor;
}

void TfmInicioRegras::defineIntervalo(int ms)
{
    timer_->setInterval(ms);
}

void TfmInicioRegras::preparaContagem(bool comTemporizador)
{
    // tique counts down from 6 and enables Ok once the count drops below 2. That happens on the
    // fifth tick (6 to 5, 4, 3, 2, 1), about five seconds at the default interval.
    contador_ = 6;
    if (comTemporizador) {
        ok_->setEnabled(false);
        timer_->start();
    } else {
        // Without the timer, any countdown still running is stopped and Ok is enabled at once.
        timer_->stop();
        ok_->setEnabled(true);
    }
}

void TfmInicioRegras::tique()
{
    --contador_;
    if (contador_ < 2) {
        timer_->stop();
        ok_->setEnabled(true);
        ok_->setFocus();
    }
}

void TfmInicioRegras::confirma()
{
    // The row is read again here, so only InDicas changes. If there is no row yet, a blank BD8Resp
    // row is written with just this flag set.
    auto r = lePrimeiroResponsavel(store_).value_or(Registro(Esquema::instancia().tabela("BD8Resp")));
    r["InDicas"] = naoMostrar_->isChecked() ? "1" : "0";
    gravaPrimeiroResponsavel(store_, r);
    accept();
}

}  // namespace orvela
