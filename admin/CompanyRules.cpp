/*
 * Reads the hotel's details from the company row and saves edited ones together with the tax
 * set-up. current() reads them from the shared recordset; save() gets what the screen showed back
 * as `shown` and compares it with a fresh read of the first row, so that a change made elsewhere
 * is not overwritten.
 */
#include "admin/CompanyRules.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Columns.h"
#include "store/Database.h"

#include <QCoreApplication>

namespace Company {

Details current()
{
    if (!Database::rsCompany)
        Database::OpenDatabase();
    store::Recordset& row = *Database::rsCompany;
    if (row.eof())
        return {};
    using Columns::Company;
    // Filled by position, so the order must follow the fields of Details, as it must in save().
    return {row.text(Columns::at(Company::HotelName)), row.text(Columns::at(Company::Address)),
            row.text(Columns::at(Company::Phone)), row.text(Columns::at(Company::Email)),
            row.text(Columns::at(Company::Website))};
}

store::ActionResult save(const Details& details, const Details& shown,
                         const TaxSettings::Typed& taxes)
{
    // Read before the action starts, so a tax box that does not read is refused with nothing
    // written yet.
    Taxes::Setup setup;
    if (const store::ActionResult typed = TaxSettings::read(taxes, &setup); !typed.done())
        return typed;
    return store::runAction([&] {
        if (Session::CurrentAccessType != Session::Administrator)
            return store::ActionResult::refused(
                store::Refusal::NotAllowed,
                QCoreApplication::translate("Company", "Only an Administrator can change the "
                                                       "hotel information and its taxes. Nothing "
                                                       "was saved."));
        TaxSettings::store(setup);
        const QString today = DateText::storedDate(Clock::today());
        // The first row is the one every reader takes.
        const auto now = store::firstRowNow(QStringLiteral(
            "SELECT rowid, HotelName, Address, Phone, Email, Website FROM Company_Table "
            "ORDER BY rowid LIMIT 1"));
        // With no row there is nothing to compare, so `shown` is not looked at and the row is
        // made.
        if (!now) {
            Database::cnHotel->execute(
                QStringLiteral("INSERT INTO Company_Table (HotelName, Address, Phone, Email, "
                               "Website, DateModified) VALUES (?, ?, ?, ?, ?, ?)"),
                {details.name, details.address, details.phone, details.email, details.website,
                 today});
            return store::ActionResult{};
        }
        // Column 0 is the rowid, kept for the UPDATE, so the five details start at 1.
        const Details held{now->at(1).toString(), now->at(2).toString(), now->at(3).toString(),
                           now->at(4).toString(), now->at(5).toString()};
        // One differing field is enough: if the screen showed the phone as "555-0100" and the row
        // now holds "555-0101", an edit of the website alone is refused too.
        if (held != shown)
            return store::ActionResult::refused(
                store::Refusal::Changed,
                QCoreApplication::translate(
                    "Company", "The hotel information was changed elsewhere since this screen "
                               "showed it; the screen now shows it as it is. Nothing was saved."));
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Company_Table SET HotelName = ?, Address = ?, Phone = ?, "
                           "Email = ?, Website = ?, DateModified = ? WHERE rowid = ?"),
            {details.name, details.address, details.phone, details.email, details.website, today,
             now->at(0)});
        return store::ActionResult{};
    });
}

} // namespace Company
