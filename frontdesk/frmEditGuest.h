#pragma once

#include <QDialog>

#include <array>
#include <memory>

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
    void chooseGuest(int index);
    void edit();
    void chooseRoomType(int index);
    void updateRecord();
    void showRoomChoice(bool roomType, bool roomNo);
    void blank();
    // The eleven boxes that Edit unlocks.
    std::array<QLineEdit*, 11> editableBoxes() const;

    std::unique_ptr<Ui::frmEditGuest> m_ui;
};
