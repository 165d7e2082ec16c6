#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmPayroll;
}
namespace Payroll {
struct Entry;
}

// Works out one employee's pay for one month and stores it; opens the payroll reset.
// Cancel hides the screen (it keeps its lists); the close box unloads it.
class frmPayroll : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmPayroll)

public:
    explicit frmPayroll(QWidget* parent = nullptr);
    ~frmPayroll() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Blank();
    Payroll::Entry entry() const;
    void Combo1Click();
    void Combo2Click();
    void Text3GotFocus();
    void Command1Click();
    void Command3Click();
    void Command4Click();
    void Command5Click();

    std::unique_ptr<Ui::frmPayroll> m_ui;
};
