#include "signin/frmTip.h"

#include "ui_frmTip.h"

#include "common/WorkScreen.h"
#include "core/ProgramFolder.h"
#include "signin/Tips.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

frmTip::frmTip(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmTip>()),
      m_random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this,
                        {.frame = WorkScreen::Frame::Dialog, .placed = false, .longTexts = false});
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_ui->chkLoadTipsAtStartup->setChecked(true);
    if (const auto tips = Tips::load(ProgramFolder::tipsFile())) {
        m_tips = *tips;
        showRandomTip();
    } else {
        m_ui->lblTipText->setText(Tips::notFoundText());
    }

    connect(m_ui->cmdNextTip, &QPushButton::clicked, this, &frmTip::showRandomTip);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmTip::close);
    connect(m_ui->chkLoadTipsAtStartup, &QCheckBox::clicked, this, &Tips::setShowAtStartup);
}

frmTip::~frmTip() = default;

void frmTip::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The window manager may hand the keyboard back to the tip when a box over the main window
    // closes; the tip then comes to the front, so that the keys never go to a window the clerk
    // cannot see.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        raise();
}

void frmTip::showRandomTip()
{
    if (m_tips.isEmpty())
        return;
    m_ui->lblTipText->setText(
        m_tips.at(Tips::choose(m_tips.size(), m_random.generateDouble()) - 1));
}
