#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Finding guests in the house by name. Each search reads CheckIn_Table through a connection
// of its own, opened for the search and closed when it is done.
namespace GuestSearch {

// Names that begin with `prefix`, letter case ignored, in table order. The text is matched
// literally: quote marks, % and _ match themselves.
QStringList namesBeginningWith(const QString& prefix);
// Every guest's name, in table order.
QStringList allNames();

// Each guest in the house by guest ID, shown as "ID – name – room", for the lists that pick a
// guest by ID.
QHash<QString, QString> pickerLines();

} // namespace GuestSearch
