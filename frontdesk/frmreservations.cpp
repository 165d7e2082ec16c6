#include "frontdesk/frmreservations.h"

#include "frontdesk/GuestAdmission.h"
#include "frontdesk/ScreenSupport.h"
#include "ui_frmreservations.h"

frmreservations::frmreservations(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmreservations>())
{
    m_ui->setupUi(this);
    ScreenSupport::prepare(this, true);
    new GuestAdmission(this, GuestIds::Series::Reservation);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmreservations::~frmreservations() = default;
