/*
 * Does plain database work through SQLite's C interface: reading rows, writing them as
 * comma-separated text, summing the payment log and copying whole files. A Database owns one
 * connection and carries any error from opening it, which the copying functions look at before
 * they use the handle. rows, writeCsv and sumPaymentLog borrow a handle from the caller, prepare
 * one statement, step it and finalize it, and return -1 when it cannot be prepared. copy, backup
 * and restore open both files themselves and share copyAll; the last two then run quickCheck on
 * the target.
 */
#include "bench/SqliteFloor.h"

#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace SqliteFloor {

namespace {

// 128 bits leave room to sum the millionths of a long log without overflow.
__extension__ typedef __int128 Wide;

// Millionths of a plain stored amount ("1500", "100.5"); anything after the number is left.
Wide unitsOf(const unsigned char* text)
{
    // "100.5" gives whole 100, so 100,000,000 units, and its 5 adds 5 * 100,000, which makes
    // 100,500,000. scale reaches 0 after six decimals, so further digits are dropped. A null text
    // gives 0.
    Wide whole = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text)
        whole = whole * 10 + (*text - '0');
    Wide units = whole * 1'000'000;
    if (text && *text == '.') {
        Wide scale = 100'000;
        for (++text; *text >= '0' && *text <= '9' && scale > 0; ++text, scale /= 10)
            units += (*text - '0') * scale;
    }
    return units;
}

bool isSet(sqlite3_stmt* s, int column)
{
    return sqlite3_column_type(s, column) != SQLITE_NULL && sqlite3_column_bytes(s, column) > 0;
}

bool quickCheck(sqlite3* db, QString* error)
{
    sqlite3_stmt* check = nullptr;
    // quick_check answers with the single row "ok" when it finds nothing wrong and with rows
    // describing the problems otherwise, so the first row decides.
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (!ok && error)
        *error = QStringLiteral("quick_check failed: ") + QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

bool copyAll(sqlite3* to, sqlite3* from, QString* error)
{
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    const bool ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    // Finishing accepts null, and it leaves an error of the step on the target connection, which
    // is why the message is read from `to` afterwards.
    sqlite3_backup_finish(copy);
    if (!ok && error)
        *error = QStringLiteral("backup failed: ") + QString::fromUtf8(sqlite3_errmsg(to));
    return ok;
}

} // namespace

Database::Database(const QString& file, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite normally hands back a handle even when opening fails: the message is read from it and
    // the destructor still has to close it.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_busy_timeout(m_db, 3000);
}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

qint64 rows(sqlite3* db, const char* sql, const QByteArrayList& values, qint64 limit)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return -1;
    for (int i = 0; i < values.size(); ++i)
        sqlite3_bind_text(s, i + 1, values[i].constData(), static_cast<int>(values[i].size()),
                          SQLITE_TRANSIENT);
    qint64 read = 0;
    const int columns = sqlite3_column_count(s);
    int status = SQLITE_ROW;
    // The limit is tested before the step, so no row past it is fetched and status stays
    // SQLITE_ROW, which counts as success below. A statement that yields no rows, such as a
    // DELETE, is done at its first step and gives 0.
    while ((limit < 0 || read < limit) && (status = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            (void)sqlite3_column_text(s, c);
        ++read;
    }
    sqlite3_finalize(s);
    return status == SQLITE_ROW || status == SQLITE_DONE ? read : -1;
}

qint64 writeCsv(sqlite3* db, const char* sql, const QString& file)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return -1;
    std::FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!out) {
        sqlite3_finalize(s);
        return -1;
    }
    const int columns = sqlite3_column_count(s);
    qint64 written = 0;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            // Asked for after the text, so that it is the length of the UTF-8 form just fetched.
            const int size = sqlite3_column_bytes(s, c);
            if (c > 0)
                std::fputc(',', out);
            // Quotes inside a field are doubled: a "b" is written as "a ""b""". A NULL leaves the
            // field empty.
            if (text && std::strpbrk(text, ",\"\r\n")) {
                std::fputc('"', out);
                for (int i = 0; i < size; ++i) {
                    if (text[i] == '"')
                        std::fputc('"', out);
                    std::fputc(text[i], out);
                }
                std::fputc('"', out);
            } else if (text) {
                std::fwrite(text, 1, size_t(size), out);
            }
        }
        std::fputs("\r\n", out);
        ++written;
    }
    sqlite3_finalize(s);
    // The last buffered bytes go out at fclose, so a failed write may show only here.
    const bool closed = std::fclose(out) == 0;
    return (status == SQLITE_DONE && closed) ? written : -1;
}

qint64 sumPaymentLog(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Room_Type, Room_No, Advance, payment FROM Payment_log", -1,
                           &s, nullptr) != SQLITE_OK)
        return -1;
    Wide amount = 0, service = 0, vat = 0;
    qint64 read = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // An entry with a room type or number counts its Advance, another one its payment. An
        // Advance of 1000 adds 1,000,000,000 units to amount, 100,000,000 to service and
        // 50,000,000 to vat. The type is read before the text, since fetching the text may convert
        // the value.
        const int column = isSet(s, 0) || isSet(s, 1) ? 2 : 3;
        const Wide units = sqlite3_column_type(s, column) == SQLITE_INTEGER
                               ? Wide(sqlite3_column_int64(s, column)) * 1'000'000
                               : unitsOf(sqlite3_column_text(s, column));
        amount += units;
        service += units / 10;
        vat += units / 20;
        ++read;
    }
    sqlite3_finalize(s);
    // Kept where the compiler cannot drop the work.
    static volatile long long sink = 0;
    sink = sink + static_cast<long long>(amount + service + vat);
    return read;
}

bool copy(const QString& from, const QString& to, QString* error)
{
    Database source(from);
    Database target(to, false);
    if (!source.error().isEmpty() || !target.error().isEmpty()) {
        if (error)
            *error = source.error() + target.error();
        return false;
    }
    return copyAll(target.get(), source.get(), error);
}

bool backup(const QString& from, const QString& to, QString* error)
{
    Database source(from);
    Database copy(to, false);
    return source.error().isEmpty() && copy.error().isEmpty() &&
           copyAll(copy.get(), source.get(), error) && quickCheck(copy.get(), error);
}

bool restore(const QString& backupFile, const QString& live, QString* error)
{
    Database source(backupFile);
    Database target(live, false);
    return source.error().isEmpty() && target.error().isEmpty() &&
           copyAll(target.get(), source.get(), error) && quickCheck(target.get(), error);
}

} // namespace SqliteFloor
