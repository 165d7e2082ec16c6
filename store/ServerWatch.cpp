#include "store/ServerWatch.h"

#include "store/ChangeNotifier.h"
#include "store/StoreError.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <thread>

namespace store {

ServerWatch& ServerWatch::instance()
{
    static ServerWatch* watch = new ServerWatch; // never destroyed: nothing is left to do then
    return *watch;
}

ServerWatch::ServerWatch()
{
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &ServerWatch::tryAgain);
    m_look.setInterval(RetryMs);
    connect(&m_look, &QTimer::timeout, this, &ServerWatch::look);
}

void ServerWatch::lost()
{
    if (!m_reachable)
        return;
    m_reachable = false;
    ++m_losses;
    m_look.stop();
    if (!m_location.server.isEmpty())
        m_retry.start();
    tell();
}

void ServerWatch::found()
{
    if (m_reachable)
        return;
    m_reachable = true;
    m_retry.stop();
    if (!m_location.server.isEmpty())
        m_look.start();
    tell();
}

void ServerWatch::watch(const Location& location)
{
    if (!location.onServer() || !location.problem.isEmpty()) {
        m_location = {};
        m_retry.stop();
        m_look.stop();
        found();
        return;
    }
    m_location = location;
    if (m_reachable && !m_look.isActive())
        m_look.start();
    if (!m_reachable && !m_retry.isActive())
        m_retry.start();
}

void ServerWatch::tryAgain()
{
    // Whether the server answers at all is asked away from the event loop: a server gone off
    // the network takes libpq seconds to give up on, and the windows stay usable meanwhile.
    if (m_asking)
        return;
    m_asking = true;
    const QByteArray conninfo = (QStringLiteral("connect_timeout=5 ") + m_location.server).toUtf8();
    std::thread([this, conninfo] {
        const bool answers = PQping(conninfo.constData()) == PQPING_OK;
        QMetaObject::invokeMethod(
            this,
            [this, answers] {
                m_asking = false;
                if (answers && !m_reachable)
                    comeBack();
            },
            Qt::QueuedConnection);
    }).detach();
}

void ServerWatch::comeBack()
{
    // The listening connection is the one a desk needs whatever it does: once it opens, the
    // server is back (opening it says so), and the writer follows.
    ChangeNotifier::instance().listen(m_location);
    if (!ChangeNotifier::instance().listening())
        return;
    try {
        reconnectWriters();
    } catch (const StoreError&) {
        return; // gone again; the next round tries
    }
    found();
}

void ServerWatch::look()
{
    if (!ChangeNotifier::instance().listening())
        lost();
}

void ServerWatch::tell()
{
    // From the event loop: the statement that found it out, and the screen that ran it, are
    // still on the stack.
    if (!m_told)
        return;
    m_told = false;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_told = true;
            emit reachableChanged(m_reachable);
            // What other desks committed while this one could not hear them.
            if (m_reachable)
                ChangeNotifier::instance().tellMissed();
        },
        Qt::QueuedConnection);
}

QString busyText()
{
    return QCoreApplication::translate("Store", "another desk is busy, try again");
}

QString outcomeUnknownText()
{
    return QCoreApplication::translate(
        "Store", "The connection to the database server broke while the change was being "
                 "stored, and the server has not answered since: whether it was stored is not "
                 "known. When the server is back, look whether it is there before entering it "
                 "again.");
}

} // namespace store
