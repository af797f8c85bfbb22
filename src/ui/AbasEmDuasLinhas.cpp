/*
 * Makes a tab widget's labels wrap onto two lines by replacing its tab bar's style with a proxy
 * style. The proxy breaks each label at the space nearest its middle. It uses that break both to
 * grow the tab's size and to draw the label, so the two always agree. Any other element or size
 * request goes unchanged to the base style.
 */
#include "ui/AbasEmDuasLinhas.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace orvela {

namespace {

class AbasEmDuasLinhas : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A strict `<` keeps the earlier space on a tie. For example, "Dados do Empregado" has length
    // 18 and middle 9; the spaces at 5 and 8 are 4 and 1 away, so it becomes "Dados
    // do\nEmpregado". A label without spaces is returned unchanged.
    static QString quebra(const QString& t)
    {
        int melhor = -1;
        for (int i = 0; i < t.size(); ++i)
            if (t[i] == QLatin1Char(' ') &&
                (melhor < 0 || qAbs(i - t.size() / 2) < qAbs(melhor - t.size() / 2)))
                melhor = i;
        QString r = t;
        if (melhor >= 0)
            r[melhor] = QLatin1Char('\n');
        return r;
    }
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opt, const QSize& tamanho,
                           const QWidget* w) const override
    {
        if (const auto* aba = qstyleoption_cast<const QStyleOptionTab*>(opt); aba && tipo == CT_TabBarTab) {
            const QSize uma = opt->fontMetrics.size(Qt::TextShowMnemonic, aba->text);
            const QSize duas = opt->fontMetrics.size(Qt::TextShowMnemonic, quebra(aba->text));
            // The size Qt computed for the one-line text is adjusted by the difference between the
            // one-line and two-line text sizes, so any padding the base style added is kept.
            const QSize conteudo(tamanho.width() - uma.width() + duas.width(),
                                 tamanho.height() - uma.height() + duas.height());
            return QProxyStyle::sizeFromContents(tipo, opt, conteudo, w);
        }
        return QProxyStyle::sizeFromContents(tipo, opt, tamanho, w);
    }
    void drawControl(ControlElement e, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        if (const auto* aba = qstyleoption_cast<const QStyleOptionTab*>(opt); aba && e == CE_TabBarTabLabel) {
            QStyleOptionTab copia(*aba);
            copia.text = quebra(aba->text);
            QProxyStyle::drawControl(e, &copia, p, w);
            return;
        }
        QProxyStyle::drawControl(e, opt, p, w);
    }
};

}  // namespace

void abasEmDuasLinhas(QTabWidget* paginas)
{
    QTabBar* barra = paginas->tabBar();
    // The proxy wraps a fresh instance of the application's current style. Parenting the proxy to
    // the tab bar ties its lifetime to that bar.
    auto* estilo = new AbasEmDuasLinhas(QStyleFactory::create(QApplication::style()->name()));
    estilo->setParent(barra);
    barra->setStyle(estilo);
    // Eliding or scrolling would shorten or hide labels that are now sized for two lines.
    barra->setElideMode(Qt::ElideNone);
    barra->setUsesScrollButtons(false);
}

}  // namespace orvela
