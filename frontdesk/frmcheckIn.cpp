#include "frontdesk/frmcheckIn.h"

#include "frontdesk/GuestAdmission.h"
#include "frontdesk/ScreenSupport.h"
#include "ui_frmcheckIn.h"

frmcheckIn::frmcheckIn(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmcheckIn>())
{
    m_ui->setupUi(this);
    ScreenSupport::prepare(this, false);
    new GuestAdmission(this, GuestIds::Series::CheckIn);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmcheckIn::~frmcheckIn() = default;
