/*
 * Fills the About box's form when it is built and wires its two buttons, one to close the box and
 * one to start the system information tool.
 */
#include "shell/frmAbout.h"

#include "ui_frmAbout.h"

#include "common/Messages.h"
#include "shell/Utilities.h"

#include <QStyle>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmAbout>())
{
    m_ui->setupUi(this);
    // The box deletes itself when closed, so it must be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    // Replaces the whole set of window flags, which leaves a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QString title = Messages::ApplicationTitle;
    setWindowTitle(tr("About ") + title);
    // TESMAR_VERSION must be a string literal, as QStringLiteral takes nothing else.
    m_ui->lblVersion->setText(tr("Version ") + QStringLiteral(TESMAR_VERSION));
    m_ui->lblTitle->setText(title);
    m_ui->lblDescription->setText(tr("Application Description:") + QString(32, QLatin1Char(' ')) +
                                  tr("A Hotel Information Management System"));
    m_ui->picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdSysInfo, &QPushButton::clicked, this, [] { Utilities::runSystemInfo(); });
}

// Defined here because unique_ptr needs the complete Ui::frmAbout to delete it, and the header
// only declares that class.
frmAbout::~frmAbout() = default;
