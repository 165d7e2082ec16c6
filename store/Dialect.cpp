#include "store/Dialect.h"

#include "store/Schema.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace store::Dialect {

namespace {

// The columns of a hotel table as a server's select list; empty for other tables.
QString columnList(const QString& table)
{
    const Schema::Table* known = Schema::find(table);
    if (!known)
        return {};
    QStringList names;
    for (const Schema::Column& column : known->columns)
        names << column.name.toLower();
    return names.join(QStringLiteral(", "));
}

// Lower-cases every quoted name; single-quoted texts are left as they are.
QString foldQuotedNames(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    bool inText = false;
    bool inName = false;
    for (const QChar c : sql) {
        if (inText) {
            inText = c != u'\'';
            out += c;
        } else if (inName) {
            inName = c != u'"';
            out += inName ? c.toLower() : c;
        } else {
            inText = c == u'\'';
            inName = c == u'"';
            out += c;
        }
    }
    return out;
}

QString translate(const QString& sql)
{
    QString out = foldQuotedNames(sql);

    static const QRegularExpression rowidAndAll(
        QStringLiteral("\\bSELECT\\s+rowid\\s+AS\\s+rowid\\s*,\\s*\\*\\s+FROM\\s+\"?(\\w+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression all(QStringLiteral("\\bSELECT\\s+\\*\\s+FROM\\s+\"?(\\w+)\"?"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const auto* pattern : {&rowidAndAll, &all}) {
        QString rewritten;
        qsizetype last = 0;
        auto matches = pattern->globalMatch(out);
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            const QString columns = columnList(m.captured(1));
            if (columns.isEmpty())
                continue;
            rewritten += out.mid(last, m.capturedStart() - last);
            rewritten += QStringLiteral("SELECT %1%2 FROM %3")
                             .arg(pattern == &rowidAndAll ? QStringLiteral("rowid, ") : QString(),
                                  columns, m.captured(1));
            last = m.capturedEnd();
        }
        if (last > 0)
            out = rewritten + out.mid(last);
    }

    // group_concat of one column, with or without a separator.
    static const QRegularExpression concat(
        QStringLiteral("\\bgroup_concat\\(\\s*([^(),]+?)\\s*(?:,\\s*('[^']*')\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = concat.match(out); m.hasMatch(); m = concat.match(out)) {
        const QString separator = m.captured(2).isEmpty() ? QStringLiteral("','") : m.captured(2);
        out.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("string_agg(%1, %2)").arg(m.captured(1), separator));
    }

    // The elements of a JSON array of texts, bound as one value.
    static const QRegularExpression jsonEach(
        QStringLiteral("\\bjson_each\\(\\?\\)\\s+AS\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(jsonEach, QStringLiteral("json_array_elements_text(CAST(? AS json)) AS \\1(value)"));

    static const QRegularExpression ifnull(QStringLiteral("\\bifnull\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    out.replace(ifnull, QStringLiteral("coalesce("));
    static const QRegularExpression quote(QStringLiteral("\\bquote\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    out.replace(quote, QStringLiteral("quote_nullable("));

    static const QRegularExpression like(QStringLiteral("(?<![\\w])LIKE\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    out.replace(like, QStringLiteral("ILIKE"));
    static const QRegularExpression isValue(QStringLiteral("\\bIS\\s+\\?"),
                                            QRegularExpression::CaseInsensitiveOption);
    out.replace(isValue, QStringLiteral("IS NOT DISTINCT FROM ?"));
    static const QRegularExpression orIgnore(QStringLiteral("^\\s*INSERT\\s+OR\\s+IGNORE\\s+INTO\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (orIgnore.match(out).hasMatch()) {
        out.replace(orIgnore, QStringLiteral("INSERT INTO"));
        out += QStringLiteral(" ON CONFLICT DO NOTHING");
    }
    return out;
}

} // namespace

QString columnName(const QString& name)
{
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> names;
        for (const Schema::Table& table : Schema::tables())
            for (const Schema::Column& column : table.columns)
                names.insert(column.name.toLower(), column.name);
        return names;
    }();
    return known.value(name, name);
}

QString forServer(const QString& sql)
{
    // Screens run the same few statements over and over.
    static QMutex guard;
    static QHash<QString, QString> done;
    const QMutexLocker lock(&guard);
    auto found = done.constFind(sql);
    if (found != done.constEnd())
        return *found;
    if (done.size() > 4096)
        done.clear();
    const QString translated = translate(sql);
    done.insert(sql, translated);
    return translated;
}

} // namespace store::Dialect
