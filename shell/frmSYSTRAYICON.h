#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's notification area while a user is signed in. Creating it puts the
// icon up (where the desktop has a tray), destroying it takes it down. Its menu opens screens
// through the navigator; everything that concerns the main window leaves as a signal.
class frmSYSTRAYICON : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSYSTRAYICON)

public:
    explicit frmSYSTRAYICON(QObject* parent = nullptr);
    ~frmSYSTRAYICON() override;

    // "Hotel Management System.  " and the hotel's name, at most 63 characters in all.
    static QString toolTipFor(const QString& hotelName);

    QString toolTip() const { return m_toolTip; }
    // The right-click menu `file`.
    QMenu* menu() const;
    bool isIconShown() const;
    // Takes the icon down at once (the object itself may go later).
    void hideIcon();

    // Shows the entries whose screens are part of the program, enabled when the signed-in
    // user may open them.
    void refreshEntries();

signals:
    void logOffRequested();
    void minimizeRequested();
    void maximizeRequested();
    void exitRequested();

private:
    QAction* addEntry(const char* name, const QString& caption);
    void addScreenEntry(const char* name, const QString& caption, const QString& screen);

    QPointer<QMenu> m_menu;
    QPointer<QSystemTrayIcon> m_icon;
    QString m_toolTip;
    QList<std::pair<QAction*, QString>> m_screenEntries;
};
