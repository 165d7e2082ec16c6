#pragma once

#include "signin/Accounts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmResetPassword;
}

// Gives one account a new password (typed twice), for an Administrator whose user has
// forgotten theirs; opened from the list of accounts over the account it shows.
class frmResetPassword : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmResetPassword)

public:
    frmResetPassword(const Accounts::Account& account, QWidget* parent);
    ~frmResetPassword() override;

signals:
    // The file's accounts differ from what the list shows: reset, or found changed or gone.
    void accountsChanged();

private:
    void reset();

    std::unique_ptr<Ui::frmResetPassword> m_ui;
    Accounts::Account m_account;
};
