#include "frontdesk/rules/GuestActions.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "frontdesk/rules/FileRows.h"
#include "frontdesk/rules/Rooms.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"

namespace GuestActions {

using Frontdesk::ActionResult;
using Frontdesk::Refusal;

namespace {

const QString CheckInTable = QStringLiteral("CheckIn_Table");
const QString GuIDColumn = QStringLiteral("GuID");

void openStoreIfNeeded()
{
    if (!Database::cnHotel)
        Database::OpenDatabase();
}

bool inHouse(const QString& guestId)
{
    return FileRows::countEqual(CheckInTable, GuIDColumn, guestId) > 0;
}

ActionResult guestGone(const QString& guestId)
{
    return ActionResult::refused(
        Refusal::GuestGone,
        QStringLiteral("Guest %1 is no longer checked in: the record was changed on another "
                       "screen. Nothing was stored.")
            .arg(guestId));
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

ActionResult checkEntry(const GuestRecord& guest)
{
    for (const QString* box : {&guest.name, &guest.address, &guest.city, &guest.state,
                               &guest.country, &guest.company, &guest.designation, &guest.phone,
                               &guest.advance}) {
        if (box->isEmpty())
            return ActionResult::refused(Refusal::IncompleteEntry, IncompleteEntryText);
    }
    if (guest.roomType.isEmpty())
        return ActionResult::refused(Refusal::NoRoomType, NoRoomTypeText);
    if (!RoomTypes::find(guest.roomType))
        return ActionResult::refused(
            Refusal::UnknownRoomType,
            QStringLiteral("\"%1\" is not a room type of the hotel.").arg(guest.roomType));
    if (guest.roomNo.isEmpty())
        return ActionResult::refused(Refusal::NoRoomNumber, NoRoomNumberText);
    return {};
}

} // namespace

ActionResult admit(GuestIds::Sequence& ids, GuestIds::Series series, const GuestRecord& entry)
{
    ActionResult checked = checkEntry(entry);
    if (!checked.done())
        return checked;
    openStoreIfNeeded();
    GuestRecord guest = entry;
    guest.guestId = ids.current();
    const RoomTypes::RoomType& type = *RoomTypes::find(guest.roomType);
    ActionResult result = Frontdesk::runAction([&] {
        if (!Rooms::take(type, guest.roomNo))
            return ActionResult::refused(Refusal::RoomTaken,
                                         Rooms::takenMessage(type, guest.roomNo));
        if (GuestIds::isUsed(guest.guestId))
            return ActionResult::refused(Refusal::GuestIdTaken, {});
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
    } else if (GuestIds::isUsed(guest.guestId)) {
        // Another screen has stored a guest under the ID on show: show the next one.
        ids.advance();
        if (result.refusal == Refusal::GuestIdTaken)
            result.message = QStringLiteral("The guest ID %1 has just been given to another "
                                            "guest. This guest will get %2: press the button "
                                            "again.")
                                 .arg(guest.guestId, ids.current());
    }
    return result;
}

ActionResult update(const GuestChange& change)
{
    const GuestRecord& guest = change.edited;
    const bool moving = !change.newRoomType.isEmpty() && change.newRoomType != NoRoomChange;
    const RoomTypes::RoomType* newType = nullptr;
    if (moving) {
        newType = RoomTypes::find(change.newRoomType);
        if (!newType)
            return ActionResult::refused(
                Refusal::UnknownRoomType,
                QStringLiteral("\"%1\" is not a room type of the hotel.").arg(change.newRoomType));
        if (change.newRoomNo.isEmpty())
            return ActionResult::refused(Refusal::RoomChoiceIncomplete, RoomChoiceIncompleteText);
    }
    openStoreIfNeeded();
    return Frontdesk::runAction([&] {
        if (!inHouse(guest.guestId))
            return guestGone(guest.guestId);
        if (moving && !Rooms::take(*newType, change.newRoomNo))
            return ActionResult::refused(Refusal::RoomTaken,
                                         Rooms::takenMessage(*newType, change.newRoomNo));
        Database::cnHotel->execute(
            QStringLiteral("UPDATE CheckIn_Table SET Name = ?, Address = ?, City = ?, State = ?, "
                           "Country = ?, TOChk = ?, Company = ?, Designation = ?, Phone = ?, "
                           "Advance = ?, DOChk = ?, RoomType = ?, RoomNo = ? WHERE GuID = ?"),
            {guest.name, guest.address, guest.city, guest.state, guest.country,
             guest.checkInTime, guest.company, guest.designation, guest.phone, guest.advance,
             guest.checkInDate, moving ? change.newRoomType : guest.roomType,
             moving ? change.newRoomNo : guest.roomNo, guest.guestId});
        if (moving) {
            if (const RoomTypes::RoomType* oldType = RoomTypes::find(guest.roomType))
                Rooms::giveBack(*oldType, guest.roomNo);
        }
        return ActionResult{};
    });
}

ActionResult checkOut(const CheckOutRecord& stay)
{
    openStoreIfNeeded();
    const GuestRecord& guest = stay.guest;
    return Frontdesk::runAction([&] {
        if (!inHouse(guest.guestId))
            return guestGone(guest.guestId);
        store::Recordset& filed = *Database::rsCheckOut;
        filed.addNew();
        const QString columns[] = {stay.checkOutDate, stay.checkOutTime, guest.guestId,
                                   guest.name,        guest.address,     guest.city,
                                   guest.state,       guest.country,     guest.company,
                                   guest.designation, guest.phone,       guest.roomType,
                                   guest.roomNo,      stay.previousPayment, guest.checkInDate,
                                   guest.checkInTime, stay.balance,      stay.totalBill};
        int column = 0;
        for (const QString& value : columns)
            filed.setValue(column++, value);
        filed.update();
        if (const RoomTypes::RoomType* type = RoomTypes::find(guest.roomType))
            Rooms::giveBack(*type, guest.roomNo);
        FileRows::deleteFirst(Database::rsCheckIn2, CheckInTable, GuIDColumn, guest.guestId);
        UserLog::append(CheckOutActivity);
        return ActionResult{};
    });
}

} // namespace GuestActions
