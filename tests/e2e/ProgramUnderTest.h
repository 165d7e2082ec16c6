#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

// The real `tesmar` program started headless on a new hotel made by `tesmar-newdb`, driven
// through its test-driver socket. When TESMAR_TEST_SERVER names a database server, the hotel
// is made there, in a schema of its own that the folder's settings name.
class ProgramUnderTest {
public:
    static inline const QString AdminUser = QStringLiteral("owner");
    static inline const QString AdminPassword = QStringLiteral("Day-1 pass");

    // Makes the program folder (database through tesmar-newdb) without starting the program.
    ProgramUnderTest();
    ~ProgramUnderTest();

    QString folder() const { return m_dir.path(); }
    QString databaseFile() const;
    // The connection string of the hotel on the server; empty when it is a file.
    QString server() const { return m_server; }
    // Where the report screens write their PDF files (they print there without a preview).
    QString printFolder() const;

    // Starts the program and connects to its driver; false with the reason in error().
    // `environment` ("NAME=value") goes over the usual one, e.g. to run it on an X display.
    bool start(const QStringList& environment = {});
    bool waitForExit(int ms = 20000);
    int exitCode() const { return m_process.exitCode(); }
    void kill();
    QString error() const { return m_error; }
    QByteArray output() { return m_process.readAllStandardError(); }

    // One command; the reply object ("ok": true/false, "error": ...).
    QJsonObject send(const QJsonObject& command);
    bool click(const QString& control, const QString& window = {});
    bool type(const QString& control, const QString& text, const QString& window = {});
    bool choose(const QString& control, const QString& item, const QString& window = {});
    bool trigger(const QString& action);
    bool close(const QString& control);
    // Invokes a slot, signal or invokable method of a control `times` times, at once.
    bool call(const QString& control, const QString& method, int times = 1,
              const QString& window = {});
    // Saves the window holding the control as a PNG file.
    bool grab(const QString& control, const QString& file);
    // Whether a menu action can be used now (present, visible and enabled).
    bool available(const QString& action);
    QString read(const QString& control, const QString& window = {});
    QStringList items(const QString& control, const QString& window = {});
    bool enabled(const QString& control, const QString& window = {});
    QStringList windows();
    // Messages shown since the last call, as their texts.
    QStringList messages();
    void answer(const QString& button);
    void setClock(const QString& isoMoment);

private:
    QTemporaryDir m_dir;
    QString m_schema;
    QString m_server;
    QProcess m_process;
    QLocalSocket m_socket;
    QString m_error;
};

// Reads the database file with the sqlite3 library directly, not the program's store; or,
// given a server, the hotel there through a connection of its own (statements written as for
// the file, given in the server's form).
class IndependentReader {
public:
    explicit IndependentReader(const QString& file, const QString& server = {});
    ~IndependentReader();
    IndependentReader(const IndependentReader&) = delete;
    IndependentReader& operator=(const IndependentReader&) = delete;
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& table);

private:
    struct sqlite3* m_db = nullptr;
    QString m_serverConnection; // the name of the server connection, when reading one
};
