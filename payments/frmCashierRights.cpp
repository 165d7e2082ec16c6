/*
 * Loads the two stored rights into check boxes and writes both back together on Save. Ticking a
 * box changes nothing until save() runs.
 */
#include "payments/frmCashierRights.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "payments/rules/CashierRights.h"
#include "store/Database.h"
#include "ui_frmCashierRights.h"

frmCashierRights::frmCashierRights(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCashierRights>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {});
    Database::OpenDatabase();
    showRights();
    connect(m_ui->cmdSave, &QPushButton::clicked, this, guarded(this, &frmCashierRights::save));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmCashierRights::~frmCashierRights() = default;

void frmCashierRights::showRights()
{
    using CashierRights::Right;
    m_ui->chkMayDiscount->setChecked(CashierRights::frontOfficeHas(Right::Discount));
    m_ui->chkMayRefund->setChecked(CashierRights::frontOfficeHas(Right::Refund));
}

void frmCashierRights::save()
{
    const QString title = tr("Front Office Rights");
    const store::ActionResult result = CashierRights::setFrontOfficeRights(
        m_ui->chkMayDiscount->isChecked(), m_ui->chkMayRefund->isChecked());
    if (Messages::reportUnlessDone(result, title))
        Messages::show(tr("The rights of Front Office are saved."), title,
                       QMessageBox::Information);
    // Runs after a failed save too, and reads the rights back instead of relying on the boxes, so
    // a refused change does not stay ticked as if it were in force.
    showRights();
}
