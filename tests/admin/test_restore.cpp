#include "AdminTestKit.h"

#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "core/Session.h"
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

class RestoreTest : public QObject {
    Q_OBJECT

    // A guest in the house: checked in, with a room taken.
    static void checkIn(TestWorld& world)
    {
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID, Name, RoomType, RoomNo) "
                                  "VALUES ('GUID1', 'Ann Guest', 'Single Room', '101')"));
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '101'"));
    }
    static void checkOut(TestWorld& world)
    {
        world.exec(QStringLiteral("INSERT INTO CheckOut_Table (GuID, Name, RoomNo) "
                                  "VALUES ('GUID1', 'Ann Guest', '101')"));
        world.exec(QStringLiteral("DELETE FROM CheckIn_Table WHERE GuID = 'GUID1'"));
        world.exec(QStringLiteral("INSERT INTO SingleRoom_Table (RoomNo) VALUES ('101')"));
    }
    static int guestsIn(TestWorld& world)
    {
        return world.count(QStringLiteral("CheckIn_Table"));
    }

    static frmBackup* restoreFrom(PickerAnswers& pickers, const QString& file)
    {
        auto* screen = new frmBackup;
        screen->show();
        pickers.answerNext(file);
        click(screen, "cmdRestore");
        return screen;
    }

private slots:
    void restoreBringsBackAGuestCheckedOutAfterTheBackup()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        checkIn(world);
        QVERIFY(Backup::make(backups.path()).ok);
        const QString backup = backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(16, 45, 30)));
        checkOut(world);
        QCOMPARE(guestsIn(world), 0);

        restoreFrom(pickers, backup);
        QCOMPARE(pickers.requests.size(), 1);
        QCOMPARE(pickers.requests.first().kind, FilePicker::Kind::OpenFile);
        QCOMPARE(world.messages.size(), 2);
        QCOMPARE(world.messages.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(world.messages.at(0).text.contains(backup));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("start it again")));
        QCOMPARE(pickers.quitRequests, 1);

        // The guest is back in the house, the room taken again, the check-out gone.
        QCOMPARE(world.rows(QStringLiteral("SELECT GuID, Name FROM CheckIn_Table")),
                 (QList<QVariantList>{{QStringLiteral("GUID1"), QStringLiteral("Ann Guest")}}));
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE RoomNo = "
                                             "'101'")).toInt(), 0);
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM userlog_Table ORDER BY rowid DESC LIMIT 1")),
                 (QList<QVariantList>{{TestWorld::AdminUser, QStringLiteral("Database Restore"),
                                       QStringLiteral("2009-07-15"), QStringLiteral("16:45:30"),
                                       QStringLiteral("Successful")}}));
        QCOMPARE(world.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        // The database as it was is saved beside the backup, which itself is left alone.
        const QString saved = backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009-16-45-30.mdb"));
        QCOMPARE(filesIn(backups.path()),
                 (QStringList{QFileInfo(saved).fileName(), QFileInfo(backup).fileName()}));
        QCOMPARE(rowsOf(saved, QStringLiteral("SELECT GuID FROM CheckOut_Table")),
                 (QList<QVariantList>{{QStringLiteral("GUID1")}}));
        QCOMPARE(rowsOf(backup, QStringLiteral("SELECT count(*) FROM CheckOut_Table")),
                 (QList<QVariantList>{{0}}));
        QVERIFY(world.lastMessage().text.contains(saved));

        // The store opens the restored file.
        Database::OpenDatabase();
        QCOMPARE(Database::rsCheckIn2->recordCount(), 1);
    }

    void aBackupFromAnotherFolderIsSavedAsTodaysBackupThere()
    {
        TestWorld world;
        QTemporaryDir backups;
        world.setNow(QDateTime(QDate(2009, 7, 14), QTime(22, 0, 0)));
        checkIn(world);
        QVERIFY(Backup::make(backups.path()).ok);
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(9, 0, 0)));
        checkOut(world);

        const Restore::Result result =
            Restore::run(backups.filePath(QStringLiteral("Backup_Tesmar-07-14-2009.mdb")));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.savedAs, backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QCOMPARE(result.warning, QString());
        QCOMPARE(guestsIn(world), 1);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("Settings/BackupPath")).toString(), result.savedAs);
    }

    void refusesAFileThatIsNotAHotelDatabase_data()
    {
        QTest::addColumn<QString>("content"); // what the chosen file holds
        QTest::addColumn<QString>("cause");
        QTest::newRow("text") << "text" << "cannot be read as a database";
        QTest::newRow("empty file") << "empty" << "is missing";
        QTest::newRow("other database") << "other" << "is missing";
        QTest::newRow("hotel without accounts") << "noaccounts" << "no user account";
        QTest::newRow("damaged hotel") << "damaged" << "it is damaged";
        QTest::newRow("the database in use") << "live" << "the database in use";
        QTest::newRow("missing") << "missing" << "does not exist";
    }
    void refusesAFileThatIsNotAHotelDatabase()
    {
        QFETCH(QString, content);
        QFETCH(QString, cause);
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        checkIn(world);
        QString file = backups.filePath(QStringLiteral("Backup_Tesmar-07-01-2009.mdb"));
        if (content == QLatin1String("text") || content == QLatin1String("empty")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (content == QLatin1String("text"))
                f.write("Room 101: Ann Guest\n");
        } else if (content == QLatin1String("other")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Guests (Name TEXT)"));
            db.close();
        } else if (content == QLatin1String("noaccounts") || content == QLatin1String("damaged")) {
            QVERIFY(Backup::make(backups.path()).ok);
            file = backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
            if (content == QLatin1String("noaccounts")) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QSqlQuery(db).exec(QStringLiteral("DELETE FROM Password_Table"));
                db.close();
            } else {
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                const QByteArray all = f.readAll();
                f.seek(all.size() / 2);
                f.write(QByteArray(8192, '\x5a'));
            }
        } else if (content == QLatin1String("live")) {
            file = world.databaseFile();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const QByteArray live = contentOf(world);
        const QStringList before = filesIn(backups.path());
        world.clearMessages();

        restoreFrom(pickers, file);
        QCOMPARE(world.messages.size(), 1); // no confirmation asked
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Restore"));
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("cannot be restored")),
                 qPrintable(world.lastMessage().text));
        QVERIFY2(world.lastMessage().text.contains(cause), qPrintable(world.lastMessage().text));
        QCOMPARE(pickers.quitRequests, 0);
        QCOMPARE(contentOf(world), live);
        QCOMPARE(filesIn(backups.path()), before);
        QCOMPARE(guestsIn(world), 1);
    }

    void answeringNoChangesNothing()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        QVERIFY(Backup::make(backups.path()).ok);
        checkIn(world);
        world.answerNext(QMessageBox::No);
        restoreFrom(pickers, backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(pickers.quitRequests, 0);
        QCOMPARE(guestsIn(world), 1);
        QCOMPARE(filesIn(backups.path()).size(), 1);
    }

    void aStoreStillHeldElsewhereIsNotReplaced()
    {
        TestWorld world;
        QTemporaryDir backups;
        QVERIFY(Backup::make(backups.path()).ok);
        checkIn(world);
        Database::OpenDatabase();
        Database::RecordsetPtr heldByAnotherWindow = Database::rsCheckIn3;

        const Restore::Result result =
            Restore::run(backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("still in use")), qPrintable(result.error));
        QCOMPARE(guestsIn(world), 1);
        QVERIFY(Database::cnHotel); // the store is open again
        QCOMPARE(filesIn(QFileInfo(world.databaseFile()).absolutePath()).filter(
                     QStringLiteral(".Tesmar")), QStringList());
    }

    void onlyAnAdministratorMayRestore()
    {
        TestWorld world;
        QTemporaryDir backups;
        QVERIFY(Backup::make(backups.path()).ok);
        checkIn(world);
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        auto* screen = new frmBackup;
        screen->show();
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("cmdRestore"))->isVisible());
        QVERIFY(control<QPushButton>(screen, QStringLiteral("cmdSave"))->isVisible());
        const Restore::Result result =
            Restore::run(backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QVERIFY(!result.ok);
        QCOMPARE(guestsIn(world), 1);
    }
};

QTEST_MAIN(RestoreTest)
#include "test_restore.moc"
