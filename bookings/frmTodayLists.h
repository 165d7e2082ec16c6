#pragma once

#include "bookings/rules/TodayLists.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// Today's arrivals, departures and guests in the house, with their counts; printable. An
// arrival is opened or checked in from here.
class frmTodayLists : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmTodayLists)

public:
    explicit frmTodayLists(QWidget* parent = nullptr);

    void refresh();
    // Prints the three lists on `printer` (the print buttons ask for one).
    bool printOn(class QPrinter& printer) const;
    // Writes the three lists as CSV, one line per guest with the list it is on.
    bool writeCsv(class QIODevice& device) const;
    const TodayLists::Lists& lists() const { return m_lists; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* table(const char* name, const QString& caption);
    void fillTable(QTableWidget* table, const QList<TodayLists::Line>& lines);
    qint64 chosenArrival() const;
    void openArrival();
    void checkInArrival();

    TodayLists::Lists m_lists;
    QLabel* m_day;
    QLabel* m_arrivalsCount;
    QLabel* m_departuresCount;
    QLabel* m_inHouseCount;
    QTableWidget* m_arrivals;
    QTableWidget* m_departures;
    QTableWidget* m_inHouse;
};
