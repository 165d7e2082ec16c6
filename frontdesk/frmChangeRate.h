/*
 * Declares the dialog in which the chosen room type decides whose rate is shown and changed.
 */
#pragma once

#include "frontdesk/rules/RoomTypes.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmChangeRate;
}

// Changes the nightly rate of one room type.
class frmChangeRate : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmChangeRate)

public:
    explicit frmChangeRate(QWidget* parent = nullptr);
    ~frmChangeRate() override;

private:
    void chooseType(const RoomTypes::RoomType& type);
    void change();
    // Points into the shared list of room types, so the caller must not delete it.
    const RoomTypes::RoomType* chosenType() const;

    std::unique_ptr<Ui::frmChangeRate> m_ui;
};
