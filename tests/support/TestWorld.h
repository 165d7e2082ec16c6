#pragma once

#include "common/Messages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QWidget>

#include <deque>

// A fresh world for one test function: a new temporary program folder with a new hotel
// database and tips file, settings kept inside it, the locale fixed to English (US), the clock
// set (15 July 2009, 10:00:00), and every message box recorded and answered as the test chooses.
// Destroying it drops the shared store and puts everything back.
class TestWorld {
public:
    static inline const QString AdminUser = QStringLiteral("admin");
    static inline const QString AdminPassword = QStringLiteral("Secret#1");

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    QString folder() const;
    QString databaseFile() const;

    // The tests run against a database server when TESMAR_TEST_SERVER names one (a libpq
    // connection string): each world then keeps its hotel in a schema of its own there, named
    // in the folder's settings. Cases about the embedded file itself skip themselves.
    static QString testServer();
    static bool onServer() { return !testServer().isEmpty(); }
    // The connection string of this world's hotel on the server; empty without a server.
    QString server() const { return m_server; }

    // Clock
    void setNow(const QDateTime& moment);

    // Sign someone in without the login screen.
    void signIn(const QString& userName, const QString& accessType);
    // Adds an account directly to the database (password stored hashed, at minimum cost).
    void addAccount(const QString& fullName, const QString& userName, const QString& password,
                    const QString& accessType);

    // Messages shown so far, oldest first.
    QList<Messages::Message> messages;
    QStringList messageTexts() const;
    Messages::Message lastMessage() const;
    void clearMessages() { messages.clear(); }
    // Queues the answer to the next message box; with none queued, a Yes/No box is answered
    // Yes and any other box with its first button (OK).
    void answerNext(QMessageBox::StandardButton answer);

    // Independent reads of the database file through a connection of their own, opened
    // afresh for each call, so they see what has reached the file.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    int count(const QString& table) const;
    // Runs a statement directly on the file (to set up a case).
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement once for each row of values, through one connection and transaction
    // (to set up many rows at once).
    void execEach(const QString& sql, const QList<QVariantList>& rows) const;

private:
    void makeServerSchema();
    void dropServerSchema();

    QTemporaryDir m_dir;
    QString m_schema;
    QString m_server;
    std::deque<QMessageBox::StandardButton> m_answers;
};

// The named child widget of a window, failing the test when it is missing or of another type.
template <typename T>
T* control(QWidget* window, const QString& objectName)
{
    T* found = window->findChild<T*>(objectName);
    if (!found)
        qFatal("control %s not found in %s", qPrintable(objectName),
               qPrintable(window->objectName()));
    return found;
}
