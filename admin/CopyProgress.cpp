#include "admin/CopyProgress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

namespace {
// Work shorter than this shows no dialog at all.
constexpr int ShowAfterMs = 400;
// The bar's scale: totals are page counts, which may pass what an int holds in steps.
constexpr int Scale = 1000;
} // namespace

CopyProgress::CopyProgress(QWidget* screen, Work work) : m_work(work)
{
    m_dialog = new QProgressDialog(screen);
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setAccessibleName(
        work == Work::Backup ? QCoreApplication::translate("CopyProgress", "Backup progress")
                             : QCoreApplication::translate("CopyProgress", "Restore progress"));
    m_dialog->setWindowTitle(work == Work::Backup
                                 ? QCoreApplication::translate("CopyProgress", "Backup")
                                 : QCoreApplication::translate("CopyProgress", "Restore"));
    // Nothing else of the program may start while the database is being copied.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(ShowAfterMs);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setRange(0, Scale);
    m_dialog->setValue(0);
    m_shown.start();
    // The busy cursor shows at once, before the dialog has reason to appear.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CopyProgress::~CopyProgress()
{
    QGuiApplication::restoreOverrideCursor();
    delete m_dialog.data();
}

DatabaseCopy::Progress CopyProgress::callback()
{
    return [this](DatabaseCopy::Stage stage, qint64 done, qint64 total) {
        return report(stage, done, total);
    };
}

QString CopyProgress::label(DatabaseCopy::Stage stage) const
{
    using DatabaseCopy::Stage;
    switch (stage) {
    case Stage::CheckingSource:
        return QCoreApplication::translate("CopyProgress", "Checking the chosen backup...");
    case Stage::SavingCurrent:
        return QCoreApplication::translate("CopyProgress", "Saving the database as it is now...");
    case Stage::Copying:
        return m_work == Work::Backup
                   ? QCoreApplication::translate("CopyProgress", "Copying the database...")
                   : QCoreApplication::translate("CopyProgress", "Putting the backup in place...");
    case Stage::CheckingCopy:
        return QCoreApplication::translate("CopyProgress", "Checking the copy...");
    case Stage::Finishing:
        return QCoreApplication::translate("CopyProgress", "Finishing...");
    }
    return {};
}

bool CopyProgress::report(DatabaseCopy::Stage stage, qint64 done, qint64 total)
{
    if (!m_dialog)
        return true;
    const QString text = label(stage);
    if (m_dialog->labelText() != text)
        m_dialog->setLabelText(text);
    if (total > 0) {
        if (m_dialog->maximum() == 0)
            m_dialog->setRange(0, Scale);
        m_dialog->setValue(int(done * Scale / total));
    } else if (m_dialog->maximum() != 0) {
        m_dialog->setRange(0, 0); // a check: busy, no measure
        m_dialog->setValue(0);
    }
    // Quick work never turns the event loop; longer work shows the dialog and keeps it live.
    if (!m_dialog->isVisible() && m_shown.elapsed() >= ShowAfterMs)
        m_dialog->show();
    if (m_dialog->isVisible())
        QCoreApplication::processEvents();
    return !m_dialog || !m_dialog->wasCanceled();
}
