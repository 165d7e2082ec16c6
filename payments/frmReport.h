#pragma once

#include <QDialog>

#include <memory>

class QPrinter;
class ReportModel;

namespace Ui {
class frmReport;
}

// The daily evaluation report: every payment-log entry with its service charge and VAT, the
// totals, searches of the guests' accounts and of the payment types, and printing.
class frmReport : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmReport)

public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // Shows every payment-log entry and the totals.
    void filllist();

private:
    void search();
    void refresh();
    void closeReport();
    void print();

    std::unique_ptr<Ui::frmReport> m_ui;
    ReportModel* m_model;
    std::unique_ptr<QPrinter> m_printer;
};
