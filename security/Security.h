#pragma once

#include <QString>

// How passwords are kept: never as typed, only as a salted Argon2id hash.
namespace Security {

// The stored form of a password (libsodium's Argon2id string, salt and limits included).
// Returns an empty text if hashing fails (out of memory).
QString EncodePassword(const QString& password);

// Whether the typed text is the password of the stored form (exact, case counts).
bool VerifyPassword(const QString& typed, const QString& stored);

// Tests make accounts at libsodium's minimum cost; the program never calls this.
void useMinimumCostForTests();

} // namespace Security
