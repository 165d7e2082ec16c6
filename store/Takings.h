#pragma once

#include "core/Money.h"
#include "store/Ledger.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What cashiers took in: the money entries of the ledger by the user who posted them, and the
// shifts they closed. Reads run inside the running action or on the file as it is now; all
// throw StoreError.
namespace Takings {

// The money entries (payments, deposits, refunds, transfers: the paid side) that `user`
// posted on `day`, oldest first: `limit` of them from the `offset`th.
std::vector<Ledger::Entry> moneyPostedBy(const QString& user, const QDate& day, qint64 offset,
                                         qint64 limit);
// How many there are.
qint64 countPostedBy(const QString& user, const QDate& day);
// All of them, for totals.
std::vector<Ledger::Entry> allMoneyPostedBy(const QString& user, const QDate& day);

// The money entries `user` posted after the entry `afterEntry`, up to the newest one.
std::vector<Ledger::Entry> moneyPostedSince(const QString& user, qint64 afterEntry);
// The newest entry number of the ledger (0 when it is empty).
qint64 newestEntry();

// The user names that may have taken money: the accounts, and whoever posted an entry.
QStringList cashierNames();

// A closed shift.
struct Shift {
    qint64 shiftId = 0;
    QString userName;
    QDate businessDate;
    QString closedAt; // stored date and time
    Money cashExpected;
    Money cashCounted;
    Money difference; // counted less expected
    QString closedBy;
    qint64 upToEntry = 0; // the newest ledger entry the shift counted

    friend bool operator==(const Shift&, const Shift&) = default;
};

// The user's last closed shift; none before the first.
std::optional<Shift> lastShiftOf(const QString& user);
// Appends the shift (shiftId is ignored) and returns its number; inside a running action.
qint64 appendShift(const Shift& shift);

} // namespace Takings
