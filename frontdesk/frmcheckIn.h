#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmcheckIn;
}

// Check-in of a walk-in guest: a guest ID, a free room of the chosen type and the guest's
// payment account.
class frmcheckIn : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmcheckIn)

public:
    explicit frmcheckIn(QWidget* parent = nullptr);
    ~frmcheckIn() override;

private:
    std::unique_ptr<Ui::frmcheckIn> m_ui;
};
