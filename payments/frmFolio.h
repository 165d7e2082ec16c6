#pragma once

#include "store/Action.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmFolio;
}

// A guest's folio while the guest is in the house: every charge and payment so far, with the
// balance; posts another charge to the room, or corrects a posted line with a reason; gives
// money back, a discount or a night free, or voids a charge, each with a reason.
class frmFolio : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFolio)

public:
    explicit frmFolio(QWidget* parent = nullptr);
    ~frmFolio() override;

private:
    void showFolio();
    void postCharge();
    void correctLine();
    QString chosenGuest() const;
    void fillEntries(const QString& guestId);
    void refund();
    void discount();
    void complimentary();
    void voidEntry();
    // Reports what an adjustment of the account did and shows the account afresh.
    void adjusted(const store::ActionResult& result, const QString& doneText);

    std::unique_ptr<Ui::frmFolio> m_ui;
};
