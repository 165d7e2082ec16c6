#pragma once

#include "store/Action.h"
#include "store/RatePlans.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class frmRatePlans;
}

// The Administrator's rate plans: for the room type chosen, its base rate (kept on Change
// Charges), its seasons (added, changed and removed one by one) and its weekday rates.
class frmRatePlans : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRatePlans)

public:
    explicit frmRatePlans(QWidget* parent = nullptr);
    ~frmRatePlans() override;

private:
    QString roomType() const;
    void showPlan();
    void showSeason(int row);
    void addSeason();
    void saveSeason();
    void removeSeason();
    void saveWeekdays();
    // Shows a refusal (the plan afresh when another screen changed it); true when done.
    bool report(const store::ActionResult& result);

    std::unique_ptr<Ui::frmRatePlans> m_ui;
    std::vector<RatePlans::Season> m_seasons;       // as listed
    std::vector<RatePlans::WeekdayRate> m_weekdays; // as shown
};
