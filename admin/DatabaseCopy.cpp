/*
 * Makes, checks and puts in place copies of a SQLite database through the engine's C interface. A
 * StagedCopy opens a locked temporary file in the given folder, copyPages() or another writer
 * fills it, checkIntegrity() reads it through, and commit() or replace() closes, flushes and
 * renames it. Until the rename the final name is untouched, and discard() removes the temporary
 * file on failure or destruction. The copying and checking steps return a text, empty on success
 * and Cancelled when the progress callback asked to stop.
 */
#include "admin/DatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DatabaseCopy {

namespace {

// Pages copied per slice: 4 MiB at the usual page size, small enough for a smooth progress
// bar and a prompt cancel, large enough that the slices cost nothing.
constexpr int PagesPerSlice = 1024;
// Engine instructions between two looks at the clock during a check, and the time between two
// progress reports (each lets the screen redraw and take a press of Cancel).
constexpr int OpsPerLook = 1000;
constexpr int MsPerReport = 50;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The first finding of a check, without the heading that names the schema.
QString firstFinding(const QString& report)
{
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    // A report of "*** in database main ***" followed by "Page 7 is never used" gives the second
    // line; a report of headings alone is returned whole.
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("***")))
            return line.trimmed();
    return report.trimmed();
}

// The engine finds these files by name, so one left beside a new file of that name could be
// applied to it and damage it. Missing ones are ignored.
void removeCompanions(const QString& file)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// Names our temporary copies carry (and those of earlier versions, which had no suffix).
const QRegularExpression& leftoverName()
{
    // Matches ".Backup_Tesmar-03-15-2009.mdb.a1B2c3.partial" but not
    // "Backup_Tesmar-03-15-2009.mdb": the leading dot and the six random characters keep finished
    // backups out. It must follow the template in StagedCopy::open().
    static const QRegularExpression pattern(QStringLiteral(
        "^\\.(Backup_Tesmar-[^/]*\\.mdb|Tesmar\\.mdb)\\.[A-Za-z0-9]{6}(\\.partial)?$"));
    return pattern;
}

struct CheckState {
    const Progress* progress;
    Stage stage;
    QElapsedTimer sinceReport;
    bool cancelled = false;
};

// SQLite calls this from inside the running statement. A nonzero return interrupts the step, and
// the flag lets checkIntegrity() tell that from a real error.
int reportCheck(void* context)
{
    auto* state = static_cast<CheckState*>(context);
    if (state->sinceReport.elapsed() < MsPerReport)
        return 0;
    state->sinceReport.restart();
    if ((*state->progress)(state->stage, 0, 0))
        return 0;
    state->cancelled = true;
    return 1; // interrupts the statement
}

} // namespace

sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Another driver's handle has another type and must not be read as a sqlite3*, so it gives
    // null. The pointer returned below still belongs to the Qt connection; the caller must not
    // close it.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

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

QString checkIntegrity(sqlite3* db, Depth depth, const Progress& progress, Stage stage)
{
    CheckState state{&progress, stage, {}};
    if (progress) {
        // A check of the whole file is one long statement: it reports as it starts, then now
        // and then while it runs (often for a full check, rarely for a quick one).
        if (!progress(stage, 0, 0))
            return Cancelled;
        state.sinceReport.start();
        sqlite3_progress_handler(db, OpsPerLook, reportCheck, &state);
    }
    sqlite3_stmt* statement = nullptr;
    const char* sql = depth == Depth::Full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QString problem;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    // Looked at first, because an interrupted statement also returns an error code and would
    // otherwise be reported as unreadable.
    if (state.cancelled) {
        problem = Cancelled;
    } else if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString answer = QString::fromUtf8(text ? text : "");
        if (answer != QLatin1String("ok"))
            problem = QCoreApplication::translate("DatabaseCopy", "it is damaged (%1)")
                          .arg(firstFinding(answer));
    } else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
        // The low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11,
        // which is SQLITE_CORRUPT.
        problem = QCoreApplication::translate("DatabaseCopy", "it is damaged (%1)")
                      .arg(engineError(db, rc));
    } else {
        problem =
            QCoreApplication::translate("DatabaseCopy", "it cannot be read as a database (%1)")
                .arg(engineError(db, rc));
    }
    sqlite3_finalize(statement);
    // The handler points at the local `state`, so it must be gone before this function returns.
    if (progress)
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return problem;
}

QString copyPages(sqlite3* source, sqlite3* dest, Stage stage, const Progress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
    if (!backup)
        return engineError(dest, sqlite3_errcode(dest));
    int rc = SQLITE_OK;
    bool cancelled = false;
    do {
        // 5000 pages take five steps: four of 1024 and one of 904. After the first, 3976 remain
        // and `done` is 1024. A busy or locked database is not tried again; it ends the loop as an
        // error.
        rc = sqlite3_backup_step(backup, PagesPerSlice);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        const int done = total - sqlite3_backup_remaining(backup);
        if (progress && !progress(stage, done, total)) {
            // A cancel that comes with the last slice is too late: the pages are all copied, so
            // the copy counts as done.
            cancelled = rc != SQLITE_DONE;
            break;
        }
    } while (rc == SQLITE_OK);
    // Finishing early rolls the destination's transaction back: it is as it was.
    const int finish = sqlite3_backup_finish(backup);
    if (cancelled)
        return Cancelled;
    if (rc != SQLITE_DONE)
        return engineError(dest, rc);
    if (finish != SQLITE_OK)
        return engineError(dest, finish);
    return {};
}

QString flush(const QString& path, bool folder)
{
    const int flags = O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return systemError(errno);
    const int rc = ::fsync(fd);
    // Kept before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    return rc == 0 ? QString() : systemError(error);
}

StagedCopy::StagedCopy(const QString& folder, const QString& stem)
    : m_folder(QFileInfo(folder).absoluteFilePath()), m_stem(stem)
{
}

StagedCopy::~StagedCopy()
{
    discard();
}

// Undoes whatever open() got so far; each member is reset, so a second call finds nothing to do.
// The connection is closed before its file is removed, and the lock goes last so that
// removeLeftovers() in another program keeps off until then. After a rename m_temporary is empty,
// so the finished file is not touched.
void StagedCopy::discard()
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        removeCompanions(m_temporary);
        m_temporary.clear();
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

QString StagedCopy::open()
{
    discard();
    const QFileInfo folderInfo(m_folder);
    if (!folderInfo.exists())
        return QCoreApplication::translate("DatabaseCopy", "the folder %1 does not exist")
            .arg(QDir::toNativeSeparators(m_folder));
    if (!folderInfo.isDir())
        return QCoreApplication::translate("DatabaseCopy", "%1 is not a folder")
            .arg(QDir::toNativeSeparators(m_folder));
    {
        // Made private to its owner from the start.
        QTemporaryFile reserve(
            QDir(m_folder).filePath(QStringLiteral(".%1.XXXXXX.partial").arg(m_stem)));
        if (!reserve.open())
            return QCoreApplication::translate("DatabaseCopy",
                                               "the folder %1 cannot be written (%2)")
                .arg(QDir::toNativeSeparators(m_folder), reserve.errorString());
        // QTemporaryFile only reserves a free name; the file must outlast it, and from here on
        // discard() is what removes it.
        reserve.setAutoRemove(false);
        m_temporary = reserve.fileName();
    }
    // This descriptor stays open just to hold the lock that removeLeftovers() tries. The system
    // drops the lock if the program dies, which marks the file as left over.
    m_lockFd = ::open(QFile::encodeName(m_temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    const int rc = sqlite3_open_v2(QFile::encodeName(m_temporary).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read from the handle, so this must come before discard() closes it.
        const QString problem = engineError(m_db, rc);
        discard();
        return problem;
    }
    return {};
}

// The file header is copied with the pages, so a source in write-ahead mode gives a copy in that
// mode. DELETE mode brings all data into the one file, which can then be moved alone.
QString StagedCopy::selfContained()
{
    if (!m_db)
        return QCoreApplication::translate("DatabaseCopy", "there is no copy");
    const int rc = sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? QString() : engineError(m_db, rc);
}

// The order counts: the journal mode needs the open connection, the companions may go only after
// the close, and the flush comes last so that it covers everything written. The connection is gone
// afterwards, so a second call reports that there is no copy.
QString StagedCopy::finish()
{
    if (!m_db)
        return QCoreApplication::translate("DatabaseCopy", "there is no copy to put in place");
    QString problem = selfContained();
    const int rc = sqlite3_close(m_db);
    m_db = nullptr;
    if (problem.isEmpty() && rc != SQLITE_OK)
        problem = QString::fromUtf8(sqlite3_errstr(rc));
    if (problem.isEmpty()) {
        removeCompanions(m_temporary);
        if (const QString failed = flush(m_temporary); !failed.isEmpty())
            problem = QCoreApplication::translate("DatabaseCopy",
                                                  "the copy could not be written to the disk (%1)")
                          .arg(failed);
    }
    return problem;
}

// Flushes m_folder and uses `name` only in the message, so the target must lie in that folder.
// Without this flush a power cut could undo the rename.
QString StagedCopy::flushFolderOf(const QString& name) const
{
    if (const QString failed = flush(m_folder, true); !failed.isEmpty())
        return QCoreApplication::translate("DatabaseCopy",
                                           "the folder of %1 could not be written to the disk (%2)")
            .arg(QDir::toNativeSeparators(name), failed);
    return {};
}

QString StagedCopy::commit(const QStringList& names)
{
    QString problem = finish();
    if (!problem.isEmpty()) {
        discard();
        return problem;
    }
    const QByteArray from = QFile::encodeName(m_temporary);
    // When the day's name is taken, the rename fails with EEXIST and the next name is tried;
    // another kind of error ends the search.
    for (const QString& name : names) {
        // Never over an existing file, even one another program has just made.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                        RENAME_NOREPLACE) == 0) {
            m_target = name;
            break;
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        // Folders whose file system cannot refuse to replace: look first, then rename.
        if (error == EINVAL || error == ENOSYS) {
            if (QFileInfo::exists(name))
                continue;
            if (::rename(from.constData(), QFile::encodeName(name).constData()) == 0) {
                m_target = name;
                break;
            }
        }
        problem = QCoreApplication::translate("DatabaseCopy", "%1 could not be written (%2)")
                      .arg(QDir::toNativeSeparators(name), systemError(errno));
        break;
    }
    if (m_target.isEmpty()) {
        discard();
        return problem.isEmpty() ? QCoreApplication::translate("DatabaseCopy",
                                                               "no free file name was found in %1")
                                       .arg(QDir::toNativeSeparators(m_folder))
                                 : problem;
    }
    m_temporary.clear();
    discard(); // lets go of the lock
    // A text from here does not undo the commit: the file stands and target() is set, which is how
    // a caller tells this from a failure.
    return flushFolderOf(m_target);
}

// Unlike commit() this takes the place of an existing file. rename() does so in one step, so the
// target name shows either the old file or the new one, and it works only within one file system.
QString StagedCopy::replace(const QString& target)
{
    QString problem = finish();
    if (problem.isEmpty() && ::rename(QFile::encodeName(m_temporary).constData(),
                                      QFile::encodeName(target).constData()) != 0)
        problem = QCoreApplication::translate("DatabaseCopy", "%1 could not be written (%2)")
                      .arg(QDir::toNativeSeparators(target), systemError(errno));
    if (!problem.isEmpty()) {
        discard();
        return problem;
    }
    m_target = target;
    m_temporary.clear();
    discard(); // lets go of the lock
    return flushFolderOf(m_target);
}

int removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    const QStringList hidden = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : hidden) {
        if (!leftoverName().match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A copy still being written holds its lock; only what a crash left is free.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QFile::remove(path)) {
            removeCompanions(path);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

qint64 freeSpace(const QString& folder)
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // Blocks open to ordinary users times their size: 1000000 * 4096 is 4096000000 bytes, past a
    // 32-bit int, hence the widening first. The -1 above means unknown, unlike the 0 of a full
    // disk.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

} // namespace DatabaseCopy
