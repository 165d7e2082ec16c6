#pragma once

#include "bookings/rules/RoomBoard.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

// Every room with its cleaning status and whether a guest is in it tonight. A clerk marks a
// room clean, dirty or out of order.
class frmRoomStatus : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRoomStatus)

public:
    explicit frmRoomStatus(QWidget* parent = nullptr);
    void refresh();

private:
    void mark(Housekeeping::Cleaning status);

    std::vector<RoomBoard::Room> m_rooms;
    QTableWidget* m_table;
    QLabel* m_counts;
};
