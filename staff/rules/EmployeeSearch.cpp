#include "staff/rules/EmployeeSearch.h"

#include "store/Location.h"
#include "store/Connection.h"

namespace EmployeeSearch {

namespace {

QStringList names(const QString& where, const QVariantList& values)
{
    auto own = store::Connection::open(store::hotelLocation());
    QStringList found;
    QSqlQuery q = own->selectPinned(
        QStringLiteral("SELECT Name FROM PresentEmp_Table %1 ORDER BY rowid").arg(where), values);
    while (q.next())
        found << q.value(0).toString();
    return found;
}

// The engine folds the case of ASCII letters only, so it narrows the rows by the part of the
// text up to the first other character; the exact comparison follows here.
QString likePattern(const QString& prefix)
{
    QString pattern;
    for (const QChar c : prefix) {
        if (c.unicode() > 0x7f)
            break;
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

} // namespace

QStringList namesBeginningWith(const QString& prefix)
{
    QStringList found =
        names(QStringLiteral("WHERE Name LIKE ? ESCAPE '\\'"), {likePattern(prefix)});
    found.removeIf(
        [&](const QString& name) { return !name.startsWith(prefix, Qt::CaseInsensitive); });
    return found;
}

QStringList allNames()
{
    return names({}, {});
}

QHash<QString, QString> pickerLines()
{
    auto own = store::Connection::open(store::hotelLocation());
    QHash<QString, QString> lines;
    QSqlQuery q = own->selectPinned(QStringLiteral("SELECT EmpID, Name FROM PresentEmp_Table"), {});
    while (q.next())
        lines.insert(
            q.value(0).toString(),
            QStringLiteral("%1 \u2013 %2").arg(q.value(0).toString(), q.value(1).toString()));
    return lines;
}

} // namespace EmployeeSearch
