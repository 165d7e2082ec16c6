#pragma once

#include "signin/Accounts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmViewUsers;
}

// Lists the sign-in accounts by full name and shows the chosen one. OK hides the window; it
// stays loaded with the list of its first opening.
class frmViewUsers : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmViewUsers)

public:
    explicit frmViewUsers(QWidget* parent = nullptr);
    ~frmViewUsers() override;

protected:
    void reject() override;

private:
    void showChosen();
    void openAddUser();

    std::unique_ptr<Ui::frmViewUsers> m_ui;
    QList<Accounts::Account> m_accounts;
};
