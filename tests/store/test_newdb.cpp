#include "../support/TestWorld.h"

#include "security/Security.h"
#include "store/Schema.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class NewDbTest : public QObject {
    Q_OBJECT

    static QProcess::ExitStatus runTool(const QString& folder, const QByteArray& input,
                                        int* exitCode, QByteArray* errors)
    {
        QProcess tool;
        tool.start(QStringLiteral(NEWDB_PATH), {folder});
        tool.write(input);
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
        runTool(dir.path(), "manager\nS3cret pass\n", &code, &errors);
        QCOMPARE(code, 0);
        const QString file = dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                              QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("TIPOFDAY.TXT"))));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QCOMPARE(Schema::firstMismatch(db), QString());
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
            QCOMPARE(scalar(QStringLiteral("SELECT count(DISTINCT Drink_Category) FROM Drinks")).toInt(), 4);
            QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM Ticker")).toInt() > 0);
            QCOMPARE(scalar(QStringLiteral("SELECT UserName || '|' || AccessType FROM Password_Table"))
                         .toString(), QStringLiteral("manager|Administrator"));
            const QString stored = scalar(QStringLiteral("SELECT Pass FROM Password_Table")).toString();
            QVERIFY(!stored.contains(QStringLiteral("S3cret")));
            QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
            QVERIFY(Security::VerifyPassword(QStringLiteral("S3cret pass"), stored));
            QVERIFY(!Security::VerifyPassword(QStringLiteral("s3cret pass"), stored));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));

        // A second run leaves the database as it is.
        const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        runTool(dir.path(), "other\npw\n", &code, &errors);
        QCOMPARE(code, 1);
        QVERIFY(errors.contains("already exists"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void refusesEmptyInput()
    {
        QTemporaryDir dir;
        int code = -1;
        QByteArray errors;
        runTool(dir.path(), "manager\n\n", &code, &errors);
        QCOMPARE(code, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Database/Tesmar.mdb"))));
    }
};

QTEST_GUILESS_MAIN(NewDbTest)
#include "test_newdb.moc"
