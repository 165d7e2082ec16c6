#pragma once

#include "core/Money.h"
#include "store/Action.h"
#include "store/Ledger.h"
#include "store/Takings.h"

#include <QDate>
#include <QString>

#include <vector>

// A cashier's takings: per user and day, the money the user took in and gave back by method
// (payments, deposits, refunds negative), and the closing of a shift, which sets the cash
// counted in the drawer against the cash the books expect since the user's last close.
namespace CashierReport {

inline const QString CloseShiftActivity = QStringLiteral("Close Shift");
inline const QString CountedField = QStringLiteral("txtCashCounted");
inline const QString UserField = QStringLiteral("cboUser");

// Entries per page of the report's list.
constexpr int PageSize = 50;

struct MethodTotal {
    QString method; // empty for money posted without one
    Money amount;

    friend bool operator==(const MethodTotal&, const MethodTotal&) = default;
};

struct DayTakings {
    QString user;
    QDate day;
    std::vector<MethodTotal> byMethod; // every method of the list in its order, then any other
    Money total;
    qint64 entries = 0;
    bool tooLarge = false; // a sum passes the largest amount: the figures are not shown
};

// The takings of `user` on `day`, as the file holds them now.
DayTakings takingsOf(const QString& user, const QDate& day);
// One page of the money entries behind them (the first page is 0), oldest first.
std::vector<Ledger::Entry> page(const QString& user, const QDate& day, int pageNo);
int pageCount(qint64 entries);

// The cash `user` took in (less cash given back) since the user's last closed shift.
Money cashExpectedNow(const QString& user);

// Whether the signed-in user may see or close another user's takings: an Administrator.
bool mayChooseUser();

// Closes the shift of `user` with the cash counted (an amount, 0 or more): one action with its
// user-log row. The cash expected is worked out inside it. A user closes their own shift; an
// Administrator anyone's. Refused when the count is not an amount (field "txtCashCounted").
// `closed` receives the shift as filed.
store::ActionResult closeShift(const QString& user, const QString& counted,
                               Takings::Shift* closed = nullptr);

} // namespace CashierReport
