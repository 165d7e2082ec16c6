/*
 * Builds a menu of two kinds of entry and hangs it on a tray icon when the desktop offers one.
 * Screen entries go straight to Navigator::open, while the others only emit a signal for the owner
 * to act on. The menu is built either way, so menu() and refreshEntries() work without an icon,
 * and m_icon has to be tested before use.
 */
#include "shell/frmSYSTRAYICON.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "store/Database.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

// The menu has no parent because a QMenu accepts only a widget as one, so the destructor must
// delete it. The tool tip takes the hotel name once, here.
frmSYSTRAYICON::frmSYSTRAYICON(QObject* parent)
    : QObject(parent), m_menu(new QMenu(tr("File"))), m_toolTip(toolTipFor(Database::HotelName))
{
    m_menu->setObjectName(QStringLiteral("file"));
    addScreenEntry("checkin", tr("CheckIn"), QStringLiteral("frmcheckIn"));
    addScreenEntry("checkout", tr("Checkout"), QStringLiteral("frmCheckOut"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("se"));
    addScreenEntry("view", tr("View Status of Hotel"), QStringLiteral("frmStatus"));
    connect(addEntry("logof", tr("LogOff")), &QAction::triggered, this,
            &frmSYSTRAYICON::logOffRequested);
    m_menu->addSeparator()->setObjectName(QStringLiteral("ser"));
    addScreenEntry("ab", tr("About"), QStringLiteral("frmAbout"));
    connect(addEntry("min", tr("Minimize Window")), &QAction::triggered, this,
            &frmSYSTRAYICON::minimizeRequested);
    connect(addEntry("max", tr("Maximize Window")), &QAction::triggered, this,
            &frmSYSTRAYICON::maximizeRequested);
    connect(addEntry("exit", tr("Exit")), &QAction::triggered, this,
            &frmSYSTRAYICON::exitRequested);
    // Rights are looked up again before each showing, so the menu follows a change made since it
    // was last open.
    connect(m_menu, &QMenu::aboutToShow, this, &frmSYSTRAYICON::refreshEntries);
    refreshEntries();

    // Where the desktop has no notification area the program runs on without the icon.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        m_icon = new QSystemTrayIcon(icon, this);
        m_icon->setToolTip(m_toolTip);
        // Only the right-click menu acts; left clicks and double clicks do nothing.
        m_icon->setContextMenu(m_menu);
        m_icon->show();
    }
}

frmSYSTRAYICON::~frmSYSTRAYICON()
{
    hideIcon();
    // The icon goes before the menu because setContextMenu does not take ownership and the icon
    // still refers to it.
    delete m_icon.data();
    delete m_menu.data();
}

QString frmSYSTRAYICON::toolTipFor(const QString& hotelName)
{
    // The untranslated prefix takes 26 characters, which leaves 37 for the name: a 40-character
    // name loses its last 3.
    return (tr("Hotel Management System.  ") + hotelName).left(63);
}

void frmSYSTRAYICON::hideIcon()
{
    if (m_icon)
        m_icon->hide();
}

QMenu* frmSYSTRAYICON::menu() const
{
    return m_menu;
}

bool frmSYSTRAYICON::isIconShown() const
{
    return m_icon && m_icon->isVisible();
}

QAction* frmSYSTRAYICON::addEntry(const char* name, const QString& caption)
{
    QAction* action = m_menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void frmSYSTRAYICON::addScreenEntry(const char* name, const QString& caption, const QString& screen)
{
    QAction* action = addEntry(name, caption);
    m_screenEntries.append({action, screen});
    // Opened on their own, not modal, so they stay usable while the main window is minimized.
    connect(action, &QAction::triggered, this,
            [screen] { Navigator::open(screen, nullptr, Qt::NonModal); });
}

void frmSYSTRAYICON::refreshEntries()
{
    for (const auto& [action, screen] : std::as_const(m_screenEntries)) {
        // An unregistered screen disappears from the menu, whereas a registered one the user may
        // not open stays visible but greyed.
        action->setVisible(ScreenRegistry::contains(screen));
        action->setEnabled(Navigator::mayOpen(screen));
    }
}
