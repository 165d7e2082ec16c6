#include "frontdesk/rules/GuestSearch.h"

#include "store/Location.h"
#include "store/Connection.h"
#include "store/Recordset.h"

namespace GuestSearch {

namespace {

QStringList names(const QString& sql, const QVariantList& values, int column)
{
    const auto connection = store::Connection::open(store::hotelLocation());
    QStringList list;
    {
        const auto result = store::Recordset::openQuery(connection, sql, values);
        for (result->moveFirst(); !result->eof(); result->moveNext())
            list << result->text(column);
        result->close();
    }
    return list;
}

// A LIKE pattern that every name beginning with `prefix` (case ignored) matches: the wildcards
// and the escape character are escaped, and a letter outside ASCII, whose case SQLite does not
// fold, matches any one character. The exact test follows in C++.
QString widePattern(const QString& prefix)
{
    QString pattern;
    for (const QChar c : prefix) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += QLatin1Char('\\') + c;
        else if (c.unicode() > 0x7f && !c.isLowSurrogate())
            pattern += QLatin1Char('_');
        else if (!c.isLowSurrogate())
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

} // namespace

QStringList namesBeginningWith(const QString& prefix)
{
    QStringList found;
    const QStringList candidates =
        names(QStringLiteral("SELECT Name FROM CheckIn_Table WHERE Name LIKE ? ESCAPE '\\' "
                             "ORDER BY rowid"),
              {widePattern(prefix)}, 0);
    for (const QString& name : candidates)
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            found << name;
    return found;
}

QStringList allNames()
{
    return names(QStringLiteral("SELECT * FROM CheckIn_Table ORDER BY rowid"), {}, 2);
}

QHash<QString, QString> pickerLines()
{
    const auto connection = store::Connection::open(store::hotelLocation());
    QHash<QString, QString> lines;
    {
        const auto rows = store::Recordset::openQuery(
            connection, QStringLiteral("SELECT GuID, Name, RoomNo FROM CheckIn_Table"), {});
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            lines.insert(rows->text(0), QStringLiteral("%1 \u2013 %2 \u2013 %3")
                                            .arg(rows->text(0), rows->text(1), rows->text(2)));
        rows->close();
    }
    return lines;
}

} // namespace GuestSearch
