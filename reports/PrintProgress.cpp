#include "reports/PrintProgress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

namespace {

// How long the drawing goes on between two turns of the event loop: short enough that the
// window follows the mouse and repaints smoothly, long enough that the turns cost little.
constexpr qint64 SliceMs = 25;

} // namespace

PrintProgress::PrintProgress(QWidget* parent, const QString& label, qint64 rows)
    : m_dialog(new QProgressDialog(label, QCoreApplication::translate("PrintProgress", "Cancel"), 0,
                                   static_cast<int>(std::clamp<qint64>(rows, 1, INT_MAX)), parent))
{
    m_dialog->setObjectName(QString::fromLatin1(DialogName));
    m_dialog->setWindowTitle(QCoreApplication::translate("PrintProgress", "Print"));
    m_dialog->setAccessibleName(label);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(500);
    m_dialog->setValue(0); // starts the dialog's clock: it shows after half a second
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_sinceEvents.start();
}

PrintProgress::~PrintProgress()
{
    QGuiApplication::restoreOverrideCursor();
    delete m_dialog.data();
}

TablePrinter::Progress PrintProgress::callback()
{
    return [this](qint64 rows) { return printed(rows); };
}

bool PrintProgress::printed(qint64 rows)
{
    if (!m_dialog)
        return false;
    if (m_sinceEvents.elapsed() >= SliceMs) {
        const bool dialogUp = m_dialog->isVisible();
        m_dialog->setValue(static_cast<int>(std::min<qint64>(rows, m_dialog->maximum())));
        QCoreApplication::processEvents(dialogUp ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
        m_sinceEvents.restart();
    }
    return m_dialog && !m_dialog->wasCanceled();
}
