/*
 * Runs the backup and restore dialog: it gathers a folder or a file, hands the work to
 * Backup::make() or Restore::Candidate, and reports the outcome. A backup is one call, while a
 * restore examines the file, asks the user, puts the file in place and then ends the program. Both
 * pass a CopyProgress callback, and both leave early when reportUnlessDone() says the step was not
 * done. The hook that ends the program is shared by all instances of the dialog.
 */
#include "admin/frmBackup.h"
#include "ui_frmBackup.h"

#include "admin/BackupRules.h"
#include "admin/CopyProgress.h"
#include "common/FieldMark.h"
#include "common/FilePicker.h"
#include "admin/RestoreRules.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Session.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

frmBackup::QuitHook& quitHook()
{
    // One hook for the whole program, empty until setQuitHook() fills it; restore() takes empty to
    // mean QCoreApplication::quit().
    static frmBackup::QuitHook hook;
    return hook;
}

bool isAdministrator()
{
    return Session::CurrentAccessType == Session::Administrator;
}

// Titles are read when a box is shown, so they come in the language then in use.
QString backupTitle()
{
    return frmBackup::tr("Backup");
}

QString restoreTitle()
{
    return frmBackup::tr("Restore");
}

// Refusals of a backup or a restore are shown as failures, a cancel as what the user chose.
bool reportUnlessDone(const store::ActionResult& result, const QString& title)
{
    // True means the step was done and the caller may go on; otherwise the user has been told
    // already and the caller just returns.
    return Messages::reportUnlessDone(result, title,
                                      result.refusal == store::Refusal::Cancelled
                                          ? QMessageBox::Information
                                          : QMessageBox::Critical);
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmBackup>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.placed = false, .longTexts = false});
    connect(m_ui->cmdBrowse, &QPushButton::clicked, this, &frmBackup::browse);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, guarded(this, &frmBackup::backUp));
    connect(m_ui->cmdRestore, &QPushButton::clicked, this, guarded(this, &frmBackup::restore));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    Database::OpenDatabase();
    showLastBackup();
    // The field holds native separators for display; backUp() and restore() turn them back before
    // using the path.
    m_ui->txtFolder->setText(QDir::toNativeSeparators(QDir::currentPath()));
    // The access type is read once here for the button, and again in restore() when it is clicked.
    m_ui->cmdRestore->setVisible(isAdministrator());
}

// Defined here, where Ui::frmBackup is a complete type, which the unique_ptr needs in order to
// delete it.
frmBackup::~frmBackup() = default;

void frmBackup::setQuitHook(QuitHook hook)
{
    quitHook() = std::move(hook);
}

void frmBackup::showLastBackup()
{
    const Backup::LastBackup last = Backup::last();
    if (last.path.isEmpty()) {
        m_ui->lblLastPath->setText(tr("No Backup made previously"));
        m_ui->lblLastDate->setText(QStringLiteral(" "));
        m_ui->lblLastTime->setText(QStringLiteral(" "));
        return;
    }
    m_ui->lblLastPath->setText(last.path);
    m_ui->lblLastDate->setText(last.date + tr("  (mm-dd-yy)"));
    m_ui->lblLastTime->setText(last.time);
}

void frmBackup::browse()
{
    const QString chosen =
        FilePicker::folder(this, m_ui->fraPath->title(), m_ui->txtFolder->text());
    // An empty choice means the picker was cancelled, and the folder already typed stays.
    if (!chosen.isEmpty())
        m_ui->txtFolder->setText(QDir::toNativeSeparators(chosen));
}

void frmBackup::backUp()
{
    // Disabled until the copy is over, so a second click handled meanwhile cannot start another
    // backup.
    m_ui->cmdSave->setEnabled(false);
    m_ui->Label1->setStyleSheet(QStringLiteral("background-color: green; color: yellow;"));
    Backup::Made made;
    store::ActionResult result;
    {
        // The braces end the progress display before a message box opens; restore() does the same
        // around each of its steps.
        CopyProgress progress(this, CopyProgress::Work::Backup);
        result = Backup::make({QDir::fromNativeSeparators(m_ui->txtFolder->text()),
                               DatabaseCopy::Depth::Quick, progress.callback()},
                              &made);
    }
    m_ui->cmdSave->setEnabled(true);
    if (!reportUnlessDone(result, backupTitle())) {
        // Focus moves to the folder only when the refusal blames that field, so that it can be
        // corrected at once.
        if (FieldMark::isAtFault(result, m_ui->txtFolder))
            m_ui->txtFolder->setFocus();
        return;
    }
    Messages::information(tr("BackUp Process Over\n\nThe backup was saved as %1.")
                              .arg(QDir::toNativeSeparators(made.file)),
                          backupTitle());
    // A warning comes with a backup that was made, so it follows the success message and does not
    // replace it.
    if (!made.warning.isEmpty())
        Messages::exclamation(made.warning, backupTitle());
}

void frmBackup::restore()
{
    if (!isAdministrator())
        return;
    const QString lastPath = Backup::last().path;
    // The picker opens where the last backup went: a last path of D:/saves/hotel.mdb starts it in
    // D:/saves. With no earlier backup it starts in the folder typed on the screen.
    const QString start = lastPath.isEmpty() ? QDir::fromNativeSeparators(m_ui->txtFolder->text())
                                             : QFileInfo(lastPath).absolutePath();
    const QString file = FilePicker::openFile(this, tr("Restore Database"), start,
                                              tr("Database backups (*.mdb);;All files (*)"));
    if (file.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(file);
    // The same Candidate must serve both steps, because putInPlace() relies on what examine() did.
    // Returning before putInPlace() leaves the database untouched.
    Restore::Candidate candidate(file);
    store::ActionResult result;
    {
        CopyProgress progress(this, CopyProgress::Work::Restore);
        result = candidate.examine(DatabaseCopy::Depth::Full, progress.callback());
    }
    if (!reportUnlessDone(result, restoreTitle()))
        return;
    // Both paths go into one arg() call, which fills them in a single pass; chained calls would
    // take a "%2" inside the first path for a placeholder.
    if (!Messages::confirm(
            tr("Replace the hotel database with the backup %1?\n\nEverything entered "
               "since that backup was made will be replaced. The database as it is "
               "now is first saved as %2, and the program then ends.")
                .arg(shown, QDir::toNativeSeparators(candidate.safetyCopyName())),
            restoreTitle()))
        return;

    Restore::Restored restored;
    {
        CopyProgress progress(this, CopyProgress::Work::Restore);
        result = candidate.putInPlace(progress.callback(), &restored);
    }
    if (!reportUnlessDone(result, restoreTitle()))
        return;
    if (!restored.warning.isEmpty())
        Messages::exclamation(restored.warning, restoreTitle());
    // The name comes from what putInPlace() reported and not from safetyCopyName(), which told the
    // user beforehand where the copy would go.
    Messages::information(tr("The database has been restored from %1. The database as it was is "
                             "saved as %2.\n\nThe program will now end; please start it again.")
                              .arg(shown, QDir::toNativeSeparators(restored.savedAs)),
                          restoreTitle());
    // From here there is no way back into the program, as screens loaded earlier still show the
    // replaced data.
    close();
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}
