#include "staff/frmPayroll.h"

#include "ui_frmPayroll.h"

#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/Twips.h"
#include "core/Numbers.h"
#include "staff/StaffForms.h"
#include "staff/rules/Employees.h"
#include "staff/rules/Payroll.h"
#include "staff/rules/StaffLists.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QFocusEvent>

frmPayroll::frmPayroll(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmPayroll>()) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    StaffForms::frameWorkScreen(this, true);
    connect(m_ui->Combo1, &QComboBox::activated, this, &frmPayroll::Combo1Click);
    connect(m_ui->Combo2, &QComboBox::activated, this, &frmPayroll::Combo2Click);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmPayroll::Command1Click);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmPayroll::reject);
    connect(m_ui->Command3, &QPushButton::clicked, this, &frmPayroll::Command3Click);
    connect(m_ui->Command4, &QPushButton::clicked, this, &frmPayroll::Command4Click);
    connect(m_ui->Command5, &QPushButton::clicked, this, &frmPayroll::Command5Click);
    m_ui->Text3->installEventFilter(this);

    Twips::placeWorkScreen(this);
    Database::OpenDatabase();
    m_ui->Combo1->addItems(Employees::numbers(*Database::rsEmployee3));
    m_ui->Combo2->addItems(StaffLists::months());
    Blank();
}

frmPayroll::~frmPayroll() = default;

void frmPayroll::reject() {
    Blank();
    hide();
}

bool frmPayroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->Text3 && event->type() == QEvent::FocusIn) {
        // Coming back to the window (after a message box) is not a visit to the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Text3GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmPayroll::Blank() {
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5,
                           m_ui->Text6, m_ui->Text7, m_ui->Text8, m_ui->Text10})
        box->clear();
    for (QComboBox* list : {m_ui->Combo1, m_ui->Combo2}) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    m_ui->Label4->clear();
    m_ui->Label5->clear();
    m_ui->Label7->clear();
}

Payroll::Entry frmPayroll::entry() const {
    return {m_ui->Combo1->currentText(), m_ui->Combo2->currentText(), m_ui->Text1->text(),
            m_ui->Text2->text(),         m_ui->Text3->text(),         m_ui->Text4->text(),
            m_ui->Text5->text(),         m_ui->Text6->text(),         m_ui->Text7->text(),
            m_ui->Text8->text(),         m_ui->Text10->text()};
}

void frmPayroll::Combo1Click() {
    if (const auto employee =
            Employees::lastMatch(*Database::rsEmployee3, 0, m_ui->Combo1->currentText())) {
        m_ui->Label4->setText(employee->name);
        m_ui->Label5->setText(employee->department);
        m_ui->Label7->setText(employee->designation);
    }
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5,
                           m_ui->Text6, m_ui->Text7, m_ui->Text8, m_ui->Text10})
        box->clear();
}

void frmPayroll::Combo2Click() {
    const auto stored = Payroll::find(m_ui->Combo1->currentText(), m_ui->Combo2->currentText());
    if (!stored)
        return;
    m_ui->Text1->setText(stored->hours);
    m_ui->Text2->setText(stored->rate);
    m_ui->Text3->setText(stored->basic);
    m_ui->Text4->setText(stored->transport);
    m_ui->Text5->setText(stored->medical);
    m_ui->Text6->setText(stored->gross);
    m_ui->Text7->setText(stored->tax);
    m_ui->Text8->setText(stored->pension);
    m_ui->Text10->setText(stored->net);
    Messages::show(QStringLiteral("Record Already Exist for the month"));
}

void frmPayroll::Text3GotFocus() {
    const auto basic = Payroll::basicSalary(m_ui->Text1->text(), m_ui->Text2->text());
    if (!basic) {
        Messages::show(QStringLiteral(
            "Pls Enter values for the required fields for Basic Salary to be calculate"));
        return;
    }
    m_ui->Text3->setText(Numbers::show(*basic));
}

void frmPayroll::Command1Click() {
    const Payroll::Figures f = Payroll::process(m_ui->Text3->text(), m_ui->Text4->text(),
                                                m_ui->Text5->text(), m_ui->Text8->text());
    m_ui->Text6->setText(Numbers::show(f.gross));
    m_ui->Text7->setText(Numbers::show(f.tax));
    m_ui->Text10->setText(Numbers::show(f.net));
}

void frmPayroll::Command3Click() {
    const Payroll::Result done = Payroll::save(entry());
    switch (done.outcome) {
    case Payroll::Outcome::MissingFields:
        Messages::critical(QStringLiteral("Pls Input the Required Fields"));
        return;
    case Payroll::Outcome::AlreadyProcessed:
        Messages::critical(QStringLiteral("U have already Processed Payment for this Month"),
                           QStringLiteral("Process Error"));
        return;
    case Payroll::Outcome::StoreFailed:
        Messages::critical(done.error);
        return;
    case Payroll::Outcome::NoRecord:
    case Payroll::Outcome::Done:
        break;
    }
    Messages::information(QStringLiteral("Payroll Record Successfully Updated"),
                          QStringLiteral("Update Record"));
    Blank();
}

void frmPayroll::Command4Click() {
    const Payroll::Result done = Payroll::update(entry());
    switch (done.outcome) {
    case Payroll::Outcome::MissingFields:
        Messages::critical(QStringLiteral("Pls Input the Required Fields"));
        return;
    case Payroll::Outcome::NoRecord:
        Messages::information(
            QStringLiteral("There is no payroll record of this employee for the month"),
            QStringLiteral("Update Record"));
        return;
    case Payroll::Outcome::StoreFailed:
        Messages::critical(done.error);
        return;
    case Payroll::Outcome::AlreadyProcessed:
    case Payroll::Outcome::Done:
        break;
    }
    Messages::information(QStringLiteral("Payroll Record Successfully Updated"),
                          QStringLiteral("Update Record"));
    Blank();
}

void frmPayroll::Command5Click() {
    Navigator::open(QStringLiteral("ResetPay"), this);
}
