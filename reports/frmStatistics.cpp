/*
 * Shows occupancy and takings over a span of days as three charts, and prints or exports the same
 * figures. showFigures() reads the span into m_figures and has the charts rebuilt from it, once
 * from the constructor and again on Show. The handlers given to ReportOutput read m_figures as
 * well, so paper and files carry the span shown last, even when the date fields have been changed
 * since. Money becomes a double only for drawing; printed and exported amounts are texts from the
 * totals themselves.
 */
#include "reports/frmStatistics.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "reports/ReportOutput.h"
#include "reports/rules/Csv.h"
#include "store/Database.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

QString screenTitle()
{
    return frmStatistics::tr("Hotel Statistics");
}

// Counted with today: the first day is 29 days back, so on 30 June the span begins on 1 June.
constexpr int FirstSpanDays = 30;

// Only marked for translation here; tr() translates a name where it is used, because this array is
// filled before a translator can be installed.
const char* const KindNames[] = {QT_TRANSLATE_NOOP("frmStatistics", "Accommodation"),
                                 QT_TRANSLATE_NOOP("frmStatistics", "Bar"),
                                 QT_TRANSLATE_NOOP("frmStatistics", "Other services")};

// The three kinds of takings of a day or a month, in KindNames' order.
std::array<const MoneyTotal*, 3> kinds(const HotelStatistics::Takings& takings)
{
    return {&takings.accommodation, &takings.bar, &takings.other};
}

double drawn(const MoneyTotal& total)
{
    // value() may hold nothing; such a total is drawn as zero, so that its day or month still has
    // a point or bar.
    const auto value = total.value();
    return value ? value->toDouble() : 0.0;
}

QDateTime noonOf(const QDate& day)
{
    // The middle of the day lies away from the hours at which clocks change, when a local time may
    // not exist.
    return QDateTime(day, QTime(12, 0));
}

// Takes the series and axes of the span drawn last off a chart.
void clear(QChart* chart)
{
    // This deletes the series too, so pointers the screen kept to them must not be used until it
    // has drawn anew.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // removeAxis() hands the axis back to the caller, hence the delete.
        chart->removeAxis(axis);
        delete axis;
    }
}

QLabel* captionFor(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    // With a buddy, the Alt key marked in the caption moves the focus to the field.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// chartView() is called from the initialiser list, before the constructor's body has run, so it
// may use the QDialog base but should not come to depend on the screen's members.
frmStatistics::frmStatistics(QWidget* parent)
    : QDialog(parent), m_from(new QDateEdit(this)), m_to(new QDateEdit(this)),
      m_tabs(new QTabWidget(this)),
      m_occupancyView(chartView("chartOccupancy", tr("Rooms occupied each night"))),
      m_dailyView(chartView("chartDailyRevenue", tr("Money taken each day"))),
      m_monthlyView(chartView("chartMonthlyRevenue", tr("Money taken each month")))
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(screenTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    const QDate today = Clock::today();
    for (const auto& [edit, name, accessible, date] :
         {std::tuple{m_from, "dtFrom", tr("From"), today.addDays(1 - FirstSpanDays)},
          std::tuple{m_to, "dtTo", tr("To"), today}}) {
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(accessible);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateText::shortDateFormat());
        edit->setDate(date);
    }
    auto* show = new QPushButton(tr("&Show"), this);
    show->setObjectName(QStringLiteral("cmdShow"));
    // Enter shows the figures; Close gives up its auto-default below so that it does not take
    // Enter over.
    show->setDefault(true);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    m_tabs->setObjectName(QStringLiteral("tabCharts"));
    m_tabs->addTab(m_occupancyView, tr("&Occupancy"));
    m_tabs->addTab(m_dailyView, tr("Revenue per &day"));
    m_tabs->addTab(m_monthlyView, tr("Revenue per &month"));

    // Built before any figures are read, which is fine because the handlers look at m_figures only
    // when they are called.
    auto* output =
        new ReportOutput(this, {screenTitle(), [this] { return m_figures.days.isEmpty(); },
                                [this](QPrinter& printer) { return printOn(printer); },
                                [this](QIODevice& device) { return writeCsv(device); }});

    auto* span = new QHBoxLayout;
    span->addWidget(captionFor(this, tr("&From"), m_from));
    span->addWidget(m_from);
    span->addWidget(captionFor(this, tr("&To"), m_to));
    span->addWidget(m_to);
    span->addWidget(show);
    span->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    output->addButtons(buttons);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(span);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(960, 600);

    connect(show, &QPushButton::clicked, this, guarded(this, &frmStatistics::showFigures));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Comes last, as it needs the date fields and the charts; the screen opens with its figures
    // drawn.
    showFigures();
}

frmStatistics::~frmStatistics() = default;

QChartView* frmStatistics::chartView(const char* name, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, so nothing else has to delete it.
    auto* view = new QChartView(chart, this);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(title);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void frmStatistics::showFigures()
{
    // Equal dates pass and give a span of one day. When the span is refused, m_figures and the
    // charts stay as they were and still agree with each other.
    if (m_to->date() < m_from->date()) {
        Messages::show(tr("The first day must not come after the last."), screenTitle(),
                       QMessageBox::Warning);
        m_from->setFocus();
        return;
    }
    // Has to come before the read, which dereferences Database::cnHotel.
    Database::OpenDatabase();
    m_figures =
        HotelStatistics::read(*Database::cnHotel, m_from->date(), m_to->date(), Clock::today());
    drawOccupancy();
    drawDaily();
    drawMonthly();
}

void frmStatistics::drawOccupancy()
{
    QChart* chart = m_occupancyView->chart();
    clear(chart);
    m_occupancy = new QLineSeries;
    m_occupancy->setObjectName(QStringLiteral("seriesOccupancy"));
    m_occupancy->setName(tr("Rooms occupied"));
    QList<QPointF> points;
    int most = 0;
    for (const HotelStatistics::Day& day : m_figures.days) {
        points.append({double(noonOf(day.day).toMSecsSinceEpoch()), double(day.occupied)});
        most = std::max(most, day.occupied);
    }
    // Hands the points over in one step, with one signal to the chart instead of one for each
    // point.
    m_occupancy->replace(points);
    chart->addSeries(m_occupancy);
    auto* days = new QDateTimeAxis;
    days->setFormat(DateText::shortDateFormat());
    auto* rooms = new QValueAxis;
    // With 20 rooms and a night of 22 occupied the axis reaches 22, so the line stays inside the
    // chart; the 1 keeps the range from shrinking to nothing when both are zero.
    rooms->setRange(0, std::max({m_figures.rooms, most, 1}));
    rooms->setLabelFormat(QStringLiteral("%d"));
    rooms->setTitleText(tr("Rooms"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(rooms, Qt::AlignLeft);
    // The series and the axes must already be on the chart when they are attached.
    m_occupancy->attachAxis(days);
    m_occupancy->attachAxis(rooms);
    // first() and last() need a list that is not empty. The range runs from the first noon to the
    // last, so the line fills the width.
    if (!m_figures.days.isEmpty())
        days->setRange(noonOf(m_figures.days.first().day), noonOf(m_figures.days.last().day));
}

void frmStatistics::drawDaily()
{
    QChart* chart = m_dailyView->chart();
    clear(chart);
    // The series these pointers lead to have just been deleted by clear(chart).
    m_daily.clear();
    auto* days = new QDateTimeAxis;
    days->setFormat(DateText::shortDateFormat());
    auto* money = new QValueAxis;
    money->setTitleText(tr("Amount"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(money, Qt::AlignLeft);
    // Kept across the three kinds, since they share one money axis that has to fit the largest
    // value.
    double most = 0;
    for (int kind = 0; kind < 3; ++kind) {
        auto* series = new QLineSeries;
        series->setName(tr(KindNames[kind]));
        QList<QPointF> points;
        for (const HotelStatistics::Day& day : m_figures.days) {
            const double value = drawn(*kinds(day.takings)[kind]);
            points.append({double(noonOf(day.day).toMSecsSinceEpoch()), value});
            most = std::max(most, value);
        }
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(days);
        series->attachAxis(money);
        m_daily.append(series);
    }
    // At least 1, so that a span without takings still gets a proper axis. applyNiceNumbers()
    // rounds the range already set, so it comes second.
    money->setRange(0, std::max(most, 1.0));
    money->applyNiceNumbers();
    if (!m_figures.days.isEmpty())
        days->setRange(noonOf(m_figures.days.first().day), noonOf(m_figures.days.last().day));
}

void frmStatistics::drawMonthly()
{
    QChart* chart = m_monthlyView->chart();
    clear(chart);
    m_monthly = new QBarSeries;
    QStringList months;
    // The year belongs in the label because the axis holds a category only once: January of two
    // years would otherwise fall together.
    for (const HotelStatistics::Month& month : m_figures.months)
        months << QLocale().toString(month.first, QStringLiteral("MMM yyyy"));
    double most = 0;
    for (int kind = 0; kind < 3; ++kind) {
        auto* set = new QBarSet(tr(KindNames[kind]));
        // One value for each month, in the order of the labels: bars and categories are matched by
        // position.
        for (const HotelStatistics::Month& month : m_figures.months) {
            const double value = drawn(*kinds(month.takings)[kind]);
            *set << value;
            most = std::max(most, value);
        }
        m_monthly->append(set);
    }
    chart->addSeries(m_monthly);
    auto* axis = new QBarCategoryAxis;
    axis->append(months);
    auto* money = new QValueAxis;
    money->setRange(0, std::max(most, 1.0));
    money->applyNiceNumbers();
    money->setTitleText(tr("Amount"));
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(money, Qt::AlignLeft);
    m_monthly->attachAxis(axis);
    m_monthly->attachAxis(money);
}

TablePrinter::Outcome frmStatistics::printOn(QPrinter& printer) const
{
    // Needs at least one day, because the criterion takes the first and the last; ReportOutput
    // asks isEmpty before it prints.
    TablePrinter::Report report;
    report.heading = {Database::HotelName,
                      Database::HotelAddress,
                      screenTitle(),
                      Session::CurrentUserName,
                      Clock::now(),
                      tr("From %1 to %2")
                          .arg(DateText::shortDate(m_figures.days.first().day),
                               DateText::shortDate(m_figures.days.last().day))};
    // The widths add up to 9400 twips, about 6.5 inches; on a narrower page TablePrinter shrinks
    // them alike.
    report.columns = {{tr("Day"), 1800, false},
                      {tr("Rooms occupied"), 1600, true},
                      {tr(KindNames[0]), 2000, true},
                      {tr(KindNames[1]), 2000, true},
                      {tr(KindNames[2]), 2000, true}};
    // Has to match the rows handed over below, or the foreseen page count is wrong.
    report.rowCount = m_figures.days.size();
    report.totalLines = 1;
    report.totals = [this] {
        // Not const itself, so the const_cast below may write to it; kinds() hands out const
        // pointers only. Months whose total holds no value are left out of the sum.
        HotelStatistics::Takings all;
        for (const HotelStatistics::Month& month : m_figures.months)
            for (int kind = 0; kind < 3; ++kind)
                if (const auto value = kinds(month.takings)[kind]->value())
                    const_cast<MoneyTotal*>(kinds(all)[kind])->add(*value);
        // Occupied rooms are not summed, but their blank cell must stay to keep the amounts under
        // their own columns.
        return QList<QStringList>{{tr("Total"), QString(), all.accommodation.shown(),
                                   all.bar.shown(), all.other.shown()}};
    };
    // Gives one row for each day and stops as soon as each() returns false, as TablePrinter::Rows
    // asks.
    return TablePrinter::print(printer, report, [this](const auto& each) {
        for (const HotelStatistics::Day& day : m_figures.days)
            if (!each({DateText::shortDate(day.day), QString::number(day.occupied),
                       day.takings.accommodation.shown(), day.takings.bar.shown(),
                       day.takings.other.shown()}))
                return;
    });
}

bool frmStatistics::writeCsv(QIODevice& device) const
{
    Csv::Writer csv(device, {tr("Day"), tr("Rooms occupied"), tr(KindNames[0]), tr(KindNames[1]),
                             tr(KindNames[2])});
    // Dates are written in ISO form, which reads the same whatever the locale, and no line of
    // totals follows the days.
    for (const HotelStatistics::Day& day : m_figures.days)
        csv.row({day.day.toString(Qt::ISODate), QString::number(day.occupied),
                 day.takings.accommodation.storedText(), day.takings.bar.storedText(),
                 day.takings.other.storedText()});
    // A false here makes ReportOutput::exportCsv() treat the whole export as failed.
    return csv.ok();
}
