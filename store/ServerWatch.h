#pragma once

#include "store/Location.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

namespace store {

// Whether this desk reaches the hotel's database server, as it last found out, and the work
// that brings the desk back once the server answers again. Losing the server is an ordinary
// state of a desk: a statement that finds its connection gone says so here; from then on the
// desk tries every few seconds to reach the server again, and when it does, its writer
// connection is made anew, the desk listens to the hotel's changes again and the open lists
// read afresh. A hotel on the file is always reachable.
class ServerWatch : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerWatch)

public:
    static ServerWatch& instance();

    bool reachable() const { return m_reachable; }
    // How many times the server was found lost since the program started.
    int losses() const { return m_losses; }

    // A connection to the server was found lost (server stopped, restarted, network gone, this
    // desk's server process ended).
    void lost();
    // A connection to the server opened: the server answers.
    void found();

    // Keeps an eye on the hotel at `location` while the desk uses it: the listening
    // connection is looked at every few seconds, so that a desk that only shows lists finds
    // out too. Nothing for a hotel on the file.
    void watch(const Location& location);

    // How often the desk tries again, and looks at its listening connection.
    static constexpr int RetryMs = 2000;

signals:
    // Told from the event loop, never from inside the statement that found it out.
    void reachableChanged(bool reachable);

private:
    ServerWatch();
    void tryAgain();
    void comeBack();
    void look();
    void tell();

    bool m_reachable = true;
    int m_losses = 0;
    // A question to the server is on its way (see tryAgain).
    bool m_asking = false;
    bool m_told = true;
    Location m_location;
    QTimer m_retry;
    QTimer m_look;
};

// Makes the writer connections to a server that were lost anew, those not inside a
// transaction; throws StoreError while the server stays away.
void reconnectWriters();

// Reads what waits on the listening connection `db` (see ChangeNotifier) and takes the
// notifications that came with it; false when the connection is gone. `told` is set when at
// least one change was told.
bool readListening(const QSqlDatabase& db, bool& told);

// The refusal of a write that waited its few seconds for another desk's action and gave up
// (the hotel-wide lock or a row held by a desk that froze mid-action).
QString busyText();

// What an action says when the connection broke while its change was being committed and the
// server did not answer again within a few seconds, so that nobody can tell whether it was
// stored.
QString outcomeUnknownText();

} // namespace store
