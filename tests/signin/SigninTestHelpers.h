#pragma once

#include "../support/TestWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Chooses `userName` in the login list and types the password (nothing chosen for an empty name).
inline void fillLogin(QWidget* login, const QString& userName, const QString& password)
{
    auto* names = control<QComboBox>(login, QStringLiteral("cboUserName"));
    names->setCurrentIndex(names->findText(userName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    auto* box = control<QLineEdit>(login, QStringLiteral("txtpassword"));
    box->clear();
    QTest::keyClicks(box, password);
}

inline void click(QWidget* window, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// The user-log rows as (UserName, Activity, LogDate, LogTime, Status).
inline QList<QVariantList> userLog(const TestWorld& world)
{
    return world.rows(QStringLiteral("SELECT UserName, Activity, LogDate, LogTime, Status "
                                     "FROM userlog_Table ORDER BY rowid"));
}
