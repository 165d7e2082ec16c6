/*
 * Takes a new booking or shows a stored one in a modal window, and saves it, cancels it, marks it
 * as not come or starts its check-in. An empty m_booking means a new booking; otherwise it holds
 * the record last read, whose id and version go with each change. startNew and showBooking fill
 * the boxes and entry collects their text for the booking rules. Results pass through report, and
 * the screen then reads the booking again so that the next action carries the current version.
 */
#include "bookings/frmBooking.h"

#include "bookings/BookingCheckIn.h"
#include "bookings/BookingsNotice.h"
#include "bookings/ScreenParts.h"
#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Bookings.h"
#include "bookings/rules/ReturningGuests.h"
#include "bookings/rules/RoomBoard.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "payments/rules/Quotes.h"
#include "frontdesk/rules/RoomTypes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A free function has no tr of its own; calling the class's keeps the title in the frmBooking
// translation context.
QString screenTitle()
{
    return frmBooking::tr("Booking");
}

} // namespace

// build comes first because startNew writes to the widgets it makes. The screen is thus always a
// usable empty booking before openNew or openExisting fills it.
frmBooking::frmBooking(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBooking"));
    setWindowTitle(screenTitle());
    build();
    WorkScreen::prepare(this, {.placed = false});
    startNew({}, {}, Clock::today());
}

// Returns as soon as the screen is shown, without waiting for the clerk to finish. An invalid
// arrival, as from the board's New Booking button, becomes today.
frmBooking* frmBooking::openNew(QWidget* parent, const QString& roomType, const QString& roomNo,
                                const QDate& arrival)
{
    auto* screen = new frmBooking(parent);
    screen->setWindowFlag(Qt::Window);
    // Set before show, since a change of modality on a visible window does not take effect until
    // it is hidden and shown again.
    screen->setWindowModality(Qt::ApplicationModal);
    screen->startNew(roomType, roomNo, arrival.isValid() ? arrival : Clock::today());
    screen->show();
    return screen;
}

// Returns nullptr, after telling the clerk, when the booking cannot be found. That screen was
// never shown, so it is deleted here rather than left to its parent.
frmBooking* frmBooking::openExisting(QWidget* parent, qint64 bookingId)
{
    auto* screen = new frmBooking(parent);
    screen->setWindowFlag(Qt::Window);
    screen->setWindowModality(Qt::ApplicationModal);
    if (!screen->showBooking(bookingId)) {
        Messages::show(tr("Booking %1 is not in the file.").arg(bookingId), screenTitle(),
                       QMessageBox::Warning);
        delete screen;
        return nullptr;
    }
    screen->show();
    return screen;
}

// The caption serves only screen readers here; the visible label is made by row in build.
QLineEdit* frmBooking::box(const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString(caption).remove(u'&'));
    return edit;
}

// Makes the widgets, lays them out and connects them, once per screen. Qt's default tab order
// follows creation, so a new box should be created at the place where the clerk should reach it,
// not only added to the form there.
void frmBooking::build()
{
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lblBookingNo"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    m_find = box("txtFindGuest", tr("Returning guest"));
    m_find->setPlaceholderText(tr("Name or telephone of an earlier guest"));
    m_returning = new QListWidget(this);
    m_returning->setObjectName(QStringLiteral("lstReturning"));
    m_returning->setAccessibleName(tr("Earlier guests found"));
    m_returning->setMaximumHeight(90);

    m_name = box("txtname", tr("Name of Guest"));
    m_address = box("txtaddress", tr("Address"));
    m_city = box("txtcity", tr("City"));
    m_state = box("txtState", tr("State"));
    m_country = box("txtCountry", tr("Country"));
    m_company = box("txtcompany", tr("Company"));
    m_designation = box("txtdesignation", tr("Designation"));
    m_phone = box("txttelephone", tr("Telephone/Mobile"));
    m_roomType = new QComboBox(this);
    m_roomType->setObjectName(QStringLiteral("cboRoomType"));
    m_roomType->setAccessibleName(tr("Room Type"));
    // Filling an empty combo box selects its first item. The signals are connected further down,
    // so no room list is built yet; startNew sees to that.
    m_roomType->addItems(RoomTypes::texts());
    m_roomNo = new QComboBox(this);
    m_roomNo->setObjectName(QStringLiteral("cboRoomNo"));
    m_roomNo->setAccessibleName(tr("Room No."));
    m_arrival = box("txtArrival", tr("Arrival Date"));
    m_departure = box("txtDeparture", tr("Departure Date"));
    m_nights = new QLabel(this);
    m_nights->setObjectName(QStringLiteral("lblNights"));
    m_quote = new QLabel(this);
    m_quote->setObjectName(QStringLiteral("lblQuote"));
    // Lets the clerk select and copy the quoted text.
    m_quote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_guests = box("txtGuests", tr("Number of Guests"));
    m_deposit = box("txtDeposit", tr("Deposit"));
    m_depositMethod = new QComboBox(this);
    m_depositMethod->setObjectName(QStringLiteral("cboDepositMethod"));
    m_depositMethod->setAccessibleName(tr("Deposit paid by"));
    m_depositMethod->addItems(Ledger::methods());
    m_note = box("txtNote", tr("Note"));

    auto* form = new QFormLayout;
    // The buddy makes the label's Alt key move the focus to its field.
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(tr("Returning &guest"), m_find);
    form->addRow(QString(), m_returning);
    row(tr("&Name of Guest"), m_name);
    row(tr("&Address"), m_address);
    row(tr("Cit&y"), m_city);
    row(tr("State"), m_state);
    row(tr("Country"), m_country);
    row(tr("Company"), m_company);
    row(tr("Designation"), m_designation);
    row(tr("&Telephone/Mobile"), m_phone);
    row(tr("Room T&ype"), m_roomType);
    row(tr("&Room No."), m_roomNo);
    row(tr("A&rrival Date"), m_arrival);
    row(tr("&Departure Date"), m_departure);
    form->addRow(QString(), m_nights);
    form->addRow(QString(), m_quote);
    row(tr("Number of G&uests"), m_guests);
    row(tr("Dep&osit"), m_deposit);
    row(tr("Deposit &paid by"), m_depositMethod);
    row(tr("N&ote"), m_note);

    m_save = ScreenParts::button(this, "cmdSave", tr("&Book"));
    m_checkIn = ScreenParts::button(this, "cmdCheckIn", tr("Check &In"));
    m_cancelBooking = ScreenParts::button(this, "cmdCancelBooking", tr("Cancel Booking"));
    m_noShow = ScreenParts::button(this, "cmdNoShow", tr("No-Show"));
    m_close = ScreenParts::button(this, "cmdClose", tr("Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_checkIn, m_cancelBooking, m_noShow})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto* heading = new QHBoxLayout;
    heading->addWidget(m_number);
    heading->addStretch();
    heading->addWidget(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Both the list of room numbers and the quote depend on the room type, so a change of type
    // runs two slots.
    connect(m_roomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmBooking::chooseRoomType));
    connect(m_roomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmBooking::updateNights));
    // textEdited is sent only for the clerk's typing, so clearing or filling boxes from code does
    // not start a search.
    connect(m_find, &QLineEdit::textEdited, this, guarded(this, &frmBooking::findReturning));
    // Activation covers the keyboard and itemClicked covers a single click. Where one click sends
    // both, the same guest is simply filled in twice.
    connect(
        m_returning, &QListWidget::itemActivated, this,
        guarded(this, [this](QListWidgetItem* item) { takeReturning(m_returning->row(item)); }));
    connect(
        m_returning, &QListWidget::itemClicked, this,
        guarded(this, [this](QListWidgetItem* item) { takeReturning(m_returning->row(item)); }));
    // Unlike textEdited, textChanged is also sent by setText, so startNew and showBooking run
    // updateNights while they are still filling the boxes.
    connect(m_arrival, &QLineEdit::textChanged, this, guarded(this, &frmBooking::updateNights));
    connect(m_departure, &QLineEdit::textChanged, this, guarded(this, &frmBooking::updateNights));
    connect(m_save, &QPushButton::clicked, this, guarded(this, &frmBooking::save));
    connect(m_checkIn, &QPushButton::clicked, this, guarded(this, &frmBooking::checkIn));
    connect(m_cancelBooking, &QPushButton::clicked, this,
            guarded(this, &frmBooking::cancelBooking));
    connect(m_noShow, &QPushButton::clicked, this, guarded(this, &frmBooking::noShow));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Rebuilds the room numbers for the chosen type and keeps the chosen room if it is still among
// them. Each item's data is the room number, and the first item's is empty, meaning any room.
void frmBooking::chooseRoomType()
{
    const QString keep = m_roomNo->currentData().toString();
    const QSignalBlocker quiet(m_roomNo);
    m_roomNo->clear();
    m_roomNo->addItem(tr("(any room, chosen at check-in)"), QString());
    for (const RoomBoard::Room& room : RoomBoard::rooms()) {
        if (room.roomType == m_roomType->currentText() && !room.roomNo.isEmpty())
            m_roomNo->addItem(room.roomNo, room.roomNo);
    }
    // findData gives -1 for a room that is not in the new list; max turns that into 0, the
    // any-room item.
    m_roomNo->setCurrentIndex(std::max(0, m_roomNo->findData(keep)));
}

// Empties the screen for a new booking of one night and one guest. An unknown room type falls back
// to the first type, and a room not listed for the type to any room.
void frmBooking::startNew(const QString& roomType, const QString& roomNo, const QDate& arrival)
{
    // Must come before the boxes are cleared: clearing a date runs updateNights, which would
    // otherwise still quote for the old booking.
    m_booking.reset();
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    m_returning->clear();
    m_found.clear();
    m_number->setText(tr("New booking"));
    m_status->clear();
    // Going through -1 makes sure the next line is a change. If the wanted type were already
    // current, no signal would come and chooseRoomType would not fill the room list.
    m_roomType->setCurrentIndex(-1);
    m_roomType->setCurrentIndex(std::max(0, int(RoomTypes::texts().indexOf(roomType))));
    // Has to follow the room type, because the list holds only that type's rooms.
    m_roomNo->setCurrentIndex(std::max(0, m_roomNo->findData(roomNo)));
    m_arrival->setText(DateText::shortDate(arrival));
    m_departure->setText(DateText::shortDate(arrival.addDays(1)));
    m_guests->setText(QStringLiteral("1"));
    m_depositMethod->setCurrentIndex(0);
    m_heldDeposit = Money();
    m_save->setText(tr("&Book"));
    setEditable(true);
    // These three act on a stored booking, which does not exist until the first save.
    m_checkIn->setEnabled(false);
    m_cancelBooking->setEnabled(false);
    m_noShow->setEnabled(false);
    updateNights();
    m_name->setFocus();
}

// Reads the booking afresh and fills the screen from it, including the version that later changes
// send. When the booking is not found it returns false and leaves the screen as it was.
bool frmBooking::showBooking(qint64 bookingId)
{
    const std::optional<Booking> booking = Bookings::find(bookingId);
    if (!booking)
        return false;
    m_booking = booking;
    const Booking& b = *booking;
    m_number->setText(tr("Booking %1").arg(b.id));
    m_status->setText(BookingStatusText::of(b.status) +
                      (b.guestId.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(b.guestId)));
    showGuest(b.guest);
    // As in startNew, the type goes first, since its change rebuilds the room list searched on the
    // next line. A type that is not in the list leaves the box with nothing chosen.
    m_roomType->setCurrentIndex(int(RoomTypes::texts().indexOf(b.roomType)));
    m_roomNo->setCurrentIndex(std::max(0, m_roomNo->findData(b.roomNo)));
    m_arrival->setText(DateText::shortDate(b.arrival));
    m_departure->setText(DateText::shortDate(b.departure));
    m_guests->setText(QString::number(b.guests));
    m_deposit->setText(b.deposit.isZero() ? QString() : b.deposit.shown());
    // Kept apart from the deposit shown in the box: askDepositOutcome goes by the amount held, not
    // by that text.
    m_heldDeposit = Bookings::depositHeld(b.id);
    m_note->setText(b.note);
    m_save->setText(tr("&Save"));
    const bool booked = b.status == BookingStatus::Booked;
    setEditable(booked);
    // With arrival on 12 June, check-in and no-show are off on 11 June and on from 12 June.
    m_checkIn->setEnabled(booked && b.arrival <= Clock::today());
    m_cancelBooking->setEnabled(booked);
    m_noShow->setEnabled(booked && b.arrival <= Clock::today());
    // Setting a date to the text it already has sends no signal, so the quote is worked out here
    // for the booking just read.
    updateNights();
    return true;
}

// The text boxes become read-only rather than disabled, so their text can still be selected and
// copied. Check-in, cancel and no-show are left to the caller because they follow other
// conditions.
void frmBooking::setEditable(bool editable)
{
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setReadOnly(!editable);
    m_roomType->setEnabled(editable);
    m_roomNo->setEnabled(editable);
    m_depositMethod->setEnabled(editable);
    m_returning->setEnabled(editable);
    m_save->setEnabled(editable);
}

// Runs at each edit of the search box. m_found is filled in step with the list, so a list row is
// also the index of its guest; the two must be cleared and filled together.
void frmBooking::findReturning(const QString& text)
{
    m_returning->clear();
    m_found.clear();
    for (const ReturningGuests::Found& found : ReturningGuests::find(text)) {
        m_found << found.guest;
        m_returning->addItem(tr("%1, %2, %3 - %4 stay(s), last left %5")
                                 .arg(found.guest.name, found.guest.city, found.guest.phone)
                                 .arg(found.stays)
                                 .arg(found.lastCheckOut));
    }
}

void frmBooking::takeReturning(int row)
{
    // QListWidget::row gives -1 for an item it does not hold, so both ends are checked before
    // indexing.
    if (row < 0 || row >= m_found.size())
        return;
    showGuest(m_found[row]);
    // The guest's details are in place, so the clerk goes on with the stay itself.
    m_roomType->setFocus();
}

// Used for a stored booking and for a returning guest alike. It overwrites all eight boxes, so an
// empty field also clears what was typed there.
void frmBooking::showGuest(const BookingGuest& guest)
{
    m_name->setText(guest.name);
    m_address->setText(guest.address);
    m_city->setText(guest.city);
    m_state->setText(guest.state);
    m_country->setText(guest.country);
    m_company->setText(guest.company);
    m_designation->setText(guest.designation);
    m_phone->setText(guest.phone);
}

// Runs while a date is half typed, so it must accept text that does not parse. 10 June to 13 June
// gives 3 nights; an unreadable date, equal dates or a departure before the arrival gives no night
// text.
void frmBooking::updateNights()
{
    const QDate arrival = DateText::parseShortDate(m_arrival->text());
    const QDate departure = DateText::parseShortDate(m_departure->text());
    const qint64 nights = arrival.isValid() && departure.isValid() ? arrival.daysTo(departure) : 0;
    m_nights->setText(nights > 0 ? tr("%n night(s)", nullptr, int(nights)) : QString());
    // What the nights cost: the booking's kept quotes, the plan now for nights not quoted yet.
    m_quote->setText(Quotes::describe(
        Bookings::quoteOf(m_booking, m_roomType->currentText(), arrival, departure)));
}

// Collects the boxes as typed: dates, guest count and deposit stay text, so that the rules can
// judge them and not this screen.
BookingEntry frmBooking::entry() const
{
    BookingEntry e;
    // Filled by position, so the order must match BookingGuest's fields; two swapped strings would
    // still compile.
    e.guest = {m_name->text(),    m_address->text(), m_city->text(),        m_state->text(),
               m_country->text(), m_company->text(), m_designation->text(), m_phone->text()};
    e.roomType = m_roomType->currentText();
    // The item's data, not its text, so the any-room item gives an empty number instead of its
    // caption.
    e.roomNo = m_roomNo->currentData().toString();
    e.arrival = m_arrival->text();
    e.departure = m_departure->text();
    e.guests = m_guests->text();
    e.deposit = m_deposit->text();
    e.depositMethod = m_depositMethod->currentText();
    e.note = m_note->text();
    return e;
}

// Shows why nothing was stored (the message routine marks the box at fault), and shows the booking
// as the file now holds it when another screen changed it. True when the action was done.
bool frmBooking::report(const store::ActionResult& result)
{
    // The notice lets other screens, such as the room board, read the bookings again.
    if (result.done()) {
        BookingsNotice::changed();
        return true;
    }
    // The clerk's own no needs no message, and what was typed stays on the screen.
    if (AskFirst::declined(result))
        return false;
    Messages::reportUnlessDone(result, screenTitle()); // marks the box at fault and focuses it
    // Only these refusals mean that the record on screen is out of date. After any other refusal
    // the typed text stays, so the clerk can correct it and try again.
    if (m_booking && (result.refusal == store::Refusal::Changed ||
                      result.refusal == store::Refusal::AlreadyDone))
        showBooking(m_booking->id);
    return false;
}

// Runs a booking action, asking what it finds to ask inside its transaction (an over-booked
// night) until it is done, refused or the clerk says no.
store::ActionResult
frmBooking::askingFirst(const std::function<store::ActionResult(const QString&)>& action)
{
    // The action may run more than once, each time with what the clerk has agreed to, so it must
    // not rely on running a single time.
    return AskFirst::run(action, [this](const QString& question) {
        return Messages::confirm(question, screenTitle());
    });
}

// Books when m_booking is empty and changes the stored booking otherwise. A refusal or a no leaves
// before any success message.
void frmBooking::save()
{
    if (!m_booking) {
        qint64 id = 0;
        // Taken once, so a run repeated after a question stores the same entry that the question
        // was about.
        const BookingEntry typed = entry();
        if (!report(askingFirst(
                [&](const QString& agreed) { return Bookings::book(typed, &id, agreed); })))
            return;
        // Fills m_booking, which the message below reads. It also turns the screen into that of a
        // stored booking, so pressing the button again changes this one instead of booking a
        // second.
        showBooking(id);
        Messages::show(
            tr("Booking %1 is taken for %2: %3, %4 to %5.")
                .arg(QString::number(id), m_booking->guest.name,
                     m_booking->roomNo.isEmpty()
                         ? m_booking->roomType
                         : tr("room %1 (%2)").arg(m_booking->roomNo, m_booking->roomType),
                     DateText::shortDate(m_booking->arrival),
                     DateText::shortDate(m_booking->departure)),
            screenTitle());
        return;
    }
    const BookingEntry typed = entry();
    const qint64 bookingId = m_booking->id;
    const qint64 version = m_booking->version;
    if (!report(askingFirst([&](const QString& agreed) {
            return Bookings::change(bookingId, version, typed, agreed);
        })))
        return;
    // Picks up the version after the change, which the next save, cancel or no-show has to send.
    showBooking(m_booking->id);
    Messages::show(tr("Booking %1 is saved.").arg(m_booking->id), screenTitle());
}

// Asks twice before anything is stored: whether to cancel, and what becomes of a held deposit.
// Backing out of either leaves the booking as it is.
void frmBooking::cancelBooking()
{
    if (!m_booking)
        return;
    if (!Messages::confirm(tr("Cancel booking %1 for %2, %3 to %4? Its nights become free.")
                               .arg(QString::number(m_booking->id), m_booking->guest.name,
                                    DateText::shortDate(m_booking->arrival),
                                    DateText::shortDate(m_booking->departure)),
                           screenTitle()))
        return;
    Bookings::DepositOutcome outcome;
    if (!askDepositOutcome(outcome))
        return;
    // Stays 0 unless the action reports an invoice or receipt number, and reportDeposit then says
    // nothing.
    qint64 document = 0;
    const bool done =
        report(Bookings::cancel(m_booking->id, m_booking->version, outcome, &document));
    // Read again whether or not it was done. Once the status is no longer Booked, this also makes
    // the boxes read-only and turns the action buttons off.
    showBooking(m_booking->id);
    if (done)
        reportDeposit(tr("Booking %1 is cancelled.").arg(m_booking->id), outcome, document);
}

// Follows the same steps as cancelBooking, with its own question and rule; a change to the deposit
// handling in one belongs in the other.
void frmBooking::noShow()
{
    if (!m_booking)
        return;
    if (!Messages::confirm(tr("Mark booking %1 for %2 as not come? Its nights become free.")
                               .arg(QString::number(m_booking->id), m_booking->guest.name),
                           screenTitle()))
        return;
    Bookings::DepositOutcome outcome;
    if (!askDepositOutcome(outcome))
        return;
    qint64 document = 0;
    const bool done =
        report(Bookings::markNoShow(m_booking->id, m_booking->version, outcome, &document));
    showBooking(m_booking->id);
    if (done)
        reportDeposit(tr("Booking %1 is marked as not come.").arg(m_booking->id), outcome,
                      document);
}

// Returns true to go on and false when the clerk backs out. With no positive deposit held it goes
// on without a question and leaves the disposal at its default.
bool frmBooking::askDepositOutcome(Bookings::DepositOutcome& outcome)
{
    // A refund is paid by the method now chosen in the deposit box, which the question names.
    outcome.method = m_depositMethod->currentText();
    if (!m_booking || m_heldDeposit.isZero() || m_heldDeposit.isNegative())
        return true;
    // Cancel is the default button, so pressing Return without reading neither charges nor refunds
    // anything.
    Messages::Message question{
        tr("Booking %1 holds a deposit of %2.\n\nKeep it as a cancellation charge (Yes: it is "
           "issued on an invoice) or give it back to the guest (No: refunded by %3, with a "
           "receipt)?")
            .arg(QString::number(m_booking->id), m_heldDeposit.shown(), outcome.method),
        screenTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    switch (Messages::show(question, this)) {
    case QMessageBox::Yes:
        outcome.disposal = Deposits::Disposal::Keep;
        return true;
    case QMessageBox::No:
        outcome.disposal = Deposits::Disposal::Refund;
        return true;
    // Covers Cancel and any other answer, so only a plain Yes or No settles the deposit.
    default:
        return false;
    }
}

// Adds where the deposit went to the sentence in done. The same number is named as an invoice or a
// receipt according to the disposal the clerk chose.
void frmBooking::reportDeposit(const QString& done, const Bookings::DepositOutcome& outcome,
                               qint64 document)
{
    if (document == 0)
        return;
    Messages::show(outcome.disposal == Deposits::Disposal::Keep
                       ? done + u' ' + tr("The deposit is kept on invoice %1.").arg(document)
                       : done + u' ' + tr("The deposit is refunded on receipt %1.").arg(document),
                   screenTitle());
}

void frmBooking::checkIn()
{
    // Reads the booking again first, so the status tested below is the file's and not the one from
    // when the screen was opened.
    if (!m_booking || !showBooking(m_booking->id))
        return;
    // Another desk may have checked the guest in or cancelled meanwhile; the message names the
    // status found.
    if (m_booking->status != BookingStatus::Booked) {
        Messages::show(
            tr("Booking %1 is %2.")
                .arg(QString::number(m_booking->id), BookingStatusText::of(m_booking->status)),
            screenTitle(), QMessageBox::Warning);
        return;
    }
    // Given this screen's parent rather than the screen itself, because this one closes as soon as
    // start returns true. Otherwise it stays open on the booking.
    if (BookingCheckIn::start(*m_booking, parentWidget()))
        close();
}
