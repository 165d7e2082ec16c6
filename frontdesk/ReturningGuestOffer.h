#pragma once

#include "bookings/rules/Booking.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class QCompleter;
class QLineEdit;

// Offers the details of earlier guests while the clerk types a name or a telephone number
// on a guest form: the guests found from their check-out records drop down under the box,
// and choosing one (arrow keys and Enter, or a click) fills every detail box, so that a
// returning guest is checked in without typing it all again.
class ReturningGuestOffer : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReturningGuestOffer)

public:
    // The detail boxes in the order of BookingGuest's members: name, address, city, state,
    // country, company, designation, telephone. The offer drops down under the name and the
    // telephone boxes.
    using Boxes = std::array<QLineEdit*, 8>;
    ReturningGuestOffer(const Boxes& boxes, QObject* parent);

private:
    void search(QCompleter* completer, const QString& text);
    void fill(const BookingGuest& guest);

    Boxes m_boxes;
    QList<BookingGuest> m_guests; // the guests the last search offers, in its order
};
