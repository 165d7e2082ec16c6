#pragma once

#include "payments/rules/Taxes.h"
#include "store/Action.h"

#include <QString>

// The hotel's tax set-up, kept in HotelSettings so that every desk taxes alike, and the
// reading of it as typed on the company information screen.
namespace TaxSettings {

// The set-up as the file holds it now (inside an action: as the action sees it); what is not
// stored keeps its default.
Taxes::Setup current();

// The set-up as typed: amounts and rates as texts, to be read strictly.
struct Typed {
    QString vatNumber;
    QString vatRooms;
    QString vatFoodAndDrink;
    QString vatOther;
    bool pricesIncludeVat = true;
    QString serviceRate;
    bool serviceIncluded = true;
    bool serviceSubjectToVat = true;
    QString touristTaxPerNight;
};

// The texts of a set-up, as the screen shows them.
Typed shown(const Taxes::Setup& setup);

// Reads typed texts into a set-up: each rate a percentage from 0 to 100 with at most two
// decimals, the tourist tax an amount of 0 or more. A box that does not read is refused by
// its name (the screen's box of that name), and nothing is returned in `setup`.
store::ActionResult read(const Typed& typed, Taxes::Setup* setup);

// Stores the set-up; inside the running action.
void store(const Taxes::Setup& setup);

} // namespace TaxSettings
