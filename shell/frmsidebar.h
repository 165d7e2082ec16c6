#pragma once

#include <QDockWidget>
#include <QString>

#include <memory>
#include <vector>

namespace Ui {
class frmsidebar;
}
class ClickLabel;

// The side bar docked at the main window's top left: the common tasks as clickable entries
// (a click on an entry's icon does what a click on its text does), who is signed in and when.
class frmsidebar : public QDockWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmsidebar)

public:
    explicit frmsidebar(QWidget* parent = nullptr);
    ~frmsidebar() override;

    // Shows the entries whose screens are part of the program, enabled when the signed-in
    // user may open them.
    void refreshEntries();

    // Puts the keyboard focus on the first task the user may use.
    void focusFirstTask();

signals:
    // The user confirmed "Log Off" or "Exit"; the main window does the rest.
    void logOffConfirmed();
    void exitConfirmed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Entry {
        ClickLabel* label;
        ClickLabel* icon;
        QString screen; // empty for entries that open no screen
    };
    void addEntry(ClickLabel* label, ClickLabel* icon, const QString& screen,
                  void (frmsidebar::*action)());
    void makeFocusable(ClickLabel* label);
    void openScreen(const QString& screen);
    void confirmLogOff();
    void confirmExit();

    std::unique_ptr<Ui::frmsidebar> m_ui;
    std::vector<Entry> m_entries;
};
