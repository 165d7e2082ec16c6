// tesmar-bench [DATA_FOLDER]: measures the program on a ten-year hotel database against a new
// one, in the same run. DATA_FOLDER keeps the generated databases between runs (default:
// ./bench-data). Prints one line per figure, "name: value", and ratios last.

#include "bench/TenYearHotel.h"
#include "admin/AdminScreens.h"
#include "common/Application.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "core/Session.h"
#include "frontdesk/FrontdeskScreens.h"
#include "payments/PaymentsScreens.h"
#include "shell/ShellScreens.h"
#include "signin/SigninScreens.h"
#include "staff/StaffScreens.h"
#include "core/ProgramFolder.h"
#include "security/Security.h"
#include "store/Database.h"
#include "tools/NewHotel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Hotel {
    QString label;
    QString folder;
};

QString prepare(const QString& folder, bool tenYears)
{
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb"))))
        return {};
    QDir().mkpath(folder);
    std::fprintf(stderr, "making the %s database in %s ...\n", tenYears ? "ten-year" : "new",
                 qPrintable(folder));
    return tenYears ? TenYearHotel::create(folder)
                    : NewHotel::create(folder, {QStringLiteral("admin"),
                                                Security::EncodePassword(QStringLiteral("bench"))});
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `work` on each hotel in turn, `rounds` times, interleaved so that both see the same
// machine; returns the median milliseconds per hotel.
std::vector<double> measure(const std::vector<Hotel>& hotels, int rounds,
                            const std::function<void()>& work)
{
    std::vector<std::vector<double>> samples(hotels.size());
    for (int round = 0; round < rounds + 1; ++round) {
        for (size_t h = 0; h < hotels.size(); ++h) {
            ProgramFolder::setPath(hotels[h].folder);
            Database::CloseDatabase();
            QElapsedTimer timer;
            timer.start();
            work();
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (round > 0) // the first round warms the file cache
                samples[h].push_back(ms);
        }
    }
    std::vector<double> medians;
    for (const auto& s : samples)
        medians.push_back(median(s));
    return medians;
}

// The ratio nearest its target (or furthest past it), measured as ratio / target.
struct Ratios {
    double worst = 0;
    double worstShare = 0;
    QString worstName;
};

// Prints both medians and the ratio of the ten-year figure to the new one.
void report(const QString& name, const std::vector<double>& medians, double target,
            Ratios& ratios)
{
    const double ratio = medians[0] / medians[1];
    std::printf("%s ten-year: %.3f ms\n", qPrintable(name), medians[0]);
    std::printf("%s new: %.3f ms\n", qPrintable(name), medians[1]);
    std::printf("%s ten-year/new: %.2f (target <= %.1f)\n", qPrintable(name), ratio, target);
    if (ratio / target > ratios.worstShare) {
        ratios.worstShare = ratio / target;
        ratios.worst = ratio;
        ratios.worstName = name;
    }
}

void walk(const Database::RecordsetPtr& snapshot)
{
    for (snapshot->moveFirst(); !snapshot->eof(); snapshot->moveNext())
        (void)snapshot->text(0);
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
        const QString error = prepare(hotels[h].folder, h == 0);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    Session::CurrentUserName = QStringLiteral("admin");
    Session::CurrentAccessType = Session::Administrator;
    Messages::setHandler([](const Messages::Message&) { return QMessageBox::Ok; });
    registerSigninScreens();
    registerShellScreens();
    registerFrontdeskScreens();
    registerPaymentsScreens();
    registerStaffScreens();
    registerAdminScreens();

    Ratios ratios;
    const auto open = measure(hotels, 41, [] {
        Database::OpenDatabase();
        walk(Database::rsCheckIn1);
        walk(Database::rsSingleRoom);
    });
    report(QStringLiteral("open"), open, 1.5, ratios);

    // Opening each work screen: its load, its lists filled, shown.
    QWidget host;
    for (const QString& screen : ScreenRegistry::names()) {
        if (screen == u"frmTip")
            continue;
        const auto times = measure(hotels, 9, [&] {
            QWidget* w = Navigator::open(screen, &host, Qt::NonModal);
            QCoreApplication::processEvents();
            Navigator::closeAll();
            delete w;
        });
        report(QStringLiteral("screen ") + screen, times, 1.5, ratios);
    }
    Database::CloseDatabase();
    std::printf("worst ratio: %.2f (%s)\n", ratios.worst, qPrintable(ratios.worstName));
    return 0;
}
