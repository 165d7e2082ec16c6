/*
 * Moves an employee's data between a record and the boxes of a staff window, and sets up the
 * window's frame. Two tables pair a box's object name with a member of Employee; fill, read, clear
 * and setLocked run over whichever table the caller passes and find each box by name at that
 * moment.
 */
#include "staff/StaffForms.h"
#include "common/TextBoxes.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <limits>

namespace StaffForms {

namespace {

using E = Employees::Employee;

// Holds no employee number, so read() keeps the one in its base record. The object names must
// match those in the window.
constexpr std::array<Box, 11> editingBoxes = {{
    {"txtemployeename", &E::name},
    {"txtaddress", &E::address},
    {"txtcity", &E::city},
    {"txtstate", &E::state},
    {"txtpin", &E::pin},
    {"txtphone", &E::phone},
    {"txtDOJ", &E::doj},
    {"txteduqualification", &E::education},
    {"txtdesignation", &E::designation},
    {"txtDepartment", &E::department},
    {"txtExp", &E::exp},
}};

// Holds the number but not the name, and calls the department box txtDept.
constexpr std::array<Box, 11> detailBoxes = {{
    {"txtEmpNo", &E::empId},
    {"txtaddress", &E::address},
    {"txtcity", &E::city},
    {"txtstate", &E::state},
    {"txtpin", &E::pin},
    {"txtphone", &E::phone},
    {"txtdesignation", &E::designation},
    {"txtDept", &E::department},
    {"txtDOJ", &E::doj},
    {"txteduqualification", &E::education},
    {"txtExp", &E::exp},
}};

// Gives null when the window has no such child; the casts in the helpers then fail and the box is
// passed over.
QWidget* box(QWidget* window, const Box& b) {
    return window->findChild<QWidget*>(QString::fromLatin1(b.objectName));
}

void setText(QWidget* w, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        multi->setPlainText(text);
}

// A missing box or another kind of widget gives an empty text, which read() stores in the member.
QString text(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        return multi->toPlainText();
    return {};
}

} // namespace

void frameWorkScreen(QDialog* screen, bool closeBox) {
    // CustomizeWindowHint turns off the default title bar buttons, so the close box appears only
    // when asked for. Changing the flags hides a visible window, so this belongs before showing.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    screen->setWindowFlags(flags);
    if (screen->layout())
        screen->layout()->setSizeConstraint(QLayout::SetFixedSize);
    TextBoxes::acceptLongTexts(screen);
    nameControlsByCaption(screen);
}

// A label "&City:" names its buddy "City:". A name already set is kept, and labels without a buddy
// are passed over.
void nameControlsByCaption(QWidget* screen) {
    for (QLabel* caption : screen->findChildren<QLabel*>()) {
        QWidget* control = caption->buddy();
        if (control && control->accessibleName().isEmpty())
            control->setAccessibleName(caption->text().remove(QLatin1Char('&')));
    }
}

std::span<const Box> employeeBoxes() {
    return editingBoxes;
}

std::span<const Box> searchDetailBoxes() {
    return detailBoxes;
}

void fill(QWidget* window, std::span<const Box> boxes, const Employees::Employee& employee) {
    for (const Box& b : boxes)
        setText(box(window, b), employee.*b.field);
}

Employees::Employee read(QWidget* window, std::span<const Box> boxes, Employees::Employee base) {
    for (const Box& b : boxes)
        base.*b.field = text(box(window, b));
    return base;
}

void clear(QWidget* window, std::span<const Box> boxes) {
    for (const Box& b : boxes)
        setText(box(window, b), {});
}

void setLocked(QWidget* window, std::span<const Box> boxes, bool locked) {
    for (const Box& b : boxes) {
        QWidget* w = box(window, b);
        // Read-only rather than disabled, so the text can still be selected and copied.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setReadOnly(locked);
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
            multi->setReadOnly(locked);
    }
}

} // namespace StaffForms
