#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmCharges;
}

// The nightly rate of each room type, read only.
class frmCharges : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCharges)

public:
    explicit frmCharges(QWidget* parent = nullptr);
    ~frmCharges() override;

private:
    void showRates();
    std::unique_ptr<Ui::frmCharges> m_ui;
};
