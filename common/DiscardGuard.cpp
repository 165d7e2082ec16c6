/*
 * An event filter on the screen and on its leave buttons sees each step that would leave, and
 * swallows it unless mayLeave() lets it pass. Whether there is work to lose is read from the
 * modified flags of the boxes, so no copy of their text is kept. The guards list themselves in a
 * shared list, through which workSaved() clears those flags on every guarded screen at once. An
 * agreement to discard holds until the screen is next shown.
 */
#include "common/DiscardGuard.h"

#include "common/Messages.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QList<QPointer<DiscardGuard>>& guards()
{
    // Weak pointers, because a guard is a child of its screen and dies with it without leaving
    // this list; workSaved() sweeps out the entries that have gone null.
    static QList<QPointer<DiscardGuard>> all;
    return all;
}

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

DiscardGuard::DiscardGuard(QWidget* screen, QList<QAbstractButton*> leaveButtons)
    : QObject(screen), m_screen(screen)
{
    for (QAbstractButton* button : leaveButtons) {
        m_leaveButtons.append(button);
        button->installEventFilter(this);
    }
    screen->installEventFilter(this);
    guards().append(this);
}

// The search goes down through all nested children. Plain and rich text boxes share no
// text-editing base class, so each kind needs its own loop.
bool DiscardGuard::hasTypedChanges() const
{
    // A line edit's modified flag is set by typing and cleared when the program sets its text;
    // a box the clerk emptied holds nothing to lose.
    for (const QLineEdit* box : m_screen->findChildren<QLineEdit*>())
        if (!box->isReadOnly() && box->isModified() && !box->text().isEmpty())
            return true;
    for (const QPlainTextEdit* box : m_screen->findChildren<QPlainTextEdit*>())
        if (!box->isReadOnly() && box->document()->isModified() && !box->document()->isEmpty())
            return true;
    for (const QTextEdit* box : m_screen->findChildren<QTextEdit*>())
        if (!box->isReadOnly() && box->document()->isModified() && !box->document()->isEmpty())
            return true;
    return false;
}

void DiscardGuard::settle()
{
    // Only the flags are cleared and the text stays, so the next keystroke marks the box as typed
    // again.
    for (QLineEdit* box : m_screen->findChildren<QLineEdit*>())
        box->setModified(false);
    for (QPlainTextEdit* box : m_screen->findChildren<QPlainTextEdit*>())
        box->document()->setModified(false);
    for (QTextEdit* box : m_screen->findChildren<QTextEdit*>())
        box->document()->setModified(false);
}

void DiscardGuard::workSaved()
{
    // The sweep must come before the loop, which dereferences every entry unchecked.
    guards().removeAll(nullptr);
    for (const QPointer<DiscardGuard>& guard : guards())
        guard->settle();
}

bool DiscardGuard::mayLeave()
{
    // Leaving by a button can pass here twice: once for the click, and again for the Close event
    // if the click closes the screen. The remembered agreement keeps the second pass silent. A
    // refusal is not remembered, so the next attempt asks again.
    if (m_discardAgreed || !m_screen->isVisible() || !hasTypedChanges())
        return true;
    m_discardAgreed = Messages::confirm(QString::fromLatin1(Question), m_screen->windowTitle());
    return m_discardAgreed;
}

bool DiscardGuard::isLeaveButton(QObject* watched) const
{
    for (const QPointer<QAbstractButton>& button : m_leaveButtons)
        if (button == watched)
            return true;
    return false;
}

bool DiscardGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screen) {
        switch (event->type()) {
        case QEvent::Show:
            // An agreement covers one showing only; text typed after the screen is shown again is
            // asked about anew.
            m_discardAgreed = false;
            break;
        case QEvent::KeyPress:
            // Esc reaches the screen when the box with the focus has no use for it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && !mayLeave())
                return true;
            break;
        case QEvent::Close:
            if (!mayLeave()) {
                // A close event starts out accepted, so swallowing it alone would still let the
                // window close.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (!isLeaveButton(watched))
        return QObject::eventFilter(watched, event);
    auto* button = static_cast<QAbstractButton*>(watched);
    bool leaving = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // Mirrors what makes a click: a left release over a button that is still down. A press
        // dragged off the button is no click and asks nothing.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        leaving = mouse->button() == Qt::LeftButton && button->isDown() &&
                  button->rect().contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress:
        leaving = isEnterKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        // A button held down by Space clicks when the key comes up, so Space is judged on its
        // release and Enter on its press.
        leaving = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && button->isDown() &&
                  !static_cast<QKeyEvent*>(event)->isAutoRepeat();
        break;
    case QEvent::Shortcut: // the button's Alt letter
        leaving = true;
        break;
    default:
        break;
    }
    if (leaving && button->isEnabled() && !mayLeave()) {
        // The button never sees the swallowed release, so it has to be raised here or it would
        // stay drawn as pressed.
        button->setDown(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
