#include "ui/AssistenteOrvela.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

#include "ui/ConvencoesFormulario.h"

namespace orvela {

namespace {
// Room left on the screen for the title bar and the window frame.
constexpr int kMolduraLargura = 16;
constexpr int kMolduraAltura = 48;
}  // namespace

AssistenteOrvela::AssistenteOrvela(QWidget* pai, const QSize& tamanho) : QWizard(pai), tamanho_(tamanho)
{
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setButtonText(QWizard::BackButton, QStringLiteral("< &Voltar"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Avançar >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Concluir"));
    setButtonText(QWizard::CancelButton, QStringLiteral("&Cancelar"));
    setButtonText(QWizard::CommitButton, QStringLiteral("&Avançar >"));
    QSize tela(800, 600);
    if (auto* s = QGuiApplication::primaryScreen())
        tela = s->availableGeometry().size();
    resize(tamanhoPara(tamanho_, tela));
}

QSize AssistenteOrvela::tamanhoPara(const QSize& desenhado, const QSize& tela)
{
    return QSize(std::max(1, std::min(desenhado.width(), tela.width() - kMolduraLargura)),
                 std::max(1, std::min(desenhado.height(), tela.height() - kMolduraAltura)));
}

void AssistenteOrvela::usaFiguraLateral()
{
    // A side widget rather than the watermark: a watermark makes the pages'
    // preferred height their minimum, and the window would outgrow an 800 x 600 screen.
    auto* figura = new QLabel;
    figura->setObjectName(QStringLiteral("imFiguraLateral"));
    figura->setPixmap(QPixmap(QStringLiteral(":/figuras/lateral.png")));
    figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setSideWidget(figura);
}

void AssistenteOrvela::showEvent(QShowEvent* e)
{
    QWizard::showEvent(e);
    ConvencoesFormulario::centraNaTela(this);
}

}  // namespace orvela
