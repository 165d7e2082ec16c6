#pragma once

#include <QMainWindow>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Ui {
class frmMDI;
}
class NewsTicker;
class LockKeys;
class QAction;
class QLabel;
class QTimer;
class frmsidebar;

// The main window: the hotel's header with the news band, the menus from which every work
// screen opens, the side bar and the status bar. Creating it is its load.
class frmMDI : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMDI)

public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // For the signed-in user (Session): status panel 1, and the menus, side bar and every
    // other way of opening a screen set by the user's access type.
    void setUpForUser();

    // One tick of the news ticker (the timer `tmrTicker` calls it every 100 ms).
    void tickerStep();

    // Log off without asking: unloads this window and every loaded screen, then loggedOff().
    void logOff();
    // Exit without asking: logs "Log Out", unloads everything, then exitConfirmed().
    void exitWithLogOut();
    // Appends the "Log Out" row of the signed-in user; a store failure is shown.
    static void recordLogOut();

    frmsidebar* sideBar() const { return m_sideBar; }
    NewsTicker* ticker() const { return m_ticker; }
    QLabel* statusPanel(int number) const; // 1 to 6
    LockKeys* lockKeys() const { return m_lockKeys; }

signals:
    void loggedOff();
    void exitConfirmed();
    // The window was closed with its close box (no log-off, no exit).
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ScreenEntry {
        QAction* action;
        QString screen;
    };
    void loadHeader();
    void buildStatusBar();
    // The menu entries that open a screen, and the screen each opens.
    QList<std::pair<QAction*, QString>> screenEntries() const;
    // The menu entries' keys.
    QList<std::pair<QAction*, QList<QKeySequence>>> shortcuts() const;
    void wireMenus();
    void refreshEntries();
    void followMenuColour();
    void updateClockPanels();
    void openScreen(const QString& screen);
    void confirmLogOff();
    void confirmExit();
    void closeDay();
    void setOverbooking(bool allow);
    void toggleSideBar();
    void unload();
    void placeRoomBoard();

    std::unique_ptr<Ui::frmMDI> m_ui;
    frmsidebar* m_sideBar = nullptr;
    QWidget* m_roomBoard = nullptr;
    NewsTicker* m_ticker = nullptr;
    LockKeys* m_lockKeys = nullptr;
    QTimer* m_tickerTimer = nullptr;
    QTimer* m_clockTimer = nullptr;
    std::vector<QLabel*> m_panels;
    std::vector<ScreenEntry> m_entries;
    bool m_leaving = false;
};
