#pragma once

#include <QString>
#include <QStringList>

// Gives an Administrator account of an existing hotel database a new password, for someone
// who can reach the program's folder when nobody can sign in as an Administrator any more.
namespace PasswordReset {

struct Outcome {
    QString error;     // empty when the password was reset
    QStringList notes; // what else was done, one line each
};

// Sets the password (given in its stored form) of every Administrator account carrying
// `userName` in <folder>/Database/Tesmar.mdb, in one transaction with its user-log row. Other
// accounts carrying the same user ID would still refuse that password at sign-in, so each is
// given a free user ID ("admin-2", ...) and a note says so. Refuses when no Administrator
// account carries the name.
Outcome resetAdministrator(const QString& folder, const QString& userName,
                           const QString& passwordHash);

} // namespace PasswordReset
