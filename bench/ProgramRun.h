#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real `tesmar` program on a hotel folder, headless, without the splash, driven through
// its test-driver socket. The program is ended when the object goes.
class ProgramRun {
public:
    explicit ProgramRun(const QString& hotelFolder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Starts the program and waits until its login window is shown; returns the milliseconds
    // from the start to then, or a negative number with the reason in error().
    double startToLogin();
    // Logs in; false with the reason in error().
    bool logIn(const QString& user, const QString& password);
    // Triggers a menu entry (objectName of its action) or clicks a button, and waits until
    // the program has handled it; false with the reason in error().
    bool trigger(const QString& action);
    bool click(const QString& button);
    // Waits until a control's text begins with `start`; returns its text, or an empty text
    // with the reason in error().
    QString waitForText(const QString& control, const QString& start, int timeoutMs = 120000);
    // The program's resident memory in bytes now (VmRSS), 0 when unknown.
    qint64 residentMemory() const;

    const QString& error() const { return m_error; }

private:
    QJsonObject send(const QJsonObject& command);
    bool command(const QJsonObject& command);

    QString m_folder;
    QTemporaryDir m_home;
    QProcess m_process;
    QLocalSocket m_socket;
    QString m_error;
};
