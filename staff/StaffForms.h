#pragma once

#include "staff/rules/Employees.h"

#include <span>

class QDialog;
class QWidget;

// What the staff screens share: their window frames and the boxes that show an employee.
namespace StaffForms {

// A fixed tool window outside the task bar; with `closeBox` false it has no close box
// and is left only through its own buttons. Its text boxes take texts of any length.
// Each control is also named for assistive tools by its caption (the label it is the buddy
// of).
void frameWorkScreen(QDialog* screen, bool closeBox);
void nameControlsByCaption(QWidget* screen);

// A box of a screen (line or multi-line text box) and the employee field it shows.
struct Box {
    const char* objectName;
    QString Employees::Employee::*field;
};

// The eleven boxes of the editing and removal screens.
std::span<const Box> employeeBoxes();
// The boxes of the search screen's details frame.
std::span<const Box> searchDetailBoxes();

void fill(QWidget* window, std::span<const Box> boxes, const Employees::Employee& employee);
// The employee as the boxes show it, on top of `base` (which supplies the rest).
Employees::Employee read(QWidget* window, std::span<const Box> boxes,
                         Employees::Employee base = {});
void clear(QWidget* window, std::span<const Box> boxes);
void setLocked(QWidget* window, std::span<const Box> boxes, bool locked);

} // namespace StaffForms
