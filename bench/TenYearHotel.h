#pragma once

#include <QString>

// A hotel database as it looks after ten years of use: 100 rooms, about 30 check-ins a day
// (about 110,000 stays with their check-out, account and payment-log rows), about 400,000
// user-log rows, 50 employees with ten years of payroll history.
namespace TenYearHotel {

struct Size {
    int years = 10;
    int checkInsPerDay = 30;
    int employees = 50;
};

// Makes the database in `folder` (as NewHotel does, then fills it). Returns the error, if any.
QString create(const QString& folder, const Size& size = {});

} // namespace TenYearHotel
