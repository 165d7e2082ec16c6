#pragma once

#include "frontdesk/rules/GuestRecord.h"

class QWidget;

// The text boxes of the editing and check-out screens that show a guest's CheckIn_Table
// columns, found by their names: txtname, txtaddress, txtcity, txtState, txtCountry,
// txtcompany, txtdesignation, txttelephone, txtDOChkin, txtTOChkIn, txtRoomType, txtRoomNo,
// and txtadvance for the advance where the screen shows it there.
namespace GuestBoxes {

void show(QWidget* screen, const GuestRecord& guest, bool withAdvance);
// The record as the boxes show it (guestId left empty).
GuestRecord read(const QWidget* screen, bool withAdvance);

} // namespace GuestBoxes
