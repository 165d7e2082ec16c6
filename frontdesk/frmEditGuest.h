#pragma once

#include "frontdesk/GuestFields.h"
#include "frontdesk/rules/GuestRecord.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmEditGuest;
}

// Corrects the record of a guest in the house and can move the guest to another room.
class frmEditGuest : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEditGuest)

public:
    explicit frmEditGuest(QWidget* parent = nullptr);
    ~frmEditGuest() override;

private:
    void fillGuests();
    void chooseGuest(int index);
    void showRecord(const GuestRecord& guest);
    // The stay's nights from the check-in date and the departure they make.
    QDate nightsFrom() const;
    void showDeparture();
    // Back to no guest selected, as after an update.
    void reset();
    void edit();
    void chooseRoomType(int index);
    void updateRecord();
    void showRoomChoice(bool roomType, bool roomNo);
    void blank();
    // The eleven boxes that Edit unlocks.
    std::array<QLineEdit*, 11> editableBoxes() const;

    std::unique_ptr<Ui::frmEditGuest> m_ui;
    GuestFields::Binder m_boxes;        // every box of the record
    std::optional<GuestRecord> m_shown; // the record on show, as read from the file
    QDate m_shownDeparture;             // the planned departure on show, as read
    int m_shownNights = 0;
};
