#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmStatus;
}

// How many rooms of each type the hotel has, how many are free and how many taken.
class frmStatus : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmStatus)

public:
    explicit frmStatus(QWidget* parent = nullptr);
    ~frmStatus() override;

private:
    void showCounts();
    std::unique_ptr<Ui::frmStatus> m_ui;
};
