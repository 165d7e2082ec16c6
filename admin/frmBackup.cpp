#include "admin/frmBackup.h"
#include "ui_frmBackup.h"

#include "admin/BackupRules.h"
#include "admin/FilePicker.h"
#include "admin/RestoreRules.h"
#include "common/Messages.h"
#include "core/Session.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

frmBackup::QuitHook& quitHook()
{
    static frmBackup::QuitHook hook;
    return hook;
}

bool isAdministrator()
{
    return Session::CurrentAccessType == Session::Administrator;
}

const QString BackupTitle = QStringLiteral("Backup");
const QString RestoreTitle = QStringLiteral("Restore");

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmBackup>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_ui->cmdBrowse, &QPushButton::clicked, this, &frmBackup::browse);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmBackup::backUp);
    connect(m_ui->cmdRestore, &QPushButton::clicked, this, &frmBackup::restore);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    Database::OpenDatabase();
    showLastBackup();
    m_ui->txtFolder->setText(QDir::toNativeSeparators(QDir::currentPath()));
    m_ui->cmdRestore->setVisible(isAdministrator());
}

frmBackup::~frmBackup() = default;

void frmBackup::setQuitHook(QuitHook hook)
{
    quitHook() = std::move(hook);
}

void frmBackup::showLastBackup()
{
    const Backup::LastBackup last = Backup::last();
    if (last.path.isEmpty()) {
        m_ui->lblLastPath->setText(QStringLiteral("No Backup made previously"));
        m_ui->lblLastDate->setText(QStringLiteral(" "));
        m_ui->lblLastTime->setText(QStringLiteral(" "));
        return;
    }
    m_ui->lblLastPath->setText(last.path);
    m_ui->lblLastDate->setText(last.date + QStringLiteral("  (mm-dd-yy)"));
    m_ui->lblLastTime->setText(last.time);
}

void frmBackup::browse()
{
    const QString chosen = FilePicker::folder(this, m_ui->fraPath->title(), m_ui->txtFolder->text());
    if (!chosen.isEmpty())
        m_ui->txtFolder->setText(QDir::toNativeSeparators(chosen));
}

void frmBackup::backUp()
{
    m_ui->cmdSave->setEnabled(false);
    m_ui->Label1->setStyleSheet(QStringLiteral("background-color: green; color: yellow;"));
    const Backup::Result result = Backup::make(QDir::fromNativeSeparators(m_ui->txtFolder->text()));
    m_ui->cmdSave->setEnabled(true);
    if (!result.ok) {
        Messages::critical(QStringLiteral("The backup could not be made: %1.\n\nNothing was "
                                          "recorded, and an earlier backup of that name is as "
                                          "it was.")
                               .arg(result.error),
                           BackupTitle);
        return;
    }
    Messages::information(QStringLiteral("BackUp Process Over"), BackupTitle);
    if (!result.warning.isEmpty())
        Messages::exclamation(result.warning, BackupTitle);
}

void frmBackup::restore()
{
    if (!isAdministrator())
        return;
    const QString lastPath = Backup::last().path;
    const QString start = lastPath.isEmpty() ? QDir::fromNativeSeparators(m_ui->txtFolder->text())
                                             : QFileInfo(lastPath).absolutePath();
    const QString file = FilePicker::openFile(
        this, QStringLiteral("Restore Database"), start,
        QStringLiteral("Database backups (*.mdb);;All files (*)"));
    if (file.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(file);
    if (const QString problem = Restore::check(file); !problem.isEmpty()) {
        Messages::critical(
            QStringLiteral("%1 cannot be restored: %2.\n\nNothing was changed.").arg(shown, problem),
            RestoreTitle);
        return;
    }
    if (!Messages::askYesNo(
            QStringLiteral("Replace the hotel database with the backup %1?\n\nEverything entered "
                           "since that backup was made will be replaced. The database as it is "
                           "now is first saved as %2, and the program then ends.")
                .arg(shown, QDir::toNativeSeparators(Restore::safetyCopyName(file))),
            RestoreTitle, QMessageBox::Warning))
        return;

    const Restore::Result result = Restore::run(file);
    if (!result.ok) {
        Messages::critical(QStringLiteral("The database could not be restored: %1.\n\nThe "
                                          "database in use is unchanged.")
                               .arg(result.error),
                           RestoreTitle);
        return;
    }
    if (!result.warning.isEmpty())
        Messages::exclamation(result.warning, RestoreTitle);
    Messages::information(
        QStringLiteral("The database has been restored from %1. The database as it was is "
                       "saved as %2.\n\nThe program will now end; please start it again.")
            .arg(shown, QDir::toNativeSeparators(result.savedAs)),
        RestoreTitle);
    close();
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}
