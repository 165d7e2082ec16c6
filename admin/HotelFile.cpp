/*
 * Decides whether a database file may replace the hotel's own, reading it through a connection
 * that cannot write to it. ReadOnly opens the file and hardens the connection; examine() then runs
 * the checks on that connection and stops at the first problem. Problems travel as translated
 * clauses that the caller fits into a sentence, and an empty text means that a check passed. The
 * schema is compared with the definitions in Schema before stored values are read, because the
 * later queries name tables and columns that must exist by then.
 */
#include "admin/HotelFile.h"

#include "core/Session.h"
#include "security/Security.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace HotelFile {

namespace {

// A statement as the engine keeps it, with quoting, letter case and spacing set aside, so
// that only a different definition tells.
QString normalised(QString sql)
{
    static const QRegularExpression quotes(QStringLiteral("[\"`\\[\\]]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression ifNotExists(QStringLiteral("\\bif not exists\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Taking the words out leaves two spaces behind, so the spacing is evened out after this step
    // and not before it.
    sql.remove(quotes).remove(ifNotExists);
    sql = sql.toLower().replace(spaces, QStringLiteral(" ")).trimmed();
    // Only single spaces are left by now, so one optional space on each side is enough: "create
    // table room ( a, b )" becomes "create table room(a,b)".
    static const QRegularExpression aroundPunctuation(QStringLiteral(" ?([(),]) ?"));
    return sql.replace(aroundPunctuation, QStringLiteral("\\1"));
}

// Every object a hotel database may hold, by lower-case name, with its definition.
const QHash<QString, QString>& expectedObjects()
{
    // Built on the first call and kept for the life of the program, so the iterators and
    // references foreignObject() takes from it stay valid.
    static const QHash<QString, QString> all = [] {
        QHash<QString, QString> objects;
        for (const Schema::Table& table : Schema::tables())
            objects.insert(table.name.toLower(), normalised(Schema::createTableSql(table)));
        // An added object without a statement of its own gets no entry here.
        for (const Schema::AddedObject& object : Schema::addedObjects())
            if (!object.createSql.isEmpty())
                objects.insert(object.name.toLower(), normalised(object.createSql));
        return objects;
    }();
    return all;
}

QString readFailure(const QSqlQuery& q)
{
    // An extended result code carries its primary code in the low byte: 779 & 0xff is 11,
    // SQLITE_CORRUPT, so the finer kinds of damage are reported as damage too.
    const QSqlError error = q.lastError();
    if ((error.nativeErrorCode().toInt() & 0xff) == SQLITE_CORRUPT)
        return QCoreApplication::translate("HotelFile", "it is damaged (%1)")
            .arg(error.databaseText());
    return QCoreApplication::translate("HotelFile", "it cannot be read as a database (%1)")
        .arg(error.databaseText());
}

} // namespace

QString foreignObject(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid")))
        return readFailure(q);
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString();
        // Only tables are passed over; an index the engine makes for a constraint has the type
        // "index" and goes on to the lookup.
        if (type == QLatin1String("table") &&
            name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue; // the engine's own bookkeeping
        const auto expected = expectedObjects().constFind(name.toLower());
        // Views never, and no trigger but the program's own, word for word (checked below).
        const bool knownTrigger =
            type == QLatin1String("trigger") && expected != expectedObjects().cend();
        if (type != QLatin1String("table") && type != QLatin1String("index") && !knownTrigger)
            return QCoreApplication::translate(
                       "HotelFile", "it holds a %1 named \"%2\", which a hotel database never has")
                .arg(type, name);
        if (expected == expectedObjects().cend())
            return QCoreApplication::translate(
                       "HotelFile",
                       "it holds the %1 \"%2\", which this version of the program does "
                       "not know (is it from a newer version?)")
                .arg(type, name);
        // The lookup went by name alone. Comparing the whole statement also catches an object of
        // another type under a known name, since "create table" and "create index" differ.
        if (normalised(q.value(2).toString()) != *expected)
            return QCoreApplication::translate(
                       "HotelFile", "its %1 \"%2\" is defined otherwise than in a hotel database")
                .arg(type, name);
    }
    // Says only that nothing present is foreign. A table that is absent goes unnoticed here, which
    // is why examine() asks Schema::firstMismatch() next.
    return {};
}

QString noAdministrator(QSqlDatabase& db)
{
    QSqlQuery q(db);
    // libsodium's stored form: anything else can never be signed in with.
    q.prepare(QStringLiteral("SELECT count(*) FROM Password_Table WHERE AccessType = ? AND "
                             "trim(UserName) <> '' AND Pass LIKE '$argon2%'"));
    q.addBindValue(Session::Administrator);
    // A count gives one row even for an empty table, so having no row here means that the read
    // failed.
    if (!q.exec() || !q.next())
        return readFailure(q);
    if (q.value(0).toLongLong() == 0)
        return QCoreApplication::translate(
            "HotelFile", "it holds no Administrator account that can sign in, so nobody "
                         "could run the program's administration with it");
    return {};
}

QString unusableValue(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT UserName, Pass FROM Password_Table WHERE AccessType = ? "
                             "ORDER BY rowid"));
    q.addBindValue(Session::Administrator);
    if (!q.exec())
        return readFailure(q);
    // One such account refuses the file, even when other administrators could sign in.
    // noAdministrator() looked only at how the stored text begins.
    while (q.next())
        if (!Security::IsCheckable(q.value(1).toString()))
            return QCoreApplication::translate(
                       "HotelFile", "the Administrator account \"%1\" keeps its password in a "
                                    "form this program cannot check, so it could never sign in")
                .arg(q.value(0).toString());

    // A number the program counts on from: whole, from 0 to MostCounted.
    const auto outOfRange = [](const QVariant& value, const QString& type) {
        // The type comes from the engine's typeof(), as a column may hold other kinds of value
        // than it declares. NULL, the text '7' and the real 7.0 are all refused; 9007199254740991
        // passes and 9007199254740992 does not.
        return type != QLatin1String("integer") || value.toLongLong() < 0 ||
               value.toLongLong() > MostCounted;
    };
    const auto beyond = [](const QString& what, const QVariant& value) {
        return QCoreApplication::translate(
                   "HotelFile", "its %1 is %2, where the program counts only from 0 to %3")
            .arg(what, value.toString())
            .arg(MostCounted);
    };
    const std::pair<const char*, const char*> counters[] = {
        {"InvoiceCounter", QT_TRANSLATE_NOOP("HotelFile", "invoice counter")},
        {"CreditNoteCounter", QT_TRANSLATE_NOOP("HotelFile", "credit note counter")}};
    for (const auto& [table, what] : counters) {
        // A table name cannot be bound as a value, so it is put into the text; both names are
        // fixed above.
        if (!q.exec(QStringLiteral("SELECT LastNo, typeof(LastNo) FROM %1")
                        .arg(QString::fromLatin1(table))))
            return readFailure(q);
        while (q.next())
            if (outOfRange(q.value(0), q.value(1).toString()))
                return beyond(QCoreApplication::translate("HotelFile", what), q.value(0));
    }
    // The engine numbers new rows on from the largest row number (or the kept sequence).
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                               "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        return readFailure(q);
    // The names are gathered first because the same query object runs the next statements, which
    // would end the list being read.
    QStringList tableNames;
    while (q.next())
        tableNames << q.value(0).toString();
    for (const QString& table : std::as_const(tableNames)) {
        // A quote inside a name is doubled, so that it does not end the quoted name early. An
        // empty table gives NULL and passes.
        if (!q.exec(QStringLiteral("SELECT max(rowid), typeof(max(rowid)) FROM \"%1\"")
                        .arg(QString(table).replace(u'"', QStringLiteral("\"\"")))))
            return readFailure(q);
        if (q.next() && !q.value(0).isNull() && outOfRange(q.value(0), q.value(1).toString()))
            return beyond(QCoreApplication::translate("HotelFile", "largest row number in the "
                                                                   "table \"%1\"")
                              .arg(table),
                          q.value(0));
    }
    // The engine creates this table only once a table with AUTOINCREMENT exists, so a failed query
    // is taken as having no such counters. Its numbers outlive deleted rows: with a largest row
    // number of 3 and a kept 900, the next row gets 901.
    if (q.exec(QStringLiteral("SELECT name, seq, typeof(seq) FROM sqlite_sequence"))) {
        while (q.next())
            if (outOfRange(q.value(1), q.value(2).toString()))
                return beyond(
                    QCoreApplication::translate("HotelFile", "row counter of the table \"%1\"")
                        .arg(q.value(0).toString()),
                    q.value(1));
    }
    return {};
}

QString examine(QSqlDatabase& db, DatabaseCopy::Depth depth, const DatabaseCopy::Progress& progress)
{
    if (QString problem = foreignObject(db); !problem.isEmpty())
        return problem;
    if (const QString mismatch = Schema::firstMismatch(db); !mismatch.isEmpty())
        return QCoreApplication::translate("HotelFile",
                                           "it is not a hotel database of this program (%1)")
            .arg(mismatch);
    if (QString problem = noAdministrator(db); !problem.isEmpty())
        return problem;
    if (QString problem = unusableValue(db); !problem.isEmpty())
        return problem;
    // The stage is named because the default would report this as the check of a backup copy.
    return DatabaseCopy::checkIntegrity(DatabaseCopy::handleOf(db), depth, progress,
                                        DatabaseCopy::Stage::CheckingSource);
}

ReadOnly::ReadOnly(const QString& file)
{
    static int counter = 0;
    // Each object needs a connection name of its own, since adding a connection under a name in
    // use replaces the earlier one.
    m_name = QStringLiteral("tesmar-examine-%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    // Full encoding keeps a "?", "#" or "%" in the file name part of the path; a bare "?" would
    // begin the options, where mode=ro belongs.
    db.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=ro"));
    if (!db.open()) {
        m_problem = QCoreApplication::translate("HotelFile", "it cannot be opened (%1)")
                        .arg(db.lastError().text());
        // The connection stays registered under its name though it is closed, and the destructor
        // removes it. Callers look at problem() before they use db().
        return;
    }
    if (sqlite3* handle = DatabaseCopy::handleOf(db)) {
        // Nothing the file defines may run while it is read: no view or trigger of its own
        // reaches a function, and a damaged schema is refused rather than worked around.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    }
}

ReadOnly::~ReadOnly()
{
    {
        // The inner block lets this handle go before removeDatabase(), which needs every handle
        // and query on the connection gone. Those obtained through db() must therefore end before
        // this object does.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase ReadOnly::db() const
{
    // The false keeps Qt from trying to open a connection that failed to open or was closed.
    return QSqlDatabase::database(m_name, false);
}

} // namespace HotelFile
