#pragma once

#include "reports/TablePrinter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Keeps the program alive while a long report is drawn on the window's thread (a painter on a
// printer stays on one thread): a busy cursor at once, a progress dialog with Cancel once the
// job takes longer than half a second, and between rows, every few hundredths of a second, the
// event loop runs, so windows repaint, timers fire and Cancel is heard.
//
// Until the dialog is up, only events that are not the user's are handled: a stray click can
// then neither close the screen whose rows are being drawn nor start a second job on top of
// this one. The dialog is modal to the whole program (a preview is a window of its own), so
// once it is up it is the only window that takes input.
class PrintProgress {
public:
    // `parent` is the screen printing; `rows` how many rows the job draws.
    PrintProgress(QWidget* parent, const QString& label, qint64 rows);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // The printer's progress callback: false once the user has cancelled.
    TablePrinter::Progress callback();

    // The dialog's name, for the tests that press its Cancel.
    static constexpr const char* DialogName = "printProgress";

private:
    bool printed(qint64 rows);

    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceEvents;
};
