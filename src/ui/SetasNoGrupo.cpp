/*
 * Turns an arrow key on an unchosen radio item into a choice: the item handles the key itself so
 * Qt moves the focus, then the focused button is clicked if it belongs to the same group, else the
 * item itself is clicked.
 */
#include "ui/SetasNoGrupo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace orvela {

namespace {

bool mesmoGrupo(const QAbstractButton* a, const QAbstractButton* b)
{
    if (a->group())
        return a->group() == b->group();
    // Without a QButtonGroup, two buttons count as one group only when both are auto-exclusive and
    // share a parent widget.
    return a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}

}  // namespace

bool escolhePelaSeta(QObject* alvo, QKeyEvent* tecla)
{
    auto* item = qobject_cast<QRadioButton*>(alvo);
    if (!item || item->isChecked() || !item->isEnabled() || (tecla->modifiers() & ~Qt::KeypadModifier))
        return false;
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    default: return false;
    }
    // Groups that allow several choices keep Qt's own arrow behaviour.
    if (!(item->group() ? item->group()->exclusive() : item->autoExclusive()))
        return false;
    // Qt moves the focus to the neighbour in the arrow's direction, if any.
    static_cast<QObject*>(item)->event(tecla);
    auto* destino = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // When the focus did not move or left the group, as at the group's end, the item that had the
    // focus is chosen.
    if (!destino || destino == item || !mesmoGrupo(item, destino))
        destino = item;
    destino->click();
    tecla->accept();
    return true;
}

}  // namespace orvela
