/*
 * Adds up the money a user took on a day, pages through those entries, and closes shifts by
 * comparing the cash counted with the cash posted. Each shift stores the newest log entry at its
 * closing, and both cashExpectedNow and closeShift start from that entry of the user's last shift,
 * so shifts follow on by entry and not by date. Sums go through MoneyTotal, which yields no value
 * once the largest amount is passed.
 */
#include "payments/rules/CashierReport.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/CashierRights.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace CashierReport {

namespace {

using store::ActionResult;
using store::Refusal;

// The cash among `entries`, or none when it passes the largest amount.
std::optional<Money> cashOf(const std::vector<Ledger::Entry>& entries)
{
    MoneyTotal cash;
    for (const Ledger::Entry& e : entries)
        if (e.method == Ledger::Method::Cash)
            cash.add(e.amount);
    return cash.value();
}

} // namespace

// methods and sums are parallel lists and must grow together. They start with the ledger's known
// methods, so each of those gets a line even when nothing was taken by it.
DayTakings takingsOf(const QString& user, const QDate& day)
{
    DayTakings t;
    t.user = user;
    t.day = day;
    QStringList methods = Ledger::methods();
    std::vector<MoneyTotal> sums(methods.size());
    MoneyTotal total;
    const std::vector<Ledger::Entry> entries = Takings::allMoneyPostedBy(user, day);
    for (const Ledger::Entry& e : entries) {
        qsizetype at = methods.indexOf(e.method);
        // A method outside the known list gets its own line at the end, so its money is not lost
        // from the breakdown. With two known methods, the first such entry lands at index 2.
        if (at < 0) {
            methods << e.method;
            sums.emplace_back();
            at = methods.size() - 1;
        }
        sums[size_t(at)].add(e.amount);
        total.add(e.amount);
    }
    t.entries = qint64(entries.size());
    for (qsizetype i = 0; i < methods.size(); ++i) {
        const std::optional<Money> sum = sums[size_t(i)].value();
        // A sum that is too large is put down as zero, and tooLarge is what tells it from a true
        // zero.
        t.tooLarge = t.tooLarge || !sum;
        t.byMethod.push_back({methods[i], sum.value_or(Money())});
    }
    // Checked on its own because each method's sum can fit while all of them together do not.
    const std::optional<Money> all = total.value();
    t.tooLarge = t.tooLarge || !all;
    t.total = all.value_or(Money());
    return t;
}

std::vector<Ledger::Entry> page(const QString& user, const QDate& day, int pageNo)
{
    // Pages count from 0 and a negative number means the first page; page 2 skips 2 * PageSize
    // entries. The widening to qint64 comes before the multiplication, so a large page number
    // cannot overflow an int.
    return Takings::moneyPostedBy(user, day, qint64(std::max(pageNo, 0)) * PageSize, PageSize);
}

int pageCount(qint64 entries)
{
    // Rounds up: PageSize entries make one page and one more makes two. No entries still make one
    // page, so a caller can always show "page 1 of 1".
    return std::max(1, int((entries + PageSize - 1) / PageSize));
}

Money cashExpectedNow(const QString& user)
{
    // Without an earlier shift the count starts from entry 0.
    const std::optional<Takings::Shift> last = Takings::lastShiftOf(user);
    return cashOf(Takings::moneyPostedSince(user, last ? last->upToEntry : 0)).value_or(Money());
}

bool mayChooseUser()
{
    // Goes by the access type held in the session; closeShift looks the rights up again when it
    // saves.
    return Session::CurrentAccessType == Session::Administrator;
}

ActionResult closeShift(const QString& user, const QString& countedText, Takings::Shift* closed)
{
    if (user.isEmpty())
        return ActionResult::refused(Refusal::MissingInput,
                                     QCoreApplication::translate("CashierReport",
                                                                 "User: choose whose shift is "
                                                                 "closed. Nothing was saved."),
                                     UserField);
    const QString caption = QCoreApplication::translate("CashierReport", "Cash counted");
    // Read before the action starts, so an amount that cannot be read is refused without looking
    // up rights or entries.
    const Money::Reading counted = Money::read(countedText);
    if (!counted)
        return ActionResult::refused(Refusal::InvalidInput,
                                     Money::problemText(counted.problem, caption), CountedField);
    return store::runAction([&]() -> ActionResult {
        // Looked up now, so a right changed since login counts. An Administrator may close any
        // shift; a FrontOffice user only their own, and other access types none.
        const QString access = CashierRights::accessTypeNow(Session::CurrentUserName);
        const bool administrator = access == Session::Administrator;
        if (!administrator && (access != Session::FrontOffice || user != Session::CurrentUserName))
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate("CashierReport",
                                            "User %1 may close only their own shift; an "
                                            "Administrator closes anyone's. Nothing was saved.")
                    .arg(Session::CurrentUserName),
                UserField);
        const std::optional<Takings::Shift> last = Takings::lastShiftOf(user);
        Takings::Shift shift;
        shift.userName = user;
        shift.businessDate = Clock::today();
        const QDateTime now = Clock::now();
        shift.closedAt =
            DateText::storedDate(now.date()) + QLatin1Char(' ') + DateText::storedTime(now.time());
        // The user's next shift counts from after this entry. It and the sum below must see the
        // same log: an entry posted between the two reads would be counted in this shift and again
        // in the next.
        shift.upToEntry = Takings::newestEntry();
        const std::optional<Money> expected =
            cashOf(Takings::moneyPostedSince(user, last ? last->upToEntry : 0));
        // Counted minus expected, so a shortage is negative: 480.00 counted against 500.00
        // expected gives -20.00. When the expected cash is too large there is no difference
        // either, so the one check below covers both cases.
        const std::optional<Money> difference =
            expected ? counted.value->minus(*expected) : std::nullopt;
        if (!difference)
            return ActionResult::refused(Refusal::InvalidInput,
                                         Money::problemText(Money::Problem::TooLarge, caption),
                                         CountedField);
        shift.cashExpected = *expected;
        shift.cashCounted = *counted.value;
        shift.difference = *difference;
        shift.closedBy = Session::CurrentUserName;
        // The id comes from the append, so it must be set before the shift is copied out to the
        // caller.
        shift.shiftId = Takings::appendShift(shift);
        // Written within the same action as the shift it describes, using stored amounts so the
        // text does not vary with the desk's regional settings.
        UserLog::append(QStringLiteral("%1 %2: expected %3, counted %4, difference %5")
                            .arg(CloseShiftActivity, user, shift.cashExpected.storedText(),
                                 shift.cashCounted.storedText(), shift.difference.storedText()));
        // The caller may pass null. After a refusal *closed is left as it was.
        if (closed)
            *closed = shift;
        return {};
    });
}

} // namespace CashierReport
