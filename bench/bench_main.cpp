// tesmar-bench [DATA_FOLDER [PART...]]: measures the program on a ten-year hotel database against a new
// one, in the same run. DATA_FOLDER keeps the generated databases between runs (default:
// ./bench-data). Prints one line per figure, "name: value", and the worst ratio last.

#include "bench/DeskCycle.h"
#include "bench/Figures.h"
#include "bench/ProgramRun.h"
#include "bench/SqliteShell.h"
#include "bench/TenYearHotel.h"
#include "admin/AdminScreens.h"
#include "common/Application.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "frontdesk/FrontdeskScreens.h"
#include "frontdesk/rules/GuestSearch.h"
#include "payments/PaymentsScreens.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "security/Security.h"
#include "shell/ShellScreens.h"
#include "signin/SigninScreens.h"
#include "staff/StaffScreens.h"
#include "staff/rules/EmployeeSearch.h"
#include "store/Database.h"
#include "tools/NewHotel.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString BenchUser = QStringLiteral("admin");
const QString BenchPassword = QStringLiteral("bench");

struct Hotel {
    QString label;
    QString folder;
    QString file() const { return QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb")); }
};

QString prepare(const Hotel& hotel, bool tenYears)
{
    if (QFile::exists(hotel.file()))
        return {};
    QDir().mkpath(hotel.folder);
    std::fprintf(stderr, "making the %s database in %s ...\n", qPrintable(hotel.label),
                 qPrintable(hotel.folder));
    return tenYears ? TenYearHotel::create(hotel.folder)
                    : NewHotel::create(hotel.folder,
                                       {BenchUser, Security::EncodePassword(BenchPassword)});
}

// `work` on each hotel in turn, `rounds` times, interleaved; the median milliseconds per hotel.
// Each run starts with the store closed, as a screen that reopens it does.
std::vector<double> onEachHotel(const std::vector<Hotel>& hotels, int rounds,
                                const std::function<void()>& work)
{
    std::vector<std::function<void()>> works;
    for (const Hotel& hotel : hotels)
        works.emplace_back([&hotel, &work] {
            ProgramFolder::setPath(hotel.folder);
            Database::CloseDatabase();
            work();
        });
    return Figures::interleaved(rounds, works);
}

// Prints both medians and the ratio of the ten-year figure to the new one.
void compareHotels(const QString& name, const std::vector<double>& medians, double target,
                   Figures::Ratios& ratios)
{
    Figures::printMs(name + QStringLiteral(" ten-year"), medians[0]);
    Figures::printMs(name + QStringLiteral(" new"), medians[1]);
    ratios.add(name + QStringLiteral(" ten-year/new"), medians[0] / medians[1], target);
}

// The program's read against sqlite3 running `sql` on the same file, interleaved.
bool compareWithSqlite(const QString& name, const Hotel& hotel, const QString& sql, int rounds,
                       const std::function<void()>& work, double target, Figures::Ratios& ratios)
{
    QString error;
    bool failed = false;
    ProgramFolder::setPath(hotel.folder);
    const auto medians = Figures::interleaved(rounds, {[&] {
        Database::CloseDatabase();
        work();
    }, [&] {
        failed = failed || !SqliteShell::run(hotel.file(), sql, &error);
    }});
    if (failed) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    Figures::printMs(name, medians[0]);
    Figures::printMs(name + QStringLiteral(" sqlite3"), medians[1]);
    ratios.add(name + QStringLiteral("/sqlite3"), medians[0] / medians[1], target);
    return true;
}

void walk(const Database::RecordsetPtr& snapshot)
{
    for (snapshot->moveFirst(); !snapshot->eof(); snapshot->moveNext())
        (void)snapshot->text(0);
}

void measureScreens(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    const auto open = onEachHotel(hotels, 41, [] {
        Database::OpenDatabase();
        walk(Database::rsCheckIn1);
        walk(Database::rsSingleRoom);
    });
    compareHotels(QStringLiteral("open"), open, 1.5, ratios);

    // Opening each screen: its load, its lists filled, shown. The reports list all that is
    // kept (the payment log, the employees), so they have no ten-year/new target: the daily
    // report's full list is measured against sqlite3 below.
    const QStringList listsWhatIsKept = {QStringLiteral("frmReport"),
                                         QStringLiteral("DataReport1"),
                                         QStringLiteral("rptEmpReport")};
    QWidget host;
    for (const QString& screen : ScreenRegistry::names()) {
        if (screen == u"frmTip")
            continue;
        const auto times = onEachHotel(hotels, 31, [&] {
            const QPointer<QWidget> w = Navigator::open(screen, &host, Qt::NonModal);
            QCoreApplication::processEvents();
            Navigator::closeAll(); // deletes the loaded screens; the guard sees it
            delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        const QString name = QStringLiteral("screen ") + screen;
        if (listsWhatIsKept.contains(screen)) {
            Figures::printMs(name + QStringLiteral(" ten-year"), times[0]);
            Figures::printMs(name + QStringLiteral(" new"), times[1]);
        } else {
            compareHotels(name, times, 1.5, ratios);
        }
    }
}

bool measureReads(const Hotel& tenYear, Figures::Ratios& ratios)
{
    ReportModel model;
    size_t listed = 0;
    const bool report = compareWithSqlite(
        QStringLiteral("report full list"), tenYear,
        QStringLiteral("SELECT Payment_Type, GuestID, Name, Room_Type, Room_No, Payment_Date, "
                       "Advance, payment FROM Payment_log ORDER BY GuestID"),
        5, [&] {
            DailyReport::Listing listing = DailyReport::loadFullList();
            listed = listing.rows.size();
            model.setRows(std::move(listing.rows));
        }, 3.0, ratios);
    Figures::print(QStringLiteral("report rows"), QString::number(listed));

    QStringList guests;
    QStringList employees;
    const bool searches =
        compareWithSqlite(QStringLiteral("guest search G"), tenYear,
                          QStringLiteral("SELECT Name FROM CheckIn_Table WHERE Name LIKE 'G%' "
                                         "ORDER BY rowid"),
                          21, [&] { guests = GuestSearch::namesBeginningWith(QStringLiteral("G")); },
                          2.0, ratios) &&
        compareWithSqlite(QStringLiteral("employee search E"), tenYear,
                          QStringLiteral("SELECT Name FROM PresentEmp_Table WHERE Name LIKE 'E%' "
                                         "ORDER BY rowid"),
                          21, [&] {
                              employees = EmployeeSearch::namesBeginningWith(QStringLiteral("E"));
                          }, 2.0, ratios);
    Figures::print(QStringLiteral("guest search G found"), QString::number(guests.size()));
    Figures::print(QStringLiteral("employee search E found"), QString::number(employees.size()));
    return report && searches;
}

bool measureActions(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    const int rounds = 15;
    std::vector<std::vector<double>> checkIn(hotels.size()), payment(hotels.size()),
        checkOut(hotels.size());
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t i = 0; i < hotels.size(); ++i) {
            const size_t h = round % 2 ? hotels.size() - 1 - i : i;
            ProgramFolder::setPath(hotels[h].folder);
            Database::CloseDatabase();
            QString error;
            const auto times = DeskCycle::run(error);
            if (!times) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(hotels[h].label), qPrintable(error));
                return false;
            }
            if (round == 0)
                continue;
            checkIn[h].push_back(times->checkIn);
            payment[h].push_back(times->payment);
            checkOut[h].push_back(times->checkOut);
        }
    }
    auto medians = [](const std::vector<std::vector<double>>& samples) {
        return std::vector<double>{Figures::median(samples[0]), Figures::median(samples[1])};
    };
    compareHotels(QStringLiteral("action check-in"), medians(checkIn), 1.5, ratios);
    compareHotels(QStringLiteral("action payment"), medians(payment), 1.5, ratios);
    compareHotels(QStringLiteral("action check-out"), medians(checkOut), 1.5, ratios);
    return true;
}

// The real program: from its start to the login window, and its peak memory once logged in
// with the ten-year database open at the daily report.
bool measureProgram(const std::vector<Hotel>& hotels, Figures::Ratios& ratios)
{
    const int rounds = 5;
    std::vector<std::vector<double>> starts(hotels.size());
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t h = 0; h < hotels.size(); ++h) {
            ProgramRun program(hotels[h].folder);
            const double ms = program.startToLogin();
            if (ms < 0) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(hotels[h].label),
                             qPrintable(program.error()));
                return false;
            }
            if (round > 0)
                starts[h].push_back(ms);
        }
    }
    for (size_t h = 0; h < hotels.size(); ++h)
        Figures::printMs(QStringLiteral("start to login ") + hotels[h].label,
                         Figures::median(starts[h]));

    ProgramRun program(hotels[0].folder);
    if (program.startToLogin() < 0 || !program.logInAndOpenReport(BenchUser, BenchPassword)) {
        std::fprintf(stderr, "report in the program: %s\n", qPrintable(program.error()));
        return false;
    }
    // The report shows its total amount once the full list is loaded.
    const QString listed = program.waitForText(QStringLiteral("Text2"), {});
    if (listed.isEmpty()) {
        std::fprintf(stderr, "report in the program: %s\n", qPrintable(program.error()));
        return false;
    }
    Figures::print(QStringLiteral("program report total amount"), listed);
    const qint64 peak = program.peakMemory();
    const qint64 fileSize = QFileInfo(hotels[0].file()).size();
    Figures::print(QStringLiteral("peak memory at the report"),
                   QStringLiteral("%1 MB").arg(static_cast<double>(peak) / 1e6, 0, 'f', 1));
    Figures::print(QStringLiteral("ten-year database file"),
                   QStringLiteral("%1 MB").arg(static_cast<double>(fileSize) / 1e6, 0, 'f', 1));
    if (peak <= 0 || fileSize <= 0)
        return false;
    ratios.add(QStringLiteral("peak memory/database file"),
               static_cast<double>(peak) / static_cast<double>(fileSize), 3.0);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QString data =
        QDir(app.arguments().value(1, QStringLiteral("bench-data"))).absolutePath();
    const std::vector<Hotel> hotels{{QStringLiteral("ten-year"), data + QStringLiteral("/ten-year")},
                                    {QStringLiteral("new"), data + QStringLiteral("/new")}};
    for (size_t h = 0; h < hotels.size(); ++h) {
        const QString error = prepare(hotels[h], h == 0);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    if (!SqliteShell::available()) {
        std::fprintf(stderr, "the sqlite3 program is needed on PATH\n");
        return 1;
    }

    Session::CurrentUserName = BenchUser;
    Session::CurrentAccessType = Session::Administrator;
    Messages::setHandler([](const Messages::Message&) { return QMessageBox::Ok; });
    registerSigninScreens();
    registerShellScreens();
    registerFrontdeskScreens();
    registerPaymentsScreens();
    registerStaffScreens();
    registerAdminScreens();

    // Any further arguments name the parts to run (program, screens, reads, actions).
    const QStringList parts = app.arguments().mid(2);
    auto wanted = [&parts](const char* part) {
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
    Figures::Ratios ratios;
    bool complete = true;
    // The program is measured first, on the databases as they are before the actions below
    // add their rows.
    if (wanted("program"))
        complete = measureProgram(hotels, ratios) && complete;
    if (wanted("screens"))
        measureScreens(hotels, ratios);
    if (wanted("reads"))
        complete = measureReads(hotels[0], ratios) && complete;
    if (wanted("actions"))
        complete = measureActions(hotels, ratios) && complete;
    Database::CloseDatabase();
    ratios.printWorst();
    return complete ? 0 : 1;
}
