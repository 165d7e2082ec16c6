#pragma once

#include "store/Recordset.h"

#include <QString>
#include <QStringList>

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
    // Sets the fourteen columns of the snapshot's row being added or edited.
    void toRow(store::Recordset& checkIn) const;
};

// What the guest's account says: the bill, what was paid, and the balance between them.
struct Bill {
    QString totalBill; // Payment_Table column 9, as stored
    QString paid;      // Payment_Table column 8, as stored
    QString balance;   // bill minus paid, each read by the leading-number rule
};

namespace Guests {

// The GuID of every row of a CheckIn_Table snapshot, first to last.
QStringList ids(store::Recordset& checkIn);
// The first / last row of the snapshot whose GuID equals `guestId`.
std::optional<GuestRecord> firstWithId(store::Recordset& checkIn, const QString& guestId);
std::optional<GuestRecord> lastWithId(store::Recordset& checkIn, const QString& guestId);
// The last row of the snapshot whose Name equals `name` exactly.
std::optional<GuestRecord> lastWithName(store::Recordset& checkIn, const QString& name);

// The bill of the last Payment_Table row of the guest, as the shared snapshots see the file,
// if any.
std::optional<Bill> billOf(const QString& guestId);

} // namespace Guests
