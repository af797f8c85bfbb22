/*
 * Gives a code field a keyboard path to its lookup button: ligaConsulta names and hints both
 * controls and installs an event filter, owned by the field, that turns an unmodified F2 press in
 * the field into a click on the button.
 */
#include "ui/TeclaConsulta.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace orvela {

namespace {

constexpr int kTecla = Qt::Key_F2;

// Seen before the field itself: F2 presses the lookup button.
class FiltroTeclaConsulta : public QObject {
public:
    FiltroTeclaConsulta(QLineEdit* campo, QAbstractButton* botao)
        : QObject(campo), campo_(campo), botao_(botao)
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(alvo, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != kTecla || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(alvo, e);
        // A field shown read-only, or a lookup switched off, opens nothing.
        if (botao_ && botao_->isEnabled() && botao_->isVisibleTo(botao_->window()) && !campo_->isReadOnly())
            botao_->click();
        // F2 is consumed even when nothing is clicked, so the field never receives it.
        return true;
    }

private:
    QLineEdit* campo_;
    // QPointer becomes null if the button is destroyed, so a filter that outlives its button
    // clicks nothing.
    QPointer<QAbstractButton> botao_;
};

}  // namespace

QString nomeTeclaConsulta()
{
    return QStringLiteral("F2");
}

void ligaConsulta(QLineEdit* campo, QAbstractButton* botao, const QString& oQue)
{
    const QString acao = QStringLiteral("Procurar ") + oQue;
    const QString tecla = nomeTeclaConsulta();
    botao->setAccessibleName(acao);
    botao->setToolTip(QStringLiteral("%1 (%2)").arg(acao, tecla));
    const QString dica = QStringLiteral("%1: procurar %2").arg(tecla, oQue);
    // A tool tip the field already has is kept, and the F2 hint is added on a new line.
    campo->setToolTip(campo->toolTip().isEmpty() ? dica : campo->toolTip() + QLatin1Char('\n') + dica);
    campo->setStatusTip(dica);
    campo->setAccessibleDescription(dica);
    campo->installEventFilter(new FiltroTeclaConsulta(campo, botao));
}

}  // namespace orvela
