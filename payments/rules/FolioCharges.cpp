/*
 * Posts bar orders, other charges and corrections as new rows in FolioCharges. Missing or
 * malformed input is refused before the action starts; inside it the user's access, the guest's
 * presence and any price or line involved are read afresh, because a screen may have been open for
 * a while. The three postings end in the shared post helper, which inserts the row, works out the
 * folio with it included and writes the user log. That helper must therefore run inside
 * store::runAction, which its late refusal depends on.
 */
#include "payments/rules/FolioCharges.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "core/Session.h"
#include "payments/rules/BarPrices.h"
#include "payments/rules/Folio.h"
#include "store/Database.h"
#include "store/SessionRights.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <optional>

namespace FolioCharges {

namespace {

using store::ActionResult;
using store::Refusal;

// Callers fill this by position in braces, so the field order is part of the contract: swapping
// two fields of the same type, such as unitPrice and amount, would still compile and store wrong
// figures.
struct NewLine {
    QString guestId;
    QString kind;
    QString description;
    // Kept as text because it goes into the row as given; the amount is worked out by the caller,
    // not from this field.
    QString quantity;
    Money unitPrice;
    Money amount;
    // Number of the line being taken back, or 0 for an ordinary charge.
    qint64 corrects = 0;
    QString reason;
};

qint64 insertLine(const NewLine& line)
{
    // Read once, so the date and the time stored come from the same instant even when a posting
    // falls around midnight.
    const QDateTime now = Clock::now();
    // The number the database gave the line, on a server too (where a query's last inserted
    // id is not the key).
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO FolioCharges (GuestID, Kind, Description, Quantity, "
                       "UnitPrice, Amount, Corrects, Reason, PostedOn, PostedAt, PostedBy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.guestId, line.kind, line.description, line.quantity, line.unitPrice.storedText(),
         line.amount.storedText(), line.corrects ? QVariant(line.corrects) : QVariant(),
         line.reason, DateText::storedDate(now.date()), DateText::storedTime(now.time()),
         Session::CurrentUserName},
        QStringLiteral("ChargeID"));
}

ActionResult notInHouse(const QString& guestId)
{
    // Used inside the action when the guest has no current stay, which can happen after the screen
    // was filled if the guest checks out meanwhile.
    return ActionResult::refused(
        Refusal::NotFound,
        QCoreApplication::translate("FolioCharges", "No guest in the house has the guest ID \"%1\" "
                                                    "(the guest may have checked out). Nothing was "
                                                    "posted.")
            .arg(guestId),
        QStringLiteral("Combo3"));
}

// Inside the action: none when the user signed in may post to rooms now.
std::optional<ActionResult> refusalUnlessMayPost()
{
    // The access type is looked up at this moment rather than taken from sign-in, so a change to
    // the account's rights takes effect on the next posting.
    if (mayPostToRooms(SessionRights::accessTypeNow()))
        return std::nullopt;
    return ActionResult::refused(
        Refusal::NotAllowed,
        QCoreApplication::translate("FolioCharges",
                                    "Only Front Office and Administrator users may post to a "
                                    "guest's bill. Nothing was posted."));
}

ActionResult noGuest()
{
    return ActionResult::refused(
        Refusal::MissingInput,
        QCoreApplication::translate("FolioCharges",
                                    "Choose the guest's ID first. Nothing was posted."),
        QStringLiteral("Combo3"));
}

// Adds the line and its user-log row, unless the total it brings the folio to passes the
// largest amount.
ActionResult post(const NewLine& line, const QString& activity, qint64* posted)
{
    // The insert comes first so that the folio worked out next already contains the line and its
    // real total can be judged. The refusal below comes after the row is written and relies on the
    // enclosing action to undo it.
    const qint64 id = insertLine(line);
    const auto stay = Folio::stayNow(line.guestId);
    // Only TooLarge blocks the posting; another status doesn't stop the line.
    if (stay && Folio::workOut(*stay, Clock::today()).status == Folio::Statement::Status::TooLarge)
        return ActionResult::refused(
            Refusal::InvalidInput,
            Money::problemText(Money::Problem::TooLarge,
                               QCoreApplication::translate("FolioCharges", "Folio total")));
    // Logged after the total is accepted, so a refused posting reaches neither the log nor
    // `posted`.
    UserLog::append(activity);
    if (posted)
        *posted = id;
    return {};
}

} // namespace

bool mayPostToRooms(const QString& accessType)
{
    // An exact comparison with the two session constants; another spelling, or an empty type,
    // gives false.
    return accessType == Session::Administrator || accessType == Session::FrontOffice;
}

ActionResult postBarOrder(const BarOrder& order, qint64* posted)
{
    if (order.guestId.isEmpty())
        return noGuest();
    if (order.drink.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("FolioCharges",
                                        "Choose a drink first. Nothing was posted."),
            QStringLiteral("Combo2"));
    // Worked out from the price on the screen, before the database is consulted. The result stays
    // usable because the action goes on only if the stored price equals the shown one.
    const BarPrices::OrderTotal total = BarPrices::orderTotal(order.shownPrice, order.quantity);
    // Two failures meet here. Without a total, the text comes from BarPrices and the box is the
    // quantity or the drink, depending on which was at fault. With a total of zero, the message
    // and the box are those of the quantity.
    if (!total.total || total.total->isZero())
        return ActionResult::refused(
            Refusal::InvalidInput,
            total.total
                ? QCoreApplication::translate(
                      "FolioCharges", "Quantity: type how many drinks the guest ordered (more "
                                      "than 0). Nothing was posted.")
                : total.problem,
            total.quantityAtFault || total.total ? QStringLiteral("Text2")
                                                 : QStringLiteral("Combo2"));
    // Parsed so that the row gets the stored form of the number instead of the text as typed.
    const Money quantity = Money::readStored(order.quantity);
    return store::runAction([&] {
        if (auto refusal = refusalUnlessMayPost())
            return *refusal;
        const auto stay = Folio::stayNow(order.guestId);
        if (!stay)
            return notInHouse(order.guestId);
        const auto price = BarPrices::priceOf(order.drink);
        const Money shown = Money::readStored(order.shownPrice);
        // Compared as amounts, so a mere difference in how the price is written doesn't count as a
        // change. If the screen showed 4.00 and the price is now 4.50, the order is refused and
        // the guest is not billed a price nobody saw. A drink that has lost its price is refused
        // too, with its own text.
        if (!price || Money::readStored(price->price) != shown)
            return ActionResult::refused(
                Refusal::Changed,
                price
                    ? QCoreApplication::translate(
                          "FolioCharges", "The price of %1 was changed to %2 since this screen "
                                          "showed it. Choose the drink again. Nothing was posted.")
                          .arg(order.drink, price->price)
                    : QCoreApplication::translate("FolioCharges",
                                                  "%1 has no price any more. Nothing was posted.")
                          .arg(order.drink),
                QStringLiteral("Combo2"));
        // Left out when empty, so the description doesn't end in empty brackets: "Bar: Lager
        // (Beer)" with a category, "Bar: Lager" without.
        const QString category =
            price->category.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(price->category);
        return post({stay->guestId,
                     Folio::BarKind,
                     QStringLiteral("Bar: %1%2").arg(order.drink, category),
                     quantity.storedText(),
                     shown,
                     *total.total,
                     0,
                     {}},
                    BarOrderActivity, posted);
    });
}

ActionResult postCharge(const QString& guestId, const QString& description, const QString& amount,
                        qint64* posted)
{
    if (guestId.isEmpty())
        return noGuest();
    if (description.trimmed().isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("FolioCharges", "Describe the charge. Nothing was posted."),
            QStringLiteral("txtDescription"));
    // The text is read once, and the lambda uses this same value, so the amount checked is the
    // amount posted.
    const Money::Reading reading = Money::read(amount);
    // A reading without a value must be ruled out before the zero test, which dereferences it. The
    // message then separates unreadable text from a plain zero.
    if (!reading || reading.value->isZero())
        return ActionResult::refused(
            Refusal::InvalidInput,
            reading ? QCoreApplication::translate("FolioCharges",
                                                  "Amount: enter an amount greater than 0.")
                    : Money::problemText(reading.problem,
                                         QCoreApplication::translate("FolioCharges", "Amount")),
            QStringLiteral("txtAmount"));
    return store::runAction([&] {
        if (auto refusal = refusalUnlessMayPost())
            return *refusal;
        if (!Folio::stayNow(guestId))
            return notInHouse(guestId);
        // One unit at the full amount, so unit price and amount are equal: a charge of 35.00 is
        // stored as 1 at 35.00.
        return post({guestId,
                     Folio::OtherKind,
                     description.trimmed(),
                     QStringLiteral("1"),
                     *reading.value,
                     *reading.value,
                     0,
                     {}},
                    ChargeActivity, posted);
    });
}

ActionResult correct(const QString& guestId, qint64 chargeId, const QString& reason, qint64* posted)
{
    // The reason is required before the line is looked up, so a missing one is reported even when
    // the line number is wrong as well.
    if (reason.trimmed().isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("FolioCharges",
                                        "Give the reason for the correction. Nothing "
                                        "was posted."),
            QStringLiteral("txtReason"));
    return store::runAction([&] {
        if (auto refusal = refusalUnlessMayPost())
            return *refusal;
        if (!Folio::stayNow(guestId))
            return notInHouse(guestId);
        const auto line = store::firstRowNow(
            QStringLiteral("SELECT Kind, Description, Quantity, UnitPrice, Amount, EXISTS (SELECT "
                           "1 FROM FolioCharges c WHERE c.Corrects = f.ChargeID) FROM "
                           "FolioCharges f WHERE ChargeID = ? AND GuestID = ? AND ChargeID > "
                           "(SELECT coalesce(max(LastChargeID), 0) FROM Invoices WHERE GuestID "
                           "= ?)"),
            {chargeId, guestId, guestId});
        if (!line)
            return ActionResult::refused(
                Refusal::NotFound,
                QCoreApplication::translate(
                    "FolioCharges",
                    "Line %1 is not a charge of guest %2's stay. Nothing was posted.")
                    .arg(chargeId)
                    .arg(guestId));
        // Columns are read by their position in the SELECT: 0 kind, 1 description, 2 quantity, 3
        // unit price, 4 amount, 5 already corrected. Reordering the query means changing these
        // indexes.
        if (line->value(0).toString() == Folio::CorrectionKind)
            return ActionResult::refused(
                Refusal::NotAllowed, QCoreApplication::translate(
                                         "FolioCharges", "Line %1 is itself a correction. Nothing "
                                                         "was posted.")
                                         .arg(chargeId));
        // Without this test a line could be taken back twice, and the folio would fall by double
        // its amount.
        if (line->value(5).toBool())
            return ActionResult::refused(
                Refusal::AlreadyDone,
                QCoreApplication::translate("FolioCharges", "Line %1 has been corrected already. "
                                                            "Nothing was posted.")
                    .arg(chargeId));
        const Money amount = Money::readStored(line->value(4).toString());
        const Money unitPrice = Money::readStored(line->value(3).toString());
        return post({guestId, Folio::CorrectionKind,
                     QStringLiteral("Correction of line %1, %2")
                         .arg(chargeId)
                         .arg(line->value(1).toString()),
                     line->value(2).toString(), Money().minus(unitPrice).value_or(Money()),
                     Money().minus(amount).value_or(Money()), chargeId, reason.trimmed()},
                    CorrectionActivity, posted);
    });
}

} // namespace FolioCharges
