#include "bookings/BookingsNotice.h"

BookingsNotice& BookingsNotice::instance()
{
    static BookingsNotice notice;
    return notice;
}
