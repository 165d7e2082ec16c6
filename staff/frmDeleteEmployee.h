#pragma once

#include "staff/EmployeeFields.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmDeleteEmployee;
}

// Shows an employee read-only and, on Delete, files the record with the removal date and
// removes the employee.
class frmDeleteEmployee : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDeleteEmployee)

public:
    explicit frmDeleteEmployee(QWidget* parent = nullptr);
    ~frmDeleteEmployee() override;

private:
    void chooseEmployee(int index);
    void removeEmployee();

    std::unique_ptr<Ui::frmDeleteEmployee> m_ui;
    EmployeeFields::Binder m_boxes;
};
