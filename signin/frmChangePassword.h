#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmChangePassword;
}

// Lets the signed-in user replace their own password after typing the old one.
class frmChangePassword : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmChangePassword)

public:
    explicit frmChangePassword(QWidget* parent = nullptr);
    ~frmChangePassword() override;

private:
    void change();
    void showTitle(const QString& title);

    std::unique_ptr<Ui::frmChangePassword> m_ui;
    QString m_userName;
};
