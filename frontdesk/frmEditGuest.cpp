/*
 * Edits the record of a guest in three steps: choosing an id loads the record, Edit unlocks the
 * boxes, and Update files the differences. m_shown, m_shownDeparture and m_shownNights remember
 * what was loaded, so updateRecord can hand over the old values beside the new ones and tell
 * whether the nights were touched. A room move is optional and goes through two lists, first the
 * type and then a free room of that type. Questions about money and rate are put before anything
 * is filed, and a refusal decides whether the record is reloaded, the room list trimmed or the
 * screen reset.
 */
#include "frontdesk/frmEditGuest.h"

#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Departure.h"
#include "bookings/rules/StayActions.h"
#include "common/Guarded.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "common/HotelChanges.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/ScreenSupport.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/Rooms.h"
#include "store/Database.h"
#include "ui_frmEditGuest.h"

#include <QSignalBlocker>
#include <QSpinBox>

frmEditGuest::frmEditGuest(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEditGuest>())
{
    m_ui->setupUi(this);
    m_boxes = GuestFields::personal(*m_ui)
                  .with(GuestFields::stay(*m_ui))
                  .with(GuestFields::advance(*m_ui));
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    fillGuests();
    m_ui->cmdEdit->setEnabled(false);
    m_ui->cmdUpdate->setEnabled(false);
    m_ui->Label1->hide();
    m_ui->cboRoomType->hide();
    showRoomChoice(false, false);
    // The first entry stands for no move. It comes ahead of the real types, and chooseRoomType
    // hides the room numbers for an entry that RoomTypes::find does not know.
    ScreenSupport::fillList(m_ui->cboRoomType,
                            QStringList{GuestActions::NoRoomChange} + RoomTypes::texts());
    ShownAgain::reload(this, [this] {
        fillGuests();
        reset();
    });

    HotelChanges::refreshOnChange(
        this, [this] { HotelChanges::keepingChoice(m_ui->cboGuID, [this] { fillGuests(); }); });

    connect(m_ui->cboGuID, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmEditGuest::chooseGuest));
    connect(m_ui->cboRoomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmEditGuest::chooseRoomType));
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, guarded(this, &frmEditGuest::edit));
    connect(m_ui->cmdUpdate, &QPushButton::clicked, this,
            guarded(this, &frmEditGuest::updateRecord));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->spnNights, &QSpinBox::valueChanged, this,
            guarded(this, [this](int) { showDeparture(); }));
}

// The base for both directions of the nights sum, in showRecord and in updateRecord. With no
// record on show, or a check-in date that cannot be read, it counts from today.
QDate frmEditGuest::nightsFrom() const
{
    const QDate arrived = m_shown ? DateText::readStoredShortDate(m_shown->checkInDate) : QDate();
    return arrived.isValid() ? arrived : Clock::today();
}

void frmEditGuest::showDeparture()
{
    if (!m_shown) {
        m_ui->lblDepartureDate->clear();
        return;
    }
    // An arrival on 10 May with 3 nights gives a departure on 13 May; whether that counts as
    // over-staying is judged against today, not against the arrival.
    const QDate departure = nightsFrom().addDays(m_ui->spnNights->value());
    m_ui->lblDepartureDate->setText(
        Departure::overStaying(departure, Clock::today())
            ? tr("Departure %1 (over-staying)").arg(DateText::shortDate(departure))
            : tr("Departure %1").arg(DateText::shortDate(departure)));
}

frmEditGuest::~frmEditGuest() = default;

// The boxes for room type and room number are left out on purpose of this list: edit unlocks what
// is listed, and a room changes only through the two combo boxes.
std::array<QLineEdit*, 11> frmEditGuest::editableBoxes() const
{
    return {m_ui->txtname,    m_ui->txtaddress, m_ui->txtcity,        m_ui->txtState,
            m_ui->txtCountry, m_ui->txtcompany, m_ui->txtdesignation, m_ui->txttelephone,
            m_ui->txtadvance, m_ui->txtDOChkin, m_ui->txtTOChkIn};
}

void frmEditGuest::fillGuests()
{
    Database::OpenDatabase();
    ScreenSupport::fillList(m_ui->cboGuID, Guests::ids(*Database::rsCheckIn4));
}

void frmEditGuest::chooseGuest(int index)
{
    if (index < 0) {
        m_ui->cmdEdit->setEnabled(false);
        return;
    }
    m_ui->cmdEdit->setEnabled(true);
    // The record as the file holds it now; a guest who has left keeps the boxes as they were.
    if (const auto guest = Guests::recordNow(m_ui->cboGuID->itemText(index), Guests::Pick::Last))
        showRecord(*guest);
    else
        m_shown.reset();
}

void frmEditGuest::showRecord(const GuestRecord& guest)
{
    // Must come first, because nightsFrom below reads the check-in date from m_shown.
    m_shown = guest;
    m_boxes.show(guest);
    m_ui->txtDOChkin->setText(DateText::shownFromStored(guest.checkInDate));
    m_shownDeparture = StayActions::plannedNow(guest.guestId).value_or(Clock::today());
    // The spin box starts from the stored dates: 10 May to 13 May is 3 nights. The number is kept
    // so that updateRecord can see whether the user changed it.
    m_shownNights = Departure::nightsOf(nightsFrom(), m_shownDeparture);
    m_ui->spnNights->setValue(m_shownNights);
    // Called directly because valueChanged is not sent when the new guest has the same number of
    // nights as the one before.
    showDeparture();
}

void frmEditGuest::edit()
{
    m_ui->cmdUpdate->setEnabled(true);
    m_ui->cmdEdit->setEnabled(false);
    for (QLineEdit* box : editableBoxes())
        box->setReadOnly(false);
    m_ui->spnNights->setReadOnly(false);
    ScreenSupport::deselect(m_ui->cboRoomType);
    m_ui->Label1->show();
    m_ui->cboRoomType->show();
}

void frmEditGuest::showRoomChoice(bool roomType, bool roomNo)
{
    m_ui->Label1->setVisible(roomType);
    m_ui->cboRoomType->setVisible(roomType);
    m_ui->Label3->setVisible(roomNo);
    m_ui->cboRoomNo->setVisible(roomNo);
}

void frmEditGuest::chooseRoomType(int index)
{
    if (index < 0) {
        m_ui->Label3->show();
        m_ui->cboRoomNo->show();
        return;
    }
    const RoomTypes::RoomType* type = RoomTypes::find(m_ui->cboRoomType->itemText(index));
    // A type that is not found fills the list with nothing, so no room number of an earlier choice
    // stays behind.
    ScreenSupport::fillRoomNumbers(m_ui->cboRoomNo,
                                   type ? Rooms::freeRoomNumbers(*type) : QStringList());
    m_ui->Label3->setVisible(type != nullptr);
    m_ui->cboRoomNo->setVisible(type != nullptr);
}

void frmEditGuest::updateRecord()
{
    const QString guestId = m_ui->cboGuID->currentText();
    // m_shown is empty when the last lookup found no record; filing without it would leave nothing
    // to compare the edits with.
    if (!m_shown || m_shown->guestId != guestId) {
        Messages::exclamation(GuestActions::goneText(guestId, false));
        fillGuests();
        reset();
        return;
    }
    GuestActions::GuestChange change;
    change.shown = *m_shown;
    change.edited = m_boxes.read();
    if (m_ui->cboRoomType->currentIndex() >= 0)
        change.newRoomType = m_ui->cboRoomType->currentText();
    // Without a chosen room newRoomNo stays empty, which is also how the code after a successful
    // update knows that no room was taken.
    if (m_ui->cboRoomNo->currentIndex() >= 0)
        change.newRoomNo = m_ui->cboRoomNo->currentText();
    // Money is asked about before anything is filed; "No" files nothing.
    if (const QString question = GuestActions::moneyChangeQuestion(change);
        !question.isEmpty() && !Messages::askYesNo(question, tr("Edit Guest")))
        return;
    // The answer is inverted: Yes leaves the new room's rate aside and No takes it. Neither answer
    // cancels the update, unlike the money question above.
    if (const QString question = GuestActions::moveRateQuestion(change); !question.isEmpty())
        change.takeNewRoomRate = !Messages::askYesNo(question, tr("Room Rate"));

    // Nights left as shown keep the departure as the file holds it.
    const int nights = m_ui->spnNights->value();
    // With 3 nights shown and 5 set, an arrival on 10 May gives 15 May. An untouched 3 gives a
    // null date, meaning that the departure is not to be changed.
    const QDate departure = nights != m_shownNights ? nightsFrom().addDays(nights) : QDate();
    const store::ActionResult result = AskFirst::run(
        [&](const QString& agreed) {
            return StayActions::update(change, m_shownDeparture, departure, agreed);
        },
        [this](const QString& question) { return Messages::confirm(question, windowTitle()); });
    // A declined question is the user's own choice, so no message follows and the typed edits stay
    // in place.
    if (AskFirst::declined(result))
        return;
    if (!ScreenSupport::reportUnlessDone(this, result, QMessageBox::Information,
                                         tr("Information"))) {
        switch (result.refusal) {
        // Only the room is lost here: its number leaves the list and nothing is selected, so the
        // user can pick another and keep the rest of the edits.
        case store::Refusal::Taken: {
            const QSignalBlocker quiet(m_ui->cboRoomNo);
            m_ui->cboRoomNo->removeItem(m_ui->cboRoomNo->currentIndex());
            m_ui->cboRoomNo->setCurrentIndex(-1);
            break;
        }
        case store::Refusal::Changed:
            // Replaces the typed edits with the file's present values, so the next update is
            // compared with what is really stored.
            if (const auto now = Guests::recordNow(guestId, Guests::Pick::Last))
                showRecord(*now);
            break;
        case store::Refusal::NotFound:
        case store::Refusal::AlreadyDone:
            fillGuests();
            reset();
            break;
        default:
            break;
        }
        return;
    }
    // The guest now occupies this room, so it no longer belongs among the free ones.
    if (!change.newRoomNo.isEmpty()) {
        const QSignalBlocker quiet(m_ui->cboRoomNo);
        m_ui->cboRoomNo->removeItem(m_ui->cboRoomNo->currentIndex());
    }
    Messages::show(tr("Record is Updated"));
    reset();
    // fillGuests reads its ids from this recordset.
    Database::rsCheckIn4->requery();
}

void frmEditGuest::reset()
{
    m_ui->cmdUpdate->setEnabled(false);
    m_ui->cmdEdit->setEnabled(false);
    blank();
    showRoomChoice(false, false);
    m_ui->cboGuID->setFocus();
}

void frmEditGuest::blank()
{
    // Emptied before the spin box is set to 0, because that change runs showDeparture, which would
    // otherwise work out a departure for the old guest.
    m_shown.reset();
    m_ui->cboGuID->setCurrentIndex(-1);
    for (QLineEdit* box : editableBoxes())
        box->clear();
    // These two are not among editableBoxes, so the loop above does not reach them.
    m_ui->txtRoomType->clear();
    m_ui->txtRoomNo->clear();
    m_shownDeparture = {};
    m_shownNights = 0;
    m_ui->spnNights->setValue(0);
    m_ui->lblDepartureDate->clear();
}
