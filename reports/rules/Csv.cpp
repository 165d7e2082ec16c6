/*
 * Turns field texts into CSV lines and reads such lines back. Callers shape each field with
 * textField or numberField first; Writer then only joins the finished fields with commas, so a raw
 * text handed to row() goes out unquoted. read() decodes the whole content and walks it one
 * character at a time, undoing the quotes.
 */
#include "reports/rules/Csv.h"

#include <QIODevice>

namespace Csv {

namespace {

bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace

QString textField(const QString& text)
{
    // The guard comes before the quoting test because such a text is quoted whatever else it
    // holds: the text -20 becomes "'-20", while numberField leaves the amount -20 bare.
    if (startsLikeAFormula(text))
        return quoted(QLatin1Char('\'') + text);
    const bool mustQuote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
                           text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    return mustQuote ? quoted(text) : text;
}

QString numberField(const QString& number)
{
    return number;
}

Writer::Writer(QIODevice& device, const QStringList& headings) : m_device(device)
{
    QStringList fields;
    for (const QString& heading : headings)
        fields << textField(heading);
    write(fields);
}

bool Writer::row(const QStringList& fields)
{
    if (m_ok)
        write(fields);
    return m_ok;
}

void Writer::write(const QStringList& fields)
{
    const QByteArray line = fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    // A short write counts as a failure, and the old m_ok is kept in the result so that a later
    // success cannot clear it.
    m_ok = m_device.write(line) == line.size() && m_ok;
}

QList<QStringList> read(const QByteArray& content)
{
    const QString text = QString::fromUtf8(content);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    bool any = false; // the current row has begun
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            inQuotes = true;
            any = true;
        } else if (c == u',') {
            row << field;
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // A blank line yields no row, but a line holding just "" yields a row with one empty
            // field, because the quote has set `any`.
            if (any || !field.isEmpty())
                rows << (row << field);
            row = {};
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row may end without a line break.
    if (any || !field.isEmpty())
        rows << (row << field);
    return rows;
}

} // namespace Csv
