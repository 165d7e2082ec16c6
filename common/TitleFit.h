#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Title bars show a window's title whole: the window manager draws it in the bold form of the
// desktop's font beside the window's icon and its buttons, and cuts what the window's width
// leaves no room for ("Daily Evaluation Rep..."). A window is made wide enough for its title,
// up to the width of the screen (beyond that the window manager elides the title).
namespace TitleFit {

// How wide a window must be for its title bar to show `title` whole.
int widthFor(const QString& title, const QWidget* window);
// How many things beside the title its bar holds: the buttons the window has, its icon, the
// margins.
int barItems(const QWidget* window);

// Widens the window, a fixed-size one too, so its title shows whole; never past the screen's
// free width nor narrower than it is. A window whose layout fixes its size keeps that size.
void fit(QWidget* window);

// The same for a message box, whose width otherwise follows its text alone.
void fit(QMessageBox& box);

} // namespace TitleFit
