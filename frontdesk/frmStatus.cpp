/*
 * Shows total, available and occupied rooms for the whole hotel and for four room types. The
 * counts are taken at the start, when the screen is shown again and whenever HotelChanges reports
 * a change.
 */
#include "frontdesk/frmStatus.h"

#include "common/HotelChanges.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "frontdesk/rules/HotelStatus.h"
#include "store/Database.h"
#include "ui_frmStatus.h"

frmStatus::frmStatus(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmStatus>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    showCounts();
    ShownAgain::reload(this, [this] { showCounts(); });
    HotelChanges::refreshOnChange(this, [this] { showCounts(); });
    connect(m_ui->cmdcloase, &QPushButton::clicked, this, &QWidget::close);
}

frmStatus::~frmStatus() = default;

// The counts of the file as it is now.
void frmStatus::showCounts()
{
    Database::OpenDatabase();
    // All labels are filled from this one reading, so the hotel figures and those by type belong
    // to the same moment.
    const HotelStatus::Status status = HotelStatus::now();
    m_ui->lbltotalroomvalue_0->setText(QString::number(status.hotel.total));
    m_ui->lbltotalroomvalue1->setText(QString::number(status.hotel.available));
    m_ui->lbloccupiedRoomvalue1->setText(QString::number(status.hotel.occupied));
    // Rows must follow the order of status.byType and columns the order total, available,
    // occupied. For example, values[1][2] is the number of occupied double rooms.
    const std::array<std::array<QLabel*, 3>, 4> values = {{
        {m_ui->lblSingleRoomValue_0, m_ui->lblSingleRoomValue_1, m_ui->lblSingleRoomValue_2},
        {m_ui->lblDoubleRoomValue_0, m_ui->lblDoubleRoomValue_1, m_ui->lblDoubleRoomValue_2},
        {m_ui->lblSuiteRoomValue_0, m_ui->lblSuiteRoomValue_1, m_ui->lblSuiteRoomValue_2},
        {m_ui->lblDeluxeSuiteValue_0, m_ui->lblDeluxeSuiteValue_1, m_ui->lblDeluxeSuiteValue_2},
    }};
    // The loop runs over the label rows, so byType must have an entry for each of the four.
    for (size_t i = 0; i < values.size(); ++i) {
        const HotelStatus::Count& count = status.byType[i];
        values[i][0]->setText(QString::number(count.total));
        values[i][1]->setText(QString::number(count.available));
        values[i][2]->setText(QString::number(count.occupied));
    }
}
