/*
 * Builds the booking dialog on the GuestAdmission class that check-in uses too, but with the
 * Reservation series and with Text2 and Text1 listed as unstoredDates; the dialog keeps no pointer
 * to it.
 */
#include "frontdesk/frmreservations.h"

#include "common/WorkScreen.h"
#include "frontdesk/GuestAdmission.h"
#include "ui_frmreservations.h"

frmreservations::frmreservations(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmreservations>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {});
    GuestAdmission::Controls controls = GuestAdmission::Controls::of(*m_ui);
    controls.unstoredDates = {m_ui->Text2, m_ui->Text1};
    new GuestAdmission(this, std::move(controls), GuestIds::Series::Reservation);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmreservations::~frmreservations() = default;
