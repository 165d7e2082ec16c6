/*
 * Shows the room board with its navigation bar and legend, and turns clicks, drags and shortcuts
 * on it into booking screens or checked actions. showFrom sets m_first and refresh reads the board
 * from that day; the week buttons, the timer, booking notices, showing the view and activating its
 * window all end in refresh. Actions that change a stay go through AskFirst::run, which hands the
 * clerk's agreement back to the action. A dropped booking then sends a notice that brings the
 * board up to date, while a changed departure refreshes directly.
 */
#include "bookings/RoomBoardView.h"

#include "bookings/BookingsNotice.h"
#include "bookings/RoomBoardModel.h"
#include "bookings/ScreenParts.h"
#include "bookings/frmBooking.h"
#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Bookings.h"
#include "bookings/rules/StayActions.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "core/Clock.h"
#include "core/DateText.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The label fills its own background because a child widget otherwise leaves the palette's Window
// colour unpainted. The text is fixed to black so that it does not follow the desktop theme over
// these fixed colours.
QLabel* swatch(QWidget* parent, const char* name, const QString& text, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    label->setMargin(3);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

// Builds the widgets, connects them, and only then calls showFrom, because m_first is a null date
// until that first call.
RoomBoardView::RoomBoardView(QWidget* parent)
    : QWidget(parent), m_model(new RoomBoardModel(this)), m_table(new QTableView(this)),
      m_from(new QDateEdit(this)), m_summary(new QLabel(this)), m_refreshTimer(new QTimer(this)),
      m_longer(new QAction(tr("Stay One Night &Longer"), this)),
      m_shorter(new QAction(tr("Leave One Night &Sooner"), this))
{
    setObjectName(QStringLiteral("RoomBoard"));
    setAccessibleName(tr("Room board"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* bar = new QHBoxLayout;
    auto* earlier = ScreenParts::button(this, "cmdBoardPrev", tr("< Week"));
    auto* today = ScreenParts::button(this, "cmdBoardToday", tr("&Today"));
    auto* later = ScreenParts::button(this, "cmdBoardNext", tr("Week >"));
    auto* book = ScreenParts::button(this, "cmdBoardBook", tr("New &Booking"));
    m_from->setObjectName(QStringLiteral("dtpBoardFrom"));
    m_from->setCalendarPopup(true);
    m_from->setDisplayFormat(DateText::shortDateFormat());
    m_from->setAccessibleName(tr("Board from"));
    auto* fromLabel = new QLabel(tr("&From"), this);
    fromLabel->setBuddy(m_from);
    m_summary->setObjectName(QStringLiteral("lblBoardSummary"));
    bar->addWidget(earlier);
    bar->addWidget(today);
    bar->addWidget(later);
    bar->addWidget(fromLabel);
    bar->addWidget(m_from);
    bar->addWidget(book);
    bar->addStretch();
    bar->addWidget(m_summary);

    m_table->setObjectName(QStringLiteral("tblBoard"));
    m_table->setAccessibleName(tr("Rooms by day"));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-click belongs to openCell, so it must not start a cell editor.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table is both source and target of a drag: the model packs the booking, and the drop
    // comes back through moveRequested to move.
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->horizontalHeader()->setDefaultSectionSize(92);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->setWordWrap(false);

    m_longer->setObjectName(QStringLiteral("actStayLonger"));
    m_longer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    m_shorter->setObjectName(QStringLiteral("actStayShorter"));
    m_shorter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    for (QAction* action : {m_longer, m_shorter}) {
        // The shortcuts work only while the table has the focus, so Ctrl+Left or Ctrl+Right
        // pressed in the date box does not change a stay.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_table->addAction(action);
    }
    // This policy builds the menu from the actions added to the table above, so an action added
    // there appears in it too.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_table, 1);
    layout->addWidget(legend());

    // The lambdas read m_first when clicked, so repeated clicks go on week by week from the days
    // then on show.
    connect(earlier, &QPushButton::clicked, this,
            guarded(this, [this] { showFrom(m_first.addDays(-7)); }));
    connect(later, &QPushButton::clicked, this,
            guarded(this, [this] { showFrom(m_first.addDays(7)); }));
    connect(today, &QPushButton::clicked, this,
            guarded(this, [this] { showFrom(Clock::today()); }));
    connect(m_from, &QDateEdit::dateChanged, this, guarded(this, [this](QDate date) {
                if (date != m_first)
                    showFrom(date);
            }));
    connect(book, &QPushButton::clicked, this,
            guarded(this, [this] { frmBooking::openNew(this, {}, {}, {}); }));
    connect(m_table, &QTableView::doubleClicked, this, guarded(this, &RoomBoardView::openCell));
    connect(m_model, &RoomBoardModel::moveRequested, this, guarded(this, &RoomBoardView::move));
    connect(m_longer, &QAction::triggered, this, guarded(this, [this] { changeStay(1); }));
    connect(m_shorter, &QAction::triggered, this, guarded(this, [this] { changeStay(-1); }));
    // Passing this as the context ends the connection when the view is destroyed, though the
    // notice object is shared.
    connect(&BookingsNotice::instance(), &BookingsNotice::bookingsChanged, this,
            guarded(this, &RoomBoardView::refresh));
    // Other desks' changes show within a minute.
    m_refreshTimer->setInterval(60 * 1000);
    connect(m_refreshTimer, &QTimer::timeout, this, guarded(this, &RoomBoardView::refresh));
    m_refreshTimer->start();

    showFrom(Clock::today());
}

// The colours come from the same RoomBoardModel::colour functions that the model offers for its
// cells, so a changed colour is changed in one place. Arriving and departing have their own texts
// here to say which night they mark.
QWidget* RoomBoardView::legend()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("fraBoardLegend"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Legend:"), box));
    using Kind = RoomBoard::CellKind;
    row->addWidget(swatch(box, "lblLegendFree", RoomBoardModel::kindText(Kind::Free),
                          RoomBoardModel::colour(Kind::Free)));
    row->addWidget(swatch(box, "lblLegendBooked", RoomBoardModel::kindText(Kind::Booked),
                          RoomBoardModel::colour(Kind::Booked)));
    row->addWidget(swatch(box, "lblLegendArriving", tr("Arriving (first night)"),
                          RoomBoardModel::colour(Kind::Arriving)));
    row->addWidget(swatch(box, "lblLegendInHouse", RoomBoardModel::kindText(Kind::InHouse),
                          RoomBoardModel::colour(Kind::InHouse)));
    row->addWidget(swatch(box, "lblLegendDeparting", tr("Departing (last night)"),
                          RoomBoardModel::colour(Kind::Departing)));
    row->addWidget(swatch(box, "lblLegendOverStaying", RoomBoardModel::kindText(Kind::OverStaying),
                          RoomBoardModel::colour(Kind::OverStaying)));
    row->addWidget(swatch(box, "lblLegendDirty", tr("Room dirty"),
                          RoomBoardModel::colour(Housekeeping::Cleaning::Dirty)));
    row->addWidget(swatch(box, "lblLegendOutOfOrder", tr("Room out of order"),
                          RoomBoardModel::colour(Housekeeping::Cleaning::OutOfOrder)));
    row->addStretch();
    return box;
}

// The one place that changes m_first. It is set before the date box, so the box's handler would
// find nothing new even if it ran.
void RoomBoardView::showFrom(const QDate& first)
{
    m_first = first;
    {
        // Blocked only inside these braces, so the clerk's own changes to the box are still heard
        // afterwards.
        const QSignalBlocker quiet(m_from);
        m_from->setDate(first);
    }
    refresh();
}

// Refills the model for DefaultDays from m_first and counts today's free rooms. The place is kept
// by row and column number, not by booking, so after a step of a week the same column stands for
// another day.
void RoomBoardView::refresh()
{
    // Filling resets the view: keep the clerk's place in it.
    const QModelIndex current = m_table->currentIndex();
    const int down = m_table->verticalScrollBar()->value();
    const int across = m_table->horizontalScrollBar()->value();
    m_model->fill(m_first, DefaultDays);
    if (current.isValid())
        m_table->setCurrentIndex(m_model->index(current.row(), current.column()));
    // The scroll positions go back last, because making a cell current can itself scroll the
    // table.
    m_table->verticalScrollBar()->setValue(down);
    m_table->horizontalScrollBar()->setValue(across);
    int free = 0;
    const RoomBoard::Board& board = m_model->board();
    // With the board starting a week ago, today is column 7. Starting a week ahead gives -7, which
    // is off the board, and the summary is cleared instead of showing a count for some other day.
    const int todayColumn = int(board.first.daysTo(Clock::today()));
    if (todayColumn >= 0 && todayColumn < board.days) {
        for (size_t r = 0; r < board.rooms.size(); ++r) {
            // A row with an empty roomNo is not a room that can be let by number, so its free cell
            // is not counted.
            if (!board.rooms[r].roomNo.isEmpty() &&
                board.cell(int(r), todayColumn).kind == RoomBoard::CellKind::Free)
                ++free;
        }
        m_summary->setText(tr("%1 rooms free tonight").arg(free));
    } else {
        m_summary->clear();
    }
}

// Qt sends ActivationChange both when the window gains and when it loses activation; the
// isActiveWindow test keeps only the gain.
void RoomBoardView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refresh(); // back from a screen that may have changed the stays
}

// Reads again on each showing, so a view that was hidden does not come up with old stays.
void RoomBoardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Guarded::run(this, [this] { refresh(); });
}

// The row indexes board.rooms directly and the column gives the date, so both hold only for the
// board the model has now. A free cell passes its room and date on as the start of a new booking.
void RoomBoardView::openCell(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const RoomBoard::Board& board = m_model->board();
    const RoomBoard::Room& room = board.rooms[size_t(index.row())];
    const RoomBoard::Stay* stay = m_model->stayAt(index);
    if (!stay) {
        frmBooking::openNew(this, room.roomType, room.roomNo, board.date(index.column()));
        return;
    }
    // Only a booking whose guest is not in the house opens on the booking screen. A guest in the
    // house, or a stay with bookingId 0, gets the message below.
    if (stay->bookingId != 0 && !stay->inHouse) {
        frmBooking::openExisting(this, stay->bookingId);
        return;
    }
    Messages::show(
        tr("%1 (%2) is in room %3 (%4)%5.")
            .arg(stay->name, stay->guestId, room.roomNo, room.roomType,
                 stay->overStaying
                     ? tr(", over-staying since %1").arg(DateText::shortDate(stay->planned))
                     : tr(" until %1").arg(DateText::shortDate(stay->planned))),
        tr("Room Board"), QMessageBox::Information);
}

// Runs the drop's move. AskFirst::run may call the action again with the clerk's agreement, so the
// lambda passes the same id, version and dates each time.
void RoomBoardView::move(qint64 bookingId, qint64 version, const QString& roomType,
                         const QString& roomNo, const QDate& arrival, const QDate& departure)
{
    const store::ActionResult result = AskFirst::run(
        [&](const QString& agreed) {
            return Bookings::move(bookingId, version, roomType, roomNo, arrival, departure, agreed);
        },
        [this](const QString& question) { return Messages::confirm(question, tr("Room Board")); });
    // A clerk who has just said no to the question needs no message about it.
    if (!AskFirst::declined(result))
        Messages::reportUnlessDone(result, tr("Room Board"));
    // Sent whatever the result. The constructor ties bookingsChanged to refresh, so the board is
    // read again this way even after a refusal.
    BookingsNotice::changed();
}

// Moves the planned departure of the guest in the current cell by nights, which is 1 or -1 from
// the two actions. Without a guest in the house there it only tells the clerk what to choose.
void RoomBoardView::changeStay(int nights)
{
    const RoomBoard::Stay* stay = m_model->stayAt(m_table->currentIndex());
    if (!stay || !stay->inHouse) {
        Messages::show(tr("Choose a guest in the house on the board to change the departure."),
                       tr("Room Board"), QMessageBox::Information);
        return;
    }
    // Copied out because stay belongs to the model's board, which a refresh while a question is
    // open would refill.
    const QString guestId = stay->guestId;
    // If planned is 10 June and today is 12 June, one night longer gives 13 June, not 11 June. If
    // planned is 20 June, longer gives 21 June and sooner gives 19 June.
    const QDate planned = stay->planned;
    // An over-staying guest made longer stays from tonight.
    const QDate departure =
        nights > 0 ? std::max(planned, Clock::today()).addDays(nights) : planned.addDays(nights);
    const store::ActionResult result = AskFirst::run(
        [&](const QString& agreed) {
            return StayActions::changeDeparture(guestId, planned, departure, agreed);
        },
        [this](const QString& question) { return Messages::confirm(question, tr("Room Board")); });
    // The order matters: reportUnlessDone is skipped after a no, and the new date is announced
    // only when it returns true.
    if (!AskFirst::declined(result) && Messages::reportUnlessDone(result, tr("Room Board")))
        Messages::show(
            tr("Guest %1 now leaves on %2.").arg(guestId, DateText::shortDate(departure)),
            tr("Room Board"), QMessageBox::Information);
    refresh();
}
