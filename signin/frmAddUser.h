#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmAddUser;
}

// Adds a sign-in account. Cancel hides the window; it stays loaded for the next opening.
class frmAddUser : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAddUser)

public:
    explicit frmAddUser(QWidget* parent = nullptr);
    ~frmAddUser() override;

protected:
    void reject() override;

private:
    void save();
    void blank();

    std::unique_ptr<Ui::frmAddUser> m_ui;
};
