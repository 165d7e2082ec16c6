/*
 * Ties each screen's name to a small function that builds the screen under the parent it is given,
 * so no screen is built while the names are being registered. frmDocument has no entry, because
 * its windows need a document number and open through its own static functions.
 */
#include "payments/PaymentsScreens.h"

#include "common/ScreenRegistry.h"
#include "payments/BarSettings.h"
#include "payments/frmBar.h"
#include "payments/frmCashierReport.h"
#include "payments/frmCashierRights.h"
#include "payments/frmGuestPayment.h"
#include "payments/frmFolio.h"
#include "payments/frmInvoices.h"
#include "payments/frmOpenBalances.h"
#include "payments/frmReport.h"

#include <QLineEdit>

#include <limits>

void registerPaymentsScreens()
{
    ScreenRegistry::add(QStringLiteral("frmGuestPayment"),
                        [](QWidget* p) { return new frmGuestPayment(p); });
    ScreenRegistry::add(QStringLiteral("frmBar"), [](QWidget* p) { return new frmBar(p); });
    // The menu of frmBar asks Navigator for this same name, so a change here has to be made there
    // too.
    ScreenRegistry::add(QStringLiteral("BarSettings"),
                        [](QWidget* p) { return new BarSettings(p); });
    ScreenRegistry::add(QStringLiteral("frmReport"), [](QWidget* p) { return new frmReport(p); });
    ScreenRegistry::add(QStringLiteral("frmFolio"), [](QWidget* p) { return new frmFolio(p); });
    ScreenRegistry::add(QStringLiteral("frmInvoices"),
                        [](QWidget* p) { return new frmInvoices(p); });
    ScreenRegistry::add(QStringLiteral("frmOpenBalances"),
                        [](QWidget* p) { return new frmOpenBalances(p); });
    ScreenRegistry::add(QStringLiteral("frmCashierReport"),
                        [](QWidget* p) { return new frmCashierReport(p); });
    ScreenRegistry::add(QStringLiteral("frmCashierRights"),
                        [](QWidget* p) { return new frmCashierRights(p); });
}
