/*
 * Takes an employee's record through choosing, unlocking, editing and filing. chooseEmployee reads
 * the current record and keeps it in m_shown, edit unlocks the boxes, and updateRecord hands both
 * m_shown and the edited values to Employees::update, which can refuse if the record has changed
 * meanwhile. endEditing locks and empties the boxes again, and reloadNumbers does so after
 * refilling the list of numbers.
 */
#include "staff/frmEditemployee.h"

#include "ui_frmEditemployee.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "staff/rules/Employees.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QSignalBlocker>

frmEditemployee::frmEditemployee(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEditemployee>())
{
    m_ui->setupUi(this);
    m_boxes = EmployeeFields::record(*m_ui);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::ToolWithoutClose,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    m_ui->txtpin->setMaxLength(Employees::PinLength);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, guarded(this, &frmEditemployee::edit));
    connect(m_ui->cmdSave, &QPushButton::clicked, this,
            guarded(this, &frmEditemployee::updateRecord));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    m_ui->lblDate->setText(DateText::shortDate(Clock::today()));
    Database::OpenDatabase();
    m_ui->cmdSave->setEnabled(false);
    m_ui->cmdEdit->setEnabled(false);
    lockBoxes();
    if (Database::rsEmployee1->recordCount() == 0) {
        Messages::show(tr("There are no records"));
    } else {
        m_ui->cboID->addItems(Employees::numbers(*Database::rsEmployee1));
        m_ui->cboID->setCurrentIndex(-1);
    }
    connect(m_ui->cboID, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmEditemployee::chooseEmployee));
}

frmEditemployee::~frmEditemployee() = default;

void frmEditemployee::lockBoxes()
{
    m_boxes.setLocked(true);
}

void frmEditemployee::chooseEmployee(int index)
{
    // Dropped before the lookup, so that a lookup that fails cannot leave the previous employee's
    // record behind as the one Update compares with.
    m_shown.reset();
    if (index < 0) {
        m_ui->cmdEdit->setEnabled(false);
        return;
    }
    const QString empId = m_ui->cboID->currentText();
    showEmployee(Employees::current(empId));
    if (!m_shown) { // removed since the list was filled
        Messages::show(tr("Employee %1 is no longer on the staff list; the list now "
                          "shows the staff as the file holds them.")
                           .arg(empId));
        reloadNumbers();
        return;
    }
    m_ui->cmdEdit->setEnabled(true);
}

void frmEditemployee::showEmployee(const std::optional<Employees::Employee>& employee)
{
    // An empty result is stored as well, and chooseEmployee tests for it; the boxes keep their
    // text in that case.
    m_shown = employee;
    if (employee)
        m_boxes.show(*employee);
}

void frmEditemployee::edit()
{
    m_ui->cmdEdit->setEnabled(false);
    m_ui->cmdSave->setEnabled(true);
    m_boxes.setLocked(false);
}

void frmEditemployee::updateRecord()
{
    m_ui->txtemployeename->setFocus();
    const QString empId = m_ui->cboID->currentText();
    if (!m_shown)
        return; // nothing chosen
    Employees::Employee edited;
    // The number comes from the list and goes into the base record, on which read() then puts the
    // texts of the boxes.
    edited.empId = empId;
    edited = m_boxes.read(edited);
    const store::ActionResult done = Employees::update(*m_shown, edited);
    if (!Messages::reportUnlessDone(done)) {
        if (done.refusal == store::Refusal::Changed) {
            // The typed values give way to the record as it is now, and m_shown takes the same
            // record, so the next Update is compared with the newer version. The boxes stay
            // unlocked.
            showEmployee(Employees::current(empId)); // the user edits the current record
        } else if (done.refusal == store::Refusal::NotFound) {
            reloadNumbers();
        }
        return; // on a store failure the typed values stay for another try
    }
    Messages::show(tr("Record Is updated"));
    endEditing();
}

void frmEditemployee::endEditing()
{
    m_ui->cmdSave->setEnabled(false);
    m_ui->cmdEdit->setEnabled(true);
    lockBoxes();
    m_boxes.clear();
    // Leaving a chosen entry runs chooseEmployee(-1), which empties m_shown and disables Edit
    // again, so the enabling above does not last.
    m_ui->cboID->setCurrentIndex(-1);
    m_ui->cboID->setFocus();
}

void frmEditemployee::reloadNumbers()
{
    {
        // Clearing and filling the list move its current index, which would load an employee
        // nobody chose. The block ends before endEditing, whose own change of index has to reach
        // chooseEmployee.
        const QSignalBlocker quiet(m_ui->cboID);
        m_ui->cboID->clear();
        m_ui->cboID->addItems(Employees::numbersNow());
    }
    endEditing();
}
