/*
 * Runs the program as a separate process and steers it over a local socket, one JSON object per
 * line each way. startToLogin() must come first, since it starts the process and makes the
 * connection the other calls write to. Actions go through command(), which turns a refused reply
 * into false and an error text, while the polling calls use send() and read the reply themselves.
 * Settings and the socket live in a temporary home that belongs to the object.
 */
#include "bench/ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QThread>

namespace {

QJsonObject named(const char* cmd, const QString& target, const QString& text = {})
{
    QJsonObject c{{QStringLiteral("cmd"), QString::fromLatin1(cmd)},
                  {QStringLiteral("target"), target}};
    // Null and empty differ here: a text left out is null and adds no field, while an empty one
    // that is not null is sent, for instance to type nothing.
    if (!text.isNull())
        c.insert(QStringLiteral("text"), text);
    return c;
}

// Sent after an action; its reply is what the action's caller waits for.
const QJsonObject Sync{{QStringLiteral("cmd"), QStringLiteral("sync")}};

} // namespace

ProgramRun::ProgramRun(const QString& hotelFolder) : m_folder(hotelFolder) {}

ProgramRun::~ProgramRun()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    if (m_socket.state() == QLocalSocket::ConnectedState)
        send({{QStringLiteral("cmd"), QStringLiteral("quit")}});
    // The program gets five seconds to leave by itself before it is killed. The second wait
    // collects the killed process before QProcess is destroyed.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

double ProgramRun::startToLogin()
{
    const QString socket = m_home.filePath(QStringLiteral("driver.sock"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESMAR_HOME"), m_folder);
    env.insert(QStringLiteral("TESMAR_SKIP_SPLASH"), QStringLiteral("1"));
    env.insert(QStringLiteral("TESMAR_TEST_DRIVER"), socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Both home variables point into the temporary folder, which keeps the settings of the account
    // running the bench out of the figures.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), m_home.path());
    m_process.setProcessEnvironment(env);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer timer;
    // Started before the process, so creating it counts in the figure.
    timer.start();
    m_process.start(QStringLiteral(TESMAR_PATH), {});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return -1;
    }
    // Connecting fails until the program has made its socket, so the loop tries again for up to 30
    // seconds, and gives up early if the process has ended. Once connected, it asks for the
    // windows until the login is among them. The pauses are 500 microseconds, short enough to add
    // little to the measured time.
    while (timer.elapsed() < 30000) {
        if (m_socket.state() != QLocalSocket::ConnectedState) {
            m_socket.connectToServer(socket);
            if (!m_socket.waitForConnected(50)) {
                if (m_process.state() == QProcess::NotRunning)
                    break;
                QThread::usleep(500);
                continue;
            }
        }
        const QJsonArray windows =
            send({{QStringLiteral("cmd"), QStringLiteral("windows")}}).value(u"windows").toArray();
        for (const auto& window : windows)
            if (window.toObject().value(u"name").toString() == u"fmLogin")
                return static_cast<double>(timer.nsecsElapsed()) / 1e6;
        QThread::usleep(500);
    }
    m_error = QStringLiteral("the login window never showed");
    return -1;
}

bool ProgramRun::logIn(const QString& user, const QString& password)
{
    // The chain stops at the first step that fails, so error() tells of that step.
    return command(named("choose", QStringLiteral("cboUserName"), user)) &&
           command(named("type", QStringLiteral("txtpassword"), password)) &&
           command(named("click", QStringLiteral("cmdOK"))) && command(Sync);
}

bool ProgramRun::trigger(const QString& action)
{
    return command(named("trigger", action)) && command(Sync);
}

bool ProgramRun::click(const QString& button)
{
    return command(named("click", button)) && command(Sync);
}

QString ProgramRun::waitForText(const QString& control, const QString& start, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QJsonObject reply;
    // Asks every 20 ms or so. An empty text does not count as a match, even when `start` is empty,
    // because an empty result means failure to the caller.
    while (timer.elapsed() < timeoutMs) {
        reply = send(named("read", control));
        const QString text = reply.value(u"text").toString();
        if (!text.isEmpty() && text.startsWith(start))
            return text;
        QThread::msleep(20);
    }
    // On a timeout, the open windows and the messages go into the error, to show what the program
    // was doing instead.
    const QJsonArray windows =
        send({{QStringLiteral("cmd"), QStringLiteral("windows")}}).value(u"windows").toArray();
    const QJsonArray messages =
        send({{QStringLiteral("cmd"), QStringLiteral("messages")}}).value(u"messages").toArray();
    m_error = QStringLiteral("%1 never read \"%2...\" (%3); windows %4; messages %5")
                  .arg(control, start, reply.value(u"error").toString(),
                       QString::fromUtf8(QJsonDocument(windows).toJson(QJsonDocument::Compact)),
                       QString::fromUtf8(QJsonDocument(messages).toJson(QJsonDocument::Compact)));
    return {};
}

qint64 ProgramRun::residentMemory() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line read keeps its newline, so an empty one means the end of the file. "VmRSS:   123456
    // kB" loses its label, is cut at the space to 123456, and times 1024 gives 126418944 bytes.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

QJsonObject ProgramRun::send(const QJsonObject& command)
{
    // Compact JSON holds no raw line break, so the newline marks the end of a command.
    m_socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    // A reply may come in pieces, hence the loop until a whole line is there; each wait lasts up
    // to 60 seconds. Silence becomes a reply of the usual failed form, so callers need no second
    // error path.
    while (!m_socket.canReadLine()) {
        if (!m_socket.waitForReadyRead(60000))
            return {{QStringLiteral("ok"), false},
                    {QStringLiteral("error"), QStringLiteral("no reply")}};
    }
    return QJsonDocument::fromJson(m_socket.readLine()).object();
}

bool ProgramRun::command(const QJsonObject& command)
{
    const QJsonObject reply = send(command);
    // A reply without an `ok` field, or one that is not a JSON object, counts as failed too.
    if (reply.value(u"ok").toBool())
        return true;
    m_error = QStringLiteral("%1 %2: %3")
                  .arg(command.value(u"cmd").toString(), command.value(u"target").toString(),
                       reply.value(u"error").toString());
    return false;
}
