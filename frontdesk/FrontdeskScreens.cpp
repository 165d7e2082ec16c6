/*
 * Registers the front-desk dialogs with ScreenRegistry under string keys and gives DescribedPicker
 * the function that describes entries of the "guest" kind. It has to run before code asks for one
 * of these screens by key.
 */
#include "frontdesk/FrontdeskScreens.h"

#include "common/DescribedPicker.h"
#include "common/ScreenRegistry.h"
#include "frontdesk/rules/GuestSearch.h"
#include "frontdesk/frmChangeRate.h"
#include "frontdesk/frmCharges.h"
#include "frontdesk/frmCheckOut.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmRatePlans.h"
#include "frontdesk/frmSearchGuest.h"
#include "frontdesk/frmStatus.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"

void registerFrontdeskScreens()
{
    DescribedPicker::setDescriber(QStringLiteral("guest"), &GuestSearch::pickerLines);
    // The key is a plain string that the compiler does not check against the type, and its case
    // varies as the class names do: frmcheckIn, but frmCheckOut.
    ScreenRegistry::add<frmCharges>(QStringLiteral("frmCharges"));
    ScreenRegistry::add<frmChangeRate>(QStringLiteral("frmChangeRate"));
    ScreenRegistry::add<frmRatePlans>(QStringLiteral("frmRatePlans"));
    ScreenRegistry::add<frmcheckIn>(QStringLiteral("frmcheckIn"));
    ScreenRegistry::add<frmreservations>(QStringLiteral("frmreservations"));
    ScreenRegistry::add<frmEditGuest>(QStringLiteral("frmEditGuest"));
    ScreenRegistry::add<frmCheckOut>(QStringLiteral("frmCheckOut"));
    ScreenRegistry::add<frmStatus>(QStringLiteral("frmStatus"));
    ScreenRegistry::add<frmSearchGuest>(QStringLiteral("frmSearchGuest"));
}
