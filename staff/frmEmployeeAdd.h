#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmEmployeeAdd;
}

// Enrols a new employee: offers the employee number and the date of joining, checks the
// form and adds the row, then offers the next number.
class frmEmployeeAdd : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEmployeeAdd)

public:
    explicit frmEmployeeAdd(QWidget* parent = nullptr);
    ~frmEmployeeAdd() override;

private:
    void blank();
    void offerNumber();
    void add();

    std::unique_ptr<Ui::frmEmployeeAdd> m_ui;
    int m_month = 0;
};
