#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmCashierReport;
}

// A cashier's takings on a day by method, with a paged list of the entries behind them, and
// the closing of the cashier's shift against the cash counted in the drawer.
class frmCashierReport : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCashierReport)

public:
    explicit frmCashierReport(QWidget* parent = nullptr);
    ~frmCashierReport() override;

private:
    QString chosenUser() const;
    void fillUsers();
    void showTakings();
    void showPage();
    void showShift();
    void turnPage(int by);
    void closeShift();

    std::unique_ptr<Ui::frmCashierReport> m_ui;
    int m_page = 0;
    int m_pages = 1;
};
