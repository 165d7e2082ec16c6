#pragma once

#include <QDialog>

#include <memory>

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
    void showGuest(const QString& guestId);
    void save();
    void cancel();

    std::unique_ptr<Ui::frmGuestPayment> m_ui;
    QString m_shownGuest; // the guest whose details the boxes were filled with
};
