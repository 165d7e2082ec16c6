/*
 * Turns a report listing into CSV along one of two paths that must give the same output. writeCsv
 * takes the fast one for an unfiltered payment-log listing outside a server: it steps the engine's
 * statement itself and passes column bytes through a buffering Writer, with dates and amounts
 * formatted once per distinct text. Everything else builds a DailyReport::Row per record and goes
 * through Csv::Writer. A change to a column or to the date handling therefore has to reach both.
 */
#include "payments/rules/ReportExport.h"

#include "payments/rules/LogEngine.h"
#include "payments/rules/PaymentLog.h"
#include "reports/rules/Csv.h"
#include "store/Connection.h"

#include <QHash>
#include <QIODevice>
#include <QSqlQuery>

namespace ReportExport {

namespace {

// The three amount fields of an entry, as csvFields writes them for one stored amount.
struct AmountFields {
    QByteArray amount;
    QByteArray serviceCharge;
    QByteArray vat;
};

// Gathers rows in memory and touches the device only in endRow and flush. There is no flush on
// destruction, so the caller must end with flush or lose the last rows.
class Writer {
public:
    explicit Writer(QIODevice& device) : m_device(device) { m_buffer.reserve(BufferSize); }

    void text(const char* bytes, int size)
    {
        // An empty field writes nothing, and needsCare below can then rely on a first and a last
        // byte.
        if (!bytes || size == 0)
            return;
        const QByteArray key = QByteArray::fromRawData(bytes, size);
        if (needsCare(key))
            append(Csv::textField(QString::fromUtf8(bytes, size)).toUtf8());
        else
            m_buffer.append(bytes, size);
    }
    void raw(const QByteArray& bytes) { m_buffer.append(bytes); }
    void comma() { m_buffer.append(','); }
    bool endRow()
    {
        m_buffer.append("\r\n", 2);
        if (m_buffer.size() >= BufferSize)
            flush();
        return m_ok;
    }
    bool flush()
    {
        // The write is tried whatever m_ok holds, but an earlier failure stays recorded; a short
        // write counts as a failure too.
        if (!m_buffer.isEmpty())
            m_ok = m_device.write(m_buffer) == m_buffer.size() && m_ok;
        m_buffer.clear();
        return m_ok;
    }

private:
    static constexpr qsizetype BufferSize = 1 << 16;

    // Whether Csv::textField changes the text: a formula's first character, or a character
    // that must be quoted.
    static bool needsCare(const QByteArray& text)
    {
        const char first = text.front();
        if (first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
            first == '\r' || first == ' ' || text.back() == ' ')
            return true;
        // Checking single bytes is enough in UTF-8, where no byte of a multi-byte character equals
        // an ASCII one.
        for (const char c : text)
            if (c == ',' || c == '"' || c == '\n' || c == '\r')
                return true;
        return false;
    }
    void append(const QByteArray& bytes) { m_buffer.append(bytes); }

    QIODevice& m_device;
    QByteArray m_buffer;
    bool m_ok = true;
};

bool isSet(sqlite3_stmt* statement, int column)
{
    return sqlite3_column_type(statement, column) != SQLITE_NULL &&
           sqlite3_column_bytes(statement, column) > 0;
}

QString columnText(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT: // as the list reads it
        return PaymentLog::storedText(QVariant(sqlite3_column_double(statement, column)));
    default:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    }
}

// The columns of a payment-log listing (see DailyReport): Payment_Type, GuestID, Name,
// Room_No, Payment_Date, Room_Type, Advance, payment.
bool writeLog(const DailyReport::Listing& listing, store::Connection& connection, QIODevice& device)
{
    LogEngine::Statement rows(LogEngine::readerEngine(connection),
                              listing.sql().toUtf8().constData(), connection.file());
    for (int i = 0; i < listing.values.size(); ++i)
        rows.bind(i + 1, listing.values[i].toString());
    sqlite3_stmt* s = rows.get();
    Writer out(device);
    for (const QString& heading : DailyReport::csvHeadings()) {
        // Compares texts, not positions, so no later heading may equal the first.
        if (heading != DailyReport::csvHeadings().front())
            out.comma();
        out.raw(Csv::textField(heading).toUtf8());
    }
    if (!out.endRow())
        return false;

    QHash<QString, AmountFields> amounts; // a log holds few distinct amounts
    QHash<QByteArray, QByteArray> dates;
    while (rows.step()) {
        for (int column = 0; column < 4; ++column) {
            out.text(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                     sqlite3_column_bytes(s, column));
            out.comma();
        }
        // A deep copy, because it may become a key in dates, while the engine's bytes last only
        // until the next step.
        const QByteArray stored(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)),
                                sqlite3_column_bytes(s, 4));
        auto date = dates.constFind(stored);
        if (date == dates.cend()) {
            // Only the first ten characters are parsed: 2024-03-05 14:20 is written as 2024-03-05.
            // Text that does not start with an ISO date goes out as stored, quoted where needed.
            const QDate day = QDate::fromString(QString::fromUtf8(stored.left(10)), Qt::ISODate);
            date = dates.insert(stored, day.isValid()
                                            ? day.toString(Qt::ISODate).toUtf8()
                                            : Csv::textField(QString::fromUtf8(stored)).toUtf8());
        }
        out.raw(*date);
        out.comma();

        // An entry with a room type or room number counts its Advance, any other its payment: room
        // 12 with Advance 500 and payment 200 gives 500.
        const int amountColumn = isSet(s, 5) || isSet(s, 3) ? 6 : 7;
        const QString amountText = columnText(s, amountColumn);
        auto fields = amounts.constFind(amountText);
        if (fields == amounts.cend()) {
            // A row with nothing but the amount is enough to get its three fields; 5, 6 and 7 are
            // their places in csvFields, so these indexes must follow any change of column order.
            const QStringList written =
                DailyReport::csvFields(DailyReport::makeRow({}, {}, {}, {}, {}, amountText));
            fields = amounts.insert(
                amountText, {written[5].toUtf8(), written[6].toUtf8(), written[7].toUtf8()});
        }
        out.raw(fields->amount);
        out.comma();
        out.raw(fields->serviceCharge);
        out.comma();
        out.raw(fields->vat);
        if (!out.endRow())
            return false;
    }
    return out.flush();
}

} // namespace

bool writeCsvByRows(const DailyReport::Listing& listing, store::Connection& connection,
                    QIODevice& device)
{
    Csv::Writer csv(device, DailyReport::csvHeadings());
    QSqlQuery rows = connection.selectPinned(listing.sql(), listing.values);
    while (rows.next() && csv.ok()) {
        const DailyReport::Row row = DailyReport::rowFromQuery(listing, rows);
        if (!listing.keep || listing.keep(row))
            csv.row(DailyReport::csvFields(row));
    }
    return csv.ok();
}

// The fast pass reads fixed payment-log columns and never builds a full Row, so it can serve
// neither another source nor a keep filter, which needs a Row to judge.
bool writeCsv(const DailyReport::Listing& listing, store::Connection& connection, QIODevice& device)
{
    // The fast pass reads the embedded engine's own handle; a server's rows come through
    // the pinned view like the list's.
    if (listing.source == DailyReport::Listing::Source::Log && !listing.keep &&
        !connection.onServer())
        return writeLog(listing, connection, device);
    return writeCsvByRows(listing, connection, device);
}

} // namespace ReportExport
