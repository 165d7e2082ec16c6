#pragma once

#include "staff/EmployeeFields.h"
#include "staff/rules/Employees.h"

#include <QDialog>

#include <memory>
#include <optional>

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
    void lockBoxes();
    void chooseEmployee(int index);
    void edit();
    void updateRecord();
    void showEmployee(const std::optional<Employees::Employee>& employee);
    void endEditing();
    // After the chosen employee was removed elsewhere: the list as the file holds it now.
    void reloadNumbers();

    std::unique_ptr<Ui::frmEditemployee> m_ui;
    EmployeeFields::Binder m_boxes;
    // The record as the boxes showed it when the employee was chosen; Update files the edits
    // only while the file still holds it.
    std::optional<Employees::Employee> m_shown;
};
