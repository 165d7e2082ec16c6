#pragma once

#include "store/Transaction.h"

#include <QString>

#include <optional>

// Monthly pay: the figures, the row of one employee and month, and the reset of a month.
namespace Payroll {

// Hours worked times hourly rate; none when either text is empty.
std::optional<double> basicSalary(const QString& hours, const QString& rate);

// Gross pay, tax (5 % of the basic salary alone) and net pay from the texts of the boxes,
// each read by the leading-number rule.
struct Figures {
    double gross = 0;
    double tax = 0;
    double net = 0;
};
Figures process(const QString& basic, const QString& transport, const QString& medical,
                const QString& pension);

// One employee's figures for one month, as typed or shown (Payroll_Table columns 0, 4 to 13).
struct Entry {
    QString empId;
    QString month;
    QString hours;
    QString rate;
    QString basic;
    QString transport;
    QString medical;
    QString gross;
    QString tax;
    QString pension;
    QString net;
};

enum class Outcome {
    Done,
    MissingFields,    // a required figure is empty, or no employee or month from the list
    AlreadyProcessed, // save: the employee has a row for the month already
    NoRecord,         // update: the employee has no row for the month
    StoreFailed,      // the engine refused; `error` holds its text, nothing was written
};
struct Result {
    Outcome outcome = Outcome::Done;
    QString error;
};

// Stores a new row for the employee and month (name, department and designation taken from
// the employee's record, today's date and the signed-in user) as one transaction.
Result save(const Entry& entry);
// Rewrites the employee's row for the month with the figures, today's date and the user.
Result update(const Entry& entry);

// The employee's row for the month, as the file holds it now.
std::optional<Entry> find(const QString& empId, const QString& month);

// Files every row of the month in Payroll_log (with today's date and the signed-in user),
// removes them and appends the user-log row, as one transaction.
struct Reset {
    store::WriteResult result;
    int rows = 0;
};
Reset resetMonth(const QString& month);

} // namespace Payroll
