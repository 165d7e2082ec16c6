/*
 * Deletes the payroll rows of one chosen month after a confirmation that states how many will go.
 * The button leads to resetMonth, which checks the choice, counts, asks and only then deletes; a
 * refusal or a failure leaves the dialog open.
 */
#include "staff/ResetPay.h"

#include "ui_ResetPay.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "staff/rules/Payroll.h"
#include "staff/rules/StaffLists.h"
#include "store/Action.h"
#include "store/Database.h"

ResetPay::ResetPay(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::ResetPay>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Tool,
                               .placed = false,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &ResetPay::resetMonth));
    m_ui->Command1->setAutoDefault(false); // Return never resets a month

    Database::OpenDatabase();
    m_ui->Combo1->addItems(StaffLists::months());
    // Starts with no month chosen, so that resetMonth can tell when the user has not picked one.
    m_ui->Combo1->setCurrentIndex(-1);
}

ResetPay::~ResetPay() = default;

void ResetPay::resetMonth()
{
    if (m_ui->Combo1->currentIndex() < 0) {
        Messages::show(tr("Pls Enter a Month you want to Deleted"), tr("Error"),
                       QMessageBox::Critical);
        return;
    }
    const QString month = m_ui->Combo1->currentText();
    // Counted before the question, and the same number goes to Payroll::resetMonth with the month.
    // A count of 0 still asks and goes on.
    const int rows = Payroll::rowsOfMonth(month);
    const QString going =
        rows == 0   ? tr("No payroll record of %1 is stored; none will be deleted.").arg(month)
        : rows == 1 ? tr("1 payroll record of %1 will be deleted.").arg(month)
                    : tr("All %1 payroll records of %2 will be deleted.").arg(rows).arg(month);
    // Both texts are filled in by one arg call, so a percent sign within them is not taken for a
    // placeholder.
    if (!Messages::confirm(tr("Reset the payroll of %1 for every employee? %2 "
                              "Each deleted record is kept in the payroll log.")
                               .arg(month, going),
                           windowTitle()))
        return;
    if (!Messages::reportUnlessDone(Payroll::resetMonth(month, rows)))
        return;
    Messages::information(tr("Records Successfully Deleted"));
    hide();
}
