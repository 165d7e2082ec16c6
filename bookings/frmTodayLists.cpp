/*
 * Shows the day's arrivals, departures and guests in the house in three tables, and prints or
 * exports the same lines. refresh() reads everything into m_lists and fills the labels and tables
 * from it. Choosing an arrival, printing and CSV output then work from m_lists and not from the
 * table cells, so a row number in the arrivals table has to remain a valid index into
 * m_lists.arrivals. The lists are read again whenever the dialog is shown, when bookings change,
 * on request, and before the output buttons print or write.
 */
#include "bookings/frmTodayLists.h"

#include "bookings/BookingCheckIn.h"
#include "bookings/BookingsNotice.h"
#include "bookings/ScreenParts.h"
#include "bookings/frmBooking.h"
#include "bookings/rules/Bookings.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "reports/ReportOutput.h"
#include "reports/rules/Csv.h"
#include "store/Database.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString screenTitle()
{
    return frmTodayLists::tr("Today's Lists");
}

// The label starts without text; refresh() sets it together with the count.
QLabel* countLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// table() runs here while members are still being initialised. That works because the QDialog base
// is already built and table() uses `this` only as parent, so it must not come to read members of
// this class.
frmTodayLists::frmTodayLists(QWidget* parent)
    : QDialog(parent), m_day(new QLabel(this)),
      m_arrivalsCount(countLabel(this, "lblArrivalsCount")),
      m_departuresCount(countLabel(this, "lblDeparturesCount")),
      m_inHouseCount(countLabel(this, "lblInHouseCount")),
      m_arrivals(table("tblArrivals", tr("Arrivals"))),
      m_departures(table("tblDepartures", tr("Departures"))),
      m_inHouse(table("tblInHouse", tr("Guests in the house")))
{
    setObjectName(QStringLiteral("frmTodayLists"));
    setWindowTitle(screenTitle());
    WorkScreen::prepare(this, {.placed = false, .longTexts = false});
    m_day->setObjectName(QStringLiteral("lblDay"));

    auto* open = ScreenParts::button(this, "cmdOpenBooking", tr("&Open Booking"));
    auto* checkIn = ScreenParts::button(this, "cmdCheckIn", tr("Check &In"));
    auto* output =
        new ReportOutput(this, {screenTitle(), [] { return false; },
                                [this](QPrinter& printer) {
                                    refresh(); // the lists as the file holds them now
                                    // printOn() tells only success or failure, so 1 stands for
                                    // printed and 0 for not printed; it is not the real number of
                                    // pages.
                                    return TablePrinter::Outcome{printOn(printer) ? 1 : 0, false};
                                },
                                [this](QIODevice& device) {
                                    refresh();
                                    return writeCsv(device);
                                }});
    auto* reload = ScreenParts::button(this, "cmdRefresh", tr("&Refresh"));
    auto* close = ScreenParts::button(this, "cmdClose", tr("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_day);
    const std::tuple<QLabel*, QTableWidget*> sections[] = {{m_arrivalsCount, m_arrivals},
                                                           {m_departuresCount, m_departures},
                                                           {m_inHouseCount, m_inHouse}};
    for (const auto& [count, list] : sections) {
        // The buddy makes the & in the label's text work: Alt+A, for example, moves the focus to
        // the arrivals table.
        count->setBuddy(list);
        layout->addWidget(count);
        layout->addWidget(list, 1);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {open, checkIn})
        buttons->addWidget(b);
    output->addButtons(buttons);
    buttons->addWidget(reload);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(860, 640);

    connect(open, &QPushButton::clicked, this, guarded(this, &frmTodayLists::openArrival));
    connect(checkIn, &QPushButton::clicked, this, guarded(this, &frmTodayLists::checkInArrival));
    // The signal's row and column are not needed: a double click also makes the cell current, and
    // chosenArrival() reads the current row.
    connect(m_arrivals, &QTableWidget::cellDoubleClicked, this,
            guarded(this, &frmTodayLists::openArrival));
    connect(reload, &QPushButton::clicked, this, guarded(this, &frmTodayLists::refresh));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(&BookingsNotice::instance(), &BookingsNotice::bookingsChanged, this,
            guarded(this, &frmTodayLists::refresh));
    refresh();
}

// The three tables share one set of columns, so fillTable() can serve them all. Rows are selected
// whole and one at a time, since the actions on arrivals take a single booking.
QTableWidget* frmTodayLists::table(const char* name, const QString& caption)
{
    auto* list = new QTableWidget(0, TodayLists::ColumnCount, this);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(caption);
    list->setHorizontalHeaderLabels(TodayLists::columnTitles());
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    return list;
}

// Reads the lists anew on each showing, so that a dialog hidden for a while does not come back
// with the lists of an earlier hour or day.
void frmTodayLists::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded::run(this, [this] { refresh(); });
}

void frmTodayLists::fillTable(QTableWidget* table, const QList<TodayLists::Line>& lines)
{
    // Shrinking the table deletes the surplus rows with their items; in the rows that remain,
    // setItem() replaces the old items.
    table->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const TodayLists::Line& line = lines[r];
        const QStringList cells = TodayLists::cells(line);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, line.bookingId);
            table->setItem(r, c, item);
        }
    }
    // Done after filling, because the widths are taken from the cell contents.
    table->resizeColumnsToContents();
}

void frmTodayLists::refresh()
{
    // m_lists is replaced as a whole before the tables are filled, so that rows and list entries
    // match again once this method ends.
    m_lists = TodayLists::read(Clock::today());
    // The date comes from the lists and not from the clock again, so that the heading belongs to
    // the lines below it even when midnight passes in between.
    m_day->setText(QLocale().toString(m_lists.day, QLocale::LongFormat));
    m_arrivalsCount->setText(tr("&Arrivals: %1").arg(m_lists.arrivals.size()));
    m_departuresCount->setText(tr("&Departures: %1").arg(m_lists.departures.size()));
    m_inHouseCount->setText(tr("&Guests in the house: %1").arg(m_lists.inHouse.size()));
    fillTable(m_arrivals, m_lists.arrivals);
    fillTable(m_departures, m_lists.departures);
    fillTable(m_inHouse, m_lists.inHouse);
}

// Returns the booking id of the current row in the arrivals table, or 0 when there is none. The
// clerk has then already been told, so callers just stop on 0.
qint64 frmTodayLists::chosenArrival() const
{
    const int row = m_arrivals->currentRow();
    // currentRow() is -1 when no cell is current. The upper limit keeps the index inside the list.
    if (row < 0 || row >= m_lists.arrivals.size()) {
        Messages::show(tr("Choose an arrival first."), screenTitle(), QMessageBox::Information);
        return 0;
    }
    return m_lists.arrivals[row].bookingId;
}

void frmTodayLists::openArrival()
{
    if (const qint64 id = chosenArrival())
        frmBooking::openExisting(this, id);
}

void frmTodayLists::checkInArrival()
{
    const qint64 id = chosenArrival();
    if (id == 0)
        return;
    // The booking is read again, because it may have been changed, cancelled or checked in since
    // the lists were filled. Only one that is still Booked goes on to check-in.
    const std::optional<Booking> booking = Bookings::find(id);
    if (!booking || booking->status != BookingStatus::Booked) {
        Messages::show(
            tr("Booking %1 is no longer booked; the lists now show the file as it is.").arg(id),
            screenTitle(), QMessageBox::Warning);
        refresh();
        return;
    }
    // The dialog's parent is passed and not the dialog itself, which closes as soon as start()
    // reports success. When start() returns false the lists stay open.
    if (BookingCheckIn::start(*booking, parentWidget()))
        close();
}

namespace {

// The lists one after the other, each line under the name of its list.
struct NamedList {
    QString name;
    const QList<TodayLists::Line>* lines;
};

// Sets the order of the lists for both print and CSV. The entries point into `lists`, so the
// result must not outlive it; a temporary must not be passed.
QList<NamedList> namedLists(const TodayLists::Lists& lists)
{
    return {{frmTodayLists::tr("Arrival"), &lists.arrivals},
            {frmTodayLists::tr("Departure"), &lists.departures},
            {frmTodayLists::tr("In the house"), &lists.inHouse}};
}

} // namespace

// Prints m_lists as it stands, without reading it again; the print button's callback calls
// refresh() first.
bool frmTodayLists::printOn(QPrinter& printer) const
{
    TablePrinter::Report report;
    report.heading = {Database::HotelName, Database::HotelAddress,
                      screenTitle(),       Session::CurrentUserName,
                      Clock::now(),        QLocale().toString(m_lists.day, QLocale::LongFormat)};
    report.columns.append({tr("List"), 1300, false});
    // One width per column, in the order of TodayLists' columns. A column added there without a
    // width here would get 0.
    const int widths[TodayLists::ColumnCount] = {1400, 2200, 1700, 1300, 1300, 700, 2000};
    const QStringList titles = TodayLists::columnTitles();
    for (int c = 0; c < TodayLists::ColumnCount; ++c)
        report.columns.append({titles[c], widths[c], c == TodayLists::Guests});
    // Has to equal the number of lines handed out below: 3 arrivals, 2 departures and 5 guests in
    // the house make 10.
    report.rowCount = m_lists.arrivals.size() + m_lists.departures.size() + m_lists.inHouse.size();
    report.totalLines = 1;
    // Returns a single line, in agreement with totalLines above.
    report.totals = [this] {
        return QList<QStringList>{{tr("Total"), tr("Arrivals: %1").arg(m_lists.arrivals.size()),
                                   tr("Departures: %1").arg(m_lists.departures.size()),
                                   tr("In the house: %1").arg(m_lists.inHouse.size())}};
    };
    // The lines are handed over one at a time. When `each` returns false, the return leaves both
    // loops, so no line of a later list follows.
    const TablePrinter::Outcome outcome =
        TablePrinter::print(printer, report, [this](const auto& each) {
            for (const NamedList& list : namedLists(m_lists))
                for (const TodayLists::Line& line : *list.lines)
                    if (!each(QStringList{list.name} + TodayLists::cells(line)))
                        return;
        });
    // Success needs at least one page and a printer that is not in an error state afterwards.
    return outcome.pages > 0 && printer.printerState() != QPrinter::Error;
}

bool frmTodayLists::writeCsv(QIODevice& device) const
{
    // The list's name is the first column here, as it is in print, so each row below has to begin
    // with it too.
    Csv::Writer csv(device, QStringList{tr("List")} + TodayLists::columnTitles());
    for (const NamedList& list : namedLists(m_lists))
        for (const TodayLists::Line& line : *list.lines) {
            QStringList fields{Csv::textField(list.name)};
            for (const QString& cell : TodayLists::cells(line))
                fields << Csv::textField(cell);
            csv.row(fields);
        }
    // Asked after the last row, so that the answer comes when all the lines have been handed to
    // the writer.
    return csv.ok();
}
