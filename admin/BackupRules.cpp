#include "admin/BackupRules.h"

#include "admin/DatabaseCopy.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "store/UserLog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Backup {

namespace {
const QString Group = QStringLiteral("Settings");
const QString PathKey = QStringLiteral("BackupPath");
const QString DateKey = QStringLiteral("BackupDate");
const QString TimeKey = QStringLiteral("BackupTime");
} // namespace

QString fileName(const QDate& day)
{
    return QStringLiteral("Backup_Tesmar-%1.mdb").arg(day.toString(QStringLiteral("MM-dd-yyyy")));
}

QString dateText(const QDate& day)
{
    return day.toString(QStringLiteral("MM - dd - yy"));
}

LastBackup last()
{
    QSettings settings;
    settings.beginGroup(Group);
    return {settings.value(PathKey).toString(), settings.value(DateKey).toString(),
            settings.value(TimeKey).toString()};
}

QString remember(const QString& file, const QDateTime& moment)
{
    QSettings settings;
    settings.beginGroup(Group);
    settings.setValue(PathKey, QDir::toNativeSeparators(file));
    settings.setValue(DateKey, dateText(moment.date()));
    settings.setValue(TimeKey, DateText::twelveHourTime(moment.time()));
    settings.endGroup();
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("the settings file cannot be written");
    case QSettings::FormatError:
        return QStringLiteral("the settings file is damaged");
    }
    return {};
}

Result make(const QString& folder)
{
    Result result;
    if (folder.trimmed().isEmpty()) {
        result.error = QStringLiteral("no folder is chosen");
        return result;
    }
    const QDateTime moment = Clock::now();
    result.file = QFileInfo(QDir(folder).filePath(fileName(moment.date()))).absoluteFilePath();
    try {
        if (!Database::cnHotel)
            Database::OpenDatabase();
    } catch (const store::StoreError& error) {
        result.error = error.reason();
        return result;
    }
    // A file that lost a table since it was opened is refused as such, before any copying.
    QSqlDatabase source = Database::cnHotel->writerDatabase();
    if (const QString mismatch = Schema::firstMismatch(source); !mismatch.isEmpty()) {
        result.error = store::StoreError(Database::cnHotel->file(), mismatch, true).reason();
        return result;
    }

    DatabaseCopy::StagedCopy copy(result.file);
    result.error = copy.writeFrom(DatabaseCopy::handleOf(source));
    if (!result.error.isEmpty())
        return result;
    // The log row and the finished file go together: a copy that cannot be put in place
    // takes its log row back with it.
    const store::WriteResult logged = store::atomically([&] {
        UserLog::append(Activity);
        const QString problem = copy.commit();
        if (!problem.isEmpty())
            throw store::StoreError(result.file, problem);
    });
    if (!logged) {
        result.error = logged.error;
        return result;
    }
    result.ok = true;
    const QString notKept = remember(result.file, moment);
    if (!notKept.isEmpty())
        result.warning = QStringLiteral("The backup was made, but where and when it was made "
                                        "could not be remembered: %1.")
                             .arg(notKept);
    return result;
}

} // namespace Backup
