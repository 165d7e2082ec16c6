#pragma once

#include <QLocale>
#include <QString>

#include <compare>
#include <optional>

// Why a typed text is not an amount.
enum class MoneyProblem { None, Empty, NotANumber, Negative, TooLarge, TooManyDecimals };

// How a typed amount may look.
struct MoneyReadOptions {
    bool allowNegative = false;
    int maxDecimals = 2;     // cents; quantities such as hours may allow more
    bool allowEmpty = false; // an empty box reads as 0
};

// An amount of money (or a quantity that multiplies one, such as hours worked), held exactly
// as a whole number of millionths in 64 bits. Every amount the program reads, sums, stores or
// shows goes through this type, so no amount can be inexact, infinite or NaN.
//
// Amounts typed by a user are read by read(); amounts already in the file by readStored().
// The file keeps the form it has always had: the shortest decimal text with a '.' point and
// no grouping ("1500", "100.5", "49.9995"), written by storedText().
class Money {
public:
    static constexpr qint64 UnitsPerWhole = 1'000'000;
    static constexpr int Decimals = 6;
    // The largest amount the program accepts or computes, in whole units (both signs).
    static constexpr qint64 LimitWhole = 1'000'000'000'000; // 10^12
    static constexpr qint64 LimitUnits = LimitWhole * UnitsPerWhole;

    constexpr Money() = default;
    static std::optional<Money> fromUnits(qint64 units);
    static std::optional<Money> fromWhole(qint64 whole);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    using Problem = MoneyProblem;
    using Options = MoneyReadOptions;
    struct Reading;
    // Reads a typed amount the way `locale` writes numbers: its decimal point, its group
    // separator between groups of three digits, its signs; a text that fails that reading but
    // is a plain number with a '.' point (the file's own form, as boxes filled from it show)
    // is read as such. Blanks around the text are ignored.
    static Reading read(const QString& text, const Options& options,
                        const QLocale& locale = QLocale());
    static Reading read(const QString& text);

    // The message for a box whose text is not an amount: "Payment: ... ".
    static QString problemText(Problem problem, const QString& fieldCaption,
                               const Options& options = {});

    // Reads an amount as stored in the file. The file's own form first; otherwise texts that
    // older versions or other programs wrote ("1,000.00", " 12abc", "1e3") by the
    // leading-number rule with group separators understood. Anything else, or anything out of
    // range (infinite, "1e308"), reads as 0, as an unreadable amount always has.
    static Money readStored(const QString& text);

    // The file's form: shortest decimal text, '.' point, no grouping, "-" for negatives.
    QString storedText() const;
    // For screens and reports: rounded (halves to even) to `decimals`, with the locale's
    // decimal point and group separators.
    QString shown(const QLocale& locale = QLocale(), int decimals = 2) const;

    // Rounded to `decimals` places, halves to even.
    Money rounded(int decimals) const;

    // Arithmetic stays within the limit or gives no value.
    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;
    // Product of two amounts (rate times days, hours times rate), rounded to millionths.
    std::optional<Money> times(Money factor) const;
    std::optional<Money> timesWhole(qint64 factor) const;
    // `percent` per cent of the amount, rounded to millionths (halves to even).
    Money percent(qint64 percent) const;

    double toDouble() const; // for drawing charts only
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

struct Money::Reading {
    std::optional<Money> value;
    Problem problem = Problem::None;
    explicit operator bool() const { return value.has_value(); }
};

inline Money::Reading Money::read(const QString& text)
{
    return read(text, Options{});
}

// An exact sum of any number of amounts (a report's total over hundreds of thousands of rows),
// rounded once, when it is read.
class MoneyTotal {
public:
    void add(Money amount, qint64 times = 1) { m_units += Wide(amount.units()) * times; }
    // The total rounded to `decimals`; shown with the locale's separators.
    QString shown(const QLocale& locale = QLocale(), int decimals = 2) const;
    QString storedText(int decimals = Money::Decimals) const;
    // The total as an amount, when it is within the limit.
    std::optional<Money> value() const;

private:
    __extension__ typedef __int128 Wide; // the sum of many amounts passes 64 bits
    Wide m_units = 0;
};
