/*
 * Compares the same hotel on a PostgreSQL server and in its file. measure() starts a cluster, sets
 * its durability, loads the file into it, and then has a Comparison time screens, searches, the
 * room board and desk actions on both, in turns. Position 0 is the server and position 1 the file,
 * in the hotels and in each pair of medians. A failed figure is reported and marks the run
 * incomplete while the later ones still run. At the end the program must let go of its connections
 * before the cluster is stopped.
 */
#include "bench/ServerRun.h"

#include "bench/DeskCycle.h"
#include "common/ScreenRegistry.h"
#include "frontdesk/rules/GuestSearch.h"
#include "staff/rules/EmployeeSearch.h"
#include "store/ChangeNotifier.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tools/HotelLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace ServerRun {

namespace {

using HotelWork::Hotel;

// The limit handed over with each server/file ratio: at 3.0, a file time of 10 ms goes with 30 ms
// on the server.
const double Target = 3.0;

// Why the section cannot run here, or an empty text.
QString whyNoServer()
{
    // The folder names are the installed versions; one of them with an initdb is enough.
    const QStringList bins =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool found = false;
    for (const QString& version : bins)
        found = found ||
                QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(version));
    if (!found)
        return QStringLiteral(
            "no PostgreSQL binaries in /usr/lib/postgresql/*/bin (package postgresql)");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt has no QPSQL driver (package libqt6sql6-psql)");
    if (!QFile::exists(QStringLiteral(TESMAR_PG_CLUSTER)))
        return QStringLiteral("the cluster script %1 is missing")
            .arg(QStringLiteral(TESMAR_PG_CLUSTER));
    return {};
}

// A throwaway cluster made by the project's cluster script in a folder of its own, stopped and
// removed when the object goes.
class Cluster {
public:
    // Picks a name and creates nothing yet. The process id and a random hexadecimal number keep
    // runs at the same time from sharing a folder.
    Cluster()
        : m_dir(QDir(QDir::tempPath())
                    .filePath(QStringLiteral("tesmar-bench-pg-%1-%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QRandomGenerator::global()->generate(), 0, 16)))
    {
    }
    ~Cluster()
    {
        // Nothing to stop if start() was not called.
        if (m_started)
            script(QStringLiteral("stop"));
    }
    // A copy would stop the same cluster a second time.
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    // Starts the cluster; the connection string, or nothing with the reason in `error`.
    std::optional<QString> start(QString& error)
    {
        m_started = true; // a half-made cluster is removed as well
        QString output;
        if (!script(QStringLiteral("start"), &output, &error))
            return std::nullopt;
        // The connection string is the last line the script prints. "ready\nhost=/tmp/x
        // port=5433\n" gives "host=/tmp/x port=5433"; without the trimming, the part after the
        // final newline would be empty.
        const QString connection = output.trimmed().section(u'\n', -1);
        if (!connection.startsWith(QLatin1String("host="))) {
            error = QStringLiteral("the cluster script printed no connection string: ") + output;
            return std::nullopt;
        }
        return connection;
    }

private:
    // Runs the cluster script with a command and the folder, and succeeds only on a normal exit
    // with code 0. `output` is filled on failure as well, while `error` is set only then.
    bool script(const QString& command, QString* output = nullptr, QString* error = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral(TESMAR_PG_CLUSTER), {command, m_dir});
        // Waits up to three minutes. False also comes back when the script could not be started,
        // and the kill below then has nothing to do.
        const bool finished = process.waitForFinished(180000);
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        if (!finished)
            process.kill();
        if (error)
            *error = QStringLiteral("pg-cluster.sh %1: %2 %3")
                         .arg(command, process.errorString(),
                              QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }

    QString m_dir;
    bool m_started = false;
};

// Statements run on the server as its owner; the error, or an empty text.
QString runOnServer(const QString& connection, const QStringList& statements)
{
    const QString name = QStringLiteral("tesmar-bench-setup");
    QString error;
    try {
        // The handle and the queries live inside the try block because Qt wants them gone before
        // removeDatabase() takes the connection's name away.
        QSqlDatabase db = store::openServerDatabase(name, connection);
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            // Each statement is sent by itself, since ALTER SYSTEM cannot run inside a transaction
            // block. The first one to fail ends the list.
            if (!q.exec(sql)) {
                error = sql + QStringLiteral(": ") + q.lastError().text();
                break;
            }
        }
        db.close();
    } catch (const store::StoreError& e) {
        error = e.cause();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// The program folder of the hotel on the server: its settings name the server.
Hotel serverFolder(const Hotel& file, const QString& runFolder, const QString& connection)
{
    const Hotel server{QStringLiteral("server"),
                       QDir(runFolder).filePath(QStringLiteral("server"))};
    // Empties what an earlier run may have left in the folder, so that the settings start afresh
    // and the copy below, which does not overwrite, can succeed.
    QDir(server.folder).removeRecursively();
    QDir().mkpath(server.folder);
    QFile::copy(QDir(file.folder).filePath(QStringLiteral("TIPOFDAY.TXT")),
                QDir(server.folder).filePath(QStringLiteral("TIPOFDAY.TXT")));
    QSettings settings(QDir(server.folder).filePath(QStringLiteral("Tesmar.ini")),
                       QSettings::IniFormat);
    // Stored as the key Server in the ini file's Database section.
    settings.setValue(QStringLiteral("Database/Server"), connection);
    settings.sync();
    return server;
}

// Times each figure on the server and on the file and prints both and their ratio.
class Comparison {
public:
    // The order given here is the one use() and print() count on. The caller's `ratios` is held by
    // reference and must outlive this object.
    Comparison(const Hotel& server, const Hotel& file, Figures::Ratios& ratios)
        : m_hotels{server, file}, m_ratios(ratios)
    {
    }

    // Points the program at hotel `h` with its store open, untimed, as a desk has it when a
    // screen is opened or an action run: the last screen's store still open and, on the
    // server, the desk listening to the other desks' changes (which the file's turn stopped).
    // A desk keeps its server connections all day, so the file's turn keeps the server's
    // store open meanwhile: closed, each server turn would begin on new server processes,
    // whose first statements read the catalog afresh.
    void use(size_t h) const
    {
        // Finds the server's connection wherever it is: in the open store after a server turn, or
        // in the kept pointer after a file turn.
        const std::shared_ptr<store::Connection> server =
            Database::cnHotel && Database::cnHotel->onServer() ? Database::cnHotel : m_serverKept;
        // On the file's turn the connection is parked in the member. On the server's turn the
        // member is cleared, but the local pointer still holds the connection until OpenDatabase()
        // has returned, so closing the old store does not drop the last reference to it.
        m_serverKept = h == 0 ? nullptr : server;
        HotelWork::useHotel(m_hotels[h]);
        Database::OpenDatabase();
    }

    // Lets go of the server's store kept over the file's turn.
    void releaseServer() const { m_serverKept.reset(); }

    // `work` on both hotels, `rounds` times interleaved (a first round not counted).
    void figure(const QString& name, int rounds, const std::function<double()>& work)
    {
        // An exception costs this one figure; the callers go on to the next.
        try {
            print(name, Figures::interleavedTimed(rounds, {[&] {
                                                               // use() runs before each piece of work, whose own
                                                               // returned time is the figure, so the switch and the
                                                               // reopening are not counted.
                                                               use(0);
                                                               return work();
                                                           },
                                                           [&] {
                                                               use(1);
                                                               return work();
                                                           }}));
        } catch (const std::exception& e) {
            fail(name, QString::fromUtf8(e.what()));
        }
    }

    // Prints a figure measured elsewhere: the server's median, then the file's.
    void print(const QString& name, const std::vector<double>& medians)
    {
        Figures::printMs(name + QStringLiteral(" server"), medians[0]);
        Figures::printMs(name + QStringLiteral(" file"), medians[1]);
        // Above 1 means the server is slower: 12 ms against 5 ms gives 2.4.
        const double ratio = medians[0] / medians[1];
        // Kept twice: here for this section's own worst ratio, and below in the collection the
        // caller passed in.
        m_server.add(name + QStringLiteral(" server/file"), ratio, Target);
        m_ratios.keep(name + QStringLiteral(" server/file"), ratio, Target);
    }

    void fail(const QString& name, const QString& why)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(why));
        // Does not throw or stop the run; measure() returns this flag at the end.
        m_complete = false;
    }

    const std::vector<Hotel>& hotels() const { return m_hotels; }
    bool complete() const { return m_complete; }
    void printWorst() const { m_server.printWorst("worst server ratio"); }

private:
    std::vector<Hotel> m_hotels;
    Figures::Ratios& m_ratios;
    // Mutable because use() and releaseServer() are const and still change it.
    mutable std::shared_ptr<store::Connection> m_serverKept;
    Figures::Ratios m_server;
    bool m_complete = true;
};

void measureScreens(Comparison& compare)
{
    Figures::how(QStringLiteral(
        "screen NAME server, file: the screen opened as its menu entry opens it (its load, its "
        "lists filled, the store reopened) until it is painted, on the ten-year hotel loaded "
        "into the server and in its file, the store left open before it (untimed) as the last "
        "screen leaves it, and on the server the desk listening to the other desks' changes as "
        "it does all day; median of 21 rounds, server and file interleaved, a "
        "first round not counted (it keeps the report's totals and the counted stays, as any "
        "earlier opening does)"));
    for (const QString& screen : ScreenRegistry::names()) {
        if (screen == u"frmTip")
            continue;
        // Each screen is a figure of its own, so one that throws does not take the others with it.
        compare.figure(QStringLiteral("screen ") + screen, 21,
                       [&] { return HotelWork::openScreen(screen); });
    }
}

void measureSearches(Comparison& compare, const Hotel& file)
{
    Figures::how(QStringLiteral(
        "report screen search X server, file: on the open daily report, the criterion chosen "
        "and the text typed, from the click on Search until the list is painted; median of 41 "
        "rounds interleaved"));
    // The texts are read from the file alone and used on both hotels, which works because the
    // server was loaded from that file.
    for (const HotelWork::ReportSearch& search : HotelWork::reportSearches(file.file()))
        compare.figure(QStringLiteral("report screen search ") + search.label, 41,
                       [&] { return HotelWork::searchOnReport(search); });

    Figures::how(QStringLiteral(
        "guest search G, employee search E server, file: the search by the rules (its own "
        "connection opened); median of 51 rounds interleaved"));
    // Times a search and also checks its result. `found` collects the count of each run on either
    // hotel, including the uncounted first round, for the comparison afterwards.
    auto search = [&compare](const QString& name, const std::function<qsizetype()>& run) {
        std::vector<qsizetype> found;
        compare.figure(name, 51, [&] {
            qsizetype n = 0;
            const double ms = Figures::timeMs([&] { n = run(); });
            found.push_back(n);
            return ms;
        });
        // The server holds what the file holds, so both find the same names every time.
        if (found.empty() ||
            std::adjacent_find(found.begin(), found.end(), std::not_equal_to<>()) != found.end())
            compare.fail(name, QStringLiteral("the server and the file found different names"));
        else
            Figures::print(name + QStringLiteral(" found"), QString::number(found.front()));
    };
    search(QStringLiteral("guest search G"),
           [] { return GuestSearch::namesBeginningWith(QStringLiteral("G")).size(); });
    search(QStringLiteral("employee search E"),
           [] { return EmployeeSearch::namesBeginningWith(QStringLiteral("E")).size(); });
}

void measureBoard(Comparison& compare)
{
    Figures::how(QStringLiteral(
        "board fill server, file: on the open main window's room board, the board filled "
        "again until it is painted; median of 21 rounds interleaved"));
    // Row counts of both hotels together, since an empty board would fill quickly and give a
    // figure that means nothing.
    QList<int> rows;
    compare.figure(QStringLiteral("board fill"), 21, [&rows] {
        int shown = 0;
        const double ms = HotelWork::fillBoard(&shown);
        rows << shown;
        return ms;
    });
    // One zero from either hotel in any round is enough to fail; an empty list means that no fill
    // finished.
    if (rows.isEmpty() || rows.contains(0))
        compare.fail(QStringLiteral("board fill"), QStringLiteral("the board showed no rooms"));
}

void measureActions(Comparison& compare)
{
    Figures::how(QStringLiteral(
        "action X server, file: one committed check-in, payment and check-out by the rules, "
        "the store reopened untimed before each as its screen does; median of 21 rounds, "
        "server and file interleaved; the server's cluster commits durably (fsync and "
        "synchronous_commit on), as the file does (synchronous=FULL)"));
    size_t failed = 0;
    QString error;
    // Check-in, payment and check-out are timed in one interleaved run over the two hotels. Before
    // each, use() opens the store of the hotel whose number it is given. On failure there are no
    // medians, and `failed` holds the number of the hotel where it happened.
    const auto medians = DeskCycle::runInterleaved(
        2, 21, [&compare](size_t h) { compare.use(h); }, failed, error);
    if (!medians) {
        compare.fail(QStringLiteral("actions on the ") + compare.hotels()[failed].label, error);
        return;
    }
    compare.print(QStringLiteral("action check-in"), medians->checkIn);
    compare.print(QStringLiteral("action payment"), medians->payment);
    compare.print(QStringLiteral("action check-out"), medians->checkOut);
}

} // namespace

// True means that the figures are complete or that the section was skipped because this machine
// cannot run it; false means that the setup or at least one figure failed.
bool measure(const Hotel& file, const QString& runFolder, Figures::Ratios& ratios)
{
    if (const QString why = whyNoServer(); !why.isEmpty()) {
        Figures::print(QStringLiteral("server"), QStringLiteral("skipped: ") + why);
        return true;
    }
    // Declared ahead of the work that connects to it, so its destructor stops the cluster on each
    // way out from here, including the early returns.
    Cluster cluster;
    QString error;
    const std::optional<QString> connection = cluster.start(error);
    if (!connection) {
        std::fprintf(stderr, "server: %s\n", qPrintable(error));
        return false;
    }
    // The test cluster trades durability for speed; a hotel's server does not, and neither
    // does the file, which syncs every commit.
    error = runOnServer(*connection, {QStringLiteral("ALTER SYSTEM SET fsync = on"),
                                      QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"),
                                      QStringLiteral("ALTER SYSTEM SET full_page_writes = on"),
                                      QStringLiteral("SELECT pg_reload_conf()")});
    // Without these settings the comparison would not be fair to the file, so a refusal ends the
    // section instead of measuring anyway.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "server settings: %s\n", qPrintable(error));
        return false;
    }

    Database::CloseDatabase();
    const Hotel server = serverFolder(file, runFolder, *connection);
    QElapsedTimer loading;
    // Started once the cluster is up and its folder written, so the figure covers the load alone.
    loading.start();
    const HotelLoad::Outcome loaded = HotelLoad::loadIntoServer(file.file(), server.folder);
    if (!loaded.error.isEmpty()) {
        std::fprintf(stderr, "server load: %s\n", qPrintable(loaded.error));
        return false;
    }
    Figures::how(QStringLiteral(
        "server load: the ten-year hotel file loaded whole into a throwaway PostgreSQL cluster "
        "of this run (as tesmar-newdb --load does, the rows of every table counted on both "
        "sides, the tables vacuumed and analysed); the cluster on this machine, reached through a Unix socket"));
    Figures::print(QStringLiteral("server load ten-year"),
                   QStringLiteral("%1 s").arg(loading.elapsed() / 1000.0, 0, 'f', 1));

    Comparison compare(server, file, ratios);
    try {
        measureScreens(compare);
        measureSearches(compare, file);
        measureBoard(compare);
        measureActions(compare);
    } catch (const std::exception& e) {
        // Catches what is thrown outside a single figure, such as while the search texts are read.
        // The remaining groups are dropped, but the closing steps below still run.
        compare.fail(QStringLiteral("server"), QString::fromUtf8(e.what()));
    }
    // Nothing of the program stays connected to the cluster that goes now.
    compare.releaseServer();
    Database::CloseDatabase();
    store::closeIdleConnections();
    store::ChangeNotifier::instance().stop();
    // Points the program back at the file, so that whatever runs next does not look for a server
    // that is about to stop.
    HotelWork::useHotel(file);
    compare.printWorst();
    return compare.complete();
}

} // namespace ServerRun
