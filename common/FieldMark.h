#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

namespace store {
struct ActionResult;
}

// Where a refused entry went wrong: the box at fault is framed in red until it is next
// changed and takes the focus, and the message names it by its caption.
namespace FieldMark {

// Frames the box and puts the focus on it.
void mark(QWidget* box);
bool isMarked(const QWidget* box);

// The caption a clerk sees for the box: the text of the label whose buddy it is, without its
// access key and colon; empty when no label names it.
QString caption(const QWidget* box);

// The line naming the box under a refusal's message ("City is empty." under "Fill The
// Complete Information"); empty when the message names it already or the box has no caption.
QString naming(const QString& message, const QWidget* box);

// The box of this name on the screen in use (the active modal screen, else the active
// window, else the one visible window that holds it); nullptr when there is none.
QWidget* findOnScreen(const QString& name);

// Whether a refusal names this box as the one at fault. The rules name a box by the name the
// screen gives it; a screen asks through its typed control, never by a name of its own.
bool isAtFault(const store::ActionResult& result, const QWidget* box);

// The one of `boxes` a refusal names as at fault; nullptr when it names none of them.
QWidget* atFault(const store::ActionResult& result, std::initializer_list<QWidget*> boxes);

// Boxes that must be filled show it while they are empty.
void markRequired(QWidget* box);

} // namespace FieldMark
