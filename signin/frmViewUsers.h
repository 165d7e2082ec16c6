#pragma once

#include "signin/Accounts.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmViewUsers;
}

// Lists the sign-in accounts by full name and shows the chosen one; an Administrator edits,
// resets the password of or removes the account shown. OK hides the window; each showing
// lists the accounts as the file holds them then.
class frmViewUsers : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmViewUsers)

public:
    explicit frmViewUsers(QWidget* parent = nullptr);
    ~frmViewUsers() override;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void fitLongestNames();
    void showChosen();
    void showAccount(const std::optional<Accounts::Account>& account);
    void openAddUser();
    void edit();
    void resetPassword();
    void remove();

    std::unique_ptr<Ui::frmViewUsers> m_ui;
    QList<Accounts::Account> m_accounts;
    std::optional<Accounts::Account> m_shown;
};
