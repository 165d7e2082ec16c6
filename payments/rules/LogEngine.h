#pragma once

#include "store/StoreError.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace store {
class Connection;
}

// The payment log read through the engine's own interface, for the passes over every entry
// (the report's totals, its export), where a value read through QtSql costs more than the
// engine takes to find it.
namespace LogEngine {

// The engine's own handle of a connection; the pass over every entry reads through it, since
// a value read through QtSql costs more than the engine takes to find it.
inline sqlite3* engineOf(const QSqlDriver* driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const QString& file) : m_db(db), m_file(file)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, qint64 value) { sqlite3_bind_int64(m_statement, index, value); }
    void bind(int index, const QString& value)
    {
        const QByteArray text = value.toUtf8();
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Whether a row was read; throws when the engine fails.
    bool step()
    {
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW)
            return true;
        if (status != SQLITE_DONE)
            fail();
        return false;
    }
    sqlite3_stmt* get() const { return m_statement; }
    QString text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column))
                     : QString();
    }

private:
    [[noreturn]] void fail() const
    {
        throw store::StoreError(m_file, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3* m_db;
    QString m_file;
    sqlite3_stmt* m_statement = nullptr;
};

// The engine handle of `connection`'s pinned read view; throws when the engine is not SQLite.
sqlite3* readerEngine(store::Connection& connection);

} // namespace LogEngine
