#include "admin/CompanyRules.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "store/Database.h"

namespace Company {

namespace {
constexpr int DateModifiedColumn = 6;
} // namespace

Details current()
{
    if (!Database::rsCompany)
        Database::OpenDatabase();
    store::Recordset& row = *Database::rsCompany;
    if (row.eof())
        return {};
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4)};
}

store::WriteResult save(const Details& details)
{
    return store::atomically([&] {
        store::Recordset& row = *Database::rsCompany;
        if (row.eof()) {
            if (row.recordCount() > 0)
                row.moveFirst();
            else
                row.addNew();
        }
        const QString values[] = {details.name, details.address, details.phone, details.email,
                                  details.website};
        for (int column = 0; column < 5; ++column)
            row.setValue(column, values[column]);
        row.setValue(DateModifiedColumn, DateText::storedDate(Clock::today()));
        row.update();
    });
}

} // namespace Company
