/*
 * Runs the database tool as a separate process on a temporary folder, then opens the SQLite file
 * it leaves behind and checks the contents. The tool reads its answers line by line from standard
 * input and reports through its exit code and output, so the tests feed it text and look at those
 * along with the file. One test covers creating the database and refusing to create it twice, one
 * covers resetting a password, and one covers empty input. Each database connection is closed and
 * removed before the tool runs again on the same file.
 */
#include "../support/TestWorld.h"

#include "security/Security.h"
#include "store/Schema.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// NEWDB_PATH is a macro that has to come from the build and name the tool's executable.
class NewDbTest : public QObject {
    Q_OBJECT

    static QProcess::ExitStatus runTool(const QString& folder, const QByteArray& input,
                                        int* exitCode, QByteArray* errors)
    {
        QProcess tool;
        tool.start(QStringLiteral(NEWDB_PATH), {folder});
        tool.write(input);
        // Closing the channel marks the end of input; a tool still waiting for another line would
        // otherwise sit there until the timeout.
        tool.closeWriteChannel();
        tool.waitForFinished(60000);
        *exitCode = tool.exitCode();
        *errors = tool.readAllStandardError();
        return tool.exitStatus();
    }

private slots:
    void makesAReadyHotel()
    {
        QTemporaryDir dir;
        int code = -1;
        QByteArray errors;
        // The first line is the user name and the second the password. The blank inside the
        // password belongs to it and must survive, as the check against the stored hash shows.
        runTool(dir.path(), "manager\nS3cret pass\n", &code, &errors);
        QCOMPARE(code, 0);
        const QString file = dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
        // Group and others must have neither read nor write permission on the file, since it holds
        // the accounts.
        QCOMPARE(QFile::permissions(file) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("TIPOFDAY.TXT"))));
        {
            // The connection lives in its own block because removeDatabase() needs every
            // QSqlDatabase and QSqlQuery that uses it to be gone first.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QCOMPARE(Schema::firstMismatch(db), QString());
            // Returns the first column of the first row. A failed statement yields an invalid
            // QVariant, which reads as 0 or empty text and so does not match the expected values.
            auto scalar = [&db](const QString& sql) {
                QSqlQuery q(db);
                q.exec(sql);
                q.next();
                return q.value(0);
            };
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table")).toInt(), 40);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table")).toInt(), 40);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM SuiteRoom_Table")).toInt(), 10);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DeluxeSuite_Table")).toInt(), 10);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Rate_Table")).toInt(), 1);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Company_Table")).toInt(), 1);
            QCOMPARE(
                scalar(QStringLiteral("SELECT count(DISTINCT Drink_Category) FROM Drinks")).toInt(),
                4);
            QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM Ticker")).toInt() > 0);
            // Joining name and access type checks both in one comparison.
            QCOMPARE(
                scalar(QStringLiteral("SELECT UserName || '|' || AccessType FROM Password_Table"))
                    .toString(),
                QStringLiteral("manager|Administrator"));
            const QString stored =
                scalar(QStringLiteral("SELECT Pass FROM Password_Table")).toString();
            QVERIFY(!stored.contains(QStringLiteral("S3cret")));
            // The stored text starts with the Argon2id marker, so it is a hash and not the
            // password. VerifyPassword must accept the exact password and refuse one that differs
            // only in the case of a letter.
            QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
            QVERIFY(Security::VerifyPassword(QStringLiteral("S3cret pass"), stored));
            QVERIFY(!Security::VerifyPassword(QStringLiteral("s3cret pass"), stored));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));

        // A second run leaves the database as it is.
        const QByteArray before = [&] {
            // Reads the whole file so that the comparison after the second run is byte for byte;
            // even a changed time stamp inside the database would show.
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // Other credentials are given this time, so an overwritten account would be noticed too.
        runTool(dir.path(), "other\npw\n", &code, &errors);
        QCOMPARE(code, 1);
        QVERIFY(errors.contains("already exists"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void resetsAnAdministratorsPassword()
    {
        QTemporaryDir dir;
        int code = -1;
        QByteArray errors;
        runTool(dir.path(), "manager\nForgotten 1\n", &code, &errors);
        QCOMPARE(code, 0);
        const QString file = dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
        // Opens and removes its own connection on each call, so none stays open while the tool
        // changes the file. Rows are copied out as text because the query ends with the
        // connection. A statement without results, such as the INSERT below, returns an empty
        // list.
        const auto query = [&file](const QString& sql) {
            QList<QStringList> rows;
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reset"));
                db.setDatabaseName(file);
                db.open();
                QSqlQuery q(db);
                if (!q.exec(sql))
                    qFatal("%s", qPrintable(sql));
                while (q.next()) {
                    QStringList row;
                    for (int i = 0; i < q.record().count(); ++i)
                        row << q.value(i).toString();
                    rows << row;
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reset"));
            return rows;
        };
        // The lock-out: a second account took the administrator's user ID.
        query(QStringLiteral("INSERT INTO Password_Table VALUES ('Fran Desk', 'manager', 'x', "
                             "'Front Office')"));

        // Standard error and standard output are joined in errors, so the same variable serves for
        // refusals and for the success message. The input is the user name and then the new
        // password twice.
        const auto reset = [&](const QByteArray& input) {
            QProcess tool;
            tool.start(QStringLiteral(NEWDB_PATH),
                       {QStringLiteral("--reset-password"), dir.path()});
            tool.write(input);
            tool.closeWriteChannel();
            tool.waitForFinished(60000);
            errors = tool.readAllStandardError() + tool.readAllStandardOutput();
            return tool.exitCode();
        };
        // Refused: the two passwords differ, no administrator carries the name.
        QCOMPARE(reset("manager\nabc\nabd\n"), 1);
        QVERIFY(errors.contains("differ"));
        // The password lines agree here, so the refusal can only come from the name.
        QCOMPARE(reset("fran\nabc\nabc\n"), 1);
        QVERIFY(errors.contains("No Administrator account"));
        // Refused attempts must leave no entry in the user log.
        QCOMPARE(query(QStringLiteral("SELECT count(*) FROM userlog_Table")),
                 (QList<QStringList>{{QStringLiteral("0")}}));

        // Every character the program takes in a password is taken here too.
        const QString password = QStringLiteral("Pässwörd's \"new\" #1");
        // The password goes in as UTF-8. Umlauts, both kinds of quote, blanks and # must reach the
        // hash unchanged.
        QCOMPARE(reset("manager\n" + password.toUtf8() + '\n' + password.toUtf8() + '\n'), 0);
        QVERIFY(errors.contains("\"manager-2\""));
        const auto accounts = query(
            QStringLiteral("SELECT UserName, AccessType, Pass FROM Password_Table ORDER BY rowid"));
        QCOMPARE(accounts.size(), 2);
        // Row order tells the accounts apart: the administrator made by the first run comes first
        // and keeps the name, while the later Front Office account becomes manager-2. Neither is
        // deleted.
        QCOMPARE(accounts[0].mid(0, 2), (QStringList{"manager", "Administrator"}));
        QVERIFY(Security::VerifyPassword(password, accounts[0][2]));
        QCOMPARE(accounts[1].mid(0, 2), (QStringList{"manager-2", "Front Office"}));
        // Both changes are logged under the tool's own name, the reset before the renaming.
        QCOMPARE(query(QStringLiteral("SELECT UserName, Activity, Status FROM userlog_Table "
                                      "ORDER BY rowid")),
                 (QList<QStringList>{
                     {"tesmar-newdb", "Reset Password of manager", "Successful"},
                     {"tesmar-newdb", "Edited User manager (now manager-2)", "Successful"}}));
    }

    void refusesEmptyInput()
    {
        QTemporaryDir dir;
        int code = -1;
        QByteArray errors;
        // The second line is empty, so no password is given. The tool must stop before it creates
        // the database file.
        runTool(dir.path(), "manager\n\n", &code, &errors);
        QCOMPARE(code, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Database/Tesmar.mdb"))));
    }
};

QTEST_GUILESS_MAIN(NewDbTest)
#include "test_newdb.moc"
