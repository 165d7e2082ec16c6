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

namespace {

template <typename Screen> void add(const char* name) {
    ScreenRegistry::add(QString::fromLatin1(name), [](QWidget* p) { return new Screen(p); });
}

} // namespace

void registerStaffScreens() {
    DescribedPicker::setDescriber(QStringLiteral("employee"), &EmployeeSearch::pickerLines);
    add<frmEmployeeAdd>("frmEmployeeAdd");
    add<frmEditemployee>("frmEditemployee");
    add<frmDeleteEmployee>("frmDeleteEmployee");
    add<frmSearchEmp>("frmSearchEmp");
    add<frmPayroll>("frmPayroll");
    add<ResetPay>("ResetPay");
    add<rptEmpReport>("rptEmpReport");
    add<DataReport1>("DataReport1");
}
