#pragma once

#include "staff/rules/Payroll.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmPayroll;
}

// Works out one employee's pay for one month and stores it; opens the payroll reset.
// Cancel hides the screen; shown again, it lists the staff as the file holds them then. The
// close box unloads it.
class frmPayroll : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmPayroll)

public:
    explicit frmPayroll(QWidget* parent = nullptr);
    ~frmPayroll() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void blank();
    void clearFigures();
    void fillStaffList();
    Payroll::Inputs inputs() const;
    Payroll::Entry entry() const;
    // Shows worked-out figures; the basic salary only where the screen works it out.
    void showFigures(const Payroll::Figures& figures, bool withBasic);
    void showStored(const Payroll::Stored& stored);
    // Shows a refusal or failure with the screen's title and icon for it and puts the focus
    // in the box at fault; true when the action was done.
    bool report(const store::ActionResult& result);
    void chooseEmployee();
    void chooseMonth();
    void workOutBasic();
    void calculate();
    void saveMonth();
    void updateMonth();
    void openReset();

    std::unique_ptr<Ui::frmPayroll> m_ui;
    // The basic salary the screen itself put in Text3 (worked out, or stored as hours times
    // rate). Any other text there was typed by the user and is filed as typed; otherwise the
    // basic salary is worked out afresh from hours and rate.
    std::optional<QString> m_basicWorkedOut = QString();
    // The stored row the boxes show (picked month): Update files over it only while the file
    // still holds it unchanged.
    std::optional<Payroll::Stored> m_shownRow;
    bool m_reloadOnShow = false;
};
