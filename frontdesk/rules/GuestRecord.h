#pragma once

#include "core/Clock.h"
#include "core/Money.h"
#include "payments/rules/Folio.h"
#include "store/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// A guest in the house: one CheckIn_Table row, columns in table order. All values are text.
struct GuestRecord {
    QString checkInDate; // DOChk, the date text the check-in screen showed
    QString guestId;     // GuID
    QString name;
    QString address;
    QString city;
    QString state;
    QString country;
    QString checkInTime; // TOChk
    QString company;
    QString designation;
    QString phone;
    QString roomType;
    QString roomNo;
    QString advance;

    static GuestRecord fromRow(const store::Recordset& checkIn);
    // From the fourteen columns of a row read from the file (NULL reads as empty text).
    static GuestRecord fromValues(const QVariantList& row);
    // Sets the fourteen columns of the snapshot's row being added or edited.
    void toRow(store::Recordset& checkIn) const;

    friend bool operator==(const GuestRecord&, const GuestRecord&) = default;
};

// What the guest owes: the bill and what was paid, exactly.
struct Bill {
    Money totalBill; // the folio's charges (Payment_Table column 9 for billNow)
    Money paid;      // the advance and every payment (Payment_Table column 8 for billNow)

    // Bill less everything paid, in the file's form ("3500", "-500", "62.5").
    QString balanceText() const;

    friend bool operator==(const Bill&, const Bill&) = default;
};

// A guest's stay as one screen shows it: the record and the account.
struct Stay {
    GuestRecord guest;
    Bill bill; // all zero for a guest with no account

    friend bool operator==(const Stay&, const Stay&) = default;
};

namespace Guests {

// The GuID of every row of a CheckIn_Table snapshot, first to last.
QStringList ids(store::Recordset& checkIn);
// The last row of the snapshot whose Name equals `name` exactly.
std::optional<GuestRecord> lastWithName(store::Recordset& checkIn, const QString& name);

// Which of several CheckIn_Table rows with one ID a screen works on.
enum class Pick { First, Last };

// The guest's CheckIn_Table row as the file holds it now (inside an action: as the action
// sees it), if the guest is in the house.
std::optional<GuestRecord> recordNow(const QString& guestId, Pick pick);
// The bill of the guest's last Payment_Table row as the file holds it now, if any.
std::optional<Bill> billNow(const QString& guestId);
// The stay as the check-out screen shows it: the first row with the ID, and the bill and
// payments of the guest's folio as of `asOf` (the day the guest leaves).
std::optional<Stay> stayNow(const QString& guestId, const QDate& asOf = Clock::today());
// The guest's folio as of `asOf`, read from the file now.
Folio::Statement folioOf(const GuestRecord& guest, const QDate& asOf);

} // namespace Guests
