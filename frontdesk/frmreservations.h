#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmreservations;
}

// A booking: recorded exactly as a check-in, with a "ReID" guest ID.
class frmreservations : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmreservations)

public:
    explicit frmreservations(QWidget* parent = nullptr);
    ~frmreservations() override;

private:
    std::unique_ptr<Ui::frmreservations> m_ui;
};
