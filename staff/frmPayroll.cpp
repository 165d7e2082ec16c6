/*
 * Gathers an employee, a month and the pay amounts, has the Payroll rules work them out, and files
 * the result as a new row or over a stored one. entry() and inputs() turn the boxes into one
 * request, showFigures and showStored bring results back, and report() shows a refusal and tells
 * the caller whether to go on. Two members steer this: m_basicWorkedOut tells a typed basic salary
 * from one the screen put there, and m_shownRow is the stored row an update is compared with. Code
 * that changes the boxes has to keep both in step with them.
 */
#include "staff/frmPayroll.h"

#include "ui_frmPayroll.h"

#include "common/Guarded.h"
#include "common/FieldMark.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/WorkScreen.h"
#include "staff/rules/Employees.h"
#include "staff/rules/Payroll.h"
#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QFocusEvent>

#include <utility>

frmPayroll::frmPayroll(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmPayroll>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Tool,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    // activated is sent when the user picks an entry, not when code sets the index, so blank() and
    // fillStaffList() can move the lists without starting a lookup.
    connect(m_ui->Combo1, &QComboBox::activated, this, guarded(this, &frmPayroll::chooseEmployee));
    connect(m_ui->Combo2, &QComboBox::activated, this, guarded(this, &frmPayroll::chooseMonth));
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmPayroll::calculate));
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmPayroll::reject);
    connect(m_ui->Command3, &QPushButton::clicked, this, guarded(this, &frmPayroll::saveMonth));
    connect(m_ui->Command4, &QPushButton::clicked, this, guarded(this, &frmPayroll::updateMonth));
    connect(m_ui->Command5, &QPushButton::clicked, this, guarded(this, &frmPayroll::openReset));
    // A line edit has no signal for gaining the focus, so entering Text3 is caught in eventFilter.
    m_ui->Text3->installEventFilter(this);

    Database::OpenDatabase();
    m_ui->Combo1->addItems(Employees::numbers(*Database::rsEmployee3));
    m_ui->Combo2->addItems(StaffLists::months());
    blank();
}

frmPayroll::~frmPayroll() = default;

void frmPayroll::reject()
{
    // The screen is hidden without going through QDialog::reject, and the flag makes the next
    // showEvent refill the staff list, which may be out of date by then.
    blank();
    hide();
    m_reloadOnShow = true;
}

void frmPayroll::showEvent(QShowEvent* event)
{
    // The first showing skips this, because the constructor has just filled the list. The flag is
    // cleared first, so one hiding leads to one reload.
    if (m_reloadOnShow) {
        m_reloadOnShow = false;
        Guarded::run(this, [this] { fillStaffList(); });
    }
    QDialog::showEvent(event);
}

void frmPayroll::fillStaffList()
{
    // Kept aside because clear() loses it and refilling can select another number. A number still
    // on the list is selected again; one no longer there goes back as plain text with no entry
    // chosen.
    const QString typed = m_ui->Combo1->currentText();
    m_ui->Combo1->clear();
    m_ui->Combo1->addItems(Employees::numbersNow());
    m_ui->Combo1->setCurrentIndex(m_ui->Combo1->findText(typed));
    if (m_ui->Combo1->currentIndex() < 0)
        m_ui->Combo1->setEditText(typed);
}

bool frmPayroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->Text3 && event->type() == QEvent::FocusIn) {
        // Coming back to the window (after a message box) is not a visit to the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            workOutBasic();
    }
    return QDialog::eventFilter(watched, event);
}

void frmPayroll::clearFigures()
{
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5,
                           m_ui->Text6, m_ui->Text7, m_ui->Text8, m_ui->Text10})
        box->clear();
    // Emptied together with Text3. If an old amount such as 400.00 were still remembered here, the
    // same amount typed by the user would pass for a worked-out one.
    m_basicWorkedOut = QString();
    m_shownRow.reset();
}

void frmPayroll::blank()
{
    clearFigures();
    for (QComboBox* list : {m_ui->Combo1, m_ui->Combo2}) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    m_ui->Label4->clear();
    m_ui->Label5->clear();
    m_ui->Label7->clear();
}

Payroll::Inputs frmPayroll::inputs() const
{
    const QString basic = m_ui->Text3->text();
    // If the screen put 400.00 in the box, the text 400.00 counts as worked out and 450.00 as
    // typed. An empty box is never typed, and with no remembered text whatever stands in the box
    // counts as typed.
    const bool typed = !basic.isEmpty() && (!m_basicWorkedOut || basic != *m_basicWorkedOut);
    return {m_ui->Text1->text(), m_ui->Text2->text(), basic, typed, m_ui->Text4->text(),
            m_ui->Text5->text(), m_ui->Text8->text()};
}

Payroll::Entry frmPayroll::entry() const
{
    return {m_ui->Combo1->currentText(), m_ui->Combo2->currentText(), inputs()};
}

void frmPayroll::showFigures(const Payroll::Figures& f, bool withBasic)
{
    if (withBasic) {
        m_ui->Text3->setText(Payroll::boxText(f.basic));
        // Read back from the box, so that inputs() later compares exactly what the box holds.
        m_basicWorkedOut = m_ui->Text3->text();
    }
    m_ui->Text6->setText(Payroll::boxText(f.gross));
    m_ui->Text7->setText(Payroll::boxText(f.tax));
    m_ui->Text10->setText(Payroll::boxText(f.net));
}

void frmPayroll::showStored(const Payroll::Stored& stored)
{
    using Column = Columns::Payroll;
    // Each figure shown as the amount the file holds.
    const std::pair<QLineEdit*, Column> figures[] = {{m_ui->Text1, Column::HoursWorked},
                                                     {m_ui->Text2, Column::HourlyRate},
                                                     {m_ui->Text3, Column::BasicSalary},
                                                     {m_ui->Text4, Column::TransportAllowance},
                                                     {m_ui->Text5, Column::MedicalAllowance},
                                                     {m_ui->Text6, Column::GrossPay},
                                                     {m_ui->Text7, Column::Tax},
                                                     {m_ui->Text8, Column::Pension},
                                                     {m_ui->Text10, Column::NetPay}};
    for (const auto& [box, column] : figures)
        box->setText(Payroll::boxText(Money::readStored(stored.text(column))));
    const Money hours = Money::readStored(stored.text(Column::HoursWorked));
    const Money rate = Money::readStored(stored.text(Column::HourlyRate));
    // Tells how the stored basic salary came about. Eight hours at 50 with a stored 400 counts as
    // worked out, so a later change of hours changes it too; a stored 450 counts as typed. A
    // product that cannot be formed is treated as typed as well.
    const auto product = hours.times(rate);
    if (product && *product == Money::readStored(stored.text(Column::BasicSalary)))
        m_basicWorkedOut = m_ui->Text3->text();
    else
        m_basicWorkedOut.reset(); // typed when it was saved: it stays as typed
    m_shownRow = stored;
}

bool frmPayroll::report(const store::ActionResult& result)
{
    using store::Refusal;
    QString title = Messages::ApplicationTitle;
    QMessageBox::Icon icon = QMessageBox::Critical;
    switch (result.refusal) {
    case Refusal::AlreadyDone:
        title = tr("Process Error");
        break;
    // NotFound stands for two cases: with Combo1 at fault it is the employee that is missing,
    // otherwise the month has no row. updateMonth makes the same test to decide whether to refill
    // the staff list.
    case Refusal::NotFound:
        if (!FieldMark::isAtFault(result, m_ui->Combo1)) { // no row of the month to update
            title = tr("Update Record");
            icon = QMessageBox::Information;
        } else {
            icon = QMessageBox::Warning;
        }
        break;
    case Refusal::Changed:
        icon = QMessageBox::Warning;
        break;
    default:
        break;
    }
    if (Messages::reportUnlessDone(result, title, icon))
        return true;
    // Only invalid input moves the focus, since there the user has a box to correct. When no box
    // matches the result, the focus stays where it is.
    if (QWidget* box = FieldMark::atFault(
            result, {m_ui->Combo1, m_ui->Combo2, m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4,
                     m_ui->Text5, m_ui->Text6, m_ui->Text8, m_ui->Text10});
        box && result.refusal == Refusal::InvalidInput)
        box->setFocus();
    return false;
}

void frmPayroll::chooseEmployee()
{
    if (const auto employee = Employees::current(m_ui->Combo1->currentText())) {
        m_ui->Label4->setText(employee->name);
        m_ui->Label5->setText(employee->department);
        m_ui->Label7->setText(employee->designation);
    }
    // Done even when the number is not found, so that amounts entered or loaded for the previous
    // employee are not filed under this one. The remembered row goes with them.
    clearFigures();
}

void frmPayroll::chooseMonth()
{
    // Forgotten before the lookup: when the month has no row, the amounts in the boxes stay for a
    // new entry, but no earlier row is left for Update to compare with.
    m_shownRow.reset();
    const auto stored = Payroll::find(m_ui->Combo1->currentText(), m_ui->Combo2->currentText());
    if (!stored)
        return;
    showStored(*stored);
    Messages::show(tr("Record Already Exist for the month"));
}

void frmPayroll::workOutBasic()
{
    const Payroll::Basic basic = Payroll::basicSalary(m_ui->Text1->text(), m_ui->Text2->text());
    if (!report(basic.problem))
        return;
    // No problem and yet no value means that hours or rate are still missing; Text3 then keeps its
    // text.
    if (!basic.value) {
        Messages::show(
            tr("Pls Enter values for the required fields for Basic Salary to be calculate"));
        return;
    }
    // Entering the box replaces what it holds by hours times rate, so a different salary is typed
    // after entering it. It then differs from the remembered text and counts as typed.
    m_ui->Text3->setText(Payroll::boxText(*basic.value));
    m_basicWorkedOut = m_ui->Text3->text();
}

void frmPayroll::calculate()
{
    // Nothing is filed here. The inputs are read once, before showFigures writes Text3 and
    // m_basicWorkedOut, so the working and the display use the same answer on whether the basic
    // salary was typed.
    const Payroll::Inputs typed = inputs();
    const Payroll::Working working = Payroll::workOut(typed, false);
    if (!report(working.problem))
        return;
    showFigures(working.figures, !typed.basicTyped);
}

void frmPayroll::saveMonth()
{
    const Payroll::Entry typed = entry();
    // Gross pay, tax and net pay are not part of the entry, so what an earlier Calculate left in
    // those boxes plays no part in the filing; the amounts filed come back through this variable.
    Payroll::Figures filed;
    const store::ActionResult done = Payroll::save(typed, &filed);
    if (!report(done)) {
        if (done.refusal == store::Refusal::NotFound)
            fillStaffList(); // the employee was removed meanwhile
        return;
    }
    showFigures(filed, !typed.inputs.basicTyped); // what was stored, while the message shows
    Messages::information(tr("Payroll Record Successfully Updated"), tr("Update Record"));
    blank();
}

void frmPayroll::updateMonth()
{
    const Payroll::Entry typed = entry();
    // The row the boxes show, when it is the row of this staff ID and month.
    std::optional<Payroll::Stored> shown = m_shownRow;
    // Typing in a list does not by itself send activated, so the remembered row can belong to
    // another choice. With January shown and February typed, update gets no row to compare with.
    if (shown && (shown->text(Columns::Payroll::EmpID) != typed.empId ||
                  shown->text(Columns::Payroll::PayMonth) != typed.month))
        shown.reset();
    Payroll::Figures filed;
    const store::ActionResult done = Payroll::update(typed, shown, &filed);
    if (!report(done)) {
        if (done.refusal == store::Refusal::Changed) {
            // The boxes take the row as the file holds it now, in place of the typed amounts, and
            // m_shownRow follows, so the next Update is compared with that row. If the row is
            // gone, the typed amounts stay.
            if (const auto now = Payroll::find(typed.empId, typed.month))
                showStored(*now);
        } else if (done.refusal == store::Refusal::NotFound &&
                   FieldMark::isAtFault(done, m_ui->Combo1)) {
            fillStaffList();
        }
        return;
    }
    showFigures(filed, !typed.inputs.basicTyped);
    Messages::information(tr("Payroll Record Successfully Updated"), tr("Update Record"));
    blank();
}

void frmPayroll::openReset()
{
    // The key under which registerStaffScreens adds the reset screen.
    Navigator::open(QStringLiteral("ResetPay"), this);
}
