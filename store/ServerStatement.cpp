#include "store/ServerStatement.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <QHash>

#include <libpq-fe.h>

#include <utility>
#include <vector>

namespace store {

namespace {

// Type numbers of the server's built-in types (pg_type.oid), as the driver reads them.
enum : Oid {
    BoolType = 16,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    NumericType = 1700,
};

QMetaType::Type valueType(Oid type)
{
    switch (type) {
    case BoolType:
        return QMetaType::Bool;
    case Int8Type:
        return QMetaType::LongLong;
    case Int2Type:
    case Int4Type:
    case OidType:
        return QMetaType::Int;
    case Float4Type:
    case Float8Type:
    case NumericType:
        return QMetaType::Double;
    default:
        return QMetaType::QString;
    }
}

// The rows of one PGresult, read as the driver reads its own: numbers as numbers, truth as
// bool, everything else as text.
class ServerRows : public QSqlResult {
public:
    ServerRows(const QSqlDriver* driver, pg_conn* connection, PGresult* rows)
        : QSqlResult(driver), m_connection(connection)
    {
        take(rows);
    }
    ~ServerRows() override { PQclear(m_rows); }

private:
    void take(PGresult* rows)
    {
        PQclear(m_rows);
        m_rows = rows;
        m_record.clear();
        const bool selecting = PQresultStatus(rows) == PGRES_TUPLES_OK;
        setSelect(selecting);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        m_count = selecting ? PQntuples(rows) : 0;
        for (int column = 0; selecting && column < PQnfields(rows); ++column)
            m_record.append(QSqlField(QString::fromUtf8(PQfname(rows, column)),
                                      QMetaType(valueType(PQftype(rows, column)))));
    }

protected:
    QVariant data(int column) override
    {
        const int row = at();
        if (row < 0 || row >= m_count || column < 0 || column >= m_record.count())
            return {};
        const QMetaType::Type type = valueType(PQftype(m_rows, column));
        if (PQgetisnull(m_rows, row, column))
            return QVariant(QMetaType(type));
        const char* text = PQgetvalue(m_rows, row, column);
        switch (type) {
        case QMetaType::Bool:
            return text[0] == 't';
        case QMetaType::LongLong:
            return QByteArray(text).toLongLong();
        case QMetaType::Int:
            return QByteArray(text).toInt();
        case QMetaType::Double:
            return QByteArray(text).toDouble();
        default:
            return QString::fromUtf8(text);
        }
    }
    bool isNull(int column) override
    {
        return at() < 0 || at() >= m_count || PQgetisnull(m_rows, at(), column);
    }
    // The query object run again with another statement, as callers may.
    bool reset(const QString& sql) override
    {
        PGresult* rows = PQexec(m_connection, sql.toUtf8().constData());
        const ExecStatusType status = rows ? PQresultStatus(rows) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            take(rows);
            return true;
        }
        const QString problem = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        setLastError(QSqlError(
            problem, problem, QSqlError::StatementError,
            QString::fromLatin1(rows ? PQresultErrorField(rows, PG_DIAG_SQLSTATE) : nullptr)));
        PQclear(rows);
        setActive(false);
        return false;
    }
    bool fetch(int row) override
    {
        if (row < 0 || row >= m_count)
            return false;
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_count - 1); }
    int size() override { return isSelect() ? m_count : -1; }
    int numRowsAffected() override { return QByteArray(PQcmdTuples(m_rows)).toInt(); }
    QSqlRecord record() const override { return m_record; }

private:
    pg_conn* m_connection;
    PGresult* m_rows = nullptr;
    int m_count = 0;
    QSqlRecord m_record;
};

// A value as the server's text input reads it; null for NULL.
QByteArray serverText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    return value.toString().toUtf8();
}

} // namespace

QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    QChar quote;
    int number = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++number);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

namespace {

// The statements each server connection has been given to keep, by their text: a desk runs
// the same few statements over and over, and a kept one is not parsed and planned afresh each
// time (the server still plans it for the values until one plan serves them all).
class KeptStatements {
public:
    static KeptStatements& instance()
    {
        static KeptStatements kept;
        return kept;
    }

    // Runs `sql` as a kept statement of `connection`, keeping it first when it is new.
    PGresult* run(pg_conn* connection, const QByteArray& sql, int count, const char* const* values)
    {
        // A connection closed and a new one made at the same address has a server process of
        // its own: the key tells them apart, so that no statement is taken for kept in a
        // transaction it would fail.
        const Session session{connection, PQbackendPID(connection)};
        if (!m_names.contains(session) && m_names.size() >= MostSessions)
            m_names.clear(); // of connections long closed, mostly
        QHash<QByteArray, QByteArray>& names = m_names[session];
        QByteArray name = names.value(sql);
        if (name.isEmpty() && names.size() < MostKept) {
            PGresult* refused = nullptr;
            name = keep(connection, sql, count, refused);
            if (refused)
                return refused; // the server's own word on the statement
            if (!name.isEmpty())
                names.insert(sql, name);
        }
        if (name.isEmpty())
            return runOnce(connection, sql, count, values);
        PGresult* result =
            PQexecPrepared(connection, name.constData(), count, values, nullptr, nullptr, 0);
        // Not kept by this connection after all (it is a new one at the same address), or its
        // tables changed what it returns: it is run as it now reads, and kept again next time.
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (state && (qstrcmp(state, "26000") == 0 || qstrcmp(state, "0A000") == 0)) {
            PQclear(result);
            names.remove(sql);
            return runOnce(connection, sql, count, values);
        }
        return result;
    }

private:
    static PGresult* runOnce(pg_conn* connection, const QByteArray& sql, int count,
                             const char* const* values)
    {
        return PQexecParams(connection, sql.constData(), count, nullptr, values, nullptr, nullptr,
                            0);
    }

    // The name the statement is kept under; none, with the server's refusal in `refused`
    // when it refused the statement (a mistake in it, or a transaction that has failed).
    QByteArray keep(pg_conn* connection, const QByteArray& sql, int count, PGresult*& refused)
    {
        const QByteArray name = "tesmar_kept_" + QByteArray::number(++m_counter);
        PGresult* kept = PQprepare(connection, name.constData(), sql.constData(), count, nullptr);
        if (kept && PQresultStatus(kept) == PGRES_COMMAND_OK) {
            PQclear(kept);
            return name;
        }
        refused = kept;
        return {};
    }

    using Session = std::pair<pg_conn*, int>;
    static constexpr qsizetype MostKept = 400;
    static constexpr qsizetype MostSessions = 64;
    QHash<Session, QHash<QByteArray, QByteArray>> m_names;
    quint64 m_counter = 0;
};

} // namespace

ServerStatement runWithValues(const QSqlDriver* driver, pg_conn* connection, const QString& sql,
                              const QVariantList& values, bool keep)
{

    ServerStatement ran;
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(size_t(values.size()));
    for (const QVariant& value : values) {
        texts.push_back(value.isNull() ? QByteArray() : serverText(value));
        pointers.push_back(value.isNull() ? nullptr : texts.back().constData());
    }
    const QByteArray statement = numberedPlaceholders(sql);
    const int count = int(pointers.size());
    PGresult* result = nullptr;
    if (connection && keep)
        result = KeptStatements::instance().run(connection, statement, count, pointers.data());
    else if (connection)
        result = PQexecParams(connection, statement.constData(), count, nullptr, pointers.data(),
                              nullptr, nullptr, 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        ran.query = QSqlQuery(new ServerRows(driver, connection, result));
        return ran;
    }
    ran.problem = QString::fromUtf8(result ? PQresultErrorMessage(result)
                                           : (connection ? PQerrorMessage(connection)
                                                         : "no connection to the server"))
                      .trimmed();
    ran.state =
        QString::fromLatin1(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr);
    ran.lost = !connection || PQstatus(connection) == CONNECTION_BAD;
    PQclear(result);
    return ran;
}

} // namespace store
