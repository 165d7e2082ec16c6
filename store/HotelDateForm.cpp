#include "store/HotelDateForm.h"

#include "core/DateForms.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/HotelSettings.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QLocale>

namespace HotelDateForm {

namespace {

Chooser chooser;

// Stores the form unless another desk stored one first; the form the file holds afterwards.
QString remember(const QString& form)
{
    try {
        store::Transaction transaction(Database::cnHotel);
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO HotelSettings (Name, Value) SELECT ?, ? WHERE NOT EXISTS "
                           "(SELECT 1 FROM HotelSettings WHERE Name = ?)"),
            {SettingName, form, SettingName});
        transaction.commit();
    } catch (const store::StoreError&) {
        // Another desk stored its form at the same moment (the name is unique): that one holds.
    }
    return HotelSettings::value(SettingName, form);
}

struct WorkedOut {
    QString form;
    bool decided = true; // false: the form to read in for now, until someone chooses
};

// The form of a file that has none stored.
WorkedOut workedOut()
{
    const QString deskForm = DateText::hotelFormOf(QLocale());
    const QStringList texts = storedDateTexts();
    const std::vector<DateForms::Reading> readings = DateForms::fitting(texts, deskForm);
    const auto preferring = [&](const QStringList& forms) {
        return forms.contains(deskForm) ? deskForm : forms.first();
    };
    // No form reads every text (a damaged file): the desk's form reads what it can, as before.
    if (readings.empty())
        return {deskForm};
    if (readings.size() == 1)
        return {preferring(readings.front().forms)};
    Choice choice;
    for (const DateForms::Reading& r : readings)
        choice.forms << preferring(r.forms);
    choice.example = DateForms::telling(texts, readings);
    if (const std::optional<QString> chosen = chooser ? chooser(choice) : std::nullopt)
        return {*chosen};
    return {preferring(choice.forms), false};
}

} // namespace

QStringList storedDateTexts()
{
    QSqlQuery q = store::readNow(QStringLiteral(
        "SELECT DOChk FROM CheckIn_Table UNION SELECT DOChk FROM CheckOut_Table "
        "UNION SELECT DOChkOut FROM CheckOut_Table UNION SELECT ArrivalDate FROM "
        "Reservation_Table UNION SELECT CheckIn_Date FROM Payment_Table UNION SELECT "
        "CheckIn_Date FROM Payment_log"));
    QStringList texts;
    while (q.next())
        if (const QString text = q.value(0).toString(); !text.trimmed().isEmpty())
            texts << text;
    return texts;
}

void setChooser(Chooser c)
{
    chooser = std::move(c);
}

namespace {

// The form the file holds, or an empty text. On a server the desk's connection may have been
// dropped while it sat idle (a restarted server); a transaction makes it anew before it reads.
QString storedForm()
{
    try {
        return HotelSettings::value(SettingName).trimmed();
    } catch (const store::StoreError&) {
        if (!store::hotelOnServer())
            throw;
    }
    store::Transaction transaction(Database::cnHotel);
    const QString form = HotelSettings::value(SettingName).trimmed();
    transaction.commit();
    return form;
}

} // namespace

void settle()
{
    QString form = storedForm();
    if (form.isEmpty()) {
        const WorkedOut chosen = workedOut();
        if (!chosen.decided) {
            // Read so for now, remembered nowhere: the next opening asks again.
            DateText::setHotelDateForm(chosen.form);
            return;
        }
        form = remember(chosen.form);
    }
    DateText::setHotelDateForm(form);
}

void forget()
{
    DateText::setHotelDateForm({});
}

} // namespace HotelDateForm
