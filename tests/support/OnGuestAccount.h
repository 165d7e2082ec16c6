#pragma once

#include "frontdesk/rules/GuestRecord.h"
#include "payments/rules/OpenBalances.h"

// What a test that checks a guest out does with a balance left, as the check-out screen offers
// it first: owed or in credit, it goes to a new open account in the guest's name.
inline OpenBalances::Settlement onGuestAccount(const Stay& stay)
{
    OpenBalances::Settlement settlement;
    settlement.way = OpenBalances::Settlement::Way::ToAccount;
    settlement.account = {0, stay.guest.name, stay.guest.company, stay.guest.guestId};
    return settlement;
}
