/*
 * Finds the date forms that can read a whole set of texts and groups them by the days they give.
 * fitting() tries the forms on the texts, and telling() then picks a text on which the groups
 * differ. Both clean the texts the same way, so telling() must be given the same texts in the same
 * order as fitting() was.
 */
#include "core/DateForms.h"

#include "core/DateText.h"
#include "core/HotelDate.h"

#include <QLocale>

namespace DateForms {

namespace {

QStringList nonEmptyPlain(const QStringList& texts)
{
    QStringList plain;
    for (const QString& text : texts)
        if (const QString p = DateText::plainDigits(text); !p.isEmpty())
            plain << p;
    return plain;
}

// What the form reads every text as; empty when one of them is not such a date.
std::vector<QDate> readAll(const QStringList& texts, const QString& form, bool exactly)
{
    const QLocale c = QLocale::c();
    std::vector<QDate> days;
    days.reserve(texts.size());
    for (const QString& text : texts) {
        const QDate day = c.toDate(text, form);
        // In the exact round the day must be written back as the same text: "03/04/2009" fails
        // M/d/yyyy, which writes "3/4/2009".
        if (!day.isValid() || (exactly && c.toString(day, form) != text))
            return {};
        days.push_back(day);
    }
    return days;
}

} // namespace

const QStringList& candidates()
{
    static const QStringList forms = {
        QStringLiteral("M/d/yyyy"),      QStringLiteral("MM/dd/yyyy"),
        QStringLiteral("d/M/yyyy"),      QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("d.M.yyyy"),      QStringLiteral("dd.MM.yyyy"),
        QStringLiteral("d.MM.yyyy"),     QStringLiteral("d-M-yyyy"),
        QStringLiteral("dd-MM-yyyy"),    QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy/MM/dd"),    QStringLiteral("yyyy/M/d"),
        QStringLiteral("yyyy.MM.dd"),    QStringLiteral("yyyy. M. d."),
        QStringLiteral("yyyy. MM. dd."), QStringLiteral("MM-dd-yyyy")};
    return forms;
}

std::vector<Reading> fitting(const QStringList& texts, const QString& extra)
{
    QStringList forms = candidates();
    if (!extra.isEmpty() && !forms.contains(extra))
        forms << extra;
    const QStringList plain = nonEmptyPlain(texts);
    std::vector<Reading> readings;
    for (const bool exactly : {true, false}) {
        for (const QString& form : forms) {
            std::vector<QDate> days = readAll(plain, form, exactly);
            // An empty result means the form failed on some text. With no texts at all the sizes
            // agree, and every form lands in one reading without days.
            if (days.size() != size_t(plain.size()))
                continue;
            // "3/4/2009" gives two readings, 4 March by M/d/yyyy and 3 April by d/M/yyyy;
            // "13/4/2009" leaves only d/M/yyyy.
            auto same = std::find_if(readings.begin(), readings.end(),
                                     [&](const Reading& r) { return r.days == days; });
            if (same != readings.end())
                same->forms << form;
            else
                readings.push_back({{form}, std::move(days)});
        }
        if (!readings.empty())
            break;
    }
    return readings;
}

QString telling(const QStringList& texts, const std::vector<Reading>& readings)
{
    const QStringList plain = nonEmptyPlain(texts);
    if (readings.empty())
        return {};
    for (qsizetype i = 0; i < plain.size(); ++i)
        for (const Reading& r : readings)
            if (r.days[size_t(i)] != readings.front().days[size_t(i)])
                return plain[i];
    return plain.isEmpty() ? QString() : plain.first();
}

} // namespace DateForms
