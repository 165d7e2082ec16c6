/*
 * Turns a left-button release and the Return, Enter and Space keys into the same clicked() signal,
 * and moves the focus with Up and Down. While the label has the focus, a dotted frame is painted
 * over its normal look.
 */
#include "shell/ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label is still released here, because the label holds the
    // mouse, so a release outside rect() is dropped as no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    // Keypad Enter arrives with KeypadModifier set, so that modifier alone is let through.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        break;
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn in the label's own text colour, so that it shows on the side bar's dark ground.
    QPainter painter(this);
    QPen pen(palette().color(foregroundRole()));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel pen draws one pixel past the size given: a 100 by 20 label needs a 99 by 19
    // rectangle to show its right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
