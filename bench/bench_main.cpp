// tesmar-bench [DATA_FOLDER [PART...]]: measures the program on ten- and thirty-year hotel
// databases against a new one, against the same work done in this process through SQLite's
// own interface, and the ten-year hotel on a database server against its file, in the same
// run. DATA_FOLDER keeps the generated databases between runs
// (default: ./bench-data); every measurement works on copies made for the run, so the kept
// databases never change. Prints how each figure is measured, one line per figure
// ("name: value"), and the worst ratio last.

#include "bench/DeskCycle.h"
#include "bench/FutureBookings.h"
#include "bench/Figures.h"
#include "bench/HotelWork.h"
#include "bench/ProgramRun.h"
#include "bench/ServerRun.h"
#include "bench/SqliteFloor.h"
#include "bench/TenYearHotel.h"
#include "app/AllScreens.h"
#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "common/Application.h"
#include "common/Messages.h"
#include "common/ScreenRegistry.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestSearch.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "common/FilePicker.h"
#include "security/Security.h"
#include "staff/rules/EmployeeSearch.h"
#include "store/Action.h"
#include "store/Database.h"
#include "tools/NewHotel.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace HotelWork;

// TenYearHotel::create gives its hotel the same name and password, and measureProgram logs in with
// this pair on both kinds of hotel, so the two places must agree.
const QString BenchUser = QStringLiteral("admin");
const QString BenchPassword = QStringLiteral("bench");

// Makes a kept database when it is missing (`years` of history, or a new hotel for 0), and
// lets the program add the indexes and tables it keeps besides the seed's tables, once, so
// that no measured opening pays for that.
QString prepare(const Hotel& hotel, int years)
{
    // Only the presence of the file is tested. After a change to what TenYearHotel or NewHotel
    // writes, a kept database stays as it was until its folder is deleted.
    if (!QFile::exists(hotel.file())) {
        QDir().mkpath(hotel.folder);
        std::fprintf(stderr, "making the %s database in %s ...\n", qPrintable(hotel.label),
                     qPrintable(hotel.folder));
        const QString error =
            years > 0 ? TenYearHotel::create(hotel.folder, {years, 30, 50})
                      : NewHotel::create(hotel.folder,
                                         {BenchUser, Security::EncodePassword(BenchPassword)});
        if (!error.isEmpty())
            return error;
    }
    ProgramFolder::setPath(hotel.folder);
    try {
        // OpenDatabase reports failure by throwing; the text goes back to main, which prints it
        // and stops the run. On success the store is closed again at once, as the next step copies
        // this file.
        Database::OpenDatabase();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    Database::CloseDatabase();
    return {};
}

// A copy of `hotel` named `label`, in the run folder (the run works on copies only, so the kept
// databases never change).
std::optional<Hotel> copyOf(const Hotel& hotel, const QString& label, const QString& runFolder)
{
    // The label is also the folder name, so each copy in a run needs its own: a second copyOf with
    // the same label would delete the first copy and take its place.
    const Hotel copy{label, QDir(runFolder).filePath(label)};
    // Leftovers of a run that ended early are cleared first. QFile::copy does not overwrite, and
    // an old log file must not lie beside the new database.
    QDir(copy.folder).removeRecursively();
    QDir().mkpath(copy.folder + QStringLiteral("/Database"));
    QFile::copy(QDir(hotel.folder).filePath(QStringLiteral("TIPOFDAY.TXT")),
                QDir(copy.folder).filePath(QStringLiteral("TIPOFDAY.TXT")));
    QString error;
    // SQLite's backup interface reads the database through a connection, so content that is still
    // in the write-ahead log is copied too, which a plain copy of the main file would miss.
    if (!SqliteFloor::copy(hotel.file(), copy.file(), &error)) {
        std::fprintf(stderr, "copying %s: %s\n", qPrintable(hotel.file()), qPrintable(error));
        return std::nullopt;
    }
    return copy;
}

// Prints the medians and the ratio of each long-kept hotel's figure to the last of `hotels`
// (a new one).
void compareHotels(const QString& name, const std::vector<Hotel>& hotels,
                   const std::vector<double>& medians, double target, Figures::Ratios& ratios)
{
    // medians runs parallel to hotels, and the last hotel is the base of each ratio. Medians of
    // 12, 15 and 10 ms print three figures and add the ratios 1.2 and 1.5. Writing the second
    // loop's test as h + 1 < size keeps it from wrapping around on an empty list.
    for (size_t h = 0; h < hotels.size(); ++h)
        Figures::printMs(name + u' ' + hotels[h].label, medians[h]);
    for (size_t h = 0; h + 1 < hotels.size(); ++h)
        ratios.add(name + u' ' + hotels[h].label + u'/' + hotels.back().label,
                   medians[h] / medians.back(), target);
}

// Screens that list what the hotel holds now (guests in the house, staff) show more on a hotel
// in use than on an empty one whatever its history; what is measured is what history adds, so
// each screen on the ten-year hotel is set against a new hotel holding the same present. The
// figure on an empty new hotel is printed too.
void measureScreens(const Hotel& tenYear, const Hotel& present, const Hotel& fresh,
                    Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "screen NAME: the screen opened as its menu entry opens it (its load, its lists filled, "
        "the store reopened) until it is painted; the ten-year hotel against a new one with the "
        "same present (guests in the house, rooms, rates, staff, this month's payroll) and an "
        "empty new one; median of 31 rounds, the hotels interleaved"));
    // The ratio below depends on this order: times[0] is the ten-year hotel and times[1] the one
    // with the same present. The empty hotel at index 2 is printed but enters no ratio.
    const std::vector<Hotel> hotels{tenYear, present, fresh};
    for (const QString& screen : ScreenRegistry::names()) {
        // The report and the statistics: see measureReport and measureReportOutput.
        if (screen == u"frmTip" || screen == u"frmReport" || screen == u"frmStatistics")
            continue;
        // One screen is finished on all three hotels before the next begins, so the times that are
        // divided come from the same stretch of the run. 30 ms against 25 ms gives 1.2, under the
        // target of 1.5.
        const auto times = onEachHotel(hotels, 31, [&] { return openScreen(screen); });
        const QString name = QStringLiteral("screen ") + screen;
        for (size_t h = 0; h < hotels.size(); ++h)
            Figures::printMs(name + u' ' + hotels[h].label, times[h]);
        ratios.add(name + QStringLiteral(" ten-year/same present"), times[0] / times[1], 1.5);
    }
}

// Forgets the report's kept totals in a hotel's copy, as a file no report has summed yet.
void forgetKeptTotals(const Hotel& hotel)
{
    // The store is closed before a second connection of this process writes to the file. That
    // connection ends with this function, so the caller can open the hotel again straight away.
    Database::CloseDatabase();
    SqliteFloor::Database db(hotel.file(), false);
    SqliteFloor::rows(db.get(), "DELETE FROM ReportTotals");
}

// Returns false when the payment log gave the floor no entries or when a search found nothing on
// either side, since a ratio between two empty results would say nothing. Ratios over their target
// do not make it false.
bool measureReport(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    // hotels: ten-year, thirty-year, a new one with the ten-year one's present, an empty new
    // one. An empty hotel's report has no list to paint; a hotel with guests in the house has
    // a first page, as the long-kept ones have: the ratios are against that one.
    Figures::how(QStringLiteral(
        "report open: the daily report opened as its menu entry opens it until its list (the "
        "first page) and its totals are painted, the totals kept in the file up to date (as "
        "after any earlier opening); the long-kept hotels against a new one with the ten-year "
        "one's present (its guests in the house and their accounts), an empty new one printed "
        "too; median of 21 rounds, the hotels interleaved"));
    const auto open =
        onEachHotel(hotels, 21, [] { return openScreen(QStringLiteral("frmReport")); });
    for (size_t h = 0; h < hotels.size(); ++h)
        Figures::printMs(QStringLiteral("report open ") + hotels[h].label, open[h]);
    // Only the two long-kept hotels get a ratio, both against index 2, the new hotel with the same
    // present. Index 3, the empty one, is only printed.
    for (size_t h = 0; h < 2; ++h)
        ratios.add(QStringLiteral("report open ") + hotels[h].label +
                       QStringLiteral("/same present"),
                   open[h] / open[2], 1.5);

    Figures::how(QStringLiteral(
        "report first open: the same with no totals kept (the first opening of a file, or "
        "after an amount in the log was changed): every entry is summed, and the sums kept; "
        "against a floor in this process that opens the file, sums the same columns exactly "
        "in one pass of a prepared statement and reads the first screenful (30 rows) of the "
        "list; median of 11 rounds interleaved"));
    const Hotel& tenYear = hotels[0];
    const auto list = DailyReport::fullList().sql().toUtf8();
    qint64 floorRows = 0;
    // Each callable given to interleavedTimed returns its own time, so the preparation inside it
    // stays out of the figure. Figures::interleaved, used for the searches further down, is given
    // callables that return nothing.
    const auto first = Figures::interleavedTimed(
        11, {[&] {
                 // Needed in each round: the opening of the round before has summed the log and
                 // kept the totals again, and without this only the first round would measure a
                 // first opening. It closes the store, so it comes before useHotel.
                 forgetKeptTotals(tenYear);
                 useHotel(tenYear);
                 return openScreen(QStringLiteral("frmReport"));
             },
             [&] {
                 // The connection is opened inside the timed part, because opening the screen on
                 // the other side includes opening the store.
                 return Figures::timeMs([&] {
                     SqliteFloor::Database db(tenYear.file());
                     floorRows = SqliteFloor::sumPaymentLog(db.get());
                     SqliteFloor::rows(db.get(), list.constData(), {}, 30);
                 });
             }});
    Figures::printMs(QStringLiteral("report first open ten-year"), first[0]);
    Figures::printMs(QStringLiteral("report streaming floor ten-year"), first[1]);
    Figures::print(QStringLiteral("report entries ten-year"), QString::number(floorRows));
    ratios.add(QStringLiteral("report first open/streaming floor"), first[0] / first[1], 2.0);
    if (floorRows <= 0)
        return false;

    // The searches, by the rules, against the same statements run in this process.
    Figures::how(QStringLiteral(
        "report search X: the search's statements made, counted and the first page of the "
        "list read, on an open store; against the same statements (the count and the first "
        "page) prepared and stepped in this process; median of 101 rounds interleaved"));
    useHotel(tenYear);
    // Opened once before the searches, so no round pays for it. The floor's connection below is
    // opened outside the rounds for the same reason.
    Database::OpenDatabase();
    bool complete = true;
    // The search texts are taken from the new hotel with the same present. Its guests are also in
    // the ten-year hotel, so a search has something to find in both.
    const std::vector<ReportSearch> searches = reportSearches(hotels[2].file());
    for (const ReportSearch& search : searches) {
        qint64 found = 0;
        qint64 floorFound = -1;
        // Made once to give the floor its SQL and values: both sides then run the same statements,
        // and the floor follows when the rules change them.
        const auto listing = DailyReport::search(search.criterion, search.text, *Database::cnHotel);
        QByteArrayList values;
        for (const QVariant& v : listing.values)
            values << v.toString().toUtf8();
        const QByteArray count = listing.countSql().toUtf8();
        // A search by date runs one statement more than the others, so the floor is given it as
        // well. For the other criteria span stays empty and is skipped.
        const QByteArray span = search.criterion == DailyReport::Criterion::Date
                                    ? DailyReport::DateSpanSql.toUtf8()
                                    : QByteArray();
        const QByteArray rows = listing.sql().toUtf8();
        SqliteFloor::Database floorDb(tenYear.file());
        const auto times = Figures::interleaved(
            101, {[&] {
                      // Built anew in each round, as making the statements is part of what is
                      // measured and the model takes the listing over. The count has to come
                      // before the move, which leaves nothing dependable in l.
                      auto l =
                          DailyReport::search(search.criterion, search.text, *Database::cnHotel);
                      found = DailyReport::countOf(l, *Database::cnHotel);
                      ReportModel model;
                      model.show(std::move(l), Database::cnHotel);
                  },
                  [&] {
                      sqlite3* db = floorDb.get();
                      if (!span.isEmpty())
                          SqliteFloor::rows(db, span.constData());
                      SqliteFloor::rows(db, count.constData(), values);
                      // Reads as many rows as the model's page holds, so that neither side fetches
                      // more of the list than the other.
                      floorFound =
                          SqliteFloor::rows(db, rows.constData(), values, ReportModel::PageSize);
                  }});
        const QString name = QStringLiteral("report search ") + search.label;
        Figures::printMs(name, times[0]);
        Figures::printMs(name + QStringLiteral(" in-process SQL"), times[1]);
        Figures::print(name + QStringLiteral(" found"), QString::number(found));
        ratios.add(name + QStringLiteral("/in-process SQL"), times[0] / times[1], 2.0);
        // The value of found and floorFound is that of the last round. A search that failed in the
        // floor shows as -1 and is caught by the same test as one that found nothing.
        complete = complete && found > 0 && floorFound > 0;
    }
    // The searches on the screen run through useHotel and the screens, which open the store for
    // themselves.
    Database::CloseDatabase();

    // The same searches on the screen, from the click on Search until the list is painted.
    Figures::how(QStringLiteral(
        "report screen search X: on the open report, the criterion chosen and the text typed, "
        "from the click on Search until the list is painted; the ten-year hotel against the "
        "new one with its present (the same guest, day and type found in both); median of 41 "
        "rounds, hotels interleaved"));
    // Picks the ten-year hotel and the new one with the same present out of the four.
    // compareHotels takes the last entry as the base, so the new one has to stand second.
    const std::vector<Hotel> tenAndNew{hotels[0], hotels[2]};
    for (const ReportSearch& search : searches) {
        const auto times = onEachHotel(tenAndNew, 41, [&] { return searchOnReport(search); });
        compareHotels(QStringLiteral("report screen search ") + search.label, tenAndNew, times, 1.5,
                      ratios);
    }
    return complete;
}

// The hotel statistics screen, and the daily report's CSV export.
bool measureReportOutput(const std::vector<Hotel>& tenAndNew, const QString& runFolder,
                         Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "screen frmStatistics: the hotel statistics opened as its menu entry opens it (the "
        "last thirty days read and drawn as three charts) until it is painted, the stays kept "
        "counted in the file up to date (as after any earlier opening); median of 31 rounds, "
        "the hotels interleaved"));
    for (const Hotel& hotel : tenAndNew) { // untimed: the first opening counts every stay
        // Run for both hotels, so that neither carries the cost of the first count into its 31
        // rounds.
        useHotel(hotel);
        openScreen(QStringLiteral("frmStatistics"));
    }
    const auto open =
        onEachHotel(tenAndNew, 31, [] { return openScreen(QStringLiteral("frmStatistics")); });
    compareHotels(QStringLiteral("screen frmStatistics"), tenAndNew, open, 1.5, ratios);

    Figures::how(QStringLiteral(
        "report export: on the open daily report, from the click on Export CSV (the file name "
        "answered at once) until every entry of the log is written to the file; against the "
        "list's statement prepared and stepped in this process, each row's columns written as "
        "text to a file through the C library; median of 7 rounds interleaved"));
    const Hotel& tenYear = tenAndNew[0];
    const QString file = QDir(runFolder).filePath(QStringLiteral("export.csv"));
    const QString floorFile = QDir(runFolder).filePath(QStringLiteral("floor-export.csv"));
    const QByteArray list = DailyReport::fullList().sql().toUtf8();
    qint64 floorRows = 0;
    // Answers the file dialog with a fixed path, as nobody is there to choose one. The handler
    // holds a reference to the local `file`, so it must be taken off before this function returns.
    FilePicker::setHandler([&file](const FilePicker::Request&) { return file; });
    const auto times = Figures::interleavedTimed(
        7, {[&] {
                useHotel(tenYear);
                double ms = 0;
                // The callback gets the report once it is open, and only the click inside it is
                // timed. The time openScreen itself returns is for the opening and is dropped; the
                // click's time leaves through ms.
                openScreen(QStringLiteral("frmReport"), [&](QWidget* report) {
                    auto* button = report->findChild<QPushButton*>(QStringLiteral("cmdExportCsv"));
                    ms = Figures::timeMs([&] { button->click(); });
                });
                return ms;
            },
            [&] {
                return Figures::timeMs([&] {
                    SqliteFloor::Database db(tenYear.file());
                    floorRows = SqliteFloor::writeCsv(db.get(), list.constData(), floorFile);
                });
            }});
    // Removed as soon as the rounds are over, since the handler refers to a local of this
    // function.
    FilePicker::setHandler({});
    qint64 exported = 0;
    // Counts line ends in the file the last round wrote. It is done after the timing and before
    // the file is removed.
    if (QFile csv(file); csv.open(QIODevice::ReadOnly))
        while (!csv.atEnd())
            exported += csv.readLine().endsWith('\n') ? 1 : 0;
    QFile::remove(file);
    QFile::remove(floorFile);
    Figures::printMs(QStringLiteral("report export ten-year"), times[0]);
    Figures::printMs(QStringLiteral("report export floor ten-year"), times[1]);
    Figures::print(QStringLiteral("report export rows ten-year"),
                   QStringLiteral("%1 (floor %2)").arg(exported - 1).arg(floorRows));
    ratios.add(QStringLiteral("report export/in-process query to a file"), times[0] / times[1],
               2.0);
    // One line of the export is not an entry, so 100 entries should give 101 lines. The test for
    // floorRows > 0 is needed as well: if the export could not be read and the floor failed, both
    // sides of the comparison would be -1 and would agree.
    return floorRows > 0 && exported - 1 == floorRows;
}

bool measureReads(const Hotel& tenYear, Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "guest search G, employee search E: the search by the rules (its own connection "
        "opened); against the same statement prepared and stepped in this process on a "
        "connection it opens; median of 51 rounds interleaved"));
    // The searches open a connection of their own and are given no file, so the program folder is
    // what leads them to this hotel.
    ProgramFolder::setPath(tenYear.folder);
    bool complete = true;
    // Times one search of the rules against its SQL, prints both and adds their ratio. The part
    // counts as complete only while both sides find the same number of names, which shows that the
    // two did the same work.
    auto compare = [&](const QString& name, const char* sql,
                       const std::function<qsizetype()>& work) {
        qsizetype found = 0;
        qint64 floorFound = 0;
        const auto times = Figures::interleaved(51, {[&] { found = work(); },
                                                     [&] {
                                                         // Opened within the timed work, to match the rules'
                                                         // search, which opens a connection each time.
                                                         SqliteFloor::Database db(tenYear.file());
                                                         floorFound =
                                                             SqliteFloor::rows(db.get(), sql);
                                                     }});
        Figures::printMs(name, times[0]);
        Figures::printMs(name + QStringLiteral(" in-process SQL"), times[1]);
        Figures::print(name + QStringLiteral(" found"), QString::number(found));
        ratios.add(name + QStringLiteral("/in-process SQL"), times[0] / times[1], 2.0);
        complete = complete && found == floorFound;
    };
    // TenYearHotel names its guests "Guest N" and its staff "Employee N", so the letters G and E
    // match each row it wrote and the searches return long lists.
    compare(QStringLiteral("guest search G"),
            "SELECT Name FROM CheckIn_Table WHERE Name LIKE 'G%' ORDER BY rowid",
            [] { return GuestSearch::namesBeginningWith(QStringLiteral("G")).size(); });
    compare(QStringLiteral("employee search E"),
            "SELECT Name FROM PresentEmp_Table WHERE Name LIKE 'E%' ORDER BY rowid",
            [] { return EmployeeSearch::namesBeginningWith(QStringLiteral("E")).size(); });
    return complete;
}

bool measureActions(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "action X: one committed check-in, payment and check-out by the rules, the store "
        "reopened untimed before each as its screen does; median of 21 rounds, hotels "
        "interleaved, on the run's copies"));
    size_t failed = 0;
    QString error;
    // Before its untimed reopening, each round switches to hotel h through the callback. On
    // failure nothing is returned; failed then holds the index of the hotel and error the reason.
    const auto medians = DeskCycle::runInterleaved(
        hotels.size(), 21, [&hotels](size_t h) { useHotel(hotels[h]); }, failed, error);
    if (!medians) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(hotels[failed].label), qPrintable(error));
        return false;
    }
    // The actions leave rows behind in the copies, so parts that run later in main see hotels that
    // have grown by these stays.
    compareHotels(QStringLiteral("action check-in"), hotels, medians->checkIn, 1.5, ratios);
    compareHotels(QStringLiteral("action payment"), hotels, medians->payment, 1.5, ratios);
    compareHotels(QStringLiteral("action check-out"), hotels, medians->checkOut, 1.5, ratios);
    return true;
}

// Gives a copy of a new hotel the present of a long-kept one: the same guests in the house in
// the same rooms with their accounts, the same free rooms, rates, bar prices, staff and this
// month's payroll, the same accounts and company; its history (stays checked out, payments of
// guests gone, the user log, payroll of past months) stays empty.
QString takePresent(const Hotel& fresh, const Hotel& from)
{
    // The program's connection to the hotel is closed before this one rewrites its tables.
    Database::CloseDatabase();
    SqliteFloor::Database db(fresh.file(), false);
    QStringList tables{QStringLiteral("CheckIn_Table"),    QStringLiteral("Rate_Table"),
                       QStringLiteral("Drinks"),           QStringLiteral("Drink_price"),
                       QStringLiteral("PresentEmp_Table"), QStringLiteral("Payroll_Table"),
                       QStringLiteral("Password_Table"),   QStringLiteral("Company_Table")};
    // A new hotel has its rooms free, while some are taken in the long-kept one. Copying the
    // free-room tables too keeps them in step with the guests copied from CheckIn_Table.
    for (const RoomTypes::RoomType& type : RoomTypes::all())
        tables << type.freeRoomTable;
    // ATTACH stands before BEGIN and DETACH after COMMIT, so all the copying between them is one
    // transaction: the hotel gets the whole present or none of it.
    QString sql = QStringLiteral("ATTACH DATABASE '%1' AS kept; BEGIN;").arg(from.file());
    // Rows the new hotel already has are deleted first, or they would mix with the copied ones.
    // SELECT * relies on both files having the same columns in the same order, which holds as both
    // start from NewHotel::create.
    for (const QString& table : tables)
        sql += QStringLiteral("DELETE FROM main.%1; INSERT INTO main.%1 SELECT * FROM kept.%1;")
                   .arg(table);
    // Accounts are copied only for guests who are in CheckIn_Table of the long-kept hotel. The
    // rows of guests who have left are history, which this hotel must not hold.
    for (const char* accounts : {"Payment_Table", "Payment_log"})
        sql += QStringLiteral("DELETE FROM main.%1; INSERT INTO main.%1 SELECT * FROM kept.%1 "
                              "WHERE GuestID IN (SELECT GuID FROM kept.CheckIn_Table);")
                   .arg(QString::fromLatin1(accounts));
    sql += QStringLiteral("COMMIT; DETACH DATABASE kept;");
    char* error = nullptr;
    // sqlite3_exec stops at the first statement that fails. The transaction is then still open,
    // and closing the connection on return rolls it back.
    if (sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    // The text belongs to SQLite and has to be freed here, so it is copied into a QString first.
    const QString why = QString::fromUtf8(error);
    sqlite3_free(error);
    return why;
}

// The main window's room board: every room down, today and the next two weeks across. What a
// board shows costs what it costs; what is measured is what ten years of history add to it,
// so each long-kept hotel is set against a new one holding the same present (the same guests
// in the same rooms, the same bookings to come). A new, empty hotel's figure is printed too.
bool measureBoard(const Hotel& tenYear, const Hotel& present, const Hotel& fresh,
                  const QString& runFolder, Figures::Ratios& ratios)
{
    const int futureBookings = 20000;
    useHotel(tenYear);
    // Bookings are added to copies made for this part, so the hotels other parts use keep the
    // bookings they had.
    auto booked = copyOf(tenYear, QStringLiteral("ten-year with bookings"), runFolder);
    auto presentBooked = copyOf(present, QStringLiteral("new with the same bookings"), runFolder);
    if (!booked)
        return false;
    QString error;
    // Both hotels get the same number of bookings from the same day. The second call is made only
    // when the first succeeded, so error keeps the first reason.
    if (presentBooked)
        error = FutureBookings::add(booked->file(), Clock::today(), futureBookings);
    if (error.isEmpty() && presentBooked)
        error = FutureBookings::add(presentBooked->file(), Clock::today(), futureBookings);
    if (!error.isEmpty() || !presentBooked) {
        std::fprintf(stderr, "hotels for the board: %s\n", qPrintable(error));
        return false;
    }
    Figures::how(
        QStringLiteral(
            "board fill: on the open main window's room board, the board filled again (as after "
            "any change or on coming back to the window: one query, the cells laid out) until it "
            "is painted; the ten-year hotel against a new one with the same present (see screens), "
            "and both again with the same %1 bookings to come; median of 31 rounds, the hotels "
            "interleaved")
            .arg(futureBookings));
    // Gathers the number of rows shown by each fill, over all hotels and rounds, for the check at
    // the end.
    QList<int> rows;
    // The pairs sit side by side: 0 against 1 without the added bookings, 2 against 3 with them.
    // Index 4, the empty hotel, is only printed. Changing the order means changing the two ratios
    // below.
    const std::vector<Hotel> hotels{tenYear, present, *booked, *presentBooked, fresh};
    const auto times = onEachHotel(hotels, 31, [&rows] {
        int shown = 0;
        const double ms = fillBoard(&shown);
        rows << shown;
        return ms;
    });
    for (size_t h = 0; h < hotels.size(); ++h)
        Figures::printMs(QStringLiteral("board fill ") + hotels[h].label, times[h]);
    ratios.add(QStringLiteral("board fill ten-year/same present"), times[0] / times[1], 1.5);
    ratios.add(QStringLiteral("board fill ten-year with bookings/new with the same bookings"),
               times[2] / times[3], 1.5);
    Figures::print(QStringLiteral("board rows"), QString::number(rows.value(0)));
    Database::CloseDatabase();
    // One fill that showed no rows is enough to fail the part: drawing an empty board is quick and
    // would make the figures look good for no work.
    return !rows.isEmpty() && !rows.contains(0);
}

// Removes every file of `folder` but `keep`.
void emptyFolder(const QString& folder, const QString& keep = {})
{
    // Lists plain files only, so subfolders stay. The paths are compared in absolute form, so
    // `keep` may be given relative to the working directory.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        if (file.absoluteFilePath() != QFileInfo(keep).absoluteFilePath())
            QFile::remove(file.absoluteFilePath());
}

// Runs in two halves that depend on each other: the restore uses the backup file left by the last
// backup round. The restore writes over the run's copy of the ten-year hotel itself, while the
// floor restores over a copy of its own.
bool measureBackup(const Hotel& tenYear, const QString& runFolder, Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "backup: the backup by the administration rules into an empty folder (copy, check, "
        "log, remember); against the online backup of the same file in one step plus a "
        "quick_check of the copy, in this process; median of 7 rounds interleaved"));
    const QString folder = QDir(runFolder).filePath(QStringLiteral("backups"));
    const QString floorCopy = QDir(runFolder).filePath(QStringLiteral("floor-backup.mdb"));
    QDir().mkpath(folder);
    bool complete = true;
    QString backupFile;
    const auto backup = Figures::interleavedTimed(
        7, {[&] {
                // Emptied before the clock starts, so each round meets the same empty folder and
                // clearing it costs the figure nothing.
                emptyFolder(folder);
                useHotel(tenYear);
                Backup::Made made;
                store::ActionResult result;
                const double ms =
                    Figures::timeMs([&] { result = Backup::make(Backup::Request(folder), &made); });
                // A failed round is reported and marks the part as incomplete, but the remaining
                // rounds still run; the part ends after the backup figures are printed.
                if (!result.done()) {
                    std::fprintf(stderr, "backup: %s\n", qPrintable(result.message));
                    complete = false;
                }
                // Each round deletes the backup of the one before, so only the path from the last
                // round names a file that still exists.
                backupFile = made.file;
                return ms;
            },
            [&] {
                QFile::remove(floorCopy);
                QString error;
                const double ms = Figures::timeMs([&] {
                    // The call stands before `complete`, so the backup runs in each round even
                    // after a failure; the other way round, later rounds would time nothing.
                    complete = SqliteFloor::backup(tenYear.file(), floorCopy, &error) && complete;
                });
                if (!error.isEmpty())
                    std::fprintf(stderr, "backup floor: %s\n", qPrintable(error));
                return ms;
            }});
    Figures::printMs(QStringLiteral("backup ten-year"), backup[0]);
    Figures::printMs(QStringLiteral("backup floor ten-year"), backup[1]);
    ratios.add(QStringLiteral("backup/online backup + quick_check"), backup[0] / backup[1], 1.5);
    // The restore needs a good backup to start from, so there is nothing more to measure without
    // one.
    if (!complete || backupFile.isEmpty())
        return false;

    Figures::how(QStringLiteral(
        "restore: the restore by the administration rules of the backup above over the run's "
        "copy (check, safety copy, copy into place, log); against one online-backup restore of "
        "the same backup over a copy of the file plus one quick_check, in this process; median "
        "of 5 rounds interleaved"));
    const QString floorLive = QDir(runFolder).filePath(QStringLiteral("floor-live.mdb"));
    QString error;
    // Gives the floor a full database to restore over, as the program has, instead of a file that
    // is still to be created.
    if (!SqliteFloor::copy(tenYear.file(), floorLive, &error)) {
        std::fprintf(stderr, "restore floor: %s\n", qPrintable(error));
        return false;
    }
    const auto restore = Figures::interleavedTimed(
        5, {[&] {
                // Clears what earlier rounds left in the folder but keeps the backup, which all
                // five rounds restore from.
                emptyFolder(folder, backupFile);
                useHotel(tenYear);
                store::ActionResult done;
                const double ms =
                    Figures::timeMs([&] { done = Restore::run(Restore::Request(backupFile)); });
                // Closed after the clock has stopped, so it is not counted, and before the floor
                // takes its turn.
                Database::CloseDatabase();
                if (!done.done()) {
                    std::fprintf(stderr, "restore: %s\n", qPrintable(done.message));
                    complete = false;
                }
                return ms;
            },
            [&] {
                QString why;
                const double ms = Figures::timeMs([&] {
                    complete = SqliteFloor::restore(backupFile, floorLive, &why) && complete;
                });
                if (!why.isEmpty())
                    std::fprintf(stderr, "restore floor: %s\n", qPrintable(why));
                return ms;
            }});
    emptyFolder(folder);
    QFile::remove(floorCopy);
    QFile::remove(floorLive);
    Figures::printMs(QStringLiteral("restore ten-year"), restore[0]);
    Figures::printMs(QStringLiteral("restore floor ten-year"), restore[1]);
    ratios.add(QStringLiteral("restore/online restore + quick_check"), restore[0] / restore[1],
               2.0);
    return complete;
}

// The real program: from its start to the login window; and the memory the daily report takes
// while it is open and after Refresh, as the growth of the resident memory from just before
// the report is opened (after the login, whose password hashing briefly takes 64 MiB).
bool measureProgram(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "start to login: the real program started without the splash until its login window "
        "is shown; median of 7 rounds, hotels interleaved"));
    const int rounds = 7;
    std::vector<std::vector<double>> starts(hotels.size());
    // Eight passes are made for seven samples: pass 0 only warms up and is not kept. Odd passes go
    // through the hotels backwards, so with two hotels the order is 0, 1 and then 1, 0, and
    // neither gains by always coming first.
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t i = 0; i < hotels.size(); ++i) {
            const size_t h = round % 2 ? hotels.size() - 1 - i : i;
            ProgramRun program(hotels[h].folder);
            const double ms = program.startToLogin();
            // A negative time means that the login window did not appear. One such start ends the
            // whole part, without medians from fewer samples.
            if (ms < 0) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(hotels[h].label),
                             qPrintable(program.error()));
                return false;
            }
            if (round > 0)
                starts[h].push_back(ms);
        }
    }
    std::vector<double> startMedians;
    for (const auto& s : starts)
        startMedians.push_back(Figures::median(s));
    compareHotels(QStringLiteral("start to login"), hotels, startMedians, 1.5, ratios);

    Figures::how(QStringLiteral(
        "report memory: in the real program, logged in, the growth of its resident memory "
        "(VmRSS) from before the daily report is opened from its menu to when its totals show "
        "(open), and to when Refresh has shown the list again (refresh); median of 5 program "
        "runs per hotel"));
    std::vector<std::vector<double>> opened(hotels.size()), refreshed(hotels.size());
    QString total;
    for (int round = 0; round < 5; ++round) {
        for (size_t h = 0; h < hotels.size(); ++h) {
            // A new program for each sample: memory taken by an earlier report could be used
            // again, and the growth would then look too small.
            ProgramRun program(hotels[h].folder);
            if (program.startToLogin() < 0 || !program.logIn(BenchUser, BenchPassword)) {
                std::fprintf(stderr, "report in the program: %s\n", qPrintable(program.error()));
                return false;
            }
            // Read after the login, so that what logging in takes is already in the base and not
            // in the report's growth.
            const qint64 before = program.residentMemory();
            // The totals field having a text is the sign that the report is done. An empty answer
            // is handled as a failure, together with a menu entry that could not be triggered.
            if (!program.trigger(QStringLiteral("mnuRptDaily")) ||
                program.waitForText(QStringLiteral("Text2"), {}).isEmpty()) {
                std::fprintf(stderr, "report in the program: %s\n", qPrintable(program.error()));
                return false;
            }
            const qint64 open = program.residentMemory();
            if (!program.click(QStringLiteral("Command2"))) {
                std::fprintf(stderr, "report refresh: %s\n", qPrintable(program.error()));
                return false;
            }
            // Overwritten on each run, so the value printed at the end comes from the last hotel
            // in the list, the new one.
            total = program.waitForText(QStringLiteral("Text2"), {});
            const qint64 refresh = program.residentMemory();
            // A reading of zero or less is no usable size, so the part fails before it enters a
            // median.
            if (before <= 0 || open <= 0 || refresh <= 0)
                return false;
            opened[h].push_back(static_cast<double>(open - before) / 1e6);
            refreshed[h].push_back(static_cast<double>(refresh - before) / 1e6);
        }
    }
    auto report = [&](const QString& name, const std::vector<std::vector<double>>& samples) {
        std::vector<double> medians;
        for (size_t h = 0; h < hotels.size(); ++h) {
            medians.push_back(Figures::median(samples[h]));
            Figures::print(name + u' ' + hotels[h].label,
                           QStringLiteral("%1 MB").arg(medians.back(), 0, 'f', 2));
        }
        // Resident memory can also shrink, so a negative median counts as 0, and the base is at
        // least 0.01 MB to avoid dividing by zero or by a negative. Medians of 3.00 and 2.50 MB
        // give 1.2.
        for (size_t h = 0; h + 1 < hotels.size(); ++h)
            ratios.add(name + u' ' + hotels[h].label + QStringLiteral("/new"),
                       std::max(medians[h], 0.0) / std::max(medians.back(), 0.01), 1.5);
    };
    report(QStringLiteral("report memory open"), opened);
    report(QStringLiteral("report memory refresh"), refreshed);
    Figures::print(QStringLiteral("program report total amount new"), total);
    return true;
}

// The write-ahead log while a second copy of the program sits idle at its main window: a copy
// that held a read view while idle would keep the log from being written back, and it would
// grow with every payment until that copy ends.
bool measureLogWithIdleCopy(const Hotel& fresh, const QString& runFolder, Figures::Ratios& ratios)
{
    Figures::how(QStringLiteral(
        "log size: the file's write-ahead log after 1,000 payments by the rules (the store "
        "reopened before each, as the payment screen does) while a second copy of the real "
        "program, logged in, sits idle at its main window; MB of 1,048,576 bytes, target at most "
        "4"));
    const auto hotel = copyOf(fresh, QStringLiteral("idle copy"), runFolder);
    if (!hotel)
        return false;
    // Declared here so that it lives until the function returns: the second program has to be
    // running through all the payments and while the log is measured.
    ProgramRun idle(hotel->folder);
    if (idle.startToLogin() < 0 || !idle.logIn(BenchUser, BenchPassword)) {
        std::fprintf(stderr, "the idle copy: %s\n", qPrintable(idle.error()));
        return false;
    }
    // The payments are made in this process, on the same file the idle program has open.
    useHotel(*hotel);
    QString error;
    std::optional<DeskCycle::Times> paid;
    try {
        paid = DeskCycle::run(error, 1000);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Done on success and on failure alike, before the size is read. SQLite removes the log when
    // the last connection to a file closes, and QFileInfo gives a missing file the size 0.
    Database::CloseDatabase();
    if (!paid) {
        std::fprintf(stderr, "payments beside the idle copy: %s\n", qPrintable(error));
        return false;
    }
    const double mb =
        static_cast<double>(QFileInfo(hotel->file() + QStringLiteral("-wal")).size()) / 1048576.0;
    Figures::print(QStringLiteral("log size after 1,000 payments with a second copy idle"),
                   QStringLiteral("%1 MB").arg(mb, 0, 'f', 2));
    // The target is part of the ratio, so its bound is 1.0: a log of 2,097,152 bytes is 2.00 MB
    // and gives 0.5. The result below uses the same 4 MB, so this part also fails when the log
    // grows past it.
    ratios.add(QStringLiteral("log size with a second copy idle/4 MB"), mb / 4.0, 1.0);
    return mb <= 4.0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before the Application is made, as Qt picks its platform plugin then. A
    // platform chosen by the caller is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform's notes on every window shown would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg &&
            !text.startsWith(u"This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    Application app(argc, argv);
    // Read from app.arguments() and not from argv, as Qt has by then taken out the options meant
    // for itself.
    const QString data =
        QDir(app.arguments().value(1, QStringLiteral("bench-data"))).absolutePath();
    // The order is relied on below: copies[0] is the ten-year hotel, copies[1] the thirty-year one
    // and copies[2] the new one. The number is the years of history handed to prepare, with 0 for
    // a new hotel.
    const std::vector<std::pair<Hotel, int>> kept{
        {{QStringLiteral("ten-year"), data + QStringLiteral("/ten-year")}, 10},
        {{QStringLiteral("thirty-year"), data + QStringLiteral("/thirty-year")}, 30},
        {{QStringLiteral("new"), data + QStringLiteral("/new")}, 0}};
    const QString runFolder = data + QStringLiteral("/run");
    // The backup remembers itself in the settings store: the run's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       runFolder + QStringLiteral("/settings"));
    // Set for both formats and before any part runs, since setPath has no effect on QSettings
    // objects that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       runFolder + QStringLiteral("/settings"));
    std::vector<Hotel> copies;
    for (const auto& [hotel, years] : kept) {
        const QString error = prepare(hotel, years);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(hotel.label), qPrintable(error));
            return 1;
        }
        const auto copy = copyOf(hotel, hotel.label, runFolder);
        if (!copy)
            return 1;
        copies.push_back(*copy);
    }
    const Hotel& tenYear = copies[0];
    const std::vector<Hotel> tenAndNew{copies[0], copies[2]};
    // A new hotel holding the ten-year hotel's present, without its history.
    const auto present = copyOf(copies[2], QStringLiteral("same present"), runFolder);
    if (!present)
        return 1;
    // Done before any part runs: later the actions add stays to the ten-year copy, and a present
    // taken then would no longer match the hotel as it was measured.
    if (const QString error = takePresent(*present, tenYear); !error.isEmpty()) {
        std::fprintf(stderr, "the same present: %s\n", qPrintable(error));
        return 1;
    }

    // Sets the session directly, so the screens and rules in this process run as an administrator
    // without a login. The programs started by ProgramRun are separate processes and log in for
    // themselves.
    Session::CurrentUserName = BenchUser;
    Session::CurrentAccessType = Session::Administrator;
    // Answers each message with Ok at once; a box waiting for a click would stop the run.
    Messages::setHandler([](const Messages::Message&) { return QMessageBox::Ok; });
    registerAllScreens();

    // Any further arguments name the parts to run (program, screens, report, output, reads,
    // board, actions, backup, log, server).
    const QStringList parts = app.arguments().mid(2);
    // With no parts named, all of them run. "tesmar-bench bench-data report board" runs those two,
    // though the hotels are still prepared and copied in full.
    auto wanted = [&parts](const char* part) {
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
    Figures::Ratios ratios;
    bool complete = true;
    // The part is called before `complete` is looked at, here and below, so a part that fails does
    // not keep the following ones from running.
    if (wanted("program"))
        complete = measureProgram(tenAndNew, ratios) && complete;
    if (wanted("screens"))
        measureScreens(tenYear, *present, copies[2], ratios);
    if (wanted("report"))
        complete = measureReport({copies[0], copies[1], *present, copies[2]}, ratios) && complete;
    if (wanted("output"))
        complete = measureReportOutput(tenAndNew, runFolder, ratios) && complete;
    if (wanted("reads"))
        complete = measureReads(tenYear, ratios) && complete;
    if (wanted("board"))
        complete = measureBoard(tenYear, *present, copies[2], runFolder, ratios) && complete;
    // The parts from here on write to the copies they are given or to copies of those, so they
    // come after the parts that measure reading.
    if (wanted("actions"))
        complete = measureActions(tenAndNew, ratios) && complete;
    if (wanted("backup"))
        complete = measureBackup(tenYear, runFolder, ratios) && complete;
    if (wanted("log"))
        complete = measureLogWithIdleCopy(copies[2], runFolder, ratios) && complete;
    if (wanted("server")) {
        // A copy of its own, as the server gets it: the copies above have changed by now.
        const auto file = copyOf(kept[0].first, QStringLiteral("file"), runFolder);
        // Without the copy the server part is not called and the run counts as incomplete.
        complete = file && ServerRun::measure(*file, runFolder, ratios) && complete;
    }
    // The store is closed before the folder with its files is removed.
    Database::CloseDatabase();
    QDir(runFolder).removeRecursively();
    ratios.printWorst();
    // The exit code says whether the figures could be measured. A ratio over its target does not
    // change it, except for the log size, whose part returns false in that case.
    return complete ? 0 : 1;
}
