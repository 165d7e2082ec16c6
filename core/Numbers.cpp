/*
 * Converts between text and doubles, with two readers of different tolerance. leading() strips
 * blanks and takes what number it can from the front, while strict() asks the locale first and
 * then accepts a plain '.' number only if it fills the whole text. Both share numberPrefixLength()
 * to find how far a number reaches before strtod sees it, and neither returns an infinity or NaN.
 */
#include "core/Numbers.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace Numbers {

namespace {

bool isIgnoredBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Length of the longest prefix of s that forms a decimal number.
qsizetype numberPrefixLength(const QString& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps to ASCII, which
    // toLatin1() and strtod can handle.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point, such as "-" or "+.", is no number.
    if (digits == 0)
        return 0;
    // An exponent counts only when at least one digit follows it.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        // j looks ahead while i stays put, so "12e+" yields length 2 and "1e3" yields 3.
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128)
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

} // namespace

double leading(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!isIgnoredBlank(c))
            compact.append(c);
    const qsizetype len = numberPrefixLength(compact);
    if (len == 0)
        return 0.0;
    const QByteArray ascii = compact.left(len).toLatin1();
    const double value = std::strtod(ascii.constData(), nullptr);
    // An overflowing text such as "1e999" becomes infinity in strtod and reads as 0.
    return std::isfinite(value) ? value : 0.0;
}

bool strict(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    double parsed = QLocale().toDouble(trimmed, &ok);
    // Comparing the prefix with the full length makes "12abc" fail here, although leading() would
    // read 12.
    if (!ok && numberPrefixLength(trimmed) == trimmed.size()) {
        parsed = std::strtod(trimmed.toLatin1().constData(), nullptr);
        ok = true;
    }
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

QString show(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also turns -0 into 0
    return QString::number(value, 'g', 15);
}

qint64 roundToWhole(double value)
{
    return static_cast<qint64>(std::nearbyint(value)); // default rounding mode: halves to even
}

} // namespace Numbers
