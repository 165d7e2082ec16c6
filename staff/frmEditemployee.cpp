#include "staff/frmEditemployee.h"

#include "ui_frmEditemployee.h"

#include "common/Messages.h"
#include "common/Twips.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "staff/StaffForms.h"
#include "staff/rules/Employees.h"
#include "store/Database.h"
#include "store/Recordset.h"

frmEditemployee::frmEditemployee(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEditemployee>()) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    StaffForms::frameWorkScreen(this, false);
    m_ui->txtpin->setMaxLength(Employees::PinLength);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &frmEditemployee::cmdEditClick);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmEditemployee::cmdSaveClick);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    Twips::placeWorkScreen(this);
    m_ui->lblDate->setText(DateText::shortDate(Clock::today()));
    Database::OpenDatabase();
    m_ui->cmdSave->setEnabled(false);
    m_ui->cmdEdit->setEnabled(false);
    LCK();
    if (Database::rsEmployee1->recordCount() == 0) {
        Messages::show(QStringLiteral("There are no records"));
    } else {
        m_ui->cboID->addItems(Employees::numbers(*Database::rsEmployee1));
        m_ui->cboID->setCurrentIndex(-1);
    }
    connect(m_ui->cboID, &QComboBox::currentIndexChanged, this, &frmEditemployee::cboIDChanged);
}

frmEditemployee::~frmEditemployee() = default;

void frmEditemployee::LCK() {
    StaffForms::setLocked(this, StaffForms::employeeBoxes(), true);
}

void frmEditemployee::cboIDChanged(int index) {
    if (index < 0) {
        m_ui->cmdEdit->setEnabled(false);
        return;
    }
    store::Recordset& rs = *Database::rsEmployee1;
    rs.requery();
    if (const auto employee = Employees::lastMatch(rs, 0, m_ui->cboID->currentText()))
        StaffForms::fill(this, StaffForms::employeeBoxes(), *employee);
    m_ui->cmdEdit->setEnabled(true);
}

void frmEditemployee::cmdEditClick() {
    m_ui->cmdEdit->setEnabled(false);
    m_ui->cmdSave->setEnabled(true);
    StaffForms::setLocked(this, StaffForms::employeeBoxes(), false);
}

void frmEditemployee::cmdSaveClick() {
    m_ui->txtemployeename->setFocus();
    Employees::Employee edited;
    edited.empId = m_ui->cboID->currentText();
    edited = StaffForms::read(this, StaffForms::employeeBoxes(), edited);
    const Employees::Update done = Employees::update(edited);
    if (!done.result) {
        Messages::critical(done.result.error); // the typed values stay for another try
        return;
    }
    if (done.rows > 0)
        Messages::show(QStringLiteral("Record Is updated"));
    m_ui->cmdSave->setEnabled(false);
    m_ui->cmdEdit->setEnabled(true);
    LCK();
    StaffForms::clear(this, StaffForms::employeeBoxes());
    m_ui->cboID->setCurrentIndex(-1);
    m_ui->cboID->setFocus();
}
