#pragma once

#include <QString>
#include <QVariantList>

// The user log: one appended userlog_Table row per logged action.
namespace UserLog {

// Appends (CurrentUserName, activity, today, now, "Successful") through rsUserLog.
// Call it inside the action's transaction so the row is stored with the action.
void append(const QString& activity);
// The same for a named user (the login logs the name just chosen), with the row's status
// ("Successful", or "Failed" for a refused sign-in).
void appendFor(const QString& userName, const QString& activity,
               const QString& status = QStringLiteral("Successful"));
// The five values of such a row, for a statement on a connection of its own
// ("INSERT INTO userlog_Table VALUES (?, ?, ?, ?, ?)").
QVariantList rowFor(const QString& userName, const QString& activity,
                    const QString& status = QStringLiteral("Successful"));

} // namespace UserLog
