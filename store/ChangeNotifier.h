#pragma once

#include "store/Location.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace store {

// Tells this desk when a change to the hotel was committed, at any desk (this one included),
// so that open lists show what the hotel holds now. Only a hotel on a database server is
// shared; on the file nothing is told. A burst of commits is told once.
class ChangeNotifier : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeNotifier)

public:
    static ChangeNotifier& instance();

    // Listens to the hotel at `location` on a connection of its own (stops listening for a
    // hotel on the file). Called whenever the store opens: cheap when it listens already, and
    // it listens again once a lost server is back. A server that cannot be reached now is
    // left for the next call; lists still read afresh when they are shown.
    void listen(const Location& location);
    // Stops listening and closes its connection.
    void stop();
    bool listening();
    // Tells the lists once, as a change would: the desk could not hear the hotel for a while
    // (its server was away) and what was committed meanwhile is not known.
    void tellMissed();

signals:
    void changed();

private:
    ChangeNotifier();
    void told();

    QString m_name;
    QString m_server;
    QTimer m_burst;
};

} // namespace store
