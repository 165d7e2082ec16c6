#pragma once

#include <QStringList>

class QComboBox;

// Lists filled afresh from the file while the clerk may have chosen from them.
namespace ListRefresh {

// Replaces the entries of `list` with `entries`, keeping the chosen entry when it is still
// there (and, in a list that takes typing, a text typed that is no entry). Emits no signal:
// nothing is chosen by the refill itself.
void refill(QComboBox* list, const QStringList& entries);

} // namespace ListRefresh
