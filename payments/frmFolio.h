#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmFolio;
}

// A guest's folio while the guest is in the house: every charge and payment so far, with the
// balance; posts another charge to the room, or corrects a posted line with a reason.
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

    std::unique_ptr<Ui::frmFolio> m_ui;
};
