#pragma once

#include "admin/CompanyRules.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmCompany;
}

// The hotel's own details: name, address, phone number, e-mail address and website, and the
// tax set-up its bills are worked out with.
// Cancel hides the screen; it keeps its boxes until it is unloaded.
class frmCompany : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCompany)

public:
    explicit frmCompany(QWidget* parent = nullptr);
    ~frmCompany() override;

    void reject() override; // Escape works as Cancel

protected:
    void changeEvent(QEvent* event) override;

private:
    void fill();
    TaxSettings::Typed typedTaxes() const;
    void update();
    void cancel();

    std::unique_ptr<Ui::frmCompany> m_ui;
    Company::Details m_shown; // what the boxes showed when last filled or saved
};
