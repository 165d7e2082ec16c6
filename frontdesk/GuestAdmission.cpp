#include "frontdesk/GuestAdmission.h"

#include "common/HotelChanges.h"

#include "bookings/rules/Bookings.h"
#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Departure.h"
#include "bookings/rules/StayActions.h"
#include "common/Guarded.h"
#include "common/FieldMark.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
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
#include <QSpinBox>

namespace {

// Reopens the store first, so that the guest count is that of this moment.
QDate openStore(const QDateTime& opened)
{
    Database::OpenDatabase();
    return opened.date();
}

} // namespace

GuestAdmission::GuestAdmission(QDialog* screen, Controls controls, GuestIds::Series series)
    : QObject(screen), m_screen(screen), m_series(series), m_c(std::move(controls)),
      m_opened(Clock::now()), m_ids(series, openStore(m_opened))
{
    m_c.date->setText(DateText::shortDate(m_opened.date()));
    m_c.time->setText(DateText::time(m_opened.time()));
    ScreenSupport::fillList(m_c.roomType, RoomTypes::texts());
    m_c.guestId->setText(m_ids.current());

    connect(m_c.roomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &GuestAdmission::chooseRoomType));
    connect(m_c.roomNo, &QComboBox::currentIndexChanged, this,
            guarded(this, &GuestAdmission::chooseRoomNo));
    new ReturningGuestOffer({m_c.name, m_c.address, m_c.city, m_c.state, m_c.country, m_c.company,
                             m_c.designation, m_c.telephone},
                            this);
    ShownAgain::reload(screen, [this] { reload(); });
    // Another desk's change: the free rooms and the next guest ID as the hotel holds them now.
    HotelChanges::refreshOnChange(
        screen, [this] { HotelChanges::keepingChoice(m_c.roomNo, [this] { reload(); }); });
    connect(m_c.add, &QPushButton::clicked, this, guarded(this, &GuestAdmission::add));
    connect(m_c.nights, &QSpinBox::valueChanged, this,
            guarded(this, [this](int) { showDeparture(); }));
    showDeparture();
}

QDate GuestAdmission::departure() const
{
    return Departure::after(m_opened.date(), m_c.nights->value());
}

void GuestAdmission::showDeparture()
{
    m_c.departure->setText(DateText::shortDate(departure()));
}

void GuestAdmission::chooseRoomType(int index)
{
    if (index < 0)
        return;
    if (const RoomTypes::RoomType* type = RoomTypes::find(m_c.roomType->itemText(index)))
        ScreenSupport::fillRoomNumbers(m_c.roomNo, Rooms::freeRoomNumbers(*type));
}

void GuestAdmission::chooseRoomNo(int index)
{
    if (index < 0 || m_c.roomType->currentIndex() >= 0)
        return;
    Messages::show(tr("Select The Room Type"));
    m_c.roomType->setFocus();
}

void GuestAdmission::add()
{
    GuestRecord guest = m_c.boxes.read();
    guest.checkInDate = DateText::storedShortDate(m_opened.date());
    guest.checkInTime = m_c.time->text();
    guest.roomType = m_c.roomType->currentIndex() >= 0 ? m_c.roomType->currentText() : QString();
    guest.roomNo = m_c.roomNo->currentIndex() >= 0 ? m_c.roomNo->currentText() : QString();

    if (!reservationDateAccepted())
        return;
    // A room not ready, booked by someone else on one of the nights, or a night the hotel
    // over-books, is the clerk's call, asked from inside the action; a check-in filled from a
    // booking marks the booking checked in with it.
    const qint64 booking = m_booking;
    const QDate leaving = departure();
    const QString offeredId = m_ids.current();
    const store::ActionResult result = AskFirst::run(
        [&](const QString& agreed) {
            return booking ? Bookings::checkIn(booking, m_ids, m_series, guest, leaving, agreed)
                           : StayActions::admit(m_ids, m_series, guest, leaving, agreed);
        },
        [](const QString& question) { return Messages::confirm(question); });
    if (AskFirst::declined(result)) {
        m_c.guestId->setText(m_ids.current());
        return;
    }
    if (!ScreenSupport::reportUnlessDone(m_screen, result)) {
        if (result.refusal == store::Refusal::Taken && FieldMark::isAtFault(result, m_c.roomNo)) {
            const QSignalBlocker quiet(m_c.roomNo);
            m_c.roomNo->removeItem(m_c.roomNo->currentIndex());
            m_c.roomNo->setCurrentIndex(-1);
        }
        m_c.guestId->setText(m_ids.current());
        return;
    }
    {
        const QSignalBlocker quiet(m_c.roomNo);
        m_c.roomNo->removeItem(m_c.roomNo->currentIndex());
    }
    m_booking = 0;
    m_c.name->setFocus();
    m_c.guestId->setText(m_ids.current());
    Messages::Message done{tr("Record Entered Successfully"), Messages::ApplicationTitle};
    done.detail = tr("Guest %1 is in %2 %3.").arg(offeredId, guest.roomType, guest.roomNo);
    Messages::show(done);
    blank();
}

void GuestAdmission::fillFrom(const Booking& booking)
{
    const BookingGuest& g = booking.guest;
    GuestRecord guest;
    guest.name = g.name;
    guest.address = g.address;
    guest.city = g.city;
    guest.state = g.state;
    guest.country = g.country;
    guest.company = g.company;
    guest.designation = g.designation;
    guest.phone = g.phone;
    // A deposit in the books reaches the stay at check-in; only one taken before deposits were
    // booked as money comes in as the advance.
    guest.advance = Bookings::depositOutsideBooks(booking).storedText();
    m_c.boxes.show(guest);
    const auto choose = [](QComboBox* list, const QString& text) {
        const int at = list->findText(text);
        if (at >= 0)
            list->setCurrentIndex(at);
    };
    choose(m_c.roomType, booking.roomType);
    if (!booking.roomNo.isEmpty())
        choose(m_c.roomNo, booking.roomNo);
    // The booking's departure, counted from today (a guest arriving late keeps it).
    m_c.nights->setValue(std::max(1, Departure::nightsOf(m_opened.date(), booking.departure)));
    m_booking = booking.id;
}

bool GuestAdmission::reservationDateAccepted() const
{
    if (m_series != GuestIds::Series::Reservation)
        return true;
    // The reservation's date boxes are not stored: the room is taken from today. A clerk who
    // typed a later date is told so before the room goes, and pointed to the bookings.
    const QDate today = m_opened.date();
    for (const QLineEdit* box : m_c.unstoredDates) {
        const QDate typed = DateText::parseShortDate(box->text().trimmed());
        if (!typed.isValid() && !box->text().trimmed().isEmpty()) {
            const QString caption = FieldMark::caption(box);
            Messages::reportUnlessDone(store::ActionResult::refused(
                store::Refusal::InvalidInput,
                tr("%1: \"%2\" is not a date. Type it as %3.")
                    .arg(caption.isEmpty() ? tr("Date") : caption, box->text().trimmed(),
                         DateText::shortDate(today)),
                box->objectName()));
            return false;
        }
        if (typed.isValid() && typed > today)
            return Messages::confirm(
                tr("A reservation takes the room from today, %1; the date %2 is not "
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
    m_c.guestId->setText(m_ids.current());
    const int type = m_c.roomType->currentIndex();
    if (type >= 0)
        chooseRoomType(type);
    else
        ScreenSupport::fillList(m_c.roomNo, {});
}

void GuestAdmission::blank()
{
    m_c.boxes.clear();
    m_c.nights->setValue(1);
    ScreenSupport::deselect(m_c.roomType);
    ScreenSupport::deselect(m_c.roomNo);
}
