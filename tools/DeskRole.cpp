/*
 * Sets up the desks' login on a hotel's PostgreSQL schema. It gathers one list of statements,
 * first the audit table, function and triggers, then the grants and revokes, and runs them in
 * order inside a single transaction, so a failure anywhere leaves the rights as they were.
 * Problems come back as text, whether from the role name, the settings, the connection or a
 * statement; an empty text means the transaction was committed.
 */
#include "tools/DeskRole.h"

#include "store/Connection.h"
#include "store/Location.h"
#include "store/StoreError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace DeskRole {

QStringList insertOnlyTables()
{
    return {QStringLiteral("userlog_Table"),   QStringLiteral("Invoices"),
            QStringLiteral("InvoiceLines"),    QStringLiteral("InvoiceTaxes"),
            QStringLiteral("InvoiceSeller"),   QStringLiteral("CreditNotes"),
            QStringLiteral("CreditNoteLines"), QStringLiteral("CreditNoteTaxes"),
            QStringLiteral("Receipts"),        QStringLiteral("FolioCharges"),
            QStringLiteral("LedgerEntries"),   QStringLiteral("CashierShifts")};
}

namespace {

// The audit of accounts and settings: written by a function that runs with the owner's
// rights, so that a desk that changes an account leaves a row it cannot remove. The password
// hash stays out of it.
QStringList auditStatements()
{
    // ChangedBy uses session_user because inside a SECURITY DEFINER function current_user is the
    // function's owner, while session_user is still the login that connected. TG_TABLE_SCHEMA puts
    // the row in the schema of the changed table, whatever the search path. An INSERT leaves
    // OldRow null and a DELETE leaves NewRow null. Returning NULL is harmless, as the triggers run
    // AFTER the change.
    QStringList sql{
        QStringLiteral("CREATE TABLE IF NOT EXISTS RightsAudit (ChangedAt TIMESTAMPTZ NOT NULL "
                       "DEFAULT now(), ChangedBy TEXT NOT NULL DEFAULT session_user, TableName "
                       "TEXT NOT NULL, Change TEXT NOT NULL, OldRow TEXT, NewRow TEXT, rowid "
                       "BIGSERIAL PRIMARY KEY)"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION tesmar_audit_rights() RETURNS trigger LANGUAGE plpgsql "
            "SECURITY DEFINER AS $$ BEGIN EXECUTE format('INSERT INTO %I.rightsaudit (TableName, "
            "Change, OldRow, NewRow) VALUES ($1, $2, $3, $4)', TG_TABLE_SCHEMA) USING "
            "TG_TABLE_NAME, TG_OP, CASE WHEN TG_OP <> 'INSERT' THEN (to_jsonb(OLD) - 'pass')::text "
            "END, CASE WHEN TG_OP <> 'DELETE' THEN (to_jsonb(NEW) - 'pass')::text END; RETURN "
            "NULL; END $$"),
        QStringLiteral("REVOKE ALL ON FUNCTION tesmar_audit_rights() FROM PUBLIC"),
    };
    for (const char* table : {"Password_Table", "HotelSettings"})
        sql << QStringLiteral("CREATE OR REPLACE TRIGGER %1_audited AFTER INSERT OR UPDATE OR "
                              "DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION tesmar_audit_rights()")
                   .arg(QString::fromLatin1(table));
    return sql;
}

} // namespace

QString grant(const QString& folder, const QString& role)
{
    // GRANT takes no bound parameters, so the name becomes part of the SQL text and is limited to
    // this pattern first. One character plus up to 62 more makes 63, PostgreSQL's usual limit for
    // a name. "desk_1" passes, "Desk1" does not.
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plainName.match(role).hasMatch())
        return QStringLiteral("\"%1\" is not a login name of lower-case letters, digits and "
                              "'_'.")
            .arg(role);
    const store::Location location = store::hotelLocation(folder);
    if (!location.onServer())
        return QStringLiteral("The settings of %1 name no database server.").arg(folder);
    if (!location.problem.isEmpty())
        return location.problem;
    const QString name = QStringLiteral("tesmar-deskrole");
    QString error;
    try {
        QSqlDatabase db = store::openServerDatabase(name, location.server);
        QSqlQuery q(db);
        QString schema;
        // The grants on all tables and sequences must name a schema, so the one that unqualified
        // names resolve to is asked for.
        if (q.exec(QStringLiteral("SELECT current_schema()")) && q.next())
            schema = q.value(0).toString();
        const QString desk = QLatin1Char('"') + role + QLatin1Char('"');
        const QString in = QLatin1Char('"') + schema + QLatin1Char('"');
        // The order counts. RightsAudit has to exist before its rights can be revoked, and the
        // broad grant covers it too, so that revoke comes later. The first REVOKE clears what an
        // earlier run or a manual grant left.
        QStringList sql = auditStatements();
        sql << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(in, desk)
            << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(in, desk)
            << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 "
                              "TO %2")
                   .arg(in, desk)
            << QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2")
                   .arg(in, desk)
            << QStringLiteral("REVOKE ALL ON RightsAudit FROM %1").arg(desk);
        // Takes back part of the broad grant above: Receipts, for example, ends with SELECT and
        // INSERT only.
        for (const QString& table : insertOnlyTables())
            sql << QStringLiteral("REVOKE UPDATE, DELETE ON %1 FROM %2").arg(table, desk);
        if (!q.exec(QStringLiteral("BEGIN")))
            throw store::StoreError(location.label(), q.lastError().text());
        for (const QString& statement : std::as_const(sql)) {
            if (!q.exec(statement)) {
                // The error is read before the ROLLBACK, because the next exec on the same query
                // replaces it.
                error = QStringLiteral("%1 (%2)").arg(q.lastError().databaseText(), statement);
                q.exec(QStringLiteral("ROLLBACK"));
                break;
            }
        }
        if (error.isEmpty() && !q.exec(QStringLiteral("COMMIT")))
            error = q.lastError().databaseText();
        // Assigning an empty query lets go of the connection before it is closed and, after the
        // block, removed by name.
        q = QSqlQuery();
        db.close();
    } catch (const store::StoreError& failure) {
        error = failure.message();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace DeskRole
