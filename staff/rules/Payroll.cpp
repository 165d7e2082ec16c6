/*
 * Works out an employee's monthly pay and files it in Payroll_Table, one record for an employee
 * and month. workOut turns the typed boxes into figures; save and update first pass the entry
 * through checkEntry, then run one store action that reads the employee and any filed record again
 * before writing. resetMonth moves a month's rows into Payroll_log and empties the month. The
 * column order of Payroll_Table is shared by figureColumns, the INSERT in save and the copy in
 * resetMonth, so a change to one affects the others.
 */
#include "staff/rules/Payroll.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace Payroll {

namespace {

using store::ActionResult;
using store::Refusal;

QString requiredFields()
{
    return QCoreApplication::translate("Payroll", "Pls Input the Required Fields");
}

// Figures may carry as many decimals as an amount holds: the tax of 999.99 is 49.9995.
Money::Options figureOptions(bool allowEmpty)
{
    Money::Options options;
    options.maxDecimals = Money::Decimals;
    options.allowEmpty = allowEmpty;
    return options;
}

// The caption arrives untranslated, marked at the call with QT_TRANSLATE_NOOP, and is translated
// here.
ActionResult notAnAmount(Money::Problem problem, const char* caption, const char* field,
                         const Money::Options& options = figureOptions(false))
{
    return ActionResult::refused(
        Refusal::InvalidInput,
        Money::problemText(problem, QCoreApplication::translate("Payroll", caption), options),
        QString::fromLatin1(field));
}

ActionResult tooLarge(const char* caption, const char* field)
{
    return notAnAmount(Money::Problem::TooLarge, caption, field);
}

// Reads one box into `into`; the refusal names the box when its text is not an amount.
bool readBox(const QString& text, bool allowEmpty, const char* caption, const char* field,
             Money& into, ActionResult& problem)
{
    // The same options serve the reading and the refusal text, so the message speaks of the limits
    // that were applied. On a refusal `into` keeps its former value.
    const Money::Options options = figureOptions(allowEmpty);
    const Money::Reading reading = Money::read(text, options);
    if (!reading) {
        problem = notAnAmount(reading.problem, caption, field, options);
        return false;
    }
    into = *reading.value;
    return true;
}

// Name, department and designation of the employee as the file holds them now (the last row
// of the number, as the screens show it), or none when no employee has the number.
std::optional<QVariantList> employeeDetails(const QString& empId)
{
    return store::firstRowNow(
        QStringLiteral("SELECT Name, Department, Designation FROM PresentEmp_Table "
                       "WHERE EmpID = ? ORDER BY rowid DESC LIMIT 1"),
        {empId});
}

ActionResult notOnStaff(const QString& empId)
{
    return ActionResult::refused(
        Refusal::NotFound,
        QCoreApplication::translate(
            "Payroll", "There is no employee %1 on the staff list (the record may have been "
                       "removed since this screen showed it). Nothing was filed.")
            .arg(empId),
        QStringLiteral("Combo1"));
}

// The figure columns 5 to 13 in table order, in the file's form.
QVariantList figureColumns(const Figures& f)
{
    // The order must match the table, since save's INSERT names no columns; update lists the same
    // nine in its SET clause.
    QVariantList values;
    for (const Money& m :
         {f.hours, f.rate, f.basic, f.transport, f.medical, f.gross, f.tax, f.pension, f.net})
        values << m.storedText();
    return values;
}

// The checks Save and Update share, before the file is read: every required box typed,
// a staff ID and a month from the list, every box an amount.
Working checkEntry(const Entry& entry)
{
    Working working = workOut(entry.inputs, true);
    // An empty required box is reported ahead of a missing staff ID or month. A text that is not
    // an amount is not: the check below replaces that problem, so with no staff ID and a bad rate
    // the refusal names Combo1.
    if (working.problem.refusal == Refusal::MissingInput)
        return working;
    if (entry.empId.isEmpty() || !StaffLists::months().contains(entry.month))
        working.problem = ActionResult::refused(Refusal::MissingInput, requiredFields(),
                                                entry.empId.isEmpty() ? QStringLiteral("Combo1")
                                                                      : QStringLiteral("Combo2"));
    return working;
}

QString today()
{
    return DateText::storedDate(Clock::today());
}

} // namespace

// `complete` is for filing: the four required boxes must hold text. Without it they may be empty,
// so figures can be worked out while the form is part filled. The first problem ends the work and
// is returned with the figures reached so far.
Working workOut(const Inputs& in, bool complete)
{
    Working w;
    Figures& f = w.figures;
    if (complete) {
        // The first empty box in this order is named: with medical and hours both empty, the
        // refusal names Text5.
        const std::pair<const QString*, const char*> required[] = {{&in.medical, "Text5"},
                                                                   {&in.transport, "Text4"},
                                                                   {&in.rate, "Text2"},
                                                                   {&in.hours, "Text1"}};
        for (const auto& [text, field] : required) {
            if (text->isEmpty()) {
                w.problem = ActionResult::refused(Refusal::MissingInput, requiredFields(),
                                                  QString::fromLatin1(field));
                return w;
            }
        }
    }
    // When `complete` is set, empty required boxes were refused above, so the readings below need
    // not accept them. Pension may be empty in both cases.
    const bool emptyIsZero = !complete;
    if (!readBox(in.hours, emptyIsZero, QT_TRANSLATE_NOOP("Payroll", "Hours worked"), "Text1",
                 f.hours, w.problem) ||
        !readBox(in.rate, emptyIsZero, QT_TRANSLATE_NOOP("Payroll", "Hourly Rate"), "Text2", f.rate,
                 w.problem))
        return w;
    // A basic salary typed by the user wins over hours times rate. If the typed box was emptied
    // again, the product is used.
    if (in.basicTyped && !in.basic.isEmpty()) {
        if (!readBox(in.basic, false, QT_TRANSLATE_NOOP("Payroll", "Basic Salary"), "Text3",
                     f.basic, w.problem))
            return w;
    } else if (const auto product = f.hours.times(f.rate)) {
        f.basic = *product;
    } else {
        w.problem = tooLarge(QT_TRANSLATE_NOOP("Payroll", "Basic Salary"), "Text3");
        return w;
    }
    if (!readBox(in.transport, emptyIsZero, QT_TRANSLATE_NOOP("Payroll", "Transport Allowance"),
                 "Text4", f.transport, w.problem) ||
        !readBox(in.medical, emptyIsZero, QT_TRANSLATE_NOOP("Payroll", "Medical allowance"),
                 "Text5", f.medical, w.problem) ||
        !readBox(in.pension, true, QT_TRANSLATE_NOOP("Payroll", "Pension"), "Text8", f.pension,
                 w.problem))
        return w;
    // A sum may not fit an amount, so each further step runs only on a result. With 160 hours at
    // 12.50 the basic is 2000; 100 transport and 50 medical make a gross of 2150.
    const auto withTransport = f.basic.plus(f.transport);
    const auto gross = withTransport ? withTransport->plus(f.medical) : std::nullopt;
    if (!gross) {
        w.problem = tooLarge(QT_TRANSLATE_NOOP("Payroll", "Gross Pay"), "Text6");
        return w;
    }
    f.gross = *gross;
    f.tax = f.basic.percent(5); // the allowances are not taxed
    // Continuing the example, 5 percent of 2000 is 100, so with a pension of 50 the net is 2150 -
    // 100 - 50 = 2000.
    const auto afterTax = f.gross.minus(f.tax);
    const auto net = afterTax ? afterTax->minus(f.pension) : std::nullopt;
    if (!net) {
        w.problem = tooLarge(QT_TRANSLATE_NOOP("Payroll", "Net Pay"), "Text10");
        return w;
    }
    f.net = *net;
    return w;
}

Basic basicSalary(const QString& hours, const QString& rate)
{
    Basic basic;
    // With either box empty the result has neither a value nor a problem, so a half-filled form
    // draws no message.
    if (hours.isEmpty() || rate.isEmpty())
        return basic;
    Money h;
    Money r;
    if (!readBox(hours, false, QT_TRANSLATE_NOOP("Payroll", "Hours worked"), "Text1", h,
                 basic.problem) ||
        !readBox(rate, false, QT_TRANSLATE_NOOP("Payroll", "Hourly Rate"), "Text2", r,
                 basic.problem))
        return basic;
    basic.value = h.times(r);
    if (!basic.value)
        basic.problem = tooLarge(QT_TRANSLATE_NOOP("Payroll", "Basic Salary"), "Text3");
    return basic;
}

QString boxText(Money amount, const QLocale& locale)
{
    // The decimal point and a leading minus are replaced by the locale's own signs, so 1.5 reads
    // 1,5 in a German locale. No digit grouping is added.
    QString text = amount.storedText();
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, locale.negativeSign());
    return text;
}

std::optional<Stored> find(const QString& empId, const QString& month)
{
    // The last row is taken if there are several. The rowid is selected ahead of `*`, so it is
    // value 0 and the table's own columns start at 1.
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT rowid AS rowid, * FROM Payroll_Table "
                       "WHERE EmpID = ? AND PayMonth = ? ORDER BY rowid DESC LIMIT 1"),
        {empId, month});
    if (!q.next())
        return std::nullopt;
    Stored stored;
    stored.rowid = q.value(0).toLongLong();
    for (int column = 1; column < q.record().count(); ++column)
        stored.columns << q.value(column);
    return stored;
}

ActionResult save(const Entry& entry, Figures* filed)
{
    // The figures depend on the entry alone, so they are worked out before the action starts.
    const Working working = checkEntry(entry);
    if (!working.ok())
        return working.problem;
    const ActionResult result = store::runAction([&] {
        // Name, department and designation come from the file, not the screen, so the payroll row
        // carries what the staff list holds at filing.
        const auto details = employeeDetails(entry.empId);
        if (!details)
            return notOnStaff(entry.empId);
        // Keeps one payroll row for an employee and month. It is tested inside the action, next to
        // the INSERT, because what the screen showed may be out of date.
        if (find(entry.empId, entry.month))
            return ActionResult::refused(
                Refusal::AlreadyDone,
                QCoreApplication::translate("Payroll",
                                            "U have already Processed Payment for this Month"));
        // The INSERT names no columns, so the values follow the table's order: number, 3 details,
        // month, 9 figures, date and user. That is 1 + 3 + 1 + 9 + 2 = 16 values for 16
        // placeholders.
        QVariantList values = {entry.empId};
        for (const QVariant& value : *details)
            values << StaffLists::stored(value.toString());
        values << entry.month << figureColumns(working.figures) << today()
               << StaffLists::stored(Session::CurrentUserName);
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO Payroll_Table VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        return ActionResult{};
    });
    // `filed` may be null, and it is left untouched when the action refuses.
    if (result.done() && filed)
        *filed = working.figures;
    return result;
}

ActionResult update(const Entry& entry, const std::optional<Stored>& shown, Figures* filed)
{
    const Working working = checkEntry(entry);
    if (!working.ok())
        return working.problem;
    const ActionResult result = store::runAction([&] {
        const auto details = employeeDetails(entry.empId);
        if (!details)
            return notOnStaff(entry.empId);
        const std::optional<Stored> now = find(entry.empId, entry.month);
        if (!now)
            return ActionResult::refused(
                Refusal::NotFound,
                QCoreApplication::translate(
                    "Payroll", "There is no payroll record of this employee for the month"),
                QStringLiteral("Combo2"));
        // Without `shown` there is nothing to compare, and the stored record is overwritten as it
        // stands.
        if (shown && *now != *shown)
            return ActionResult::refused(
                Refusal::Changed,
                QCoreApplication::translate(
                    "Payroll", "Another user changed the payroll of %1 for %2 since this screen "
                               "showed it. The screen now shows the stored record. Nothing was "
                               "filed.")
                    .arg(entry.empId, entry.month));
        QVariantList values;
        for (const QVariant& value : *details)
            values << StaffLists::stored(value.toString());
        // The number and month come last because the WHERE clause binds them: 3 + 9 + 2 + 2 = 16
        // values.
        values << figureColumns(working.figures) << today()
               << StaffLists::stored(Session::CurrentUserName) << entry.empId << entry.month;
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Payroll_Table SET Name = ?, Department = ?, Designation = ?, "
                           "HoursWorked = ?, HourlyRate = ?, BasicSalary = ?, "
                           "TransportAllowance = ?, MedicalAllowance = ?, GrossPay = ?, Tax = ?, "
                           "Pension = ?, NetPay = ?, DateProcessed = ?, ProcessedBy = ? "
                           "WHERE EmpID = ? AND PayMonth = ?"),
            values);
        return ActionResult{};
    });
    if (result.done() && filed)
        *filed = working.figures;
    return result;
}

int rowsOfMonth(const QString& month)
{
    return int(store::numberNow(
        QStringLiteral("SELECT count(*) FROM Payroll_Table WHERE PayMonth = ?"), {month}));
}

ActionResult resetMonth(const QString& month, int expectedRows)
{
    return store::runAction([&] {
        // Counted again inside the action: if the user confirmed 12 rows and 13 are there now, the
        // reset is refused.
        const int rows = rowsOfMonth(month);
        if (rows != expectedRows)
            return ActionResult::refused(
                Refusal::Changed,
                QCoreApplication::translate(
                    "Payroll", "The payroll of %1 changed since you confirmed the reset: the file "
                               "now holds %2 record(s) of the month, not %3. Nothing was deleted; "
                               "press OK again to reset the month as it is now.")
                    .arg(month)
                    .arg(rows)
                    .arg(expectedRows));
        // The first 14 columns, EmpID to NetPay, are copied; the processing date and user that
        // follow them give way to those of the reset. Payroll_log must therefore list its columns
        // in the same order.
        const QStringList copied =
            Schema::find(QStringLiteral("Payroll_Table"))->columnNames().mid(0, 14);
        const QStringList logColumns = Schema::find(QStringLiteral("Payroll_log"))->columnNames();
        // Column names cannot be bound as parameters, so they are quoted as SQL identifiers and
        // joined into the statement.
        auto quoted = [](QStringList names) {
            for (QString& name : names)
                name = QLatin1Char('"') + name + QLatin1Char('"');
            return names.join(QStringLiteral(", "));
        };
        // The copy has to come before the DELETE, which removes the same rows. Placeholders bind
        // from left to right, so the date and user of the select list precede the month.
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO Payroll_log (%1) SELECT %2, ?, ? FROM Payroll_Table "
                           "WHERE PayMonth = ? ORDER BY rowid")
                .arg(quoted(logColumns), quoted(copied)),
            {today(), StaffLists::stored(Session::CurrentUserName), month});
        Database::cnHotel->execute(QStringLiteral("DELETE FROM Payroll_Table WHERE PayMonth = ?"),
                                   {month});
        // Comes after both statements, so a refused reset adds no entry to the user log.
        UserLog::append(QStringLiteral("Reset Payroll Records"));
        return ActionResult{};
    });
}

} // namespace Payroll
