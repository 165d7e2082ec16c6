#pragma once

#include <QLocalServer>
#include <QObject>

#include <deque>

#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>

class QLocalSocket;

// A command socket for end-to-end tests of the real program. It exists only when the
// environment variable TESMAR_TEST_DRIVER names a socket path; the shipped program never
// starts it otherwise. One JSON object per line in, one per line out. It finds controls by
// their objectName, as the unit tests do, records every message box and answers it.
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
