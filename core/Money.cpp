/*
 * Reads, rounds, calculates and writes amounts as whole millionths in integer arithmetic, so no
 * binary fraction creeps in. Typed text goes through parseForm() and judge(), which report what is
 * wrong; stored text goes through readStored(), which takes what number it can. Both end in
 * unitsOf(), the one place where digits become millionths. On the way out format() builds the text
 * for the stored and the shown form alike. Results are checked against the limit before they are
 * narrowed to 64 bits.
 */
#include "core/Money.h"

#include <QCoreApplication>
#include <QStringView>

#include <algorithm>

namespace {

// Wide enough for the product of two amounts at the limit: 10^18 × 10^18 is 10^36, and 128 bits
// reach about 1.7 × 10^38.
__extension__ typedef __int128 Wide;

// The result fits for exponents up to 38; the callers here stay at 18 or below.
constexpr Wide pow10(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// numerator / divisor (divisor > 0), the quotient rounded to the nearest, halves to even.
Wide divideRoundingHalfEven(Wide numerator, Wide divisor)
{
    Wide quotient = numerator / divisor;
    const Wide remainder = numerator % divisor; // takes the numerator's sign
    const Wide twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    // 25 / 10 stays at 2 and 35 / 10 goes from 3 to 4. The direction comes from the numerator, as
    // the quotient may be 0 and have no sign: -7 / 10 gives -1.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

bool withinLimit(Wide units)
{
    return units <= Money::LimitUnits && units >= -Money::LimitUnits;
}

// Digits of other scripts are refused, since the callers take a digit's value as its distance from
// '0'.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of a decimal number split at its point, with a power of ten applied, as
// millionths rounded halves to even. No value when its magnitude passes the limit.
std::optional<Wide> unitsOf(QStringView integerDigits, QStringView fractionDigits, int exponent,
                            bool negative)
{
    QString digits = integerDigits.toString() + fractionDigits.toString();
    // The place of the point may be negative or lie past the last digit once the exponent is
    // added.
    qsizetype point = integerDigits.size() + exponent; // digits before the point
    // "0.05" arrives as "005" with the point at 1 and leaves as "5" with the point at -1. The
    // shift below is then -1 - 1 + 6 = 4, which gives 50000 millionths.
    while (!digits.isEmpty() && digits.front() == u'0') {
        digits.remove(0, 1);
        --point;
    }
    // Nothing but zeros is zero, whatever the exponent.
    if (digits.isEmpty())
        return Wide(0);
    // units = digits × 10^(point − size + 6)
    const qsizetype shift = point - digits.size() + Money::Decimals;
    Wide units = 0;
    if (shift >= 0) {
        // Checked before multiplying, so that a large exponent cannot overflow; the exact limit is
        // tested at the end.
        if (digits.size() + shift > 19) // 10^18 millionths is the limit: 19 digits
            return std::nullopt;
        for (QChar c : digits)
            units = units * 10 + (c.unicode() - u'0');
        units *= pow10(static_cast<int>(shift));
    } else {
        // "0.0000015" has the digits "15", of which one is kept. The count is negative when the
        // number starts further right than the first place after the millionths.
        const qsizetype kept = digits.size() + shift; // digits left of the rounding place
        if (kept > 19)
            return std::nullopt;
        for (qsizetype i = 0; i < kept; ++i)
            units = units * 10 + (digits.at(i).unicode() - u'0');
        const QStringView dropped = QStringView(digits).mid(std::max<qsizetype>(kept, 0));
        // Leading zeros of the dropped part lie between the kept digits and the first dropped
        // digit when kept < 0: then the dropped part starts below the half.
        const bool startsAtRoundingPlace = kept >= 0;
        const QChar first = dropped.isEmpty() ? u'0' : dropped.front();
        const bool restNonZero =
            dropped.size() > 1 &&
            std::any_of(dropped.begin() + 1, dropped.end(), [](QChar c) { return c != u'0'; });
        if (startsAtRoundingPlace) {
            // The dropped part decides: "0.0000015" is a half after an odd 1 and goes up to 2,
            // "0.0000025" stays at 2, and "0.00000251" is past the half and goes up to 3.
            if (first > u'5' || (first == u'5' && (restNonZero || units % 2 != 0)))
                ++units;
        }
    }
    // The sign comes after the rounding, so an amount and its negative round to the same
    // magnitude.
    if (negative)
        units = -units;
    if (!withinLimit(units))
        return std::nullopt;
    return units;
}

// The other fields count only when isNumber is set. One of the two digit strings may then be
// empty, as the integer part of ".5" is, but not both.
struct Parsed {
    bool isNumber = false;
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
};

// A whole text in one number form: optional sign, digits in groups of three with `group`
// between them (or none), optionally `point` and at least one digit.
Parsed parseForm(const QString& text, const QString& point, const QStringList& groups,
                 const QStringList& minusSigns, const QStringList& plusSigns)
{
    Parsed parsed;
    QStringView rest(text);
    for (const QString& minus : minusSigns) {
        if (!minus.isEmpty() && rest.startsWith(minus)) {
            parsed.negative = true;
            rest = rest.mid(minus.size());
            break;
        }
    }
    // One sign at most: after a minus no plus is looked for, so "-+5" keeps its plus and fails at
    // the end.
    if (!parsed.negative) {
        for (const QString& plus : plusSigns) {
            if (!plus.isEmpty() && rest.startsWith(plus)) {
                rest = rest.mid(plus.size());
                break;
            }
        }
    }
    // Integer part, with group separators only between groups of three.
    qsizetype groupLength = 0;
    bool grouped = false;
    while (!rest.isEmpty()) {
        if (isAsciiDigit(rest.front())) {
            parsed.integerDigits += rest.front();
            ++groupLength;
            rest = rest.mid(1);
            continue;
        }
        const auto separator = std::find_if(groups.begin(), groups.end(), [&](const QString& g) {
            return !g.isEmpty() && rest.startsWith(g);
        });
        if (separator == groups.end())
            break;
        // The first group has one to three digits and each later one exactly three, so "1234,567"
        // is refused where the comma groups.
        if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3))
            return {};
        grouped = true;
        groupLength = 0;
        rest = rest.mid(separator->size());
    }
    // The last group has no separator after it to check it: this refuses "12,34".
    if (grouped && groupLength != 3)
        return {};
    if (!point.isEmpty() && rest.startsWith(point)) {
        rest = rest.mid(point.size());
        while (!rest.isEmpty() && isAsciiDigit(rest.front())) {
            parsed.fractionDigits += rest.front();
            rest = rest.mid(1);
        }
        if (parsed.fractionDigits.isEmpty())
            return {};
    }
    // The whole text must be used up; "12abc" and a lone sign are no numbers.
    if (!rest.isEmpty() || (parsed.integerDigits.isEmpty() && parsed.fractionDigits.isEmpty()))
        return {};
    parsed.isNumber = true;
    return parsed;
}

Money::Reading judge(const Parsed& parsed, const Money::Options& options)
{
    // Closing zeros do not count as decimals: "1.500" passes where two are allowed.
    QString fraction = parsed.fractionDigits;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // The size is judged first, so a huge number with many decimals is reported as too large.
    // Rounding in unitsOf() reaches no accepted amount, since more decimals than Money::Decimals
    // are refused next.
    const std::optional<Wide> units = unitsOf(parsed.integerDigits, fraction, 0, parsed.negative);
    if (!units)
        return {std::nullopt, Money::Problem::TooLarge};
    if (fraction.size() > std::min(options.maxDecimals, Money::Decimals))
        return {std::nullopt, Money::Problem::TooManyDecimals};
    // The value is tested and not the typed sign, so "-0" passes.
    if (*units < 0 && !options.allowNegative)
        return {std::nullopt, Money::Problem::Negative};
    return {Money::fromUnits(static_cast<qint64>(*units)), Money::Problem::None};
}

// Decimal text of a whole number of millionths rounded to `decimals`, with the given point and
// group separator (none when empty) and minus sign.
QString format(Wide units, int decimals, const QString& point, const QString& group,
               const QString& minus)
{
    decimals = std::clamp(decimals, 0, Money::Decimals);
    // Rounding comes before the sign is looked at: -0.004 at two decimals becomes 0 and is written
    // without a minus.
    const Wide scaled = divideRoundingHalfEven(units, pow10(Money::Decimals - decimals));
    const bool negative = scaled < 0;
    Wide magnitude = negative ? -scaled : scaled;
    const Wide divisor = pow10(decimals);
    // 1234.5 at two decimals is 123450 here, split by 100 into 1234 and 50.
    Wide whole = magnitude / divisor;
    Wide fraction = magnitude % divisor;

    QString wholeDigits;
    // Runs at least once, so that amounts below one get their "0" before the point.
    do {
        wholeDigits.prepend(QChar(u'0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    if (!group.isEmpty()) {
        // Goes from right to left, so an inserted separator does not move the places still to
        // come: "1234567" is cut at 4, then at 1.
        for (qsizetype at = wholeDigits.size() - 3; at > 0; at -= 3)
            wholeDigits.insert(at, group);
    }
    QString text = (negative ? minus : QString()) + wholeDigits;
    if (decimals > 0) {
        // Filled from the right into a string of full width, which keeps the leading zeros: 5
        // hundredths are written "05".
        QString fractionDigits(decimals, u'0');
        for (int i = decimals - 1; i >= 0; --i) {
            fractionDigits[i] = QChar(u'0' + static_cast<int>(fraction % 10));
            fraction /= 10;
        }
        text += point + fractionDigits;
    }
    return text;
}

QString storedForm(Wide units)
{
    QString text = format(units, Money::Decimals, QStringLiteral("."), {}, QStringLiteral("-"));
    // 1500500000 units come as "1500.500000" and leave as "1500.5"; 2000000 units leave as "2".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// Only the point, the group separator and the minus sign come from the locale; the digits are
// written 0-9.
QString shownForm(Wide units, const QLocale& locale, int decimals)
{
    const QString group = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                              ? QString()
                              : locale.groupSeparator();
    return format(units, decimals, locale.decimalPoint(), group, locale.negativeSign());
}

} // namespace

std::optional<Money> Money::fromUnits(qint64 units)
{
    if (!withinLimit(units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::fromWhole(qint64 whole)
{
    // Tested before the multiplication, which could otherwise overflow 64 bits.
    if (whole > LimitWhole || whole < -LimitWhole)
        return std::nullopt;
    return Money(whole * UnitsPerWhole);
}

Money::Reading Money::read(const QString& text, const Options& options, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (options.allowEmpty)
            return {Money(), Problem::None};
        return {std::nullopt, Problem::Empty};
    }
    QStringList groups{locale.groupSeparator()};
    // Locales that group with a no-break space are typed with a plain one as often.
    if (groups.front().trimmed().isEmpty())
        groups << QStringLiteral(" ") << QString(QChar(0x00A0)) << QString(QChar(0x202F));
    if (locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        groups.clear();
    const QStringList minus{locale.negativeSign(), QStringLiteral("-"), QString(QChar(0x2212))};
    const QStringList plus{locale.positiveSign(), QStringLiteral("+")};

    // The locale's own form goes first, since a text can fit both: "1.500" is fifteen hundred
    // where the point groups, and one and a half where it marks the decimals.
    const Parsed local = parseForm(trimmed, locale.decimalPoint(), groups, minus, plus);
    if (local.isNumber)
        return judge(local, options);
    // Where the point groups, "1.5" fails above for its short group and is read here as one and a
    // half.
    const Parsed plain = parseForm(trimmed, QStringLiteral("."), {}, minus, plus);
    if (plain.isNumber)
        return judge(plain, options);
    return {std::nullopt, Problem::NotANumber};
}

QString Money::problemText(Problem problem, const QString& fieldCaption, const Options& options)
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return QCoreApplication::translate("Money", "%1: enter an amount.").arg(fieldCaption);
    case Problem::NotANumber:
        return QCoreApplication::translate("Money",
                                           "%1: this is not an amount. Type a number such as %2.")
            .arg(fieldCaption, Money(1'500'500'000).shown());
    // The example, 1500.5, is written by shown() like other amounts, so it shows a form that can
    // be typed.
    case Problem::Negative:
        return QCoreApplication::translate("Money", "%1: the amount cannot be negative.")
            .arg(fieldCaption);
    case Problem::TooLarge:
        return QCoreApplication::translate("Money", "%1: the amount is too large (the most is %2).")
            .arg(fieldCaption, Money(LimitUnits).shown(QLocale(), 0));
    case Problem::TooManyDecimals:
        // The same smaller value that judge() applies, so the message names the limit that was
        // really used.
        return QCoreApplication::translate("Money", "%1: use at most %2 decimal places.")
            .arg(fieldCaption)
            .arg(std::min(options.maxDecimals, Decimals));
    }
    return {};
}

// Reports no failure: text without a leading number, or with one past the limit, gives the same
// Money() as an empty text. Unlike read(), it uses no locale and lets other text follow the
// number.
Money Money::readStored(const QString& text)
{
    // The leading-number rule: blanks anywhere are ignored, the longest leading number taken.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            compact += c;
    }
    QStringView rest(compact);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    QString integerDigits;
    qsizetype groupLength = 0;
    bool grouped = false;
    // A comma is passed only when exactly three digits follow it: "12,500" gives 12500, while
    // "12,50" stops at the comma and gives 12.
    while (!rest.isEmpty()) {
        if (isAsciiDigit(rest.front())) {
            integerDigits += rest.front();
            ++groupLength;
            rest = rest.mid(1);
        } else if (rest.front() == u',' && groupLength > 0 && (!grouped || groupLength == 3) &&
                   groupLength <= 3 && rest.size() >= 4 && isAsciiDigit(rest[1]) &&
                   isAsciiDigit(rest[2]) && isAsciiDigit(rest[3]) &&
                   (rest.size() == 4 || !isAsciiDigit(rest[4]))) {
            // "1,000": a comma between groups of three digits groups them.
            grouped = true;
            groupLength = 0;
            rest = rest.mid(1);
        } else {
            break;
        }
    }
    QString fractionDigits;
    // A point with no digits after it is allowed here: "5." gives 5.
    if (!rest.isEmpty() && rest.front() == u'.') {
        rest = rest.mid(1);
        while (!rest.isEmpty() && isAsciiDigit(rest.front())) {
            fractionDigits += rest.front();
            rest = rest.mid(1);
        }
    }
    if (integerDigits.isEmpty() && fractionDigits.isEmpty())
        return {};
    int exponent = 0;
    // "1.5e3" gives 1500. Without digits after the "e" the exponent stays 0, so "12e" gives 12.
    if (rest.size() >= 2 && (rest.front() == u'e' || rest.front() == u'E')) {
        QStringView power = rest.mid(1);
        bool powerNegative = false;
        if (power.front() == u'-' || power.front() == u'+') {
            powerNegative = power.front() == u'-';
            power = power.mid(1);
        }
        qsizetype length = 0;
        while (length < power.size() && isAsciiDigit(power[length]))
            ++length;
        if (length > 0) {
            const QStringView powerDigits = power.left(length);
            // Four digits at most also keep toInt() and the sum with the point's place far from
            // overflow.
            if (powerDigits.size() > 4)
                return {}; // far beyond the limit, or far below a millionth
            exponent = powerDigits.toInt() * (powerNegative ? -1 : 1);
        }
    }
    const std::optional<Wide> units = unitsOf(integerDigits, fractionDigits, exponent, negative);
    return units ? Money(static_cast<qint64>(*units)) : Money();
}

QString Money::storedText() const
{
    return storedForm(m_units);
}

QString Money::shown(const QLocale& locale, int decimals) const
{
    return shownForm(m_units, locale, decimals);
}

// Halves go to the even neighbour: at two decimals 2.345 becomes 2.34 and 2.355 becomes 2.36.
// Should the result pass the limit, the amount comes back unrounded.
Money Money::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, Decimals);
    const Wide step = pow10(Decimals - decimals);
    const Wide units = divideRoundingHalfEven(m_units, step) * step;
    return withinLimit(units) ? Money(static_cast<qint64>(units)) : *this;
}

std::optional<Money> Money::plus(Money other) const
{
    return fromUnits(m_units + other.m_units); // both within 10^18: no 64-bit overflow
}

std::optional<Money> Money::minus(Money other) const
{
    return fromUnits(m_units - other.m_units);
}

std::optional<Money> Money::times(Money factor) const
{
    // Both factors are in millionths, so the product is a million times too large: 2.5 × 1.2 gives
    // 3 × 10^12, divided back to 3000000. One factor is widened first, or the product would
    // overflow 64 bits.
    const Wide product = divideRoundingHalfEven(Wide(m_units) * factor.m_units, UnitsPerWhole);
    if (!withinLimit(product))
        return std::nullopt;
    return Money(static_cast<qint64>(product));
}

std::optional<Money> Money::timesWhole(qint64 factor) const
{
    // A plain count carries no millionths, so nothing is divided or rounded.
    const Wide product = Wide(m_units) * factor;
    if (!withinLimit(product))
        return std::nullopt;
    return Money(static_cast<qint64>(product));
}

Money Money::percent(qint64 percent) const
{
    // Rounded to a millionth only: 15 percent of 0.99 is 0.1485, and a caller who wants fewer
    // decimals rounds it afterwards. A result past the limit gives Money(), not an empty optional
    // as in times().
    const Wide part = divideRoundingHalfEven(Wide(m_units) * percent, 100);
    return withinLimit(part) ? Money(static_cast<qint64>(part)) : Money();
}

double Money::toDouble() const
{
    // A double holds whole numbers exactly up to 2^53, so above about nine billion the last
    // decimals may be lost.
    return static_cast<double>(m_units) / UnitsPerWhole;
}

QString MoneyTotal::shown(const QLocale& locale, int decimals) const
{
    // No limit is tested, so a total too large for a single Money can still be shown.
    return shownForm(m_units, locale, decimals);
}

QString MoneyTotal::storedText(int decimals) const
{
    // Rounded to the step and multiplied back, as storedForm() expects millionths; it drops
    // closing zeros, so 12.50 is stored as "12.5".
    const Wide step = pow10(Money::Decimals - std::clamp(decimals, 0, Money::Decimals));
    return storedForm(divideRoundingHalfEven(m_units, step) * step);
}

std::optional<Money> MoneyTotal::value() const
{
    // Tested at full width, before the cast; a larger total cut to 64 bits could look like a valid
    // amount.
    if (!withinLimit(m_units))
        return std::nullopt;
    return Money::fromUnits(static_cast<qint64>(m_units));
}
