#pragma once

#include "admin/DatabaseCopy.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// The progress of a backup or a restore as a cancellable dialog over its screen, fed by the
// rules' progress reports. It appears only when the work lasts long enough to be noticed and
// goes away with this object.
class CopyProgress {
public:
    enum class Work { Backup, Restore };

    CopyProgress(QWidget* screen, Work work);
    ~CopyProgress();
    CopyProgress(const CopyProgress&) = delete;
    CopyProgress& operator=(const CopyProgress&) = delete;

    // The callback to hand to the rules; false once the user has pressed Cancel.
    DatabaseCopy::Progress callback();

private:
    bool report(DatabaseCopy::Stage stage, qint64 done, qint64 total);
    QString label(DatabaseCopy::Stage stage) const;

    Work m_work;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_shown; // since the work began
};
