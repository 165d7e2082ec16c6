/*
 * Collects the details of a new employee and files them through Employees::add. The screen
 * supplies the number and the date of joining itself, and the user types the rest. add() copies
 * the form into a record and leaves the checks to the rules: missing input is marked in the form,
 * any other refusal keeps the typed text under a new number, and success blanks the form for the
 * next employee.
 */
#include "staff/frmEmployeeAdd.h"

#include "ui_frmEmployeeAdd.h"

#include "common/FieldMark.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "staff/rules/Employees.h"
#include "staff/rules/StaffLists.h"
#include "store/Action.h"
#include "store/Database.h"

frmEmployeeAdd::frmEmployeeAdd(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEmployeeAdd>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::ToolWithoutClose,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    m_ui->txtpin->setMaxLength(Employees::PinLength);
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, guarded(this, &frmEmployeeAdd::add));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    const QDate today = Clock::today();
    // Month and date are taken from one reading of the clock and kept while the screen lives, so
    // they agree. Opened on 31 March and used after midnight, the screen still files 31 March and
    // asks for numbers of month 3.
    m_month = today.month();
    m_ui->lblDate->setText(DateText::shortDate(today));
    m_ui->cboDepartment->addItems(StaffLists::departments());
    Database::OpenDatabase();
    blank();
    offerNumber();
}

frmEmployeeAdd::~frmEmployeeAdd() = default;

void frmEmployeeAdd::blank()
{
    // The number and the date are left alone here: the date holds for the life of the screen, and
    // offerNumber replaces the number.
    for (QLineEdit* box : {m_ui->txtemployeename, m_ui->txtaddress, m_ui->txtcity, m_ui->txtstate,
                           m_ui->txtpin, m_ui->txtphone, m_ui->txtdesignation})
        box->clear();
    m_ui->txteduqualification->clear();
    m_ui->txtExp->clear();
    m_ui->cboDepartment->setCurrentIndex(-1);
}

void frmEmployeeAdd::offerNumber()
{
    m_ui->lblID->setText(Employees::nextNumber(m_month));
}

void frmEmployeeAdd::add()
{
    Employees::Employee e;
    e.empId = m_ui->lblID->text();
    e.name = m_ui->txtemployeename->text();
    e.address = m_ui->txtaddress->text();
    e.city = m_ui->txtcity->text();
    e.state = m_ui->txtstate->text();
    e.pin = m_ui->txtpin->text();
    e.phone = m_ui->txtphone->text();
    e.doj = m_ui->lblDate->text();
    e.education = m_ui->txteduqualification->toPlainText();
    e.designation = m_ui->txtdesignation->text();
    // Without a list entry chosen, the department is filed as empty text, whatever the box itself
    // may show.
    e.department =
        m_ui->cboDepartment->currentIndex() < 0 ? QString() : m_ui->cboDepartment->currentText();
    e.exp = m_ui->txtExp->toPlainText();

    const store::ActionResult added = Employees::add(e);
    // Handled apart from other refusals: the offered number stays, and the box at fault is marked
    // so the user can complete it.
    if (added.refusal == store::Refusal::MissingInput) {
        Messages::reportUnlessDone(added, tr("Information"), QMessageBox::Information);
        FieldMark::mark(FieldMark::atFault(added, {m_ui->txtemployeename, m_ui->txtaddress,
                                                   m_ui->txtcity, m_ui->txtstate, m_ui->txtpin,
                                                   m_ui->txtphone, m_ui->txteduqualification,
                                                   m_ui->txtExp, m_ui->cboDepartment}));
        return;
    }
    if (!Messages::reportUnlessDone(added)) {
        offerNumber(); // everything typed stays for another try under the next number
        return;
    }
    Messages::show(tr("Record Entered Successfully"));
    blank();
    // The number just filed is now taken, so the emptied form needs the next one.
    offerNumber();
}
