#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The hotel's date form (DateText::hotelDateForm) kept in the file as a hotel setting, so
// that every desk, in whatever language, writes and reads stay dates alike.
namespace HotelDateForm {

inline const QString SettingName = QStringLiteral("DateForm");

// The distinct date texts of stays, bookings and accounts in the seed's columns, as the
// file holds them now.
QStringList storedDateTexts();

// An older file whose dates read as more than one set of days: the forms that read them
// (one for each set of days, in the order to offer them) and a stored text they read
// differently, to show as the example.
struct Choice {
    QStringList forms;
    QString example;
};
// Chooses one of the forms, or none yet (nobody signed in who may be asked): the file is then
// read in the desk's own form, if it is one of them, for now and the question comes again
// at the next opening.
using Chooser = std::function<std::optional<QString>(const Choice&)>;
void setChooser(Chooser chooser); // none: never decided here, as with nobody to ask

// Makes the form of the hotel whose connection Database::OpenDatabase has just published known
// to DateText, which keeps it for every date read until the next opening (one setting read a
// connection, so a restored or another file is read afresh): the stored setting; for a file
// without it, the form its dates were written in, worked out once and stored (asking the
// chooser when the dates cannot tell), or the desk's own form for a file without dates.
// Throws store::StoreError.
void settle();
// Forgets the form read (the store is closed; the next hotel may be another file).
void forget();

} // namespace HotelDateForm
