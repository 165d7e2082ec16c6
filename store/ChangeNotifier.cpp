#include "store/ChangeNotifier.h"

#include "store/Connection.h"
#include "store/ServerWatch.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace store {

namespace {

// How long after the first of a burst of commits the desk is told.
constexpr int BurstMs = 100;

} // namespace

ChangeNotifier& ChangeNotifier::instance()
{
    static ChangeNotifier notifier;
    return notifier;
}

ChangeNotifier::ChangeNotifier() : m_name(QStringLiteral("tesmar-changes"))
{
    m_burst.setSingleShot(true);
    m_burst.setInterval(BurstMs);
    connect(&m_burst, &QTimer::timeout, this, &ChangeNotifier::changed);
    // The connection goes while the application, whose driver it uses, is still there.
    qAddPostRoutine([] { instance().stop(); });
}

bool ChangeNotifier::listening()
{
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // A server that restarted or ended the connection while the desk sat idle has closed its
    // end: reading shows it.
    bool told = false;
    const bool open = db.isOpen() && readListening(db, told);
    if (told)
        this->told();
    return open;
}

void ChangeNotifier::listen(const Location& location)
{
    if (!location.onServer() || !location.problem.isEmpty()) {
        stop();
        return;
    }
    if (location.server == m_server && listening())
        return;
    stop();
    try {
        QSqlDatabase db = openServerDatabase(m_name, location.server);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT ") + changeChannel()) || !q.next() ||
            !db.driver()->subscribeToNotification(q.value(0).toString())) {
            stop();
            return;
        }
        connect(db.driver(), &QSqlDriver::notification, this, &ChangeNotifier::told);
        m_server = location.server;
    } catch (const StoreError&) {
        stop();
    }
}

void ChangeNotifier::stop()
{
    m_burst.stop();
    m_server.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void ChangeNotifier::tellMissed()
{
    told();
}

void ChangeNotifier::told()
{
    if (!m_burst.isActive())
        m_burst.start();
}

} // namespace store
