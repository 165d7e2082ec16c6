/*
 * Presents the room board to a Qt table view as a grid with a row per room and a column per day.
 * fill() loads a snapshot into m_board, and the texts, colours, headers and drag rules are then
 * worked out from that snapshot. A booking is moved by dragging: flags() decides which cells can
 * be picked up, mimeData() packs the booking, and dropMimeData() turns the target cell into a room
 * and new dates. The drop changes nothing in m_board; it only emits moveRequested, so the grid
 * stays as it was until fill() runs again.
 */
#include "bookings/RoomBoardModel.h"

#include "core/Clock.h"
#include "core/DateText.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QLocale>
#include <QMimeData>

RoomBoardModel::RoomBoardModel(QObject* parent) : QAbstractTableModel(parent) {}

// The load sits between the reset calls because the number of rooms and days may change with it.
// Views drop their indexes and selection, and pointers got earlier from stayAt() must not be used
// afterwards.
void RoomBoardModel::fill(const QDate& first, int days)
{
    beginResetModel();
    m_board = RoomBoard::load(first, days);
    endResetModel();
}

// The pointer refers into m_board.stays and is good only until the next fill(). Null means an
// index outside the board or a cell with no stay.
const RoomBoard::Stay* RoomBoardModel::stayAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return nullptr;
    const RoomBoard::Cell& cell = m_board.cell(index.row(), index.column());
    // A cell holds a position in the stays list, with a negative number for none, so the sign must
    // be tested before the cast to size_t.
    return cell.stay < 0 ? nullptr : &m_board.stays[size_t(cell.stay)];
}

QColor RoomBoardModel::colour(RoomBoard::CellKind kind)
{
    switch (kind) {
    case RoomBoard::CellKind::Free:
        return QColor(0xff, 0xff, 0xff);
    case RoomBoard::CellKind::Booked:
        return QColor(0x9f, 0xc5, 0xf8);
    case RoomBoard::CellKind::Arriving:
        return QColor(0x7b, 0xd3, 0x89);
    case RoomBoard::CellKind::InHouse:
        return QColor(0xf6, 0xb2, 0x6b);
    case RoomBoard::CellKind::Departing:
        return QColor(0xe8, 0x8a, 0xb0);
    case RoomBoard::CellKind::OverStaying:
        return QColor(0xe5, 0x5b, 0x4c);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new kind is left out.
    return {};
}

// Clean gives an invalid colour, meaning no colour of its own.
QColor RoomBoardModel::colour(Housekeeping::Cleaning cleaning)
{
    switch (cleaning) {
    case Housekeeping::Cleaning::Clean:
        return {};
    case Housekeeping::Cleaning::Dirty:
        return QColor(0xd9, 0xc2, 0x7a);
    case Housekeeping::Cleaning::OutOfOrder:
        return QColor(0x9e, 0x9e, 0x9e);
    }
    return {};
}

QString RoomBoardModel::kindText(RoomBoard::CellKind kind)
{
    switch (kind) {
    case RoomBoard::CellKind::Free:
        return tr("Free");
    case RoomBoard::CellKind::Booked:
        return tr("Booked");
    case RoomBoard::CellKind::Arriving:
        return tr("Arriving");
    case RoomBoard::CellKind::InHouse:
        return tr("In house");
    case RoomBoard::CellKind::Departing:
        return tr("Departing");
    case RoomBoard::CellKind::OverStaying:
        return tr("Over-staying");
    }
    return {};
}

int RoomBoardModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child items, so a valid parent has no rows; columnCount() keeps the same
    // rule.
    return parent.isValid() ? 0 : int(m_board.rooms.size());
}

int RoomBoardModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_board.days;
}

QVariant RoomBoardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const RoomBoard::Cell& cell = m_board.cell(index.row(), index.column());
    const RoomBoard::Stay* stay = stayAt(index);
    switch (role) {
    case Qt::DisplayRole:
        if (!stay)
            return QString();
        // Sharing is tested before over-staying, so a shared cell shows the count instead of that
        // remark: with a count of 3 it reads as the name followed by (+2).
        if (cell.count > 1)
            return tr("%1 (+%2)").arg(stay->name).arg(cell.count - 1);
        if (cell.kind == RoomBoard::CellKind::OverStaying)
            return tr("%1 (over-staying)").arg(stay->name);
        return stay->name;
    case Qt::BackgroundRole:
        return colour(cell.kind);
    case Qt::ForegroundRole:
        // The text is fixed to black because the cell backgrounds are fixed too; a light text
        // colour from a dark theme would be hard to read on them.
        return QColor(Qt::black);
    case Qt::ToolTipRole: {
        const RoomBoard::Room& room = m_board.rooms[size_t(index.row())];
        QString tip = room.label() + u'\n' +
                      QLocale().toString(m_board.date(index.column()), QLocale::LongFormat);
        if (!stay)
            return tip + u'\n' + kindText(cell.kind);
        tip += u'\n' + kindText(cell.kind) + QStringLiteral(": ") + stay->name;
        if (stay->bookingId != 0 && !stay->inHouse)
            tip += tr("\nBooking %1").arg(stay->bookingId);
        if (!stay->guestId.isEmpty())
            tip += u'\n' + stay->guestId;
        if (stay->from.isValid())
            tip += tr("\nFrom %1").arg(DateText::shortDate(stay->from));
        // A guest in house is described by the planned leaving date, other stays by until, which
        // may be unset. These texts carry on the line begun by From.
        if (stay->inHouse && stay->overStaying)
            tip += tr(", due to leave on %1: over-staying").arg(DateText::shortDate(stay->planned));
        else if (stay->inHouse)
            tip += tr(" to %1").arg(DateText::shortDate(stay->planned));
        else
            tip += stay->until.isValid() ? tr(" to %1").arg(DateText::shortDate(stay->until))
                                         : tr(", until check-out");
        return tip;
    }
    case Qt::AccessibleTextRole:
        return stay ? kindText(cell.kind) + QStringLiteral(": ") + stay->name : kindText(cell.kind);
    default:
        return {};
    }
}

QVariant RoomBoardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_board.days)
            return {};
        const QDate date = m_board.date(section);
        if (role == Qt::DisplayRole)
            return QLocale().toString(date, QStringLiteral("ddd\nd MMM"));
        if (role == Qt::FontRole && date == Clock::today()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if (section < 0 || section >= rowCount())
        return {};
    const RoomBoard::Room& room = m_board.rooms[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return room.cleaning == Housekeeping::Cleaning::Clean
                   ? room.label()
                   : room.label() + QStringLiteral(" - ") + Housekeeping::shownText(room.cleaning);
    case Qt::BackgroundRole:
        // An empty QVariant leaves the header its normal background.
        return room.cleaning == Housekeeping::Cleaning::Clean ? QVariant()
                                                              : QVariant(colour(room.cleaning));
    default:
        return {};
    }
}

Qt::ItemFlags RoomBoardModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return result;
    result |= Qt::ItemIsDropEnabled;
    const RoomBoard::Stay* stay = stayAt(index);
    // Only a booking whose guest is not yet in house can be picked up, while any valid cell
    // accepts a drop. mimeData() repeats this test and the two must agree.
    if (stay && !stay->inHouse && stay->bookingId != 0)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList RoomBoardModel::mimeTypes() const
{
    return {MimeType};
}

// What a drag carries: the booking, the version shown, and how many nights after its arrival
// the cell grabbed lies, so the drop keeps the grab under the pointer.
QMimeData* RoomBoardModel::mimeData(const QModelIndexList& indexes) const
{
    // Only the first draggable cell is packed, so one drag moves one booking even when several
    // cells are selected.
    for (const QModelIndex& index : indexes) {
        const RoomBoard::Stay* stay = stayAt(index);
        if (!stay || stay->inHouse || stay->bookingId == 0)
            continue;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // dropMimeData() reads these fields back in the same order and types, so change both
        // together. For a stay from the 10th grabbed on the 12th, the last number is 2.
        out << stay->bookingId << stay->version << stay->from << stay->until
            << qint64(stay->from.daysTo(m_board.date(index.column())));
        auto* data = new QMimeData;
        data->setData(MimeType, bytes);
        return data;
    }
    return nullptr;
}

Qt::DropActions RoomBoardModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool RoomBoardModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex& parent) const
{
    // A drop onto a cell arrives with that cell as parent; between cells or on empty space the
    // parent is invalid and the drop is refused.
    return data && data->hasFormat(MimeType) && parent.isValid();
}

bool RoomBoardModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    QDataStream in(data->data(MimeType));
    qint64 id = 0;
    qint64 version = 0;
    QDate from;
    QDate until;
    qint64 grabbed = 0;
    in >> id >> version >> from >> until >> grabbed;
    // Both dates are needed to work out the length of the stay, so a booking without an end date
    // is refused here.
    if (in.status() != QDataStream::Ok || !from.isValid() || !until.isValid())
        return false;
    const RoomBoard::Room& room = m_board.rooms[size_t(parent.row())];
    // Stepping back by the nights grabbed gives the new arrival, and the length is kept. A stay
    // from the 10th to the 13th, grabbed on the 12th and dropped on the 20th, arrives on the 18th
    // and leaves on the 21st.
    const QDate arrival = m_board.date(parent.column()).addDays(-grabbed);
    emit moveRequested(id, version, room.roomType, room.roomNo, arrival,
                       arrival.addDays(from.daysTo(until)));
    return false; // the board is filled again from the file; the view removes nothing
}
