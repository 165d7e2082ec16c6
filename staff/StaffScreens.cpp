/*
 * Registers the staff screens under text keys in one call and installs EmployeeSearch::pickerLines
 * as the describer for the kind "employee". A key has to stay the same wherever a screen is asked
 * for by text: frmPayroll passes "ResetPay" to Navigator::open, so a key changed here must be
 * changed there too.
 */
#include "staff/StaffScreens.h"

#include "common/DescribedPicker.h"
#include "common/ScreenRegistry.h"
#include "staff/rules/EmployeeSearch.h"
#include "staff/DataReport1.h"
#include "staff/ResetPay.h"
#include "staff/frmDeleteEmployee.h"
#include "staff/frmEditemployee.h"
#include "staff/frmEmployeeAdd.h"
#include "staff/frmPayroll.h"
#include "staff/frmSearchEmp.h"
#include "staff/rptEmpReport.h"

void registerStaffScreens()
{
    DescribedPicker::setDescriber(QStringLiteral("employee"), &EmployeeSearch::pickerLines);
    ScreenRegistry::add<frmEmployeeAdd>(QStringLiteral("frmEmployeeAdd"));
    ScreenRegistry::add<frmEditemployee>(QStringLiteral("frmEditemployee"));
    ScreenRegistry::add<frmDeleteEmployee>(QStringLiteral("frmDeleteEmployee"));
    ScreenRegistry::add<frmSearchEmp>(QStringLiteral("frmSearchEmp"));
    ScreenRegistry::add<frmPayroll>(QStringLiteral("frmPayroll"));
    ScreenRegistry::add<ResetPay>(QStringLiteral("ResetPay"));
    ScreenRegistry::add<rptEmpReport>(QStringLiteral("rptEmpReport"));
    ScreenRegistry::add<DataReport1>(QStringLiteral("DataReport1"));
}
