/*
 * Admits guests, edits or moves them and checks them out, each as one action run by
 * store::runAction. Entry checks that need no file come first; update and checkOut then re-read
 * the guest inside the action and refuse when it differs from what the screen showed, so that a
 * stale screen cannot overwrite newer data. The guest row, the free-room tables, the stay's
 * ledger, its quotes and the user log are changed together, and a refusal late in an action counts
 * on the rollback to undo the earlier steps. The two question functions only compose text for the
 * clerk to confirm.
 */
#include "frontdesk/rules/GuestActions.h"

#include "bookings/rules/Housekeeping.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Session.h"
#include "frontdesk/rules/FileRows.h"
#include "frontdesk/rules/Rooms.h"
#include "payments/rules/DayClose.h"
#include "payments/rules/Invoices.h"
#include "payments/rules/Quotes.h"
#include "payments/rules/StayLedger.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Ledger.h"
#include "store/StayDepartures.h"
#include "store/UserLog.h"
#include "payments/rules/PaymentLog.h"

#include <QCoreApplication>

namespace GuestActions {

using store::ActionResult;
using store::Refusal;

namespace {

const QString CheckInTable = QStringLiteral("CheckIn_Table");
const QString GuIDColumn = QStringLiteral("GuID");
const QString AdvanceBox = QStringLiteral("txtadvance");

// Looks for the guest ID among the filed check-outs. It serves to explain why a guest's row is
// missing, not to decide whether a check-out may go ahead.
bool checkedOutBefore(const QString& guestId)
{
    return store::numberNow(QStringLiteral("SELECT count(*) FROM CheckOut_Table WHERE GuID = ?"),
                            {guestId}) > 0;
}

// A missing guest row has two possible causes, and CheckOut_Table tells them apart: a filed
// check-out gives AlreadyDone, otherwise the answer is NotFound. Both callers return this before
// their action has written anything.
ActionResult guestGone(const QString& guestId)
{
    const bool checkedOut = checkedOutBefore(guestId);
    return ActionResult::refused(checkedOut ? Refusal::AlreadyDone : Refusal::NotFound,
                                 goneText(guestId, checkedOut));
}

// The room is compared first, so a guest who was both moved and edited is reported as moved. The
// second text names no field, because it covers every other difference.
QString recordChangedText(const GuestRecord& shown, const GuestRecord& now)
{
    if (shown.roomType != now.roomType || shown.roomNo != now.roomNo)
        return QCoreApplication::translate(
                   "GuestActions",
                   "Guest %1 was moved to %2 %3 since this screen showed the stay; it "
                   "now shows the current record. Nothing was filed.")
            .arg(now.guestId, now.roomType, now.roomNo);
    return QCoreApplication::translate(
               "GuestActions",
               "The record of guest %1 was changed on another screen since this "
               "screen showed it; it now shows the current record. Nothing was filed.")
        .arg(now.guestId);
}

// Columns 0 to 9 of the new guest's Payment_Table and Payment_log rows.
void setAccountColumns(store::Recordset& rows, const GuestRecord& guest)
{
    // Values are set by column position, so Payment_Table and Payment_log must keep the same first
    // ten columns in this order.
    rows.setValue(0, guest.guestId);
    rows.setValue(1, guest.name);
    rows.setValue(2, guest.checkInDate);
    rows.setValue(3, QStringLiteral("Accomodation"));
    rows.setValue(4, guest.roomType);
    rows.setValue(5, guest.roomNo);
    rows.setValue(6, guest.advance);
    // The advance stands in column 6 alone; the three columns after it start at zero for a new
    // account.
    rows.setValue(7, 0);
    rows.setValue(8, 0);
    rows.setValue(9, 0);
}

// Files the guest's first row in both payment tables. It starts no transaction of its own: admit
// calls it inside its action, once the room is taken and the guest ID is known to be unused.
void openAccount(const GuestRecord& guest)
{
    const QString today = DateText::storedDate(Clock::today());
    store::Recordset& payment = *Database::rsPayment;
    payment.addNew();
    setAccountColumns(payment, guest);
    // From column 10 on the tables differ: Payment_Table takes the date twice and then the user,
    // the log takes it once and has the user in column 11. This is why the shared helper stops at
    // column 9.
    payment.setValue(10, today);
    payment.setValue(11, today);
    payment.setValue(12, Session::CurrentUserName);
    payment.update();

    store::Recordset& log = *Database::rsPaymentLog;
    log.addNew();
    setAccountColumns(log, guest);
    log.setValue(10, today);
    log.setValue(11, Session::CurrentUserName);
    log.update();
}

// The advance as the file keeps it, or the refusal naming the box.
std::variant<QString, ActionResult> readAdvance(const QString& typed, const QString& caption)
{
    const Money::Reading reading = Money::read(typed, advanceOptions());
    if (!reading)
        return ActionResult::refused(Refusal::InvalidInput,
                                     Money::problemText(reading.problem, caption, advanceOptions()),
                                     AdvanceBox);
    // The text to file is made from the amount that was read, not copied from the box, so the
    // caller must store this result in place of what was typed.
    return reading.value->storedText();
}

// Stops at the first problem, in the order empty boxes, advance, room type, room number. On
// success `guest.advance` has been replaced by its stored form, so the caller has to go on with
// this same record and not with the entry it was copied from.
ActionResult checkEntry(GuestRecord& guest, const QString& advanceCaption)
{
    // The first empty box in the screen's reading order is named, so that the clerk is taken
    // to it.
    const std::pair<const QString*, const char*> boxes[] = {{&guest.name, "txtname"},
                                                            {&guest.address, "txtaddress"},
                                                            {&guest.city, "txtcity"},
                                                            {&guest.state, "txtState"},
                                                            {&guest.country, "txtCountry"},
                                                            {&guest.company, "txtcompany"},
                                                            {&guest.designation, "txtdesignation"},
                                                            {&guest.phone, "txttelephone"},
                                                            {&guest.advance, "txtadvance"}};
    for (const auto& [text, box] : boxes) {
        if (text->isEmpty())
            return ActionResult::refused(
                Refusal::MissingInput,
                QCoreApplication::translate("GuestActions", IncompleteEntryText),
                QString::fromLatin1(box));
    }
    // Read after the loop, so that an empty advance is reported as missing input and not as a bad
    // amount.
    auto advance = readAdvance(guest.advance, advanceCaption);
    if (auto* refusal = std::get_if<ActionResult>(&advance))
        return *refusal;
    guest.advance = std::get<QString>(advance);
    if (guest.roomType.isEmpty())
        return ActionResult::refused(Refusal::MissingInput,
                                     QCoreApplication::translate("GuestActions", NoRoomTypeText),
                                     QStringLiteral("cboRoomType"));
    // admit dereferences the result of RoomTypes::find for this type without testing it, and may
    // do so only because an unknown type is turned away here.
    if (!RoomTypes::find(guest.roomType))
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("GuestActions", "\"%1\" is not a room type of the hotel.")
                .arg(guest.roomType),
            QStringLiteral("cboRoomType"));
    if (guest.roomNo.isEmpty())
        return ActionResult::refused(Refusal::MissingInput,
                                     QCoreApplication::translate("GuestActions", NoRoomNumberText),
                                     QStringLiteral("cboRoomNo"));
    return {};
}

// Picks out the values the ledger works from. The check-in date goes along as stored text, so it
// may be one that cannot be read as a date; update has a separate path for that case.
StayLedger::Guest ledgerGuestOf(const GuestRecord& guest)
{
    return {guest.guestId, guest.checkInDate, guest.roomType, guest.roomNo, guest.advance};
}

const QString DateBox = QStringLiteral("txtDOChkin");

// Whether the clerk changed the check-in date: the box shows the stored date as this desk
// writes dates, and a box left as it was keeps the stored text.
bool checkInDateEdited(const GuestChange& change)
{
    // Spaces around the typed text are no edit. The text is compared with both the shown and the
    // stored form, so a box that still holds the stored text is not sent through readCheckInDate,
    // which might reject it.
    const QString typed = change.edited.checkInDate.trimmed();
    return typed != DateText::shownFromStored(change.shown.checkInDate) &&
           typed != change.shown.checkInDate;
}

// The check-in date as typed on the editing screen, or the refusal naming the box: a date in
// the screen's form, not after today.
std::variant<QDate, ActionResult> readCheckInDate(const QString& typed)
{
    const QDate date = DateText::parseShortDate(typed.trimmed());
    if (!date.isValid())
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("GuestActions",
                                        "Check-in date: \"%1\" is not a date. Type it as %2.")
                .arg(typed, DateText::shortDate(Clock::today())),
            DateBox);
    // Today itself is accepted: if today is the 10th, the 10th passes and the 11th is refused.
    if (date > Clock::today())
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("GuestActions",
                                        "Check-in date: %1 is after today; a guest in the house "
                                        "cannot have arrived later than today.")
                .arg(DateText::shortDate(date)),
            DateBox);
    return date;
}

// What a changed advance files: the difference as a correcting entry of the stay and as a
// payment-log row of the day, so that the daily report shows the money that moved.
void correctAdvance(const Ledger::Stay& stay, const GuestRecord& now, const QString& newAdvance)
{
    const Money before = PaymentLog::amountOf(now.advance);
    const Money after = PaymentLog::amountOf(newAdvance);
    // Subtracting the old amount from the new one gives the entry its sign: 500 lowered to 300
    // files -200, and 300 raised to 500 files 200.
    const std::optional<Money> difference = after.minus(before);
    // The caller compares the advances as text, so two spellings of the same amount can get this
    // far; they move no money and file nothing.
    if (!difference || difference->isZero())
        return;
    Ledger::Entry e;
    e.stayId = stay.stayId;
    e.guestId = now.guestId;
    e.kind = Ledger::Kind::AdvanceCorrection;
    e.entryDate = Clock::today();
    e.description = QStringLiteral("Advance corrected");
    e.amount = *difference;
    e.reason =
        QStringLiteral("advance %1 changed to %2").arg(before.storedText(), after.storedText());
    Ledger::append(e);
    // The log row carries the whole new advance and, as its payment, only the difference. With 500
    // changed to 300, Advance is 300 and payment is -200, so the day's payments change by the
    // money that moved and not by the full advance.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO Payment_log (GuestID, Name, CheckIn_Date, Payment_Type, "
                       "Advance, payment, Total_Paid, Total_Bill, Payment_Date, User_Name) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {now.guestId, now.name, now.checkInDate, QStringLiteral("Accomodation"), newAdvance,
         difference->storedText(), 0, 0, DateText::storedDate(Clock::today()),
         Session::CurrentUserName});
    UserLog::append(QStringLiteral("Advance of guest %1 changed from %2 to %3")
                        .arg(now.guestId, before.storedText(), after.storedText()));
}

// A check-in date moved: the stay begins on the new day; nights posted before it are taken
// back, nights between a new earlier day and the old one are posted as the others are.
void moveCheckIn(const Ledger::Stay& stay, const GuestRecord& now, const QDate& newDate)
{
    // Read once: each night is looked at once, so the voids filed below change nothing it asks.
    const std::vector<Ledger::Entry> entries = Ledger::ofStay(stay.stayId);
    for (const Ledger::Entry& night : entries) {
        // Only nights before the new date are voided, and those already taken back are passed
        // over, since a second void would subtract them twice. When check-in moves from the 3rd to
        // the 5th, the nights of the 3rd and 4th are voided and the 5th stays.
        if (night.kind != Ledger::Kind::Night || night.entryDate >= newDate ||
            StayLedger::isTakenBack(night, entries))
            continue;
        // The posted night is left in the ledger and balanced by a mirror entry on the same date,
        // room and tax class. A night of 80 gets a void with quantity -1 and amount -80, and
        // `corrects` ties it to the entry it cancels.
        Ledger::Entry e;
        e.stayId = stay.stayId;
        e.guestId = now.guestId;
        e.kind = Ledger::Kind::Void;
        e.entryDate = night.entryDate;
        e.roomType = night.roomType;
        e.roomNo = night.roomNo;
        e.description = night.description;
        e.quantity = QStringLiteral("-1");
        e.unitPrice = night.unitPrice;
        e.amount = Money().minus(night.amount).value_or(Money());
        e.taxClass = night.taxClass;
        e.corrects = night.entryId;
        e.reason = QStringLiteral("check-in date changed to %1").arg(DateText::shortDate(newDate));
        Ledger::append(e);
    }
    // Moving the date earlier posts no night here, it only sets the new start. Nights are added by
    // StayLedger::postNights, which checkOut calls before it issues the invoice.
    Ledger::setCheckIn(stay.stayId, newDate);
    UserLog::append(QStringLiteral("Check-in date of guest %1 changed from %2 to %3")
                        .arg(now.guestId, now.checkInDate, DateText::storedShortDate(newDate)));
}

// A move: the nights so far are posted at the room the guest leaves, then the stay holds the
// new room, at the rate agreed or at the new room type's rate.
void moveStay(const Ledger::Stay& stay, const GuestChange& change)
{
    // This must come before setRoom, because `stay` still names the room being left. With the 10th
    // as business date, nights up to the 9th are posted at the old room, and the night of the 10th
    // belongs to the new one.
    StayLedger::postNights(stay, DayClose::businessDateNow().addDays(-1));
    Ledger::setRoom(stay.stayId, change.newRoomType, change.newRoomNo);
    if (!change.takeNewRoomRate)
        return;
    // The nights quoted from tonight on take the new type's rates too.
    Quotes::requoteStayFrom(stay.stayId, change.newRoomType, DayClose::businessDateNow());
    // When the new type has no current rate, the agreed rate stands in for it; the comparison
    // below then finds them equal, and neither the stay nor the user log is touched.
    const Money rate = Folio::currentRate(change.newRoomType).value_or(stay.agreedRate);
    if (rate == stay.agreedRate)
        return;
    Ledger::setAgreedRate(stay.stayId, rate);
    UserLog::append(QStringLiteral("Rate of guest %1 changed from %2 to %3 on a move")
                        .arg(stay.guestId, stay.agreedRate.storedText(), rate.storedText()));
}

} // namespace

// Returns an empty text when there is nothing to confirm. It files nothing, and update does not
// check whether the question was asked, so asking it first is up to the caller.
QString moneyChangeQuestion(const GuestChange& change)
{
    // What the action refuses is not asked about: its refusal says what is wrong.
    const Money::Reading typedAdvance = Money::read(change.edited.advance, advanceOptions());
    const bool advanceChanged = change.edited.advance != change.shown.advance;
    const bool dateChanged = checkInDateEdited(change);
    if ((advanceChanged && !typedAdvance) ||
        (dateChanged &&
         std::holds_alternative<ActionResult>(readCheckInDate(change.edited.checkInDate))))
        return {};
    QStringList changes;
    const QString before = PaymentLog::amountOf(change.shown.advance).storedText();
    // An advance that cannot be read gets here only if the clerk left it unchanged, so the old
    // amount can stand for the new one.
    const QString after = typedAdvance ? typedAdvance.value->storedText() : before;
    // The amounts are compared as well as the texts, so that retyping the same sum in another way
    // raises no question.
    if (advanceChanged && after != before)
        changes << QCoreApplication::translate(
                       "GuestActions", "the advance from %1 to %2 (a correcting entry of the "
                                       "difference is filed in the guest's account)")
                       .arg(before, after);
    if (dateChanged)
        changes << QCoreApplication::translate(
                       "GuestActions", "the check-in date from %1 to %2 (nights are posted or "
                                       "taken back to match)")
                       .arg(DateText::shownFromStored(change.shown.checkInDate),
                            change.edited.checkInDate.trimmed());
    if (changes.isEmpty())
        return {};
    return QCoreApplication::translate("GuestActions",
                                       "Guest %1 is in the house. Change %2? This is recorded "
                                       "in the user log.")
        .arg(change.shown.guestId,
             changes.join(QCoreApplication::translate("GuestActions", " and ")));
}

// Gives an empty text when there is no choice to make: no complete move, no ledger to read, no
// current rate for the new type, or a rate equal to the agreed one. With 80 agreed and a new type
// at 120, the clerk chooses between them; with a new type at 80, nothing is asked. Taking the new
// rate corresponds to `takeNewRoomRate`, which moveStay acts on.
QString moveRateQuestion(const GuestChange& change)
{
    if (change.newRoomType.isEmpty() || change.newRoomType == NoRoomChange ||
        change.newRoomNo.isEmpty())
        return {};
    // The book is looked up for the guest as the screen showed it. A record changed in the
    // meantime is caught later, when update re-reads it.
    const StayLedger::Book book = StayLedger::bookOf(ledgerGuestOf(change.shown));
    const std::optional<Money> newRate = Folio::currentRate(change.newRoomType);
    if (!book.ok() || !newRate || *newRate == book.stay.agreedRate)
        return {};
    return QCoreApplication::translate(
               "GuestActions",
               "Guest %1 was agreed a rate of %2 a night. Keep that rate in %3 %4?\n\nYes keeps "
               "%2; No takes the %3 rate of %5 from tonight.")
        .arg(change.shown.guestId, book.stay.agreedRate.storedText(), change.newRoomType,
             change.newRoomNo, newRate->storedText());
}

const Money::Options& advanceOptions()
{
    // One shared set of options, so that an advance is read and its error text worded by the same
    // limits at check-in, in editing and in the question.
    static const Money::Options options{};
    return options;
}

QString changedText(const Stay& shown, const Stay& now)
{
    // The message about money is used only when the guest record itself is unchanged. If both the
    // record and the bill differ, the change to the record is the one reported.
    if (shown.guest == now.guest && shown.bill != now.bill)
        return QCoreApplication::translate(
                   "GuestActions",
                   "A payment or a new bill was recorded for guest %1 since this "
                   "screen showed the stay (billed %2, paid %3, balance %4 now); it "
                   "now shows the current record. Nothing was filed.")
            .arg(now.guest.guestId, now.bill.totalBill.storedText(), now.bill.paid.storedText(),
                 now.bill.balanceText());
    return recordChangedText(shown.guest, now.guest);
}

// Takes the answer as a parameter and does not query for it, so that guestGone can use one lookup
// for both the refusal code and its text.
QString goneText(const QString& guestId, bool checkedOut)
{
    if (checkedOut)
        return QCoreApplication::translate(
                   "GuestActions", "Guest %1 has already been checked out since this screen showed "
                                   "the stay. Nothing was filed.")
            .arg(guestId);
    return QCoreApplication::translate(
               "GuestActions", "Guest %1 is no longer in the house: the record was removed since "
                               "this screen showed it. Nothing was filed.")
        .arg(guestId);
}

// Checks the entry, then in one action takes the room, makes sure of the ID, opens the payment
// account, files the guest row, and opens the stay with its departure date and quotes. Only after
// the action has ended is the ID sequence moved on, according to how it ended.
ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series, const GuestRecord& entry,
                   const QDate& departure)
{
    GuestRecord guest = entry;
    ActionResult checked = checkEntry(
        guest, series == GuestIds::Series::Reservation
                   ? QCoreApplication::translate("GuestActions", ReservationAdvanceCaption)
                   : QCoreApplication::translate("GuestActions", CheckInAdvanceCaption));
    if (!checked.done())
        return checked;
    // The ID comes from the sequence, whatever the entry carries, so that the guest is filed under
    // the number that is checked below and then used up.
    guest.guestId = ids.current();
    const RoomTypes::RoomType& type = *RoomTypes::find(guest.roomType);
    bool idTaken = false; // refused because the ID on show was given meanwhile
    ActionResult result = store::runAction([&] {
        idTaken = false;
        // The room is tried before the ID, so when both are gone the clerk hears about the room. A
        // refusal over the ID comes after the room was taken and needs the rollback to free it
        // again.
        if (!Rooms::take(type, guest.roomNo))
            return ActionResult::refused(Refusal::Taken, Rooms::takenMessage(type, guest.roomNo),
                                         QStringLiteral("cboRoomNo"));
        idTaken = GuestIds::isUsed(guest.guestId);
        // The message is left empty here because it has to name the next ID, which is known only
        // once the sequence has advanced after the action.
        if (idTaken)
            return ActionResult::refused(Refusal::Taken, {}, QStringLiteral("lblGID"));
        openAccount(guest);
        store::Recordset& checkIn = *Database::rsCheckIn1;
        checkIn.addNew();
        guest.toRow(checkIn);
        checkIn.update();
        const QDate checkInDate = DateText::readStoredShortDate(guest.checkInDate);
        const QDate arrived = checkInDate.isValid() ? checkInDate : Clock::today();
        // A stay lasts at least one night. For an arrival on the 10th, a departure on the 10th or
        // an invalid date, which sorts before valid ones, becomes the 11th; a departure on the
        // 13th is kept.
        const QDate leaving = departure > arrived ? departure : arrived.addDays(1);
        // The stay has to be opened before the quotes are made, since quoteStay needs the stay's
        // ID and its check-in date.
        const Ledger::Stay stay = StayLedger::open(ledgerGuestOf(guest), arrived);
        StayDepartures::set(guest.guestId, leaving);
        // The nights the guest is checked in for are quoted now; a later night without a quote
        // (an extended stay) is charged by the plan when it is posted (StayLedger).
        Quotes::quoteStay(stay.stayId, stay.roomType, stay.checkIn, leaving);
        // Logged inside the action, so that an admission that is rolled back leaves no line in the
        // user log.
        UserLog::append(series == GuestIds::Series::Reservation ? ReservationActivity
                                                                : CheckInActivity);
        return ActionResult{};
    });
    // The sequence advances only when the shown ID is used up, by this guest or by one stored
    // elsewhere. A store failure keeps it for the next attempt. The refusal branch asks isUsed
    // again and does not rely on `idTaken`, because a refusal over the room returns before the ID
    // has been looked at.
    if (result.done()) {
        ids.advance();
    } else if (result.outcome == ActionResult::Outcome::Refused &&
               GuestIds::isUsed(guest.guestId)) {
        // Another screen has stored a guest under the ID on show: show the next one.
        ids.advance();
        // The sequence has already advanced here, so ids.current() names the ID that the next
        // press of the button will use.
        if (idTaken)
            result.message = QCoreApplication::translate(
                                 "GuestActions", "The guest ID %1 has just been given to another "
                                                 "guest. This guest will get %2: press the button "
                                                 "again.")
                                 .arg(guest.guestId, ids.current());
    }
    return result;
}

// Settles everything that can be refused without the file first, then does the rest in one action:
// compare the record, take the new room, adjust the ledger, write the guest row, give the old room
// back. The ledger steps work from the record as stored before the change, `now`, and not from the
// edited one.
ActionResult update(const GuestChange& change)
{
    GuestRecord guest = change.edited;
    // The ID is taken from the record the screen showed, so that an edit cannot be written to
    // another guest's row.
    guest.guestId = change.shown.guestId;
    // Without a new room type there is no move, and a room number given on its own is ignored.
    const bool moving = !change.newRoomType.isEmpty() && change.newRoomType != NoRoomChange;
    const RoomTypes::RoomType* newType = nullptr;
    if (moving) {
        newType = RoomTypes::find(change.newRoomType);
        if (!newType)
            return ActionResult::refused(
                Refusal::InvalidInput,
                QCoreApplication::translate("GuestActions",
                                            "\"%1\" is not a room type of the hotel.")
                    .arg(change.newRoomType),
                QStringLiteral("cboRoomType"));
        if (change.newRoomNo.isEmpty())
            return ActionResult::refused(
                Refusal::MissingInput,
                QCoreApplication::translate("GuestActions", RoomChoiceIncompleteText),
                QStringLiteral("cboRoomType"));
    }
    // An advance left as it was stays as stored, whatever an older version put there.
    if (guest.advance != change.shown.advance) {
        auto advance = readAdvance(guest.advance,
                                   QCoreApplication::translate("GuestActions", EditAdvanceCaption));
        if (auto* refusal = std::get_if<ActionResult>(&advance))
            return *refusal;
        guest.advance = std::get<QString>(advance);
    }
    const bool dateChanged = checkInDateEdited(change);
    // Stays an invalid date unless the check-in date was edited, so it may be used only where
    // `dateChanged` is true.
    QDate newCheckIn;
    // The edited record holds the date in the form the box shows it; the stored form has to be put
    // back before the record is written.
    guest.checkInDate = change.shown.checkInDate; // kept as stored unless changed
    if (dateChanged) {
        auto date = readCheckInDate(change.edited.checkInDate);
        if (auto* refusal = std::get_if<ActionResult>(&date))
            return *refusal;
        newCheckIn = std::get<QDate>(date);
        guest.checkInDate = DateText::storedShortDate(newCheckIn);
    }
    // Compared after the typed amount was turned into its stored form, so an advance that comes
    // out as the same text does not count as changed.
    const bool advanceChanged = guest.advance != change.shown.advance;
    return store::runAction([&] {
        const std::optional<GuestRecord> now = Guests::recordNow(guest.guestId, Guests::Pick::Last);
        if (!now)
            return guestGone(guest.guestId);
        // The comparison is made inside the action and before its first write, so that a change
        // from another screen is refused and not overwritten.
        if (*now != change.shown)
            return ActionResult::refused(Refusal::Changed, recordChangedText(change.shown, *now));
        // The new room is taken before the old one is given back, so a refused move leaves the
        // guest's present room occupied.
        if (moving && !Rooms::take(*newType, change.newRoomNo))
            return ActionResult::refused(Refusal::Taken,
                                         Rooms::takenMessage(*newType, change.newRoomNo),
                                         QStringLiteral("cboRoomNo"));
        // The stay's ledger as it is before the change (a stay whose date cannot be read is
        // taken in once its date is mended, below).
        std::optional<Ledger::Stay> stay = StayLedger::ensure(ledgerGuestOf(*now));
        // The move goes before the date change. With check-in moved from the 3rd to the 5th and
        // the 8th as business date, it first posts the nights so far, up to the 7th, at the old
        // room; moveCheckIn then reads the ledger afresh and voids the 3rd and 4th among them.
        if (stay && moving)
            moveStay(*stay, change);
        if (stay && advanceChanged)
            correctAdvance(*stay, *now, guest.advance);
        if (stay && dateChanged)
            moveCheckIn(*stay, *now, newCheckIn);
        // The room columns take the new room only on a move and otherwise repeat what the file
        // holds now; the edited record's own room fields are not used.
        Database::cnHotel->execute(
            QStringLiteral("UPDATE CheckIn_Table SET Name = ?, Address = ?, City = ?, State = ?, "
                           "Country = ?, TOChk = ?, Company = ?, Designation = ?, Phone = ?, "
                           "Advance = ?, DOChk = ?, RoomType = ?, RoomNo = ? WHERE GuID = ?"),
            {guest.name, guest.address, guest.city, guest.state, guest.country, guest.checkInTime,
             guest.company, guest.designation, guest.phone, guest.advance, guest.checkInDate,
             moving ? change.newRoomType : now->roomType, moving ? change.newRoomNo : now->roomNo,
             guest.guestId});
        if (moving) {
            // A stored room type that RoomTypes does not know is passed over, so that a guest with
            // such a record can still be moved to another room.
            if (const RoomTypes::RoomType* oldType = RoomTypes::find(now->roomType))
                Rooms::giveBack(*oldType, now->roomNo);
        }
        // There was no ledger to correct, so one is asked for with the final date, room and
        // advance. These values already include the changes, which is why the move, advance and
        // date steps above are skipped for such a stay.
        if (!stay) {
            GuestRecord mended = guest;
            mended.roomType = moving ? change.newRoomType : now->roomType;
            mended.roomNo = moving ? change.newRoomNo : now->roomNo;
            StayLedger::ensure(ledgerGuestOf(mended));
        }
        return ActionResult{};
    });
}

// Files the departure, frees the room, removes the guest row, posts the remaining nights, issues
// the invoice and settles the balance, all in one action. `invoice` may be null when the caller
// does not need the number.
ActionResult checkOut(const CheckOutRequest& request, qint64* invoice)
{
    const QString& guestId = request.shown.guest.guestId;
    // The stay is charged up to the day the screen says the guest leaves.
    QDate leaving = DateText::readStoredShortDate(request.checkOutDate);
    if (!leaving.isValid())
        leaving = Clock::today();
    return store::runAction([&] {
        // The bill is worked out for the same leaving day that is charged below, because the
        // comparison that follows covers the bill as well as the guest record.
        const std::optional<Stay> now = Guests::stayNow(guestId, leaving);
        if (!now)
            return guestGone(guestId);
        if (*now != request.shown)
            return ActionResult::refused(Refusal::Changed, changedText(request.shown, *now));
        // Refers into `now`, which was read before the guest row is deleted, so the steps after
        // the deletion can still use it.
        const GuestRecord& guest = now->guest;
        store::Recordset& filed = *Database::rsCheckOut;
        filed.addNew();
        // The position in this list is the column number in CheckOut_Table, from 0 for the
        // check-out date to 17 for the total bill. A value added in the middle would shift all
        // those after it into the wrong columns.
        const QString columns[] = {request.checkOutDate,
                                   request.checkOutTime,
                                   guest.guestId,
                                   guest.name,
                                   guest.address,
                                   guest.city,
                                   guest.state,
                                   guest.country,
                                   guest.company,
                                   guest.designation,
                                   guest.phone,
                                   guest.roomType,
                                   guest.roomNo,
                                   now->bill.paid.storedText(),
                                   guest.checkInDate,
                                   guest.checkInTime,
                                   now->bill.balanceText(),
                                   now->bill.totalBill.storedText()};
        int column = 0;
        for (const QString& value : columns)
            filed.setValue(column++, value);
        filed.update();
        if (const RoomTypes::RoomType* type = RoomTypes::find(guest.roomType))
            Rooms::giveBack(*type, guest.roomNo);
        Housekeeping::roomVacated(guest.roomType, guest.roomNo);
        FileRows::deleteFirst(Database::rsCheckIn2, CheckInTable, GuIDColumn, guest.guestId);
        // deleteFirst removes a single row. If another row with the same guest ID remains, the
        // departure date kept under that ID is left in place for it.
        if (!Guests::recordNow(guest.guestId, Guests::Pick::First))
            StayDepartures::remove(guest.guestId);
        // Every night of the stay is posted before the invoice is made of the ledger.
        const std::optional<Ledger::Stay> stay = StayLedger::ensure(ledgerGuestOf(guest));
        if (stay)
            StayLedger::postNights(*stay, StayLedger::lastNightLeaving(stay->checkIn, leaving));
        const qint64 number = Invoices::issue(
            Guests::folioOf(guest, leaving),
            {guest.address, guest.city, guest.state, guest.country, guest.company, guest.phone},
            request.checkOutDate);
        UserLog::append(CheckOutActivity);
        // The invoice states what was owed on leaving; the books then carry it on.
        if (auto unsettled = OpenBalances::settleStay(
                {guest.guestId, guest.name, guest.checkInDate, now->bill.totalBill, now->bill.paid},
                request.settlement))
            return *unsettled;
        // Reached only when the settlement went through. A refused settlement returns above, after
        // the departure was filed, the room freed and the invoice issued, and depends on the
        // rollback to undo all of that.
        if (stay)
            Ledger::close(stay->stayId, leaving);
        // Handed over as the last step, so that a refused check-out leaves the caller's variable
        // as it was.
        if (invoice)
            *invoice = number;
        return ActionResult{};
    });
}

} // namespace GuestActions
