#include "frontdesk/rules/GuestActions.h"

#include "bookings/rules/Housekeeping.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "frontdesk/rules/FileRows.h"
#include "frontdesk/rules/Rooms.h"
#include "payments/rules/Invoices.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace GuestActions {

using store::ActionResult;
using store::Refusal;

namespace {

const QString CheckInTable = QStringLiteral("CheckIn_Table");
const QString GuIDColumn = QStringLiteral("GuID");
const QString AdvanceBox = QStringLiteral("txtadvance");

bool checkedOutBefore(const QString& guestId)
{
    return store::numberNow(QStringLiteral("SELECT count(*) FROM CheckOut_Table WHERE GuID = ?"),
                            {guestId}) > 0;
}

ActionResult guestGone(const QString& guestId)
{
    const bool checkedOut = checkedOutBefore(guestId);
    return ActionResult::refused(checkedOut ? Refusal::AlreadyDone : Refusal::NotFound,
                                 goneText(guestId, checkedOut));
}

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
    rows.setValue(0, guest.guestId);
    rows.setValue(1, guest.name);
    rows.setValue(2, guest.checkInDate);
    rows.setValue(3, QStringLiteral("Accomodation"));
    rows.setValue(4, guest.roomType);
    rows.setValue(5, guest.roomNo);
    rows.setValue(6, guest.advance);
    rows.setValue(7, 0);
    rows.setValue(8, 0);
    rows.setValue(9, 0);
}

void openAccount(const GuestRecord& guest)
{
    const QString today = DateText::storedDate(Clock::today());
    store::Recordset& payment = *Database::rsPayment;
    payment.addNew();
    setAccountColumns(payment, guest);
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
    return reading.value->storedText();
}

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
    auto advance = readAdvance(guest.advance, advanceCaption);
    if (auto* refusal = std::get_if<ActionResult>(&advance))
        return *refusal;
    guest.advance = std::get<QString>(advance);
    if (guest.roomType.isEmpty())
        return ActionResult::refused(Refusal::MissingInput,
                                     QCoreApplication::translate("GuestActions", NoRoomTypeText),
                                     QStringLiteral("cboRoomType"));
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

} // namespace

const Money::Options& advanceOptions()
{
    static const Money::Options options{};
    return options;
}

QString changedText(const Stay& shown, const Stay& now)
{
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

ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series, const GuestRecord& entry)
{
    GuestRecord guest = entry;
    ActionResult checked = checkEntry(
        guest, series == GuestIds::Series::Reservation
                   ? QCoreApplication::translate("GuestActions", ReservationAdvanceCaption)
                   : QCoreApplication::translate("GuestActions", CheckInAdvanceCaption));
    if (!checked.done())
        return checked;
    guest.guestId = ids.current();
    const RoomTypes::RoomType& type = *RoomTypes::find(guest.roomType);
    bool idTaken = false; // refused because the ID on show was given meanwhile
    ActionResult result = store::runAction([&] {
        idTaken = false;
        if (!Rooms::take(type, guest.roomNo))
            return ActionResult::refused(Refusal::Taken, Rooms::takenMessage(type, guest.roomNo),
                                         QStringLiteral("cboRoomNo"));
        idTaken = GuestIds::isUsed(guest.guestId);
        if (idTaken)
            return ActionResult::refused(Refusal::Taken, {}, QStringLiteral("lblGID"));
        openAccount(guest);
        store::Recordset& checkIn = *Database::rsCheckIn1;
        checkIn.addNew();
        guest.toRow(checkIn);
        checkIn.update();
        UserLog::append(series == GuestIds::Series::Reservation ? ReservationActivity
                                                                : CheckInActivity);
        return ActionResult{};
    });
    if (result.done()) {
        ids.advance();
    } else if (result.outcome == ActionResult::Outcome::Refused &&
               GuestIds::isUsed(guest.guestId)) {
        // Another screen has stored a guest under the ID on show: show the next one.
        ids.advance();
        if (idTaken)
            result.message = QCoreApplication::translate(
                                 "GuestActions", "The guest ID %1 has just been given to another "
                                                 "guest. This guest will get %2: press the button "
                                                 "again.")
                                 .arg(guest.guestId, ids.current());
    }
    return result;
}

ActionResult update(const GuestChange& change)
{
    GuestRecord guest = change.edited;
    guest.guestId = change.shown.guestId;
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
    return store::runAction([&] {
        const std::optional<GuestRecord> now = Guests::recordNow(guest.guestId, Guests::Pick::Last);
        if (!now)
            return guestGone(guest.guestId);
        if (*now != change.shown)
            return ActionResult::refused(Refusal::Changed, recordChangedText(change.shown, *now));
        if (moving && !Rooms::take(*newType, change.newRoomNo))
            return ActionResult::refused(Refusal::Taken,
                                         Rooms::takenMessage(*newType, change.newRoomNo),
                                         QStringLiteral("cboRoomNo"));
        Database::cnHotel->execute(
            QStringLiteral("UPDATE CheckIn_Table SET Name = ?, Address = ?, City = ?, State = ?, "
                           "Country = ?, TOChk = ?, Company = ?, Designation = ?, Phone = ?, "
                           "Advance = ?, DOChk = ?, RoomType = ?, RoomNo = ? WHERE GuID = ?"),
            {guest.name, guest.address, guest.city, guest.state, guest.country, guest.checkInTime,
             guest.company, guest.designation, guest.phone, guest.advance, guest.checkInDate,
             moving ? change.newRoomType : now->roomType, moving ? change.newRoomNo : now->roomNo,
             guest.guestId});
        if (moving) {
            if (const RoomTypes::RoomType* oldType = RoomTypes::find(now->roomType))
                Rooms::giveBack(*oldType, now->roomNo);
        }
        return ActionResult{};
    });
}

ActionResult checkOut(const CheckOutRequest& request, qint64* invoice)
{
    const QString& guestId = request.shown.guest.guestId;
    // The stay is charged up to the day the screen says the guest leaves.
    QDate leaving = DateText::parseShortDate(request.checkOutDate);
    if (!leaving.isValid())
        leaving = Clock::today();
    return store::runAction([&] {
        const std::optional<Stay> now = Guests::stayNow(guestId, leaving);
        if (!now)
            return guestGone(guestId);
        if (*now != request.shown)
            return ActionResult::refused(Refusal::Changed, changedText(request.shown, *now));
        const GuestRecord& guest = now->guest;
        store::Recordset& filed = *Database::rsCheckOut;
        filed.addNew();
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
        if (invoice)
            *invoice = number;
        return ActionResult{};
    });
}

} // namespace GuestActions
