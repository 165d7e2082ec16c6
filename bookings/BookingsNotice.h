#pragma once

#include <QObject>

// Tells every open bookings view that the bookings, stays or room statuses were changed by a
// screen of this program (or, on a database server, committed at any desk), so that they
// read the hotel again.
class BookingsNotice : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookingsNotice)

public:
    static BookingsNotice& instance();
    static void changed() { emit instance().bookingsChanged(); }

signals:
    void bookingsChanged();

private:
    BookingsNotice();
};
