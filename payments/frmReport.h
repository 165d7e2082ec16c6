#pragma once

#include <QDialog>

#include <memory>

class QPrinter;
class ReportModel;

namespace Ui {
class frmReport;
}

// The daily evaluation report: every payment-log entry with its service charge and VAT, the
// totals, searches of the guests' accounts and of the payment types, and printing. The list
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void refresh();
    void closeReport();
    void print();
    void printOn(QPrinter* printer);

    std::unique_ptr<Ui::frmReport> m_ui;
    ReportModel* m_model;
    std::unique_ptr<QPrinter> m_printer;
    qint64 m_listed = 0;     // rows in the list shown
    bool m_released = false; // Close let the list go
};
