#pragma once

#include "bookings/rules/BookedCheckIn.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmcheckIn;
}

// Check-in of a walk-in guest: a guest ID, a free room of the chosen type and the guest's
// payment account.
class GuestAdmission;

class frmcheckIn : public QDialog, public BookedCheckIn {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmcheckIn)

public:
    explicit frmcheckIn(QWidget* parent = nullptr);
    ~frmcheckIn() override;

    void fillFrom(const Booking& booking) override;

private:
    std::unique_ptr<Ui::frmcheckIn> m_ui;
    GuestAdmission* m_admission = nullptr;
};
