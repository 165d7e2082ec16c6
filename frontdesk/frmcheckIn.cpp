/*
 * Sets up the check-in dialog and leaves the admission itself to a GuestAdmission, which receives
 * the dialog's controls and the CheckIn series; a booking handed to fillFrom goes straight on to
 * that same object.
 */
#include "frontdesk/frmcheckIn.h"

#include "common/WorkScreen.h"
#include "frontdesk/GuestAdmission.h"
#include "ui_frmcheckIn.h"

frmcheckIn::frmcheckIn(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmcheckIn>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    GuestAdmission::Controls controls = GuestAdmission::Controls::of(*m_ui);
    m_admission = new GuestAdmission(this, std::move(controls), GuestIds::Series::CheckIn);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmcheckIn::~frmcheckIn() = default;

void frmcheckIn::fillFrom(const Booking& booking)
{
    m_admission->fillFrom(booking);
}
