#pragma once

#include "../support/TestWorld.h"

#include "core/ProgramFolder.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Another program (the sqlite3 command-line shell) holding the database file's write lock
// with a change of its own not yet committed. Ending it rolls that change back.
class OtherProgram {
public:
    OtherProgram(const QString& file, const QStringList& statements)
    {
        m_process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
        if (!m_process.waitForStarted(5000))
            return;
        QByteArray script;
        for (const QString& statement : statements)
            script += statement.toUtf8() + ";\n";
        script += "SELECT 'holding';\n"; // printed only once every statement before it ran
        m_process.write(script);
        QByteArray said;
        while (!said.contains("holding") && m_process.waitForReadyRead(10000))
            said += m_process.readAllStandardOutput();
        m_holding = said.contains("holding") && m_process.readAllStandardError().isEmpty();
    }
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool holding() const { return m_holding; }

    // Ends the program by closing its input; it rolls its open transaction back.
    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    bool m_holding = false;
};

// While it lives, this thread cannot override file permissions (the capabilities root uses
// to write a read-only file are dropped from its effective set and given back afterwards),
// so a read-only file is read-only to the store as it is to any other user.
class BoundByFilePermissions {
public:
    BoundByFilePermissions()
    {
        m_ok = capget(m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct bound[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_saved), std::end(m_saved), std::begin(bound));
        bound[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = capset(bound) == 0;
    }
    ~BoundByFilePermissions()
    {
        if (m_ok)
            capset(m_saved);
    }
    BoundByFilePermissions(const BoundByFilePermissions&) = delete;
    BoundByFilePermissions& operator=(const BoundByFilePermissions&) = delete;

    bool ok() const { return m_ok; }

private:
    static int capget(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capget, &header, data));
    }
    static int capset(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capset, &header, data));
    }

    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3]{};
    bool m_ok = false;
};

// Every row of every hotel table the file holds, in stored order, read independently.
inline QList<QList<QVariantList>> everyRow(const TestWorld& world)
{
    QSet<QString> present;
    for (const QVariantList& row :
         world.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        present.insert(row.value(0).toString());
    QList<QList<QVariantList>> all;
    for (const Schema::Table& table : Schema::tables())
        if (present.contains(table.name))
            all << world.rows(
                QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name));
    return all;
}

inline QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database file's companions with anything in them (a write-ahead log left behind).
inline QStringList unsavedCompanions(const QString& file)
{
    QStringList found;
    const QFileInfo wal(file + QStringLiteral("-wal"));
    if (wal.exists() && wal.size() > 0)
        found << wal.fileName();
    const QFileInfo journal(file + QStringLiteral("-journal"));
    if (journal.exists() && journal.size() > 0)
        found << journal.fileName();
    return found;
}

inline bool writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator generator(20090715); // the same bytes on every run
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(generator.bounded(256));
    return bytes;
}
