/*
 * Writes dates from texts prepared in advance. The constructor has takeApart() split the locale's
 * short format into pieces, with a table of texts for each day, weekday and month piece; write()
 * then joins the pieces by looking up the date's numbers. Year texts are made on demand and kept
 * for the last year written, so dates that stay within one year reuse them. An empty piece list
 * sends write() back to the locale.
 */
#include "core/ShortDateWriter.h"

#include "core/DateText.h"

namespace {

// A reference date for each value a token can take: January 2001 has 31 days, and its first
// day is a Monday, so January the w-th is weekday w.
QDate dayOfJanuary(int day)
{
    return {2001, 1, day};
}

} // namespace

ShortDateWriter::ShortDateWriter() : m_format(DateText::shortDateFormat())
{
    // A format refused halfway leaves the pieces found so far, and write() would take them for the
    // whole format.
    if (!takeApart())
        m_pieces.clear();
}

// Walks the format in runs of equal characters. "dd/MM/yyyy" gives Day, Text, Month, Text, Year,
// so for 5 March write() picks values[5] and values[3] around the slashes.
bool ShortDateWriter::takeApart()
{
    for (qsizetype at = 0; at < m_format.size();) {
        const QChar c = m_format.at(at);
        qsizetype run = 1;
        while (at + run < m_format.size() && m_format.at(at + run) == c)
            ++run;
        if (c != u'd' && c != u'M' && c != u'y') {
            if (c == u'\'' || (c.isLetter() && c.unicode() < 128))
                return false; // quoted text or another field: left to the locale
            // Neighbouring separators of different characters, such as a comma and a blank, join
            // into one text piece.
            if (m_pieces.empty() || m_pieces.back().part != Part::Text)
                m_pieces.push_back({Part::Text, {}, {}});
            m_pieces.back().text += m_format.mid(at, run);
            at += run;
            continue;
        }
        // Only d to dddd, M to MMMM, yy and yyyy are taken apart; other lengths go to the locale.
        if (run > 4 || (c == u'y' && run != 2 && run != 4))
            return false;
        const QString token = m_format.mid(at, run);
        // Year is what remains if no branch below matches; its values stay empty because years
        // have no small fixed range.
        Piece piece{Part::Year, token, {}};
        if (c == u'd' && run <= 2) {
            piece.part = Part::Day;
            // Slot 0 is a filler, so that the day number itself is the index.
            for (int day = 0; day <= 31; ++day)
                piece.values.push_back(day ? m_locale.toString(dayOfJanuary(day), token)
                                           : QString());
        } else if (c == u'd') {
            piece.part = Part::Weekday;
            for (int weekday = 0; weekday <= 7; ++weekday)
                piece.values.push_back(weekday ? m_locale.toString(dayOfJanuary(weekday), token)
                                               : QString());
        } else if (c == u'M') {
            piece.part = Part::Month;
            for (int month = 0; month <= 12; ++month)
                piece.values.push_back(month ? m_locale.toString(QDate(2001, month, 1), token)
                                             : QString());
        }
        m_pieces.push_back(std::move(piece));
        at += run;
    }
    return true;
}

QString ShortDateWriter::write(const QDate& date)
{
    // Years before 1000 or before the common era are written as the locale writes them.
    if (m_pieces.empty() || !date.isValid() || date.year() < 1000)
        return m_locale.toString(date, m_format);
    if (date.year() != m_year || m_yearTexts.empty()) {
        m_year = date.year();
        m_yearTexts.clear();
        for (const Piece& piece : m_pieces)
            if (piece.part == Part::Year)
                m_yearTexts.push_back(m_locale.toString(QDate(m_year, 1, 1), piece.text));
    }
    QString text;
    text.reserve(m_format.size() + 8);
    // m_yearTexts holds one text per year piece in piece order, so stepping once at each year
    // piece keeps the two in line.
    auto yearText = m_yearTexts.cbegin();
    for (const Piece& piece : m_pieces) {
        switch (piece.part) {
        case Part::Text:
            text += piece.text;
            break;
        case Part::Day:
            text += piece.values[date.day()];
            break;
        case Part::Weekday:
            text += piece.values[date.dayOfWeek()];
            break;
        case Part::Month:
            text += piece.values[date.month()];
            break;
        case Part::Year:
            text += *yearText++;
            break;
        }
    }
    return text;
}
