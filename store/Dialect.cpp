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

// The end of the parenthesised list that opens at `open`: the index of its closing
// parenthesis, or -1; `commaSeen` tells whether the list has more than one argument.
qsizetype closingParenthesis(const QString& sql, qsizetype open, bool& commaSeen)
{
    int depth = 0;
    bool inText = false;
    commaSeen = false;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inText) {
            inText = c != u'\'';
        } else if (c == u'\'') {
            inText = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0)
                return i;
        } else if (c == u',' && depth == 1) {
            commaSeen = true;
        }
    }
    return -1;
}

// Whether `at` lies inside a single-quoted text of `sql`.
bool insideText(const QString& sql, qsizetype at)
{
    bool inText = false;
    for (qsizetype i = 0; i < at; ++i)
        if (sql.at(i) == u'\'')
            inText = !inText;
    return inText;
}

// max(a, b, ...) and min(a, b, ...) of values in a row are greatest() and least() on a
// server; max(column) and min(column), the aggregates, stay as they are.
QString rowMaxMin(const QString& sql)
{
    static const QRegularExpression call(QStringLiteral("\\b(max|min)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    qsizetype from = 0;
    for (auto m = call.match(out, from); m.hasMatch(); m = call.match(out, from)) {
        bool several = false;
        const qsizetype open = m.capturedEnd() - 1;
        from = open + 1;
        if (insideText(out, m.capturedStart()) || closingParenthesis(out, open, several) < 0 ||
            !several)
            continue;
        const bool isMax = m.captured(1).compare(u"max", Qt::CaseInsensitive) == 0;
        const QString name = isMax ? QStringLiteral("greatest") : QStringLiteral("least");
        out.replace(m.capturedStart(1), m.capturedLength(1), name);
        from = m.capturedStart(1) + name.size() + 1;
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
    out.replace(jsonEach,
                QStringLiteral("json_array_elements_text(CAST(? AS json)) AS \\1(value)"));

    // Rows picked by their numbers from a subquery: the server is made to find the numbers
    // first and then look each up by the table's key. Given IN, it guesses how many rows a
    // subquery over a bound list finds, guesses high, and walks the whole table instead.
    static const QRegularExpression rowidInSelect(
        QStringLiteral("\\browid\\s+IN\\s*(\\()\\s*SELECT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = rowidInSelect.match(out); m.hasMatch();
         m = rowidInSelect.match(out, m.capturedStart() + 1)) {
        bool several = false;
        const qsizetype close = closingParenthesis(out, m.capturedStart(1), several);
        if (close < 0 || insideText(out, m.capturedStart()))
            continue;
        out.insert(close, QLatin1Char(')'));
        out.replace(m.capturedStart(), m.capturedStart(1) + 1 - m.capturedStart(),
                    QStringLiteral("rowid = ANY(ARRAY("));
    }

    out = rowMaxMin(out);
    // total() is the sum that is 0, not NULL, over no rows.
    static const QRegularExpression total(QStringLiteral("\\btotal\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto m = total.match(out); m.hasMatch(); m = total.match(out, m.capturedStart() + 1)) {
        bool several = false;
        const qsizetype close = closingParenthesis(out, m.capturedEnd() - 1, several);
        if (close < 0 || insideText(out, m.capturedStart()))
            continue;
        out.insert(close + 1, QStringLiteral(", 0)"));
        out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("coalesce(sum("));
    }

    // "WHERE +column": the embedded engine's sign to find the rows without the index on the
    // column; a server plans for itself, and has no unary plus for texts.
    static const QRegularExpression unaryPlus(QStringLiteral("\\bWHERE\\s+\\+(?=[A-Za-z_\"])"),
                                              QRegularExpression::CaseInsensitiveOption);
    out.replace(unaryPlus, QStringLiteral("WHERE "));

    static const QRegularExpression ifnull(QStringLiteral("\\bifnull\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    out.replace(ifnull, QStringLiteral("coalesce("));
    static const QRegularExpression quote(QStringLiteral("\\bquote\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    out.replace(quote, QStringLiteral("quote_nullable("));

    static const QRegularExpression like(QStringLiteral("(?<![\\w])LIKE\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    out.replace(like, QStringLiteral("ILIKE"));
    // A column compared with a value is compared in lower case instead, the same test, so that
    // an index of the lower-case column serves a pattern that begins with fixed text.
    static const QRegularExpression columnLikeValue(
        QStringLiteral("(?<![\\w.])(?!NOT\\b)([A-Za-z_]\\w*(?:\\.[A-Za-z_]\\w*)?)\\s+ILIKE\\s+\\?"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(columnLikeValue, QStringLiteral("lower(\\1) LIKE lower(?)"));
    static const QRegularExpression isValue(QStringLiteral("\\bIS\\s+\\?"),
                                            QRegularExpression::CaseInsensitiveOption);
    out.replace(isValue, QStringLiteral("IS NOT DISTINCT FROM ?"));
    static const QRegularExpression orIgnore(
        QStringLiteral("^\\s*INSERT\\s+OR\\s+IGNORE\\s+INTO\\b"),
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
