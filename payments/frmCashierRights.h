#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmCashierRights;
}

// The Administrator's choice of what Front Office may do with a guest's money beyond taking
// payments: discounts and complimentary nights, refunds.
class frmCashierRights : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCashierRights)

public:
    explicit frmCashierRights(QWidget* parent = nullptr);
    ~frmCashierRights() override;

private:
    void showRights();
    void save();

    std::unique_ptr<Ui::frmCashierRights> m_ui;
};
