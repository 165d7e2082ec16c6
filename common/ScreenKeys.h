#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QWidget;

// What the keyboard does on each work screen, beyond Qt's own: Return runs the screen's main
// action where that action can be taken back (it is never one that removes or ends something:
// check-out, removals and resets are reached with Tab and asked about as before), Esc, Close
// (Ctrl+W) and the screen's leaving buttons ask before typed work is thrown away, read-only
// boxes are passed over by Tab, and the standard keys (Print, Find) reach the screen's
// button or box for them.
namespace ScreenKeys {

struct EnterInBox {
    const char* box;
    const char* button;
};

// A list of IDs and the kind of ID it holds ("guest", "employee").
struct Picker {
    const char* list;
    const char* kind;
};

struct Keys {
    const char* screen;
    // The button Return presses from anywhere on the screen, if any.
    const char* enter = nullptr;
    // Boxes whose Return presses a button of their own (screens with several panels).
    QList<EnterInBox> enterInBox = {};
    // Buttons that leave the screen without saving (Cancel, Close, Exit).
    QList<const char*> leave = {};
    // The button the standard Print key presses, and the box the Find key goes to.
    const char* print = nullptr;
    const char* find = nullptr;
    // Boxes that must be filled before the main action is taken; they show it while empty.
    QList<const char*> required = {};
    // Whether leaving asks before typed text goes; not where typing only searches or works
    // out a figure that is not kept.
    bool asksBeforeDiscarding = true;
    // Lists of IDs shown with who each one is (DescribedPicker), with the kind of ID.
    QList<Picker> pickers = {};
};

// The desktop's keys for a standard action, or `fallback` where the desktop names none (a bare
// session without a desktop theme knows no Quit or Close key).
QList<QKeySequence> standard(QKeySequence::StandardKey key, const QKeySequence& fallback);

// The keys of every screen that has some, by screen name.
const QList<Keys>& table();
const Keys* find(const QString& screenName);

// Sets the keys up on a screen just created (the navigator calls it for every screen it
// loads); a screen not in the table still gets Close, the discard question on typed work and
// read-only boxes out of the Tab order.
void prepare(QWidget* screen);

} // namespace ScreenKeys
