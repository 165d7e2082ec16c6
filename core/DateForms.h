#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// Which short date forms a file's stored date texts may have been written in, for a file kept
// before the hotel had a date form of its own: each desk wrote its own locale's short date.
namespace DateForms {

// The short date forms of the usual locales, with four-digit years.
const QStringList& candidates();

// Forms that read every text as the same days.
struct Reading {
    QStringList forms;
    std::vector<QDate> days; // what each text reads as, in the order of the texts
};

// The candidate forms (and `extra`, the desk's own, when it is not among them) that read every
// non-empty text, grouped by the days they read. A form fits a text it writes back exactly;
// only when no form fits every text so are forms taken that merely read them all (a file
// written by desks with and without leading zeros). None: no form reads them all. Digits of
// any script and direction marks are read as DateText::plainDigits() makes them.
std::vector<Reading> fitting(const QStringList& texts, const QString& extra = {});

// The first text that the readings read as different days (the example to ask about).
QString telling(const QStringList& texts, const std::vector<Reading>& readings);

} // namespace DateForms
