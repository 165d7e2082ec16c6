#pragma once

#include "payments/rules/TaxSettings.h"
#include "store/Action.h"

#include <QString>

// The hotel's own details, kept in the Company_Table row.
namespace Company {

struct Details {
    QString name;
    QString address;
    QString phone;
    QString email;
    QString website;
    bool operator==(const Details&) const = default;
};

// The details of the company row (the current row of rsCompany), or empty texts when the
// table holds no row.
Details current();

// Stores the five details exactly as given, with today's date as the date of change, in the
// company row as the file holds it now (making the row when the table has none). `shown` is
// what the screen showed before it was edited: when the file holds other details now, someone
// changed them meanwhile, and nothing is stored (Refusal::Changed). The tax set-up is stored
// with them, each rate read strictly; a box that does not read is refused by its name. Only an
// Administrator saves.
store::ActionResult save(const Details& details, const Details& shown,
                         const TaxSettings::Typed& taxes);

} // namespace Company
