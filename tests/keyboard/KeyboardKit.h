#pragma once

#include "../integration/IntegrationKit.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

// Keys as a clerk presses them: each goes to the widget that has the keyboard focus (or, with
// none, to the active window), the way the window system delivers them.
namespace Keyboard {

inline QWidget* target()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && (!window || focus->window() == window))
        return focus;
    return window ? window : focus;
}

// Makes the window the active one, as the window manager does when it appears; the focus goes
// where the window had it, or to its first control.
inline void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* to = target();
    if (!to)
        qFatal("no window takes the key");
    QTest::keyClick(to, key, modifiers);
}

inline void press(const QKeySequence& keys)
{
    const QKeyCombination combination = keys[0];
    press(combination.key(), combination.keyboardModifiers());
}

inline void typeText(const QString& text)
{
    QWidget* to = target();
    if (!to)
        qFatal("no window takes the text");
    QTest::keyClicks(to, text);
}

inline QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Tabs forward until the named control has the focus (at most `limit` presses).
inline bool tabTo(const QString& name, int limit = 40)
{
    for (int i = 0; i < limit && focusName() != name; ++i)
        press(Qt::Key_Tab);
    return focusName() == name;
}

} // namespace Keyboard
