#pragma once

#include "payments/rules/GuestPayments.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmGuestPayment;
}

// Takes a payment from a guest in the house: shows the guest's bill so far and records the
// payment in the guest's account and the payment log.
class frmGuestPayment : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmGuestPayment)

public:
    explicit frmGuestPayment(QWidget* parent = nullptr);
    ~frmGuestPayment() override;

private:
    void fillGuestList();
    void showGuest(const QString& guestId);
    void showStatement(const GuestPayments::Statement& statement);
    void clearFigures();
    void save();
    void cancel();
    void showReceipt();
    // Receipt offers nothing until the next payment is filed.
    void forgetReceipt();

    std::unique_ptr<Ui::frmGuestPayment> m_ui;
    // The statement the boxes show, as the file held it when it was read.
    std::optional<GuestPayments::Statement> m_shown;
    // The receipt of the payment saved last on this screen; 0 before the first.
    qint64 m_lastReceipt = 0;
    QString m_receiptGuest; // whose payment it was
};
