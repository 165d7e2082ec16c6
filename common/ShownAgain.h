#pragma once

#include <functional>

class QWidget;

// Screens that are hidden rather than closed read the file afresh when they are shown again,
// so that a clerk never picks from lists read before.
namespace ShownAgain {

// Calls `reload` each time `screen` is shown again after it was hidden: not on its first show
// (it filled its lists as it loaded), and not when a window comes back from the task bar,
// which keeps the clerk's work. A store failure in `reload` stops at the usual boundary.
void reload(QWidget* screen, std::function<void()> reload);

} // namespace ShownAgain
