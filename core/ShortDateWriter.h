#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

// Writes many dates exactly as DateText::shortDate() writes them, for a calendar of thousands
// of days: the short date format is taken apart once, and each of its numbers is written by
// the locale once per value it can take (days 1-31, months 1-12, each year once), so a date
// costs a few appends instead of parsing the format and writing it through the locale. A
// format it does not take apart (quoted text, letters other than d, M and y) is written by
// the locale for every date, as shortDate() does.
class ShortDateWriter {
public:
    ShortDateWriter();

    QString write(const QDate& date);

private:
    enum class Part { Text, Day, Weekday, Month, Year };
    struct Piece {
        Part part = Part::Text;
        QString text;                // the literal text, or the token ("dd", "MMM", "yyyy")
        std::vector<QString> values; // day, weekday or month texts, indexed from 1
    };

    bool takeApart();

    const QLocale m_locale;
    const QString m_format;
    std::vector<Piece> m_pieces; // empty when the format is written by the locale every time
    int m_year = 0;              // the year last written, and its text for each year piece
    std::vector<QString> m_yearTexts;
};
