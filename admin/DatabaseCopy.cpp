#include "admin/DatabaseCopy.h"

#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DatabaseCopy {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The engine's text for a failed call on `db`, with the operating system's cause when the
// engine has one ("disk I/O error (File too large)").
QString engineError(sqlite3* db, int rc)
{
    QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = QString::fromUtf8(sqlite3_errstr(rc));
    const int os = db ? sqlite3_system_errno(db) : 0;
    if (os != 0)
        text += QStringLiteral(" (%1)").arg(systemError(os));
    return text;
}

// Flushes a file or folder to the disk; returns the cause of a failure or an empty text.
QString flush(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return rc == 0 ? QString() : systemError(error);
}

// The first finding of an integrity check, without the heading that names the schema.
QString firstFinding(const QString& report)
{
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("***")))
            return line.trimmed();
    return report.trimmed();
}

void removeCompanions(const QString& file)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

} // namespace

sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString verify(const QString& file, const Inspection& more)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a file");

    static int counter = 0;
    const QString name = QStringLiteral("tesmar-verify-%1").arg(++counter);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                    problem = QStringLiteral("it cannot be read as a database (%1)")
                                  .arg(q.lastError().databaseText());
                } else if (!q.next()) {
                    problem = QStringLiteral("its check gave no answer");
                } else if (q.value(0).toString() != QLatin1String("ok")) {
                    problem = QStringLiteral("it is damaged (%1)").arg(firstFinding(q.value(0).toString()));
                }
            }
            if (problem.isEmpty()) {
                const QString mismatch = Schema::firstMismatch(db);
                if (!mismatch.isEmpty())
                    problem = QStringLiteral("it is not a hotel database of this program (%1)")
                                  .arg(mismatch);
            }
            if (problem.isEmpty() && more)
                problem = more(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

StagedCopy::StagedCopy(const QString& target) : m_target(QFileInfo(target).absoluteFilePath())
{
}

StagedCopy::~StagedCopy()
{
    if (!m_committed)
        discard();
}

void StagedCopy::discard()
{
    if (m_temporary.isEmpty())
        return;
    QFile::remove(m_temporary);
    removeCompanions(m_temporary);
    m_temporary.clear();
}

QString StagedCopy::writeFrom(sqlite3* source)
{
    discard();
    m_committed = false;
    if (!source)
        return QStringLiteral("the database is not open");

    const QFileInfo targetInfo(m_target);
    const QString folder = targetInfo.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
    if (!folderInfo.isDir())
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder));
    if (targetInfo.exists() && !targetInfo.isFile())
        return QStringLiteral("%1 exists and is not a file")
            .arg(QDir::toNativeSeparators(m_target));

    {
        // Made private to its owner from the start: the copy holds the accounts.
        QTemporaryFile reserve(QDir(folder).filePath(
            QStringLiteral(".%1.XXXXXX").arg(targetInfo.fileName())));
        if (!reserve.open())
            return QStringLiteral("the folder %1 cannot be written (%2)")
                .arg(QDir::toNativeSeparators(folder), reserve.errorString());
        reserve.setAutoRemove(false);
        m_temporary = reserve.fileName();
    }

    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(m_temporary).constData(), &dest,
                             SQLITE_OPEN_READWRITE, nullptr);
    QString problem;
    if (rc != SQLITE_OK) {
        problem = engineError(dest, rc);
    } else {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            problem = engineError(dest, sqlite3_errcode(dest));
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                problem = engineError(dest, rc == SQLITE_OK ? finish : rc);
            else if (finish != SQLITE_OK)
                problem = engineError(dest, finish);
        }
        // The copy takes the source's journal mode; a backup must be one self-contained file.
        if (problem.isEmpty()) {
            rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                problem = engineError(dest, rc);
        }
    }
    rc = sqlite3_close(dest);
    if (problem.isEmpty() && rc != SQLITE_OK)
        problem = QString::fromUtf8(sqlite3_errstr(rc));
    if (problem.isEmpty()) {
        const QString check = verify(m_temporary);
        if (!check.isEmpty())
            problem = QStringLiteral("the copy failed its check: %1").arg(check);
    }
    if (!problem.isEmpty()) {
        discard();
        return problem;
    }
    removeCompanions(m_temporary);
    return {};
}

QString StagedCopy::writeFromFile(const QString& sourceFile)
{
    sqlite3* source = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(sourceFile).constData(), &source,
                                   SQLITE_OPEN_READONLY, nullptr);
    QString problem;
    if (rc != SQLITE_OK)
        problem = engineError(source, rc);
    else
        problem = writeFrom(source);
    sqlite3_close(source);
    return problem;
}

QString StagedCopy::commit()
{
    if (m_temporary.isEmpty())
        return QStringLiteral("there is no copy to put in place");
    if (const QString problem = flush(m_temporary, O_RDONLY); !problem.isEmpty()) {
        discard();
        return QStringLiteral("the copy could not be written to the disk (%1)").arg(problem);
    }
    if (::rename(QFile::encodeName(m_temporary).constData(),
                 QFile::encodeName(m_target).constData()) != 0) {
        const QString problem = systemError(errno);
        discard();
        return QStringLiteral("%1 could not be replaced (%2)")
            .arg(QDir::toNativeSeparators(m_target), problem);
    }
    m_committed = true;
    m_temporary.clear();
    if (const QString problem = flush(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY);
        !problem.isEmpty())
        return QStringLiteral("the folder of %1 could not be written to the disk (%2)")
            .arg(QDir::toNativeSeparators(m_target), problem);
    return {};
}

QString copy(sqlite3* source, const QString& target)
{
    StagedCopy staged(target);
    QString problem = staged.writeFrom(source);
    if (problem.isEmpty())
        problem = staged.commit();
    return problem;
}

} // namespace DatabaseCopy
