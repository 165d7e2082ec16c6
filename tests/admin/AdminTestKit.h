#pragma once

#include "../support/TestWorld.h"

#include "common/FilePicker.h"
#include "admin/frmBackup.h"

#include <QCryptographicHash>

#include "store/Schema.h"
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTest>
#include <QVariantList>

#include <deque>

// Answers the folder and file pickers of the admin screens and records a restart request,
// in place of the dialogs and of ending the test process.
class PickerAnswers {
public:
    PickerAnswers()
    {
        FilePicker::setHandler([this](const FilePicker::Request& request) {
            requests.append(request);
            if (m_answers.empty())
                return QString();
            const QString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        frmBackup::setQuitHook([this] { ++quitRequests; });
    }
    ~PickerAnswers()
    {
        FilePicker::setHandler({});
        frmBackup::setQuitHook({});
    }
    PickerAnswers(const PickerAnswers&) = delete;
    PickerAnswers& operator=(const PickerAnswers&) = delete;

    void answerNext(const QString& path) { m_answers.push_back(path); }

    QList<FilePicker::Request> requests;
    int quitRequests = 0;

private:
    std::deque<QString> m_answers;
};

inline void click(QWidget* window, const char* button)
{
    QTest::mouseClick(control<QPushButton>(window, QString::fromLatin1(button)), Qt::LeftButton);
}

// Rows of a query on any database file (a backup), read on a connection of their own.
inline QList<QVariantList> rowsOf(const QString& file, const QString& sql)
{
    QList<QVariantList> result;
    static int counter = 0;
    const QString name = QStringLiteral("admin-test-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql)) {
                while (q.next()) {
                    QVariantList row;
                    for (int i = 0; i < q.record().count(); ++i)
                        row << q.value(i);
                    result << row;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

inline QByteArray digestOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of every table of the hotel database, as one digest: what the file holds, whatever
// the engine did to its pages (a checkpoint rewrites them without changing a row).
inline QByteArray contentOf(const TestWorld& world)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Schema::Table& table : Schema::tables())
        for (const QVariantList& row :
             world.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name)))
            for (const QVariant& value : row)
                hash.addData((value.toString() + QChar(0x1f)).toUtf8());
    return hash.result();
}

inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

#ifdef ADMIN_PEER
// A second copy of the program, holding the database open as a running copy does.
class Peer {
public:
    explicit Peer(const QString& folder)
    {
        m_process.start(QStringLiteral(ADMIN_PEER), {folder, QStringLiteral("hold")});
        m_ready = m_process.waitForStarted() && answer() == QLatin1String("ready");
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool ready() const { return m_ready; }
    QString ask(const char* command)
    {
        m_process.write(command);
        m_process.write("\n");
        return answer();
    }

private:
    QString answer()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return {};
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
    bool m_ready = false;
};
#endif
