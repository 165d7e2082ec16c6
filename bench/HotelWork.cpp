/*
 * Drives the program's own screens and room board inside this process and times what a user would
 * wait for. Each piece of work prepares its widgets first, starts the clock around the opening,
 * click or refresh up to the painting, and tidies up after the clock has stopped. The report
 * search runs as the after-open step of a screen opening. The program folder is shared state, so a
 * hotel must be chosen before any work is run on it.
 */
#include "bench/HotelWork.h"

#include "bench/Figures.h"
#include "bench/SqliteFloor.h"
#include "bookings/RoomBoardView.h"
#include "common/Navigator.h"
#include "core/ProgramFolder.h"
#include "store/Database.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <sqlite3.h>

namespace HotelWork {

void useHotel(const Hotel& hotel)
{
    ProgramFolder::setPath(hotel.folder);
    // A store left open would still be the one of the folder set before.
    Database::CloseDatabase();
}

std::vector<double> onEachHotel(const std::vector<Hotel>& hotels, int rounds,
                                const std::function<double()>& work)
{
    std::vector<std::function<double()>> works;
    // The closures refer to the caller's hotels and work, so they must not outlive this call. The
    // switch of hotel is not in a figure when `work` returns a time it took itself.
    for (const Hotel& hotel : hotels)
        works.emplace_back([&hotel, &work] {
            useHotel(hotel);
            return work();
        });
    return Figures::interleavedTimed(rounds, works);
}

double openScreen(const QString& screen, const std::function<void(QWidget*)>& afterOpen)
{
    QWidget host;
    QPointer<QWidget> w;
    const double ms = Figures::timeMs([&] {
        w = Navigator::open(screen, &host, Qt::NonModal);
        QCoreApplication::processEvents();
        // repaint() paints at once, inside the clock, instead of leaving the painting to a later
        // event.
        if (w)
            w->repaint();
    });
    if (w && afterOpen)
        afterOpen(w);
    Navigator::closeAll(); // deletes the loaded screens; the guard sees it
    delete w.data();
    // Objects given to deleteLater() would otherwise wait for an event loop to delete them;
    // clearing them here keeps one round's leftovers out of the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

std::vector<ReportSearch> reportSearches(const QString& file)
{
    SqliteFloor::Database db(file);
    QString guest;
    QString day;
    sqlite3_stmt* first = nullptr;
    // Name and day come from the same row, the lowest rowid; both stay empty when nobody is
    // checked in.
    if (sqlite3_prepare_v2(db.get(), "SELECT Name, DOChk FROM CheckIn_Table ORDER BY rowid LIMIT 1",
                           -1, &first, nullptr) == SQLITE_OK &&
        sqlite3_step(first) == SQLITE_ROW) {
        guest = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(first, 0)));
        day = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(first, 1)));
    }
    sqlite3_finalize(first);
    return {
        {QStringLiteral("by guest"), DailyReport::Criterion::Name, 0, guest},
        {QStringLiteral("by date"), DailyReport::Criterion::Date, 1, day},
        {QStringLiteral("by type"), DailyReport::Criterion::PaymentType, 2, QStringLiteral("Bar")}};
}

double searchOnReport(const ReportSearch& search)
{
    double ms = 0;
    // The opening time is dropped and the click's time returned. If the screen does not open, this
    // step is skipped and the result is 0.
    openScreen(QStringLiteral("frmReport"), [&](QWidget* report) {
        report->findChild<QComboBox*>(QStringLiteral("Combo1"))
            ->setCurrentIndex(search.criterionIndex);
        report->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(search.text);
        auto* button = report->findChild<QPushButton*>(QStringLiteral("Command1"));
        ms = Figures::timeMs([&] {
            button->click();
            QCoreApplication::processEvents();
            report->repaint();
        });
    });
    return ms;
}

double fillBoard(int* rows)
{
    QWidget window;
    window.resize(1366, 700);
    auto* board = new RoomBoardView(&window);
    board->resize(window.size());
    window.show();
    // Handles the events of the first showing before the clock starts, so that only the refill is
    // timed.
    QCoreApplication::processEvents();
    const double ms = Figures::timeMs([&] {
        board->refresh();
        board->repaint();
    });
    if (rows)
        *rows = board->findChild<QAbstractItemView*>()->model()->rowCount();
    return ms;
}

} // namespace HotelWork
