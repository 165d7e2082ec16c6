#pragma once

#include "core/Money.h"
#include "store/Action.h"
#include "store/Columns.h"

#include <QLocale>
#include <QString>
#include <QVariantList>

#include <optional>

// Monthly pay: the figures, the row of one employee and month, and the reset of a month.
//
// Every figure is read by Money::read (the locale's way of writing numbers) and worked out
// exactly; the file keeps each figure in its own form ("2000", "12.5", "49.9995").
namespace Payroll {

// The payroll screen's boxes as typed.
struct Inputs {
    QString hours;           // Text1
    QString rate;            // Text2
    QString basic;           // Text3
    bool basicTyped = false; // the user typed the basic salary; otherwise hours times rate
    QString transport;       // Text4
    QString medical;         // Text5
    QString pension;         // Text8
};

// Hours, rate and allowances as read, and what is worked out from them: basic salary (hours
// times rate, unless typed), gross (basic plus both allowances), tax (5 % of the basic salary
// alone) and net (gross less tax and pension).
struct Figures {
    Money hours;
    Money rate;
    Money basic;
    Money transport;
    Money medical;
    Money gross;
    Money tax;
    Money pension;
    Money net;
};

// Figures worked out, or the refusal that says which box is at fault (`field` is the box's
// name, Text1 to Text8).
struct Working {
    Figures figures;
    store::ActionResult problem;
    bool ok() const { return problem.done(); }
};
// With `complete` set, hours, rate and both allowances must be typed ("Pls Input the
// Required Fields"); otherwise an empty box reads as 0. The pension may always be empty.
Working workOut(const Inputs& inputs, bool complete);

// Hours times rate for the basic salary box; none when either box is empty. A box that is
// not a number is a refusal naming it.
struct Basic {
    std::optional<Money> value;
    store::ActionResult problem;
};
Basic basicSalary(const QString& hours, const QString& rate);

// How a figure is shown in a box: the file's form with the locale's decimal point, no
// grouping, so that the box reads back as the same amount.
QString boxText(Money amount, const QLocale& locale = QLocale());

// One employee's payroll row as the file holds it: its rowid and its sixteen columns.
struct Stored {
    qint64 rowid = 0;
    QVariantList columns;
    QString text(Columns::Payroll column) const
    {
        return columns.value(Columns::at(column)).toString();
    }
    bool operator==(const Stored&) const = default;
};
// The employee's row for the month, as the file holds it now (the last, should there be two).
std::optional<Stored> find(const QString& empId, const QString& month);

// What Save and Update file: the staff ID and month, and the boxes.
struct Entry {
    QString empId;
    QString month;
    Inputs inputs;
};

// Stores a new row for the employee and month, the figures worked out from the inputs at this
// moment, with the employee's name, department and designation as the file holds them now,
// today's date and the signed-in user. Refused when a box is missing or not a number, when the
// employee is not on the staff list, or when the employee has a row for the month already.
// `filed` receives the figures stored.
store::ActionResult save(const Entry& entry, Figures* filed = nullptr);

// Rewrites the employee's row for the month in the same way. `shown` is the row as the screen
// showed it, if it did: when the file holds another row now, nothing is written and the
// refusal says so.
store::ActionResult update(const Entry& entry, const std::optional<Stored>& shown,
                           Figures* filed = nullptr);

// How many payroll rows of the month the file holds now.
int rowsOfMonth(const QString& month);

// Files every row of the month in Payroll_log (with today's date and the signed-in user),
// removes them and appends the user-log row, as one action. Refused, removing nothing, when
// the file no longer holds `expectedRows` rows of the month (the number the user agreed to).
store::ActionResult resetMonth(const QString& month, int expectedRows);

} // namespace Payroll
