#pragma once

#include "reports/rules/HotelStatistics.h"
#include "reports/TablePrinter.h"

#include <QDialog>

class QBarSeries;
class QChart;
class QChartView;
class QDateEdit;
class QIODevice;
class QLineSeries;
class QPrinter;
class QTabWidget;

// "Hotel statistics": rooms occupied each night, and the money taken each day and each month
// (accommodation, bar and other services apart), drawn as charts over a span of days the user
// chooses (the last thirty days at first). The figures can be printed and exported.
class frmStatistics : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmStatistics)

public:
    explicit frmStatistics(QWidget* parent = nullptr);
    ~frmStatistics() override;

    // Reads the figures of the span chosen and redraws the charts.
    void showFigures();

    const HotelStatistics::Figures& figures() const { return m_figures; }
    QLineSeries* occupancySeries() const { return m_occupancy; }
    // Accommodation, bar, other: one series per kind, per day.
    QList<QLineSeries*> dailySeries() const { return m_daily; }
    QBarSeries* monthlySeries() const { return m_monthly; }

private:
    QChartView* chartView(const char* name, const QString& title);
    void drawOccupancy();
    void drawDaily();
    void drawMonthly();
    TablePrinter::Outcome printOn(QPrinter& printer) const;
    bool writeCsv(QIODevice& device) const;

    HotelStatistics::Figures m_figures;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTabWidget* m_tabs;
    QChartView* m_occupancyView;
    QChartView* m_dailyView;
    QChartView* m_monthlyView;
    QLineSeries* m_occupancy = nullptr;
    QList<QLineSeries*> m_daily;
    QBarSeries* m_monthly = nullptr;
};
