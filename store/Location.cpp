/*
 * Works out from the program folder whether the hotel is a local database file or a PostgreSQL
 * server. hotelLocation() starts from the local file and switches to the server only when the
 * settings file holds the server key, passing its text through readServerSetting(). A setting that
 * cannot be used comes back as a problem text in the location, not as an exception.
 */
#include "store/Location.h"

#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace store {

namespace {
const QString ServerKey = QStringLiteral("Database/Server");
} // namespace

// The server text is empty when the setting was refused; the file, by then the settings file, is
// named instead.
QString Location::label() const
{
    return onServer() && !server.isEmpty() ? QStringLiteral("server: ") + server : file;
}

ServerSetting readServerSetting(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {{}, QCoreApplication::translate("Store", "The database server setting is empty.")};
    if (value.startsWith(QLatin1String("postgres://")) ||
        value.startsWith(QLatin1String("postgresql://")))
        return {{},
                QCoreApplication::translate(
                    "Store", "The database server setting must be written as key=value "
                             "pairs (host=... dbname=...) or a service name, not as a URI.")};
    // The driver joins its options with ';', so a ';' would split a value in two.
    if (value.contains(u';'))
        return {{},
                QCoreApplication::translate("Store",
                                            "The database server setting must not contain ';'.")};
    // Without a "=" the text can only be a service name: "tesmar" becomes "service=tesmar".
    if (!value.contains(u'=')) {
        static const QRegularExpression serviceName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        if (!serviceName.match(value).hasMatch())
            return {{}, QStringLiteral("\"%1\" is not a service name.").arg(value)};
        return {QStringLiteral("service=") + value, {}};
    }
    // The word must start the text or follow white space, in upper or lower case, so "host=a
    // Password = b" is refused.
    static const QRegularExpression password(QStringLiteral("(^|\\s)password\\s*="),
                                             QRegularExpression::CaseInsensitiveOption);
    if (password.match(value).hasMatch())
        return {{},
                QCoreApplication::translate(
                    "Store", "The database server setting holds a password. Remove it: "
                             "the password belongs in the password file (~/.pgpass) or "
                             "the service file.")};
    return {value, {}};
}

Location hotelLocation(const QString& folder)
{
    Location location;
    const QDir dir(folder.isEmpty() ? ProgramFolder::path() : folder);
    location.file = dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
    const QString settingsFile = dir.filePath(QStringLiteral("Tesmar.ini"));
    if (!QFileInfo::exists(settingsFile))
        return location;
    const QSettings settings(settingsFile, QSettings::IniFormat);
    if (!settings.contains(ServerKey))
        return location;
    const ServerSetting setting = readServerSetting(settings.value(ServerKey).toString());
    // Set even when the setting has a problem, so that a mistyped server never makes the desk fall
    // back to the local file.
    location.engine = Engine::PostgreSQL;
    location.server = setting.connection;
    location.problem = setting.problem;
    if (!setting.problem.isEmpty())
        location.file = settingsFile; // messages name the file that holds the bad setting
    return location;
}

} // namespace store
