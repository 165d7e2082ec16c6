#pragma once

#include "staff/EmployeeFields.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmSearchEmp;
}

// Finds employees by the beginning of their name, or lists them all, and shows the record of
// a name picked from the list.
class frmSearchEmp : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSearchEmp)

public:
    explicit frmSearchEmp(QWidget* parent = nullptr);
    ~frmSearchEmp() override;

private:
    void findByName();
    void findAll();
    void showFound(const QStringList& names);
    void go();
    void viewAll();
    void showPicked();

    std::unique_ptr<Ui::frmSearchEmp> m_ui;
    EmployeeFields::Binder m_boxes;
};
