/*
 * Lets the user pick an employee number, shows the record in locked boxes and removes the employee
 * after a confirmation. The constructor fills the number list from the shared recordset
 * rsEmployee2, choosing a number shows its record from the same recordset, and the removal itself
 * goes through Employees::remove. Afterwards the screen is back in its starting state, with no
 * number chosen and Delete disabled.
 */
#include "staff/frmDeleteEmployee.h"

#include "ui_frmDeleteEmployee.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "staff/rules/Employees.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QSignalBlocker>

frmDeleteEmployee::frmDeleteEmployee(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmDeleteEmployee>())
{
    m_ui->setupUi(this);
    m_boxes = EmployeeFields::record(*m_ui);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::ToolWithoutClose,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    m_ui->txtpin->setMaxLength(Employees::PinLength);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this,
            guarded(this, &frmDeleteEmployee::removeEmployee));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Return never removes an employee: no button of the screen is pressed by it.
    for (QPushButton* button : {m_ui->cmdDelete, m_ui->cmdCancel})
        button->setAutoDefault(false);

    m_ui->lblDate->setText(DateText::shortDate(Clock::today()));
    Database::OpenDatabase();
    m_ui->cmdDelete->setEnabled(false);
    m_boxes.setLocked(true);
    if (Database::rsEmployee2->recordCount() == 0) {
        Messages::show(tr("There are no records"));
    } else {
        m_ui->cboID->addItems(Employees::numbers(*Database::rsEmployee2));
        m_ui->cboID->setCurrentIndex(-1);
    }
    // Connected only after the list is filled: adding items to an empty combo box can select the
    // first one, which would run chooseEmployee before the user has picked anything.
    connect(m_ui->cboID, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmDeleteEmployee::chooseEmployee));
}

frmDeleteEmployee::~frmDeleteEmployee() = default;

void frmDeleteEmployee::chooseEmployee(int index)
{
    if (index < 0)
        return;
    if (const auto employee = Employees::lastMatch(
            *Database::rsEmployee2, Columns::PresentEmp::EmpID, m_ui->cboID->currentText()))
        m_boxes.show(*employee);
    m_ui->cmdDelete->setEnabled(true);
}

void frmDeleteEmployee::removeEmployee()
{
    const int chosen = m_ui->cboID->currentIndex();
    if (chosen < 0)
        return;
    const QString empId = m_ui->cboID->currentText();
    const QString name = m_ui->txtemployeename->text();
    if (!Messages::confirm(tr("Delete the record of employee %1, %2? The employee "
                              "leaves the staff list; the record is kept among "
                              "the removed employees.")
                               .arg(empId, name),
                           windowTitle()))
        return;
    // The removal date is the text of lblDate, which the constructor sets once.
    const store::ActionResult done = Employees::remove(empId, m_ui->lblDate->text());
    // NotFound carries on like a success, because the employee is already gone and the list entry
    // has to go too; only the closing message is left out for it.
    if (!Messages::reportUnlessDone(done) && done.refusal != store::Refusal::NotFound)
        return; // the record stays shown for another try
    m_boxes.clear();
    {
        // The list loses the entry without choosing another one.
        const QSignalBlocker quiet(m_ui->cboID);
        m_ui->cboID->removeItem(chosen);
        m_ui->cboID->setCurrentIndex(-1);
    }
    if (done.done())
        Messages::show(tr("Record Is Deleted"));
    // chooseEmployee did not run while the signals were blocked, so Delete is disabled by hand;
    // picking another number enables it again.
    m_ui->cmdDelete->setEnabled(false);
    m_ui->cboID->setFocus();
}
