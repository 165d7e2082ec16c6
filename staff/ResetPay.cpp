#include "staff/ResetPay.h"

#include "ui_ResetPay.h"

#include "common/Messages.h"
#include "staff/StaffForms.h"
#include "staff/rules/Payroll.h"
#include "staff/rules/StaffLists.h"
#include "store/Database.h"

ResetPay::ResetPay(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::ResetPay>()) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    StaffForms::frameWorkScreen(this, true);
    connect(m_ui->Command1, &QPushButton::clicked, this, &ResetPay::Command1Click);

    Database::OpenDatabase();
    m_ui->Combo1->addItems(StaffLists::months());
    m_ui->Combo1->setCurrentIndex(-1);
}

ResetPay::~ResetPay() = default;

void ResetPay::Command1Click() {
    if (m_ui->Combo1->currentIndex() < 0) {
        Messages::show(QStringLiteral("Pls Enter a Month you want to Deleted"),
                       QStringLiteral("Error"), QMessageBox::Critical);
        return;
    }
    const Payroll::Reset done = Payroll::resetMonth(m_ui->Combo1->currentText());
    if (!done.result) {
        Messages::critical(done.result.error);
        return;
    }
    Messages::information(QStringLiteral("Records Successfully Deleted"));
    hide();
}
