#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmInvoices;
}

// Finds issued invoices by number, by guest (name or ID) or by the date issued, and opens one
// to show, print or save again; an Administrator takes an invoice back by a credit note.
class frmInvoices : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmInvoices)

public:
    explicit frmInvoices(QWidget* parent = nullptr);
    ~frmInvoices() override;

private:
    void search();
    void openChosen();
    void creditChosen();
    void openCreditNote();
    qint64 chosenNumber() const; // 0, after a message, when no row is chosen

    std::unique_ptr<Ui::frmInvoices> m_ui;
};
