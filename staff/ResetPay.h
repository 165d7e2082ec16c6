#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ResetPay;
}

// Clears one month of the payroll for every employee, filing each removed row.
// OK hides the dialog (it keeps the month chosen); the close box unloads it.
class ResetPay : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPay)

public:
    explicit ResetPay(QWidget* parent = nullptr);
    ~ResetPay() override;

private:
    void resetMonth();

    std::unique_ptr<Ui::ResetPay> m_ui;
};
