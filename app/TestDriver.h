#pragma once

#include <QLocalServer>
#include <QObject>

#include <deque>

#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>

class QLocalSocket;

// A command socket for end-to-end tests of the real program, built only into the test
// executable `tesmar-testdrive` (the installed `tesmar` has none). It starts when the
// environment variable TESMAR_TEST_DRIVER names a socket path that does not exist yet. One
// JSON object per line in, one per line out. It finds controls by their objectName, as the
// unit tests do, records every message box and answers it.
//
// Commands ("cmd"): windows, read, type, choose, click, trigger and action (a QAction by
// objectName: use it, or only ask whether it may be used), call (a slot, signal or invokable
// by name, "times" over), key, close, grab (the window to a PNG "file"), messages, answer,
// clock, sync, quit. Clicks, triggers and closes run on the next turn of the event loop, so a
// window they open with exec() keeps the socket served.
//
// Two more switches of test runs, honoured by the test executable only: TESMAR_TEST_PRINT_DIR
// names a folder into which the report screens print straight to PDF files instead of showing
// their print preview, and TESMAR_SKIP_SPLASH shows the login without the splash.
class TestDriver : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestDriver)

public:
    // Starts the driver when the environment asks for it; returns nullptr otherwise.
    static TestDriver* startIfRequested(QObject* parent);

private:
    TestDriver(const QString& socketPath, QObject* parent);
    void acceptClient();
    void readCommands(QLocalSocket* client);
    QJsonObject run(const QJsonObject& command);

    QLocalServer m_server;
    QJsonArray* m_messages = nullptr;
    std::deque<QMessageBox::StandardButton> m_answers;
};
