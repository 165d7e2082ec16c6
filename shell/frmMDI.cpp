/*
 * Builds the main window around one signed-in user: header, news band, status bar, side bar, menus
 * and room board. The constructor builds and wires everything, and setUpForUser() then fits it to
 * the user's rights. Screens are opened through Navigator, or through Function for the About box,
 * and refreshEntries() keeps the menus in step with what ScreenRegistry holds and Navigator
 * allows. There are three ways out, logOff(), exitWithLogOut() and closeEvent(); each sets
 * m_leaving, stops both timers and ends in a signal on which MainSession acts.
 */
#include "shell/frmMDI.h"

#include "ui_frmMDI.h"

#include "bookings/rules/Overbooking.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ScreenKeys.h"
#include "common/ScreenRegistry.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/DayClose.h"
#include "shell/AccessTable.h"
#include "shell/Function.h"
#include "shell/LockKeys.h"
#include "shell/ModSkin.h"
#include "shell/NewsTicker.h"
#include "shell/ServerPanels.h"
#include "shell/Utilities.h"
#include "shell/frmsidebar.h"
#include "store/Action.h"
#include "store/Columns.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCloseEvent>
#include <QLocale>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <iterator>
#include <tuple>
#include <type_traits>

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::frmMDI>())
{
    m_ui->setupUi(this);
    buildStatusBar();

    // The header and the news band read their tables through Database, so the store is opened
    // before either is filled.
    Database::OpenDatabase();
    loadHeader();

    m_sideBar = new frmsidebar(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_sideBar);
    // These two signals go straight to the leaving methods, without the question that
    // confirmLogOff() and confirmExit() ask.
    connect(m_sideBar, &frmsidebar::logOffConfirmed, this, guarded(this, &frmMDI::logOff));
    connect(m_sideBar, &frmsidebar::exitConfirmed, this, guarded(this, &frmMDI::exitWithLogOut));

    wireMenus();
    // Needs the list that wireMenus() has just filled, and the side bar, which it refreshes as
    // well.
    refreshEntries();
    followMenuColour();
    connect(&ModSkin::notifier(), &ModSkin::Notifier::applied, this, &frmMDI::followMenuColour);

    // A program without this screen gets a null pointer here and simply shows no tip.
    if (QWidget* tip = ScreenRegistry::create(QStringLiteral("frmTip"), this)) {
        // The tip has this window as its parent and would be drawn inside it if it were not made a
        // window of its own.
        if (!tip->isWindow())
            tip->setWindowFlag(Qt::Window);
        tip->show();
        // The main window is shown after its load; the tip comes in front of it then.
        QTimer::singleShot(0, tip, [tip] {
            tip->raise();
            tip->activateWindow();
        });
    }

    // Made after loadHeader(), because further message labels copy the bold font and red palette
    // set there on lblTicker.
    m_ticker = new NewsTicker(m_ui->Frame1, m_ui->lblTicker, this);
    m_ticker->load();
    m_tickerTimer = new QTimer(this);
    m_tickerTimer->setObjectName(QStringLiteral("tmrTicker"));
    // Ten steps a second; each moves the current message by at least one pixel.
    m_tickerTimer->setInterval(100);
    connect(m_tickerTimer, &QTimer::timeout, this, guarded(this, &frmMDI::tickerStep));
    m_tickerTimer->start();
}

frmMDI::~frmMDI() = default;

void frmMDI::buildStatusBar()
{
    // Each pair is a tool tip and a first text. The place in this list is the panel number used by
    // statusPanel(): 2 is the date, 3 the time, 5 NUM and 6 CAPS.
    const std::pair<QString, QString> panels[] = {
        {tr("Active User"), {}}, {tr("Date"), {}},
        {tr("Time"), {}},        {tr("Software Company"), tr("Quorvel Tesmar Version 1.0 ")},
        {{}, tr("NUM")},         {{}, tr("CAPS")}};
    int number = 0;
    for (const auto& [tip, text] : panels) {
        auto* panel = new QLabel(text, m_ui->StatusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(++number));
        panel->setToolTip(tip);
        panel->setFrameShape(QFrame::StyledPanel);
        // The user panel stands on the left and takes the spare width; the others are permanent
        // and keep to the right.
        if (number == 1)
            m_ui->StatusBar->addWidget(panel, 1);
        else
            m_ui->StatusBar->addPermanentWidget(panel);
        m_panels.push_back(panel);
    }
    ServerPanels::addTo(m_ui->StatusBar);
    // Filled at once, or the date and time would stay empty until the timer's first second is
    // over.
    updateClockPanels();
    // NUM and CAPS show in full while their lock is on, greyed while it is off.
    m_lockKeys = new LockKeys(this);
    const auto showLocks = [this] {
        statusPanel(5)->setEnabled(m_lockKeys->numLock());
        statusPanel(6)->setEnabled(m_lockKeys->capsLock());
    };
    connect(m_lockKeys, &LockKeys::changed, this, showLocks);
    // changed() comes only when a state turns, so the panels are set once by hand; both locks
    // start as off and show greyed.
    showLocks();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &frmMDI::updateClockPanels);
    m_clockTimer->start();
}

void frmMDI::updateClockPanels()
{
    // Date and time are taken from one reading, so that midnight cannot fall between them and pair
    // the old date with the new time.
    const QDateTime now = Clock::now();
    statusPanel(2)->setText(QLocale().toString(now.date(), QLocale::LongFormat));
    statusPanel(3)->setText(DateText::time(now.time()));
}

QLabel* frmMDI::statusPanel(int number) const
{
    // Numbers count from 1 as in the object names Panel1 to Panel6, while the list counts from 0.
    return m_panels.at(static_cast<std::size_t>(number - 1));
}

void frmMDI::loadHeader()
{
    auto& company = *Database::rsCompany;
    company.moveFirst();
    // With no company row the three labels keep the texts of the form.
    if (!company.eof()) {
        using Columns::Company;
        m_ui->Label1->setText(company.text(Columns::at(Company::HotelName)));
        m_ui->Label2->setText(company.text(Columns::at(Company::Address)));
        m_ui->Label3->setText(company.text(Columns::at(Company::Phone)));
    }
    m_ui->Label4->setText(tr("You are Logged in as  : - ") + Session::CurrentUserName);
    // Label5 holds the moment the header was loaded; only the status bar's clock moves on.
    const QDateTime now = Clock::now();
    m_ui->Label5->setText(DateText::shortDate(now.date()) + QLatin1Char(' ') +
                          DateText::time(now.time()));

    // The band's ground and its text come from one pair of the desktop's colours, so that a
    // dark theme (light text) never puts its text on the pale ground of a light one.
    QPalette band = m_ui->Picture1->palette();
    const QPalette tips = QToolTip::palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        band.setColor(group, QPalette::Window, tips.color(group, QPalette::ToolTipBase));
        band.setColor(group, QPalette::WindowText, tips.color(group, QPalette::ToolTipText));
    }
    m_ui->Picture1->setPalette(band);
    // A long hotel name or address wraps inside the header instead of widening the window.
    for (QLabel* line : {m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->Label4, m_ui->Label5}) {
        line->setWordWrap(true);
        // With an ignored width the text no longer sets how wide the header must be, and word wrap
        // then has a width to work to.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->setMinimumWidth(0);
    }
    m_ui->headerLayout->setStretchFactor(m_ui->hotelLayout, 1);
    m_ui->Label1->setToolTip(m_ui->Label1->text());
    QFont name = m_ui->Label1->font();
    // Font families are tried in this order, and the first one installed is used.
    name.setFamilies(
        {QStringLiteral("URW Chancery L"), QStringLiteral("Z003"), QStringLiteral("DejaVu Serif")});
    name.setPointSize(24);
    name.setBold(true);
    name.setItalic(true);
    m_ui->Label1->setFont(name);
    QPalette red = m_ui->Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui->Label1->setPalette(red);
    QFont news = m_ui->lblTicker->font();
    news.setBold(true);
    m_ui->lblTicker->setFont(news);
    m_ui->lblTicker->setPalette(red);
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    m_ui->Image2->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(64, 64));
}

// Menu entries that open a work screen.
QList<std::pair<QAction*, QString>> frmMDI::screenEntries() const
{
    // wireMenus() connects each pair and refreshEntries() shows, hides or greys it, so a new work
    // screen needs its action in the form and one pair here. The names are the keys given to
    // ScreenRegistry and Navigator and must keep their exact spelling, mixed capitals included.
    return {
        {m_ui->res, QStringLiteral("frmreservations")},
        {m_ui->mnuGuCheckIn, QStringLiteral("frmcheckIn")},
        {m_ui->mnuGuEdit, QStringLiteral("frmEditGuest")},
        {m_ui->payment, QStringLiteral("frmGuestPayment")},
        {m_ui->mnuGuFolio, QStringLiteral("frmFolio")},
        {m_ui->mnuGuCheckOut, QStringLiteral("frmCheckOut")},
        {m_ui->mnuUtiBar, QStringLiteral("frmBar")},
        {m_ui->mnuGuBooking, QStringLiteral("frmBooking")},
        {m_ui->mnuGuToday, QStringLiteral("frmTodayLists")},
        {m_ui->mnuGuRoomStatus, QStringLiteral("frmRoomStatus")},
        {m_ui->mnuEmpAdd, QStringLiteral("frmEmployeeAdd")},
        {m_ui->mnuEmpEdit, QStringLiteral("frmEditemployee")},
        {m_ui->mnuEmpDelete, QStringLiteral("frmDeleteEmployee")},
        {m_ui->pay, QStringLiteral("frmPayroll")},
        {m_ui->mnuSrchGuest, QStringLiteral("frmSearchGuest")},
        {m_ui->mnuSrchEmp, QStringLiteral("frmSearchEmp")},
        {m_ui->mnuViewStatus, QStringLiteral("frmStatus")},
        {m_ui->mnuViewCharges, QStringLiteral("frmCharges")},
        {m_ui->mnuRptDaily, QStringLiteral("frmReport")},
        {m_ui->mnuRptInvoices, QStringLiteral("frmInvoices")},
        {m_ui->mnuRptOpenBalances, QStringLiteral("frmOpenBalances")},
        {m_ui->mnuRptEmployee, QStringLiteral("rptEmpReport")},
        {m_ui->mnuRptAllEmployees, QStringLiteral("DataReport1")},
        {m_ui->mnuRptStatistics, QStringLiteral("frmStatistics")},
        {m_ui->mnuRptCashier, QStringLiteral("frmCashierReport")},
        {m_ui->adduser, QStringLiteral("frmAddUser")},
        {m_ui->viewus, QStringLiteral("frmViewUsers")},
        {m_ui->comp, QStringLiteral("frmCompany")},
        {m_ui->mnuUtiChangeCharges, QStringLiteral("frmChangeRate")},
        {m_ui->mnuAdmRatePlans, QStringLiteral("frmRatePlans")},
        {m_ui->backup, QStringLiteral("frmBackup")},
        {m_ui->mnuAdmRights, QStringLiteral("frmCashierRights")},
        {m_ui->mnuUtiChangePass, QStringLiteral("frmChangePassword")},
        {m_ui->mnuHelpAbout, QStringLiteral("frmAbout")},
    };
}

QList<std::pair<QAction*, QList<QKeySequence>>> frmMDI::shortcuts() const
{
    // Function keys follow a stay (check-in, payment, bar, check-out); Find, Print and Quit
    // are the desktop's standard keys.
    using Keys = QList<QKeySequence>;
    // A shortcut belongs to its menu action, so it does nothing while refreshEntries() has that
    // action disabled. No sequence written out here may appear twice: Qt treats a key shared by
    // two active actions as ambiguous and triggers neither.
    return {
        {m_ui->mnuGuCheckIn, Keys{Qt::Key_F2}},
        {m_ui->res, Keys{Qt::Key_F3}},
        {m_ui->payment, Keys{Qt::Key_F4}},
        {m_ui->mnuUtiBar, Keys{Qt::Key_F5}},
        {m_ui->mnuGuCheckOut, Keys{Qt::Key_F6}},
        {m_ui->mnuGuEdit, Keys{Qt::Key_F7}},
        {m_ui->mnuViewStatus, Keys{Qt::Key_F8}},
        {m_ui->mnuGuBooking, Keys{Qt::CTRL | Qt::Key_B}},
        {m_ui->mnuSrchGuest, ScreenKeys::standard(QKeySequence::Find, Qt::CTRL | Qt::Key_F)},
        {m_ui->mnuSrchEmp, Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_F}},
        {m_ui->mnuRptDaily, ScreenKeys::standard(QKeySequence::Print, Qt::CTRL | Qt::Key_P)},
        {m_ui->pay, Keys{Qt::CTRL | Qt::Key_Y}},
        {m_ui->mnuLogOff, Keys{Qt::CTRL | Qt::Key_L}},
        {m_ui->mnuExit, ScreenKeys::standard(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q)},
    };
}

void frmMDI::wireMenus()
{
    for (const auto& [action, keys] : shortcuts())
        action->setShortcuts(keys);
    // F9 takes the keyboard to the side bar's first task.
    auto* toSideBar = new QAction(this);
    toSideBar->setObjectName(QStringLiteral("actGoToSideBar"));
    toSideBar->setShortcut(QKeySequence(Qt::Key_F9));
    // The action is in no menu, so it is added to the window itself; without that its key would
    // not be heard.
    addAction(toSideBar);
    connect(toSideBar, &QAction::triggered, this, [this] {
        // A hidden side bar cannot take the focus, so it is brought back first.
        if (!m_sideBar->isVisible())
            toggleSideBar();
        m_sideBar->focusFirstTask();
    });

    for (const auto& [action, name] : screenEntries()) {
        m_entries.push_back({action, name});
        // About goes through the switchboard as number 12, which opens it not modal and unloads
        // the other managed screens. The rest open application-modal through openScreen().
        if (action == m_ui->mnuHelpAbout)
            connect(action, &QAction::triggered, this, [this] { Function::ShowScreen(12, this); });
        else
            connect(action, &QAction::triggered, this, [this, name] { openScreen(name); });
    }
    connect(m_ui->mnuUtiCal, &QAction::triggered, this, [] { Utilities::runCalculator(); });
    connect(m_ui->mnuUtiNotepad, &QAction::triggered, this, [] { Utilities::runNotepad(); });
    connect(m_ui->sb, &QAction::triggered, this, &frmMDI::toggleSideBar);
    connect(m_ui->mnuLogOff, &QAction::triggered, this, guarded(this, &frmMDI::confirmLogOff));
    connect(m_ui->mnuExit, &QAction::triggered, this, guarded(this, &frmMDI::confirmExit));
    connect(m_ui->mnuAdmCloseDay, &QAction::triggered, this, guarded(this, &frmMDI::closeDay));
    // triggered() carries the entry's new check state, which arrives as the `allow` of
    // setOverbooking().
    connect(m_ui->mnuAdmOverbooking, &QAction::triggered, this,
            guarded(this, &frmMDI::setOverbooking));
    // The skin entries in the order of the scheme numbers.
    QAction* const skins[] = {m_ui->def,      m_ui->macgrey, m_ui->xpblue,    m_ui->coolgreen,
                              m_ui->liviolet, m_ui->lightbr, m_ui->winclassic};
    // The loop below uses the array index as the scheme number, so a scheme added without its menu
    // entry stops the build here.
    static_assert(std::size(skins) ==
                  std::tuple_size_v<std::remove_cvref_t<decltype(ModSkin::schemes())>>);
    for (int number = 0; number < static_cast<int>(std::size(skins)); ++number)
        connect(skins[number], &QAction::triggered, this, [number] { ModSkin::ApplySkin(number); });
    // Submenus are found too. Refreshing just before a menu opens lets it show the rights as they
    // are then, not as they were at login.
    for (QMenu* menu : m_ui->menubar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &frmMDI::refreshEntries);
}

void frmMDI::refreshEntries()
{
    for (const ScreenEntry& entry : m_entries) {
        // The two tests differ: an entry whose screen is not registered disappears, while one that
        // the access type may not open stays in view but greyed.
        entry.action->setVisible(ScreenRegistry::contains(entry.screen));
        entry.action->setEnabled(Navigator::mayOpen(entry.screen));
    }
    // These two entries open no screen and so are not in m_entries; their right is tested
    // directly.
    m_ui->mnuAdmCloseDay->setEnabled(Session::CurrentAccessType == Session::Administrator);
    m_ui->mnuAdmOverbooking->setEnabled(Session::CurrentAccessType == Session::Administrator);
    // setChecked() does not emit triggered(), so showing the stored setting here cannot set it
    // again through setOverbooking().
    Guarded::run(this, [this] { m_ui->mnuAdmOverbooking->setChecked(Overbooking::allowed()); });
    // A menu shows while it holds an entry, and is enabled while one of them may be used.
    for (QMenu* menu : {m_ui->mnuGuests, m_ui->mnuEmp, m_ui->mnuSrch, m_ui->mnuView,
                        m_ui->mnuReports, m_ui->admin, m_ui->mnuHelp}) {
        bool anyVisible = false;
        bool anyEnabled = false;
        for (QAction* action : menu->actions()) {
            // Separators would count as visible entries and keep an otherwise empty menu on the
            // bar. For example, two visible entries of which one is greyed give a usable menu, two
            // greyed ones a greyed menu, and none visible no menu.
            if (action->isSeparator() || !action->isVisible())
                continue;
            anyVisible = true;
            anyEnabled = anyEnabled || action->isEnabled();
        }
        menu->menuAction()->setVisible(anyVisible);
        menu->menuAction()->setEnabled(anyEnabled);
    }
    if (m_sideBar)
        m_sideBar->refreshEntries();
}

// Called by MainSession after it has connected this window's signals. The access rule is set
// before the entries and the room board, since both ask Navigator::mayOpen().
void frmMDI::setUpForUser()
{
    statusPanel(1)->setText(tr("User Name :- ") + Session::CurrentUserName);
    Navigator::setAccessRule(&AccessTable::mayOpenNow);
    refreshEntries();
    placeRoomBoard();
}

// The room board fills the empty area below the header for those who may see the guests.
void frmMDI::placeRoomBoard()
{
    const QString board = QStringLiteral("RoomBoard");
    // A second call finds the board in place and leaves it, so the window never holds two.
    if (m_roomBoard || !Navigator::mayOpen(board))
        return;
    m_roomBoard = ScreenRegistry::create(board, m_ui->centralwidget);
    if (!m_roomBoard)
        return;
    // Taking Picture3 out of the layout neither hides nor deletes it; left visible, it would lie
    // loose over the window.
    m_ui->centralLayout->replaceWidget(m_ui->Picture3, m_roomBoard);
    m_ui->Picture3->hide();
}

void frmMDI::tickerStep()
{
    m_ticker->step();
}

void frmMDI::openScreen(const QString& screen)
{
    // Application-modal, so the menus and the side bar wait until the screen is closed.
    Navigator::open(screen, this, Qt::ApplicationModal);
}

void frmMDI::toggleSideBar()
{
    m_sideBar->setVisible(!m_sideBar->isVisible());
    m_ui->sb->setChecked(true); // the check mark stays as it is
}

void frmMDI::confirmLogOff()
{
    if (Messages::show(tr("Are you sure you want to Log Off?"), Messages::ApplicationTitle,
                       QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        logOff();
}

void frmMDI::closeDay()
{
    int posted = 0;
    const store::ActionResult result = DayClose::closeNow(&posted);
    // A close that was not carried out is reported here, and the success message is skipped.
    if (!Messages::reportUnlessDone(result, tr("Close the Day")))
        return;
    Messages::information(
        tr("The business day of %1 is closed: %n night(s) posted.", nullptr, posted)
            .arg(DateText::shortDate(DayClose::businessDateNow())),
        tr("Close the Day"));
}

void frmMDI::setOverbooking(bool allow)
{
    const store::ActionResult result = Overbooking::setAllowed(allow);
    if (Messages::reportUnlessDone(result, tr("Over-booking")))
        Messages::information(allow ? tr("The hotel now takes more stays of a room type for a "
                                         "night than it has rooms, after asking.")
                                    : tr("The hotel no longer takes more stays of a room type "
                                         "for a night than it has rooms."),
                              tr("Over-booking"));
    // The click has already changed the mark, so it is set again from the stored setting. If
    // switching on is refused, allowed() is still false and the tick goes away.
    m_ui->mnuAdmOverbooking->setChecked(Overbooking::allowed());
}

void frmMDI::confirmExit()
{
    if (Messages::show(tr("Are You Sure ?"), tr("Warning"), QMessageBox::Information,
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        exitWithLogOut();
}

// The common end of logOff() and exitWithLogOut(). The window is often left from one of its own
// menu actions, so it is hidden now and deleted only when control is back in the event loop; the
// signal emitted afterwards still has a live sender.
void frmMDI::unload()
{
    // Set first, so that a close event arriving from here on is accepted without closedByUser()
    // and the session is not ended twice.
    m_leaving = true;
    m_tickerTimer->stop();
    m_clockTimer->stop();
    Navigator::closeAll();
    hide();
    deleteLater();
}

// Also called by MainSession when the user logs off from the tray. The signal comes last, when the
// screens are already closed, and MainSession then signs the user out.
void frmMDI::logOff()
{
    unload();
    emit loggedOff();
}

// Needs no window: MainSession calls it too, when the main window is closed with no tray icon to
// fall back on. A row that cannot be written is reported, but the caller goes on leaving.
void frmMDI::recordLogOut()
{
    Messages::reportUnlessDone(store::runAction([] {
        UserLog::append(QStringLiteral("Log Out"));
        return store::ActionResult{};
    }));
}

void frmMDI::exitWithLogOut()
{
    // Written before anything is taken down, while the user is still signed in; MainSession signs
    // out on exitConfirmed().
    recordLogOut();
    unload();
    emit exitConfirmed();
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // unload() is already at work or the window was closed before, so there is nothing more to
    // announce.
    if (m_leaving) {
        event->accept();
        return;
    }
    m_leaving = true;
    m_tickerTimer->stop();
    m_clockTimer->stop();
    // Set only on this path; unload() arranges the deletion itself with deleteLater().
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
    // Whether the session goes on is decided by MainSession: with the tray icon shown the user
    // stays signed in, otherwise the "Log Out" row is written and the program ends.
    emit closedByUser();
}

// Runs once while the window is built and again after each applied skin.
void frmMDI::followMenuColour()
{
    QWidget* background = m_ui->centralwidget;
    QPalette palette = background->palette();
    palette.setColor(QPalette::Window, ModSkin::menuColour());
    // A child widget does not paint its palette's window colour by itself; without this the new
    // colour would not show.
    background->setAutoFillBackground(true);
    background->setPalette(palette);
}
