/*
 * Hands out two fixed lists, each built on its first call and shared by reference from then on,
 * and turns null text into empty text.
 */
#include "staff/rules/StaffLists.h"

namespace StaffLists {

const QStringList& departments()
{
    static const QStringList list = {
        QStringLiteral("Front Office"),      QStringLiteral("House Keeping"),
        QStringLiteral("Food & Beverage"),   QStringLiteral("Security"),
        QStringLiteral("Maintenance"),       QStringLiteral("Purchase & Stores"),
        QStringLiteral("Sales & Marketing"),
    };
    return list;
}

const QStringList& months()
{
    // Calendar order: a month numbered from 1 sits at its number less one, so March (3) is at
    // index 2.
    static const QStringList list = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December"),
    };
    return list;
}

QString stored(const QString& text)
{
    // Qt binds a null QString as SQL NULL; the literal is empty but not null.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace StaffLists
