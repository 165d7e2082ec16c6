#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Ui {
class frmBar;
}

// Prices a drinks order at the bar, for a walk-in customer or a hotel guest, and posts a
// guest's order to the guest's room.
class frmBar : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmBar)

public:
    explicit frmBar(QWidget* parent = nullptr);
    ~frmBar() override;

private:
    // The controls of one order panel.
    struct Panel {
        QComboBox* drinks;
        QLabel* drinkType;
        QLabel* rate;
        QLineEdit* quantity;
        QLabel* total;
    };

    // Whether the user signed in may see the guests in the house and post to their bills.
    static bool mayServeGuests();
    void buildMenu();
    void fillLists();
    void showDrink(const Panel& panel);
    void takeOrder(const Panel& panel);
    void newOrder(const Panel& panel);
    void showGuest(const QString& guestId);
    void choosePanel(bool customer);
    void postToRoom();

    std::unique_ptr<Ui::frmBar> m_ui;
    Panel m_customer{};
    Panel m_guest{};
};
