#pragma once

#include "signin/Accounts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmEditUser;
}

// Changes one account's full name, user ID and access type, for an Administrator; opened
// from the list of accounts over the account it shows.
class frmEditUser : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEditUser)

public:
    frmEditUser(const Accounts::Account& account, QWidget* parent);
    ~frmEditUser() override;

signals:
    // The file's accounts differ from what the list shows: saved, or found changed or gone.
    void accountsChanged();

private:
    void save();

    std::unique_ptr<Ui::frmEditUser> m_ui;
    Accounts::Account m_account;
};
