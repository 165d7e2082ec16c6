#pragma once

#include "common/FieldBinder.h"
#include "staff/rules/Employees.h"

// The boxes of the staff screens that show an employee, taken from a screen's typed controls
// (the screens' layouts name them alike).
namespace EmployeeFields {

using Binder = FieldBinder<Employees::Employee>;
using E = Employees::Employee;

// The eleven boxes of the editing and removal screens.
template <typename Ui>
Binder record(const Ui& ui)
{
    return {{ui.txtemployeename, &E::name},
            {ui.txtaddress, &E::address},
            {ui.txtcity, &E::city},
            {ui.txtstate, &E::state},
            {ui.txtpin, &E::pin},
            {ui.txtphone, &E::phone},
            {ui.txtDOJ, &E::doj},
            {ui.txteduqualification, &E::education},
            {ui.txtdesignation, &E::designation},
            {ui.txtDepartment, &E::department},
            {ui.txtExp, &E::exp}};
}

// The boxes of the search screen's details frame.
template <typename Ui>
Binder searchDetails(const Ui& ui)
{
    return {{ui.txtEmpNo, &E::empId},
            {ui.txtaddress, &E::address},
            {ui.txtcity, &E::city},
            {ui.txtstate, &E::state},
            {ui.txtpin, &E::pin},
            {ui.txtphone, &E::phone},
            {ui.txtdesignation, &E::designation},
            {ui.txtDept, &E::department},
            {ui.txtDOJ, &E::doj},
            {ui.txteduqualification, &E::education},
            {ui.txtExp, &E::exp}};
}

} // namespace EmployeeFields
