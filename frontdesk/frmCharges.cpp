/*
 * Puts the rate of each room type into its label, when the dialog is built and again through the
 * ShownAgain hook.
 */
#include "frontdesk/frmCharges.h"

#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "frontdesk/rules/Rates.h"
#include "store/Database.h"
#include "ui_frmCharges.h"

frmCharges::frmCharges(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmCharges>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    showRates();
    ShownAgain::reload(this, [this] { showRates(); });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmCharges::~frmCharges() = default;

void frmCharges::showRates()
{
    Database::OpenDatabase();
    // rateColumnNumber indexes this array directly, so the order is fixed: number 2 writes to
    // lblRtSuiteRoom, and the number must stay within 0 to 3.
    QLabel* const rates[] = {m_ui->lblRtSingleRoom, m_ui->lblrtDoubleRoom, m_ui->lblRtSuiteRoom,
                             m_ui->lblRtDeluxeSuite};
    for (const RoomTypes::RoomType& type : RoomTypes::all())
        rates[type.rateColumnNumber]->setText(Rates::rate(type));
}
