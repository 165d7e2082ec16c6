#pragma once

#include "bookings/rules/RoomBoard.h"

#include <QAbstractTableModel>
#include <QColor>

// The room board as a table: one row per room, one column per day. A booking's cells can be
// dragged to another room or other days; the drop is asked of moveRequested's receiver,
// which runs the checked action.
class RoomBoardModel : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoomBoardModel)

public:
    static inline const QString MimeType = QStringLiteral("application/x-tesmar-booking");

    explicit RoomBoardModel(QObject* parent = nullptr);

    // Reads the board afresh for `days` days from `first`.
    void fill(const QDate& first, int days);
    const RoomBoard::Board& board() const { return m_board; }

    // The stay shown in a cell, or nullptr for a free one.
    const RoomBoard::Stay* stayAt(const QModelIndex& index) const;

    static QColor colour(RoomBoard::CellKind kind);
    static QColor colour(Housekeeping::Cleaning cleaning);
    static QString kindText(RoomBoard::CellKind kind);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // A booking dropped on a room and first night (already moved by the grab's offset).
    void moveRequested(qint64 bookingId, qint64 version, const QString& roomType,
                       const QString& roomNo, const QDate& arrival, const QDate& departure);

private:
    RoomBoard::Board m_board;
};
