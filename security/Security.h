#pragma once

#include <QString>

// How passwords are kept: never as typed, only as a salted Argon2id hash.
namespace Security {

// The stored form of a password (libsodium's Argon2id string, salt and limits included).
// Returns an empty text if hashing fails (out of memory).
QString EncodePassword(const QString& password);

// Whether the typed text is the password of the stored form (exact, case counts).
bool VerifyPassword(const QString& typed, const QString& stored);

// Whether `stored` is a stored form VerifyPassword can check in reasonable time: libsodium's
// Argon2 string, as EncodePassword writes it, whose memory and time costs are at most
// libsodium's "sensitive" limits. A password kept in any other form can never be signed in
// with.
bool IsCheckable(const QString& stored);

// Tests make accounts at libsodium's minimum cost; the program never calls this.
void useMinimumCostForTests();

} // namespace Security
