#pragma once

#include "payments/rules/DailyReport.h"

#include <QDir>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The hotels a run measures and the work the figures time on them, shared by the sections
// that set one hotel against another (a long-kept one against a new one, a server against
// the file).
namespace HotelWork {

// A program folder: its database file, or (when its Tesmar.ini names one) a database server.
struct Hotel {
    QString label;
    QString folder;
    QString file() const { return QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb")); }
};

// Points the program at `hotel`, the store closed.
void useHotel(const Hotel& hotel);

// `work` on each hotel in turn, `rounds` times, interleaved; the median milliseconds per
// hotel. Each run starts with the store closed, as a screen that reopens it does.
std::vector<double> onEachHotel(const std::vector<Hotel>& hotels, int rounds,
                                const std::function<double()>& work);

// Opens a screen as its menu entry does and waits until it is painted; returns the
// milliseconds from the click to then. `afterOpen` runs untimed, before the screen closes.
double openScreen(const QString& screen, const std::function<void(QWidget*)>& afterOpen = {});

// The report's searches: the criterion (its place in the screen's list), and a text that
// finds rows in every hotel measured: a guest in the house by name, the day of that guest's
// check-in, and the bar's entries.
struct ReportSearch {
    QString label;
    DailyReport::Criterion criterion;
    int criterionIndex;
    QString text;
};
// The searches, their texts read from the hotel database file `file`.
std::vector<ReportSearch> reportSearches(const QString& file);

// On the daily report opened as its menu entry opens it, `search` chosen and typed: the
// milliseconds from the click on Search until the list is painted.
double searchOnReport(const ReportSearch& search);

// The main window's room board filled again (one query, the cells laid out) until it is
// painted; the milliseconds, and the rows it showed in `rows`.
double fillBoard(int* rows);

} // namespace HotelWork
