/*
 * Copies a guest record to and from a screen's line edits through one table that pairs each box's
 * object name with a record field. Both directions walk that table, so a new row is shown and read
 * alike.
 */
#include "frontdesk/GuestBoxes.h"

#include <QLineEdit>

namespace GuestBoxes {

namespace {

struct Box {
    const char* name;
    QString GuestRecord::*field;
};

// The names must match the layouts' object names letter for letter, as findChild compares case:
// txtcity, but txtState.
constexpr Box boxes[] = {
    {"txtname", &GuestRecord::name},
    {"txtaddress", &GuestRecord::address},
    {"txtcity", &GuestRecord::city},
    {"txtState", &GuestRecord::state},
    {"txtCountry", &GuestRecord::country},
    {"txtcompany", &GuestRecord::company},
    {"txtdesignation", &GuestRecord::designation},
    {"txttelephone", &GuestRecord::phone},
    {"txtDOChkin", &GuestRecord::checkInDate},
    {"txtTOChkIn", &GuestRecord::checkInTime},
    {"txtRoomType", &GuestRecord::roomType},
    {"txtRoomNo", &GuestRecord::roomNo},
    {"txtadvance", &GuestRecord::advance},
};

// Widget is deduced as QWidget for show and const QWidget for read, so one loop serves both.
template <typename Widget, typename Work>
void forEachBox(Widget* screen, bool withAdvance, Work work)
{
    for (const Box& box : boxes) {
        if (!withAdvance && box.field == &GuestRecord::advance)
            continue;
        // A screen without one of the boxes is skipped silently, and read then leaves that field
        // empty.
        if (QLineEdit* edit = screen->template findChild<QLineEdit*>(QString::fromLatin1(box.name)))
            work(edit, box.field);
    }
}

} // namespace

void show(QWidget* screen, const GuestRecord& guest, bool withAdvance)
{
    forEachBox(screen, withAdvance, [&](QLineEdit* edit, QString GuestRecord::*field) {
        edit->setText(guest.*field);
    });
}

GuestRecord read(const QWidget* screen, bool withAdvance)
{
    GuestRecord guest;
    forEachBox(screen, withAdvance, [&](QLineEdit* edit, QString GuestRecord::*field) {
        guest.*field = edit->text();
    });
    return guest;
}

} // namespace GuestBoxes
