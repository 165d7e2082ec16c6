#pragma once

#include "frontdesk/GuestFields.h"
#include "frontdesk/rules/GuestRecord.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmCheckOut;
}

// Ends a guest's stay: files it in CheckOut_Table, frees the room, shows the balance and
// issues the invoice.
class frmCheckOut : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCheckOut)

public:
    explicit frmCheckOut(QWidget* parent = nullptr);
    ~frmCheckOut() override;

private:
    void fillGuests();
    void chooseGuest(int index);
    void showStay(const Stay& stay);
    void checkOut();
    void dropChosenGuest();
    void blank();
    // The day the guest leaves: the date the screen was opened on.
    QDate leavingOn() const;

    std::unique_ptr<Ui::frmCheckOut> m_ui;
    GuestFields::Binder m_guestBoxes;   // the guest's details and stay; the advance shows the paid
    std::optional<Stay> m_shown;        // the stay on show, as read from the file
    QComboBox* m_openAccount = nullptr; // the open account that takes a balance left
};
