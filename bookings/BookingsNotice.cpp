#include "bookings/BookingsNotice.h"

#include "store/ChangeNotifier.h"

BookingsNotice& BookingsNotice::instance()
{
    static BookingsNotice notice;
    return notice;
}

BookingsNotice::BookingsNotice()
{
    // What other desks change shows in the open bookings views as what this desk changes.
    connect(&store::ChangeNotifier::instance(), &store::ChangeNotifier::changed, this,
            &BookingsNotice::bookingsChanged);
}
