/*
 * Keeps a running guess of the two lock states from key presses seen by an event filter on the
 * whole application. eventFilter() passes each press once to observe(), which works out a state
 * and hands it to set(); changed() goes out only when the state differs. Both states start as off
 * and are corrected by the first telling key.
 */
#include "shell/LockKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

LockKeys::LockKeys(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

LockKeys::~LockKeys() = default;

void LockKeys::set(bool& state, bool value)
{
    if (state == value)
        return;
    state = value;
    emit changed();
}

void LockKeys::observe(const QKeyEvent& key)
{
    // A held lock key repeats its press; counting the repeats would turn the state over again and
    // again.
    if (key.isAutoRepeat())
        return;
    switch (key.key()) {
    case Qt::Key_CapsLock:
        set(m_caps, !m_caps);
        return;
    case Qt::Key_NumLock:
        set(m_num, !m_num);
        return;
    default:
        break;
    }
    const QString text = key.text();
    if (key.modifiers() & Qt::KeypadModifier) {
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
            set(m_num, true);
        else if (key.key() == Qt::Key_Home || key.key() == Qt::Key_End ||
                 key.key() == Qt::Key_Insert || key.key() == Qt::Key_Left ||
                 key.key() == Qt::Key_Right || key.key() == Qt::Key_Up ||
                 key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp ||
                 key.key() == Qt::Key_PageDown)
            set(m_num, false);
        // Keypad keys end here whether they told anything or not, so Enter or plus on the keypad
        // leaves both states alone.
        return;
    }
    // Letters of scripts without case are neither upper nor lower, so the two tests agree and the
    // letter is passed over.
    if (text.size() != 1 || !text.at(0).isLetter() || text.at(0).isUpper() == text.at(0).isLower())
        return;
    // Shift reverses Caps Lock: "A" without Shift gives on, "a" with Shift gives on, "A" with
    // Shift gives off.
    const bool shifted = key.modifiers() & Qt::ShiftModifier;
    set(m_caps, text.at(0).isUpper() != shifted);
}

bool LockKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // A key press unused by a widget is offered to its parents in turn; it is read once,
        // where it was first delivered.
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool passedUp = key == m_lastSeen && m_lastTarget && widget != m_lastTarget &&
                              widget->isAncestorOf(m_lastTarget);
        m_lastSeen = key;
        m_lastTarget = widget;
        if (!passedUp)
            observe(*key);
    }
    return QObject::eventFilter(watched, event);
}
