/*
 * Fills the form's labels with icons, click actions and sign-in details, then keeps the screen
 * entries in step with the user's rights. A click on a screen entry goes through openScreen to the
 * navigator, the utility entries call Utilities directly, and log-off and exit ask first and then
 * only emit a signal. The entries kept in m_entries drive refreshEntries, which runs at the end of
 * construction and again on each showing.
 */
#include "shell/frmsidebar.h"

#include "ui_frmsidebar.h"

#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "shell/Utilities.h"

#include <QLocale>
#include <QStyle>

frmsidebar::frmsidebar(QWidget* parent)
    : QDockWidget(parent), m_ui(std::make_unique<Ui::frmsidebar>())
{
    m_ui->setupUi(this);

    // The colours are set on the contents widget, and child labels without a palette of their own
    // inherit them, giving white text on dark grey.
    QPalette dark = m_ui->dockWidgetContents->palette();
    dark.setColor(QPalette::Window, QColor(64, 64, 64));
    dark.setColor(QPalette::WindowText, Qt::white);
    m_ui->dockWidgetContents->setPalette(dark);
    QFont bold = m_ui->Label5->font();
    bold.setBold(true);
    // The bold font is a copy of Label5's, so the clickable labels also take over its family and
    // size. Other plain labels keep their own font.
    for (QLabel* label : m_ui->dockWidgetContents->findChildren<QLabel*>())
        if (qobject_cast<ClickLabel*>(label) || label == m_ui->Label5)
            label->setFont(bold);
    const std::pair<QLabel*, QStyle::StandardPixmap> taskIcons[] = {
        {m_ui->Image4, QStyle::SP_ArrowRight},
        {m_ui->Image5, QStyle::SP_ArrowLeft},
        {m_ui->Image6, QStyle::SP_FileDialogContentsView},
        {m_ui->Image7, QStyle::SP_FileDialogInfoView},
        {m_ui->Image8, QStyle::SP_FileDialogContentsView},
        {m_ui->Image19, QStyle::SP_DialogApplyButton},
        {m_ui->Image18, QStyle::SP_DialogSaveButton},
        {m_ui->Image17, QStyle::SP_FileDialogNewFolder},
        {m_ui->Image16, QStyle::SP_DialogYesButton},
        {m_ui->Image3, QStyle::SP_DriveNetIcon},
        {m_ui->Image9, QStyle::SP_ComputerIcon},
        {m_ui->Image10, QStyle::SP_DesktopIcon},
        {m_ui->Image11, QStyle::SP_FileIcon},
        {m_ui->Image12, QStyle::SP_DialogResetButton},
        {m_ui->Image13, QStyle::SP_BrowserReload},
        {m_ui->Image14, QStyle::SP_DialogCloseButton}};
    for (const auto& [icon, pixmap] : taskIcons)
        icon->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));

    // Each entry has either a screen or an action. With a null action the click opens the named
    // screen; log-off and exit pass an empty screen and a member function instead.
    addEntry(m_ui->Label6, m_ui->Image4, QStringLiteral("frmcheckIn"), nullptr);
    addEntry(m_ui->Label7, m_ui->Image5, QStringLiteral("frmCheckOut"), nullptr);
    addEntry(m_ui->Label8, m_ui->Image6, QStringLiteral("frmSearchGuest"), nullptr);
    addEntry(m_ui->Label9, m_ui->Image7, QStringLiteral("frmStatus"), nullptr);
    addEntry(m_ui->Label10, m_ui->Image8, QStringLiteral("frmSearchEmp"), nullptr);
    addEntry(m_ui->Label24, m_ui->Image19, QStringLiteral("frmGuestPayment"), nullptr);
    addEntry(m_ui->Label23, m_ui->Image18, QStringLiteral("frmPayroll"), nullptr);
    addEntry(m_ui->Label22, m_ui->Image17, QStringLiteral("frmreservations"), nullptr);
    addEntry(m_ui->Label21, m_ui->Image16, QStringLiteral("frmBar"), nullptr);
    addEntry(m_ui->Label14, m_ui->Image12, QStringLiteral("frmChangePassword"), nullptr);
    addEntry(m_ui->Label15, m_ui->Image13, {}, &frmsidebar::confirmLogOff);
    addEntry(m_ui->Label16, m_ui->Image14, {}, &frmsidebar::confirmExit);
    // These three are connected here rather than through addEntry, so they are not in m_entries
    // and refreshEntries neither hides nor disables them.
    for (auto [label, icon, run] :
         {std::tuple{m_ui->Label11, m_ui->Image9, &Utilities::runControlPanel},
          std::tuple{m_ui->Label12, m_ui->Image10, &Utilities::runCalculator},
          std::tuple{m_ui->Label13, m_ui->Image11, &Utilities::runNotepad}}) {
        connect(label, &ClickLabel::clicked, this, run);
        connect(icon, &ClickLabel::clicked, this, run);
        makeFocusable(label);
    }
    // Laundry services are not part of this program: the entry stays out of sight.
    m_ui->Label19->hide();
    m_ui->Image3->hide();

    // Date, time and user name are read once, so the labels show the moment the side bar was built
    // and do not tick. The session's user must be set before construction.
    const QDateTime now = Clock::now();
    m_ui->Label2->setText(QLocale().toString(now.date(), QLocale::LongFormat));
    m_ui->Label1->setText(DateText::time(now.time()));
    m_ui->Label18->setText(tr("You are logged on as: "));
    m_ui->Label17->setText(Session::CurrentUserName);
    refreshEntries();
}

frmsidebar::~frmsidebar() = default;

void frmsidebar::addEntry(ClickLabel* label, ClickLabel* icon, const QString& screen,
                          void (frmsidebar::*action)())
{
    m_entries.push_back({label, icon, screen});
    makeFocusable(label);
    // Text and icon get the same connection. The lambda holds its own copy of the screen name,
    // since the parameter is only a reference that ends with this call.
    for (ClickLabel* clickable : {label, icon}) {
        if (action)
            connect(clickable, &ClickLabel::clicked, this, action);
        else
            connect(clickable, &ClickLabel::clicked, this, [this, screen] { openScreen(screen); });
    }
}

// A task's text takes the keyboard focus (Tab, Up and Down reach it, Enter opens it); its
// icon does the same on a click and stays out of the Tab order.
void frmsidebar::makeFocusable(ClickLabel* label)
{
    // This policy is also the mark by which focusFirstTask recognises a task's text. The
    // accessible name is copied now and does not follow a later change of the text.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(label->text());
}

void frmsidebar::focusFirstTask()
{
    // The search follows the order of the object tree, not the position on screen. isVisible() is
    // false while any ancestor is hidden, so the side bar must be showing before this is called;
    // otherwise the focus stays where it was.
    for (ClickLabel* label : m_ui->dockWidgetContents->findChildren<ClickLabel*>()) {
        if (label->focusPolicy() == Qt::StrongFocus && label->isVisible() && label->isEnabled()) {
            label->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void frmsidebar::refreshEntries()
{
    for (const Entry& entry : m_entries) {
        // Log-off and exit have no screen to look up, so they stay available whatever the user's
        // rights.
        if (entry.screen.isEmpty())
            continue;
        const bool present = ScreenRegistry::contains(entry.screen);
        const bool allowed = Navigator::mayOpen(entry.screen);
        for (ClickLabel* clickable : {entry.label, entry.icon}) {
            clickable->setVisible(present);
            clickable->setEnabled(allowed);
        }
    }
}

void frmsidebar::showEvent(QShowEvent* event)
{
    // The entries are updated before the base class handles the event, so rights that changed
    // while the bar was hidden are applied on showing.
    refreshEntries();
    QDockWidget::showEvent(event);
}

void frmsidebar::openScreen(const QString& screen)
{
    // window() is the main window while the bar is docked, but the bar itself when it floats. The
    // screen blocks the rest of the application until it is closed, unlike one opened from the
    // tray menu.
    Navigator::open(screen, window(), Qt::ApplicationModal);
}

void frmsidebar::confirmLogOff()
{
    // Any answer but Yes leaves the session untouched and emits nothing.
    if (Messages::show(tr("Are you sure you want to Log Off User?"), Messages::ApplicationTitle,
                       QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    emit logOffConfirmed();
}

void frmsidebar::confirmExit()
{
    if (Messages::show(tr("Are you sure you want to quit?"), Messages::ApplicationTitle,
                       QMessageBox::Information,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The farewell carries the current date and time as its title. It comes before the signal,
    // because the receiver may start closing windows as soon as that is emitted.
    const QDateTime now = Clock::now();
    Messages::show(tr("Thank you for using this application  "),
                   QStringLiteral("  ") + DateText::shortDate(now.date()) + QLatin1Char(' ') +
                       DateText::time(now.time()));
    emit exitConfirmed();
}
