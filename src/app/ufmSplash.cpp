/*
 * Draws a fixed 420 x 240 frameless splash centred on the primary screen, painting the base-year
 * title and a subtitle directly.
 */
#include "app/ufmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/common/Programa.h"

namespace orvela {

TfmSplash::TfmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(420, 240);
    // Without a primary screen the widget keeps its default position.
    if (auto* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

void TfmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x00, 0x80, 0x80));
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    // The title rectangle is raised 30 px and the subtitle's starts 50 px lower, so the two lines
    // do not overlap.
    p.drawText(rect().adjusted(0, -30, 0, -30), Qt::AlignCenter, QStringLiteral("ORVELA %1").arg(AnoBase));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(rect().adjusted(0, 50, 0, 0), Qt::AlignCenter, QStringLiteral("Gerador de Declaração Tuka"));
}

}  // namespace orvela
