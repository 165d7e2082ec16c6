#include "frontdesk/GuestAdmission.h"

#include "common/HotelChanges.h"

#include "bookings/rules/BookingLink.h"
#include "bookings/rules/Bookings.h"
#include "bookings/rules/CheckInQuestion.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "frontdesk/GuestBoxes.h"
#include "frontdesk/ReturningGuestOffer.h"
#include "frontdesk/ScreenSupport.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/Rooms.h"
#include "store/Database.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

template <typename T>
T* child(QDialog* screen, const char* name)
{
    return screen->findChild<T*>(QString::fromLatin1(name));
}

// Reopens the store first, so that the guest count is that of this moment.
QDate openStore(const QDateTime& opened)
{
    Database::OpenDatabase();
    return opened.date();
}

} // namespace

GuestAdmission::GuestAdmission(QDialog* screen, GuestIds::Series series)
    : QObject(screen), m_screen(screen), m_series(series), m_date(child<QLabel>(screen, "lbldate")),
      m_time(child<QLabel>(screen, "lbltime")), m_guestId(child<QLabel>(screen, "lblGID")),
      m_name(child<QLineEdit>(screen, "txtname")),
      m_address(child<QLineEdit>(screen, "txtaddress")),
      m_city(child<QLineEdit>(screen, "txtcity")), m_state(child<QLineEdit>(screen, "txtState")),
      m_country(child<QLineEdit>(screen, "txtCountry")),
      m_company(child<QLineEdit>(screen, "txtcompany")),
      m_designation(child<QLineEdit>(screen, "txtdesignation")),
      m_telephone(child<QLineEdit>(screen, "txttelephone")),
      m_advance(child<QLineEdit>(screen, "txtadvance")),
      m_roomType(child<QComboBox>(screen, "cboRoomType")),
      m_roomNo(child<QComboBox>(screen, "cboRoomNo")), m_opened(Clock::now()),
      m_ids(series, openStore(m_opened))
{
    m_date->setText(DateText::shortDate(m_opened.date()));
    m_time->setText(DateText::time(m_opened.time()));
    ScreenSupport::fillList(m_roomType, RoomTypes::texts());
    m_guestId->setText(m_ids.current());

    connect(m_roomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &GuestAdmission::chooseRoomType));
    connect(m_roomNo, &QComboBox::currentIndexChanged, this,
            guarded(this, &GuestAdmission::chooseRoomNo));
    new ReturningGuestOffer({m_name, m_address, m_city, m_state, m_country, m_company,
                             m_designation, m_telephone},
                            this);
    ScreenSupport::reloadWhenShownAgain(screen, [this] { reload(); });
    // Another desk's change: the free rooms and the next guest ID as the hotel holds them now.
    HotelChanges::refreshOnChange(screen, [this] {
        HotelChanges::keepingChoice(m_roomNo, [this] { reload(); });
    });
    connect(child<QPushButton>(screen, "cmdAdd"), &QPushButton::clicked, this,
            guarded(this, &GuestAdmission::add));
}

void GuestAdmission::chooseRoomType(int index)
{
    if (index < 0)
        return;
    if (const RoomTypes::RoomType* type = RoomTypes::find(m_roomType->itemText(index)))
        ScreenSupport::fillRoomNumbers(m_roomNo, Rooms::freeRoomNumbers(*type));
}

void GuestAdmission::chooseRoomNo(int index)
{
    if (index < 0 || m_roomType->currentIndex() >= 0)
        return;
    Messages::show(QStringLiteral("Select The Room Type"));
    m_roomType->setFocus();
}

void GuestAdmission::add()
{
    GuestRecord guest = GuestBoxes::read(m_screen, true);
    guest.checkInDate = m_date->text();
    guest.checkInTime = m_time->text();
    guest.roomType = m_roomType->currentIndex() >= 0 ? m_roomType->currentText() : QString();
    guest.roomNo = m_roomNo->currentIndex() >= 0 ? m_roomNo->currentText() : QString();

    if (!reservationDateAccepted())
        return;
    // A room not ready, or booked by someone else, is the clerk's call; a check-in filled from
    // a booking marks the booking checked in with it.
    const qint64 booking = BookingLink::attached(m_screen);
    if (const QString question = CheckInQuestion::about(guest.roomType, guest.roomNo, booking);
        !question.isEmpty() && !Messages::confirm(question))
        return;
    const QString offeredId = m_ids.current();
    const store::ActionResult result = booking ? Bookings::checkIn(booking, m_ids, m_series, guest)
                                               : GuestActions::admit(m_ids, m_series, guest);
    if (!ScreenSupport::reportUnlessDone(m_screen, result)) {
        if (result.refusal == store::Refusal::Taken && result.field == m_roomNo->objectName()) {
            const QSignalBlocker quiet(m_roomNo);
            m_roomNo->removeItem(m_roomNo->currentIndex());
            m_roomNo->setCurrentIndex(-1);
        }
        m_guestId->setText(m_ids.current());
        return;
    }
    {
        const QSignalBlocker quiet(m_roomNo);
        m_roomNo->removeItem(m_roomNo->currentIndex());
    }
    BookingLink::detach(m_screen);
    m_name->setFocus();
    m_guestId->setText(m_ids.current());
    Messages::Message done{QStringLiteral("Record Entered Successfully"), Messages::ApplicationTitle};
    done.detail = QStringLiteral("Guest %1 is in %2 %3.").arg(offeredId, guest.roomType, guest.roomNo);
    Messages::show(done);
    blank();
}

bool GuestAdmission::reservationDateAccepted() const
{
    if (m_series != GuestIds::Series::Reservation)
        return true;
    // The reservation's date boxes are not stored: the room is taken from today. A clerk who
    // typed a later date is told so before the room goes, and pointed to the bookings.
    const QDate today = m_opened.date();
    for (const char* name : {"Text2", "Text1"}) {
        const auto* box = child<QLineEdit>(m_screen, name);
        const QDate typed = box ? DateText::parseShortDate(box->text().trimmed()) : QDate();
        if (typed.isValid() && typed > today)
            return Messages::confirm(
                QStringLiteral("A reservation takes the room from today, %1; the date %2 is not "
                               "kept. For a stay from %2, take a booking instead (Guests > New "
                               "Booking).\n\nMake the reservation from today?")
                    .arg(DateText::shortDate(today), DateText::shortDate(typed)));
    }
    return true;
}

void GuestAdmission::reload()
{
    // The guest ID as on load, from the guests in the house now; the date stays the opening's.
    m_ids = GuestIds::Sequence(m_series, openStore(m_opened));
    m_guestId->setText(m_ids.current());
    const int type = m_roomType->currentIndex();
    if (type >= 0)
        chooseRoomType(type);
    else
        ScreenSupport::fillList(m_roomNo, {});
}

void GuestAdmission::blank()
{
    for (QLineEdit* box : {m_name, m_address, m_city, m_state, m_country, m_company,
                           m_designation, m_telephone, m_advance})
        box->clear();
    ScreenSupport::deselect(m_roomType);
    ScreenSupport::deselect(m_roomNo);
}
