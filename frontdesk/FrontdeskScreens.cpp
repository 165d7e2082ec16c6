#include "frontdesk/FrontdeskScreens.h"

#include "common/DescribedPicker.h"
#include "common/ScreenRegistry.h"
#include "frontdesk/rules/GuestSearch.h"
#include "frontdesk/frmChangeRate.h"
#include "frontdesk/frmCharges.h"
#include "frontdesk/frmCheckOut.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmSearchGuest.h"
#include "frontdesk/frmStatus.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"

namespace {
template <typename Screen>
void add(const char* name)
{
    ScreenRegistry::add(QString::fromLatin1(name), [](QWidget* parent) { return new Screen(parent); });
}
} // namespace

void registerFrontdeskScreens()
{
    DescribedPicker::setDescriber(QStringLiteral("guest"), &GuestSearch::pickerLines);
    add<frmCharges>("frmCharges");
    add<frmChangeRate>("frmChangeRate");
    add<frmcheckIn>("frmcheckIn");
    add<frmreservations>("frmreservations");
    add<frmEditGuest>("frmEditGuest");
    add<frmCheckOut>("frmCheckOut");
    add<frmStatus>("frmStatus");
    add<frmSearchGuest>("frmSearchGuest");
}
