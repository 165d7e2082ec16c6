#pragma once

#include <QDialog>

#include <memory>

class QListWidgetItem;

namespace Ui {
class frmSearchGuest;
}

// Finds guests in the house by the beginning of their name, or lists them all, and shows the
// details of a guest picked from the list.
class frmSearchGuest : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSearchGuest)

public:
    explicit frmSearchGuest(QWidget* parent = nullptr);
    ~frmSearchGuest() override;

private:
    void go();
    void findByName();
    void viewAll();
    void showResult(const QStringList& names);
    void pickName(QListWidgetItem* item);

    std::unique_ptr<Ui::frmSearchGuest> m_ui;
};
