#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class rptEmpReport;
}
namespace store {
class Connection;
class Recordset;
} // namespace store
class DataReport1;

// Chooses the employee whose record the employee report shows.
class rptEmpReport : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(rptEmpReport)

public:
    explicit rptEmpReport(QWidget* parent = nullptr);
    ~rptEmpReport() override;

    // The report window last shown, while it is open.
    DataReport1* report() const { return m_report; }

private:
    void showReport();

    std::unique_ptr<Ui::rptEmpReport> m_ui;
    std::shared_ptr<store::Connection> m_connection;
    std::shared_ptr<store::Recordset> m_cursor;
    QPointer<DataReport1> m_report;
};
