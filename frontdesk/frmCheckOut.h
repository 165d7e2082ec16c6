#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class frmCheckOut;
}

// Ends a guest's stay: files it in CheckOut_Table, frees the room, shows the balance.
class frmCheckOut : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCheckOut)

public:
    explicit frmCheckOut(QWidget* parent = nullptr);
    ~frmCheckOut() override;

private:
    void chooseGuest(int index);
    void checkOut();
    void blank();

    std::unique_ptr<Ui::frmCheckOut> m_ui;
};
