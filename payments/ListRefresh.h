#pragma once

#include <QStringList>

#include <functional>

class QComboBox;
class QWidget;

// Screens that are hidden rather than closed fill their lists afresh from the file when they
// are shown again.
namespace ListRefresh {

// Replaces the entries of `list` with `entries`, keeping the chosen entry when it is still
// there (and, in a list that takes typing, a text typed that is no entry). Emits no signal:
// nothing is chosen by the refill itself.
void refill(QComboBox* list, const QStringList& entries);

// Calls `refresh` whenever `screen` is shown again after it was hidden (not when it is first
// shown: it filled its lists as it loaded).
void whenShownAgain(QWidget* screen, std::function<void()> refresh);

} // namespace ListRefresh
