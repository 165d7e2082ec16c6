/*
 * Registers the statistics screen as a factory that takes the parent widget and makes a new
 * screen.
 */
#include "reports/ReportsScreens.h"

#include "common/ScreenRegistry.h"
#include "reports/frmStatistics.h"

void registerReportsScreens()
{
    ScreenRegistry::add(QStringLiteral("frmStatistics"),
                        [](QWidget* parent) { return new frmStatistics(parent); });
}
