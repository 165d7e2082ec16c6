#include "signin/frmWelcome.h"

#include "ui_frmWelcome.h"

#include "common/Twips.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int RiseIntervalMs = 10;
constexpr int RiseStepTwips = 60;
} // namespace

frmWelcome::frmWelcome(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmWelcome>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(
        this, {.frame = WorkScreen::Frame::ToolWithoutClose, .placed = false, .longTexts = false});
    setWindowTitle(Session::CurrentUserName);
    // The window's height is driven by the rise, not by its layout.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    const QSize size = sizeHint().expandedTo(QSize(260, 130));
    m_fullHeight = size.height();
    setFixedWidth(size.width());

    // Bottom right of the screen, clear of a panel along its bottom edge.
    QRect screenArea(0, 0, 1024, 768);
    QRect usable = screenArea;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenArea = screen->geometry();
        usable = screen->availableGeometry();
    }
    m_bottom = std::min(screenArea.bottom() + 1 - Twips::toPixels(450, this), usable.bottom() + 1);
    m_left = screenArea.right() + 1 - width() - Twips::toPixels(50, this);
    setGeometry(m_left, m_bottom - m_fullHeight, width(), m_fullHeight);
    m_ui->Picture1->hide();

    // The window itself takes the keys: it has no control that could.
    setFocusPolicy(Qt::StrongFocus);

    m_riseTimer.setInterval(RiseIntervalMs);
    connect(&m_riseTimer, &QTimer::timeout, this, &frmWelcome::rise);
}

frmWelcome::~frmWelcome() = default;

bool frmWelcome::isRising() const
{
    return m_riseTimer.isActive();
}

void frmWelcome::finishRising()
{
    m_riseTimer.stop();
    m_height = m_fullHeight;
    placeWithHeight(m_height);
}

void frmWelcome::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        activate();
    }
    takeKeyboard();
    // The window manager maps the window after this; ask again once it has.
    QTimer::singleShot(0, this, &frmWelcome::takeKeyboard);
}

void frmWelcome::takeKeyboard()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

bool frmWelcome::event(QEvent* event)
{
    // A key the main window's menus or shortcuts would take (F2, Alt+letter, Ctrl+Q) comes to
    // the window as a key press instead, and closes it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void frmWelcome::activate()
{
    m_ui->lbl_user->setText(Session::CurrentUserName);
    m_ui->lbl_time->setText(tr("Login at:") + DateText::twelveHourTime(Clock::timeOfDay()));
    m_ui->lbl_day->setText(tr("Today:") +
                           QLocale().toString(Clock::today(), QStringLiteral("dd-MMM-yy")));
    m_ui->Picture1->show();
    m_height = 0;
    placeWithHeight(m_height);
    m_riseTimer.start();
}

void frmWelcome::rise()
{
    m_height = std::min(m_height + std::max(1, Twips::toPixels(RiseStepTwips, this)), m_fullHeight);
    placeWithHeight(m_height);
    if (m_height >= m_fullHeight) {
        m_riseTimer.stop();
        takeKeyboard();
    }
}

void frmWelcome::placeWithHeight(int height)
{
    // The platform keeps a smallest height of its own; the bottom edge stays put.
    const int shown = std::max(height, 1);
    setGeometry(m_left, m_bottom - shown, width(), shown);
}

void frmWelcome::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!event->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    event->ignore();
}
