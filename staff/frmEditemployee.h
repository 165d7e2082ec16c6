#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmEditemployee;
}

// Shows an employee read-only, unlocks the record on Edit and writes it back on Update.
class frmEditemployee : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEditemployee)

public:
    explicit frmEditemployee(QWidget* parent = nullptr);
    ~frmEditemployee() override;

private:
    void LCK();
    void cboIDChanged(int index);
    void cmdEditClick();
    void cmdSaveClick();

    std::unique_ptr<Ui::frmEditemployee> m_ui;
};
