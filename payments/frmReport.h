#pragma once

#include "reports/TablePrinter.h"

#include <QDialog>

#include <memory>

class QIODevice;
class QPrinter;
class ReportModel;
class ReportOutput;

namespace Ui {
class frmReport;
}

// The daily evaluation report: every payment-log entry with its service charge and VAT, the
// totals, searches of the guests' accounts and of the payment types, a range of payment dates,
// printing, PDF and CSV. The list
// is read a page at a time as it is scrolled; Close lets it go, and showing the screen again
// reads the file as it is then.
class frmReport : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmReport)

public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // Shows every payment-log entry and the totals.
    void filllist();

    // The print, PDF and CSV buttons.
    ReportOutput* output() const { return m_output; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void refresh();
    void closeReport();
    void rangeChanged();
    void fitColumns();
    TablePrinter::Outcome printOn(QPrinter& printer);
    bool writeCsv(QIODevice& device) const;

    std::unique_ptr<Ui::frmReport> m_ui;
    ReportModel* m_model;
    ReportOutput* m_output;
    qint64 m_listed = 0;     // rows in the list shown
    QString m_criterion;     // what the list shows, for the printed heading
    bool m_released = false; // Close let the list go
    bool m_spanRead = false; // the range boxes hold the log's first and last day
};
