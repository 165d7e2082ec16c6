#pragma once

#include <QString>

// A new hotel: the database with every table and a ready hotel in it, and the tips file.
namespace NewHotel {

struct Administrator {
    QString userName;
    QString passwordHash; // stored form, see Security::EncodePassword
};

// Makes <folder>/Database/Tesmar.mdb (readable by its owner only) and <folder>/TIPOFDAY.TXT.
// Refuses to touch an existing database. Returns an empty text on success, else the cause.
QString create(const QString& folder, const Administrator& administrator);

// The rooms of the new hotel by type, as "101", "102", ...
QStringList roomNumbers(int roomTypeIndex);

} // namespace NewHotel
