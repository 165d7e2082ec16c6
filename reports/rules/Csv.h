#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Comma-separated files for a spreadsheet or the accountant: UTF-8, one header row, fields
// quoted where they hold a comma, a quote or a line break, amounts written as the file stores
// them (a '.' point, no grouping).
//
// A spreadsheet runs a cell whose text begins with '=', '+', '-', '@', a tab or a carriage
// return as a formula, and a guest's name or address is typed by anyone. Such a text is written
// quoted with a single quote in front ("'=HYPERLINK(...)"), which every spreadsheet shows as
// text; the quote is the one change made to the value. Amounts are numbers the program wrote
// itself and go out unchanged, so a refund stays "-20".
namespace Csv {

// One text field, quoted where it must be and kept from being run as a formula.
QString textField(const QString& text);
// One number field (an amount, a count), written as given.
QString numberField(const QString& number);

// Writes rows to a device, each field already made by textField / numberField.
class Writer {
public:
    // Starts the file with the header row (text fields).
    Writer(QIODevice& device, const QStringList& headings);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Appends one row of fields; false once the device has refused a write.
    bool row(const QStringList& fields);
    bool ok() const { return m_ok; }

private:
    void write(const QStringList& fields);

    QIODevice& m_device;
    bool m_ok = true;
};

// Reads a file written by Writer (or any RFC 4180 text) back into rows of field texts; the
// guard quote of a formula-like text is kept, as a spreadsheet shows it.
QList<QStringList> read(const QByteArray& content);

} // namespace Csv
