#include "bookings/BookingCheckIn.h"

#include "bookings/rules/BookingLink.h"
#include "common/Navigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace BookingCheckIn {

namespace {

void setBox(QWidget* screen, const char* name, const QString& text)
{
    if (auto* edit = screen->findChild<QLineEdit*>(QString::fromLatin1(name)))
        edit->setText(text);
}

void choose(QWidget* screen, const char* name, const QString& text)
{
    if (auto* list = screen->findChild<QComboBox*>(QString::fromLatin1(name))) {
        const int at = list->findText(text);
        if (at >= 0)
            list->setCurrentIndex(at);
    }
}

} // namespace

bool start(const Booking& booking, QWidget* parent)
{
    // The check-in screen belongs to the front desk; it is reached by name, like every screen
    // opened from elsewhere, and its boxes by their control names.
    QWidget* screen = Navigator::open(QStringLiteral("frmcheckIn"), parent);
    if (!screen)
        return false;
    const BookingGuest& g = booking.guest;
    setBox(screen, "txtname", g.name);
    setBox(screen, "txtaddress", g.address);
    setBox(screen, "txtcity", g.city);
    setBox(screen, "txtState", g.state);
    setBox(screen, "txtCountry", g.country);
    setBox(screen, "txtcompany", g.company);
    setBox(screen, "txtdesignation", g.designation);
    setBox(screen, "txttelephone", g.phone);
    setBox(screen, "txtadvance", booking.deposit.storedText());
    choose(screen, "cboRoomType", booking.roomType);
    if (!booking.roomNo.isEmpty())
        choose(screen, "cboRoomNo", booking.roomNo);
    BookingLink::attach(screen, booking.id);
    return true;
}

} // namespace BookingCheckIn
