#pragma once

#include "common/FieldBinder.h"
#include "frontdesk/rules/GuestRecord.h"

// The boxes of the front-desk screens that show a guest's record, taken from a screen's typed
// controls (each screen's layout names them alike).
namespace GuestFields {

using Binder = FieldBinder<GuestRecord>;

// Name, address, city, state, country, company, designation and telephone.
template <typename Ui>
Binder personal(const Ui& ui)
{
    return {{ui.txtname, &GuestRecord::name},
            {ui.txtaddress, &GuestRecord::address},
            {ui.txtcity, &GuestRecord::city},
            {ui.txtState, &GuestRecord::state},
            {ui.txtCountry, &GuestRecord::country},
            {ui.txtcompany, &GuestRecord::company},
            {ui.txtdesignation, &GuestRecord::designation},
            {ui.txttelephone, &GuestRecord::phone}};
}

// The date and time of the check-in and the room.
template <typename Ui>
Binder stay(const Ui& ui)
{
    return {{ui.txtDOChkin, &GuestRecord::checkInDate},
            {ui.txtTOChkIn, &GuestRecord::checkInTime},
            {ui.txtRoomType, &GuestRecord::roomType},
            {ui.txtRoomNo, &GuestRecord::roomNo}};
}

template <typename Ui>
Binder advance(const Ui& ui)
{
    return {{ui.txtadvance, &GuestRecord::advance}};
}

} // namespace GuestFields
