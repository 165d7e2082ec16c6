/*
 * Builds a dialog that lists the rooms with their cleaning status and tonight's use, and lets a
 * clerk change that status for the selected rows. refresh() loads a one-day board and rebuilds
 * m_rooms, the table and the count line together, so that table row r and m_rooms[r] are the same
 * room. mark() depends on that pairing when it turns selected rows into rooms. It ends by
 * announcing a change through BookingsNotice, whose signal the constructor connects to refresh().
 */
#include "bookings/frmRoomStatus.h"

#include "bookings/BookingsNotice.h"
#include "bookings/RoomBoardModel.h"
#include "bookings/ScreenParts.h"
#include "bookings/rules/CleaningActions.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString screenTitle()
{
    return frmRoomStatus::tr("Room Status");
}

// The columns of the room list.
enum Column : int { RoomNoColumn, RoomTypeColumn, CleaningColumn, TonightColumn, ColumnCount };

} // namespace

frmRoomStatus::frmRoomStatus(QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(0, ColumnCount, this)), m_counts(new QLabel(this))
{
    setObjectName(QStringLiteral("frmRoomStatus"));
    setWindowTitle(screenTitle());
    WorkScreen::prepare(this, {.placed = false, .longTexts = false});
    m_table->setObjectName(QStringLiteral("tblRooms"));
    m_table->setAccessibleName(tr("Rooms"));
    // Sized up front because the headings are assigned by column index. Reordering the enum moves
    // headings and cells together.
    QStringList titles(ColumnCount);
    titles[RoomNoColumn] = tr("Room No.");
    titles[RoomTypeColumn] = tr("Room Type");
    titles[CleaningColumn] = tr("Cleaning");
    titles[TonightColumn] = tr("Tonight");
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected at once; mark() then handles them one by one.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_counts->setObjectName(QStringLiteral("lblCounts"));

    auto* clean = ScreenParts::button(this, "cmdMarkClean", tr("Mark &Clean"));
    auto* dirty = ScreenParts::button(this, "cmdMarkDirty", tr("Mark &Dirty"));
    auto* outOfOrder = ScreenParts::button(this, "cmdOutOfOrder", tr("&Out of Order"));
    auto* close = ScreenParts::button(this, "cmdClose", tr("Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {clean, dirty, outOfOrder})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_counts);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(520, 600);

    connect(clean, &QPushButton::clicked, this,
            guarded(this, [this] { mark(Housekeeping::Cleaning::Clean); }));
    connect(dirty, &QPushButton::clicked, this,
            guarded(this, [this] { mark(Housekeeping::Cleaning::Dirty); }));
    connect(outOfOrder, &QPushButton::clicked, this,
            guarded(this, [this] { mark(Housekeeping::Cleaning::OutOfOrder); }));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(&BookingsNotice::instance(), &BookingsNotice::bookingsChanged, this,
            guarded(this, &frmRoomStatus::refresh));
    // The first fill comes last, when the table and the count label are set up.
    refresh();
}

void frmRoomStatus::refresh()
{
    // The board covers one day from today, so day index 0 in the loop below is tonight.
    const RoomBoard::Board board = RoomBoard::load(Clock::today(), 1);
    m_rooms.clear();
    // Indexed by the numeric value of Housekeeping::Cleaning, which therefore has to stay within 0
    // to 2.
    int counts[3] = {0, 0, 0};
    std::vector<QString> tonight;
    for (size_t r = 0; r < board.rooms.size(); ++r) {
        // Board rows without a room number are left out, so board and table indexes can differ:
        // rows 101, (none), 102 put room 102 at table row 1 although it is board row 2. For this
        // reason m_rooms and tonight grow side by side.
        if (board.rooms[r].roomNo.isEmpty())
            continue;
        m_rooms.push_back(board.rooms[r]);
        const RoomBoard::Cell& cell = board.cell(int(r), 0);
        // A negative stay means nobody has the room tonight; otherwise it is an index into
        // board.stays.
        tonight.push_back(cell.stay < 0
                              ? tr("Free")
                              : RoomBoardModel::kindText(cell.kind) + QStringLiteral(": ") +
                                    board.stays[size_t(cell.stay)].name);
        ++counts[int(board.rooms[r].cleaning)];
    }
    m_table->setRowCount(int(m_rooms.size()));
    for (int r = 0; r < int(m_rooms.size()); ++r) {
        const RoomBoard::Room& room = m_rooms[size_t(r)];
        QString cells[ColumnCount];
        cells[RoomNoColumn] = room.roomNo;
        cells[RoomTypeColumn] = room.roomType;
        cells[CleaningColumn] = Housekeeping::shownText(room.cleaning);
        cells[TonightColumn] = tonight[size_t(r)];
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (room.cleaning != Housekeeping::Cleaning::Clean)
                item->setBackground(RoomBoardModel::colour(room.cleaning));
            // The table owns the item and deletes the one that was in this cell before, so
            // repeated refreshes do not pile up items.
            m_table->setItem(r, c, item);
        }
    }
    m_counts->setText(tr("Clean: %1   Dirty: %2   Out of order: %3")
                          .arg(counts[int(Housekeeping::Cleaning::Clean)])
                          .arg(counts[int(Housekeeping::Cleaning::Dirty)])
                          .arg(counts[int(Housekeeping::Cleaning::OutOfOrder)]));
}

void frmRoomStatus::mark(Housekeeping::Cleaning status)
{
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty()) {
        Messages::show(tr("Choose one or more rooms first."), screenTitle(),
                       QMessageBox::Information);
        return;
    }
    // The selection comes in no promised order. Sorted, the rooms are marked from top to bottom,
    // and after a stop it is plain which ones were reached.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const RoomBoard::Room& room = m_rooms[size_t(row)];
        // The status shown on the screen goes along with the new one.
        const store::ActionResult result =
            CleaningActions::mark(room.roomType, room.roomNo, status, room.cleaning);
        // The first room that is not done ends the loop; rooms marked before it are not rolled
        // back here.
        if (!Messages::reportUnlessDone(result, screenTitle()))
            break;
    }
    // Sent after the loop, because refresh() clears m_rooms, into which `room` refers and the row
    // numbers point. It is also sent after an early stop, so that the rooms already marked show
    // their new status.
    BookingsNotice::changed();
}
