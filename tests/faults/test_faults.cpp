#include "FaultKit.h"

#include "../admin/AdminTestKit.h"

#include "admin/AdminScreens.h"
#include "common/Navigator.h"
#include "store/StoreError.h"
#include "store/Action.h"
#include "store/UserLog.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A database file that is locked, damaged, not a database, incomplete or read-only: every
// way in (the store's opening, the screens' loads, their actions) gives a message naming the
// file and the cause, nothing crashes, and no row is changed or lost.
class FaultsTest : public QObject {
    Q_OBJECT

    static QString file() { return ProgramFolder::databaseFile(); }
    static QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

    // Opens the hotel through `way` ("OpenDatabase", a screen's name, or "action" for a
    // writing action run with the store not yet open). Returns the failure's message, or an
    // empty text when it opened.
    // A "Log In" row written as one action: the failure's message, or an empty text.
    static QString logIn()
    {
        const store::ActionResult logged = store::runAction([] {
            UserLog::append(QStringLiteral("Log In"));
            return store::ActionResult{};
        });
        return logged.done() ? QString() : logged.message;
    }

    // A screen's load that fails opens nothing; its message follows from the event loop.
    static QString openThrough(const QString& way, TestWorld& world)
    {
        if (way == u"action") {
            return logIn();
        }
        if (way != u"OpenDatabase") {
            world.clearMessages();
            if (Navigator::open(way, nullptr))
                return {};
            if (!world.messages.isEmpty())
                return QStringLiteral("the message was shown while the screen opened");
            QCoreApplication::processEvents();
            if (world.messages.size() != 1 || world.lastMessage().icon != QMessageBox::Critical)
                return QStringLiteral("the screen did not open");
            return world.lastMessage().text;
        }
        try {
            Database::OpenDatabase();
            return {};
        } catch (const store::StoreError& error) {
            return error.message();
        }
    }

    static QStringList remembered()
    {
        QSettings settings;
        return {settings.value(QStringLiteral("Settings/BackupPath")).toString(),
                settings.value(QStringLiteral("Settings/BackupTime")).toString()};
    }

private slots:
    void initTestCase() { registerAdminScreens(); }

    void aBadFileIsRefusedWhereverItIsOpened_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        const struct {
            const char* fault;
            const char* cause;
        } faults[] = {
            {"truncated to half", "damaged"},
            {"truncated to a tenth", "damaged"},
            {"truncated to its first page", "damaged"},
            {"truncated to nothing", "The file is empty"},
            {"random bytes", "not a database"},
            {"missing Company_Table", "\"Company_Table\" is missing"},
            {"missing Ticker", "\"Ticker\" is missing"},
            {"read-only", "cannot be written"},
            {"in a read-only folder", "its folder cannot be written"},
            {"held by another program", "in use by another program"},
        };
        for (const char* way : {"OpenDatabase", "frmCompany", "frmBackup", "action"})
            for (const auto& f : faults)
                QTest::addRow("%s, %s", f.fault, way)
                    << QString::fromLatin1(way) << QString::fromLatin1(f.fault)
                    << QString::fromLatin1(f.cause);
    }
    void aBadFileIsRefusedWhereverItIsOpened()
    {
        QFETCH(QString, way);
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        TestWorld world;
        const QList<QList<QVariantList>> rowsBefore = everyRow(world);
        const QByteArray sound = bytesOf(file());

        // The program is not running while the file is damaged.
        std::unique_ptr<OtherProgram> other;
        std::optional<BoundByFilePermissions> bound;
        if (fault.startsWith(u"truncated")) {
            const qsizetype size = fault.endsWith(u"half")         ? sound.size() / 2
                                   : fault.endsWith(u"tenth")      ? sound.size() / 10
                                   : fault.endsWith(u"first page") ? 4096
                                                                   : 0;
            QVERIFY(writeFile(file(), sound.left(size)));
        } else if (fault == u"random bytes") {
            QVERIFY(writeFile(file(), randomBytes(sound.size())));
        } else if (fault.startsWith(u"missing ")) {
            world.exec(QStringLiteral("DROP TABLE \"%1\"").arg(fault.mid(8)));
        } else if (fault.contains(u"read-only")) {
            if (fault == u"read-only")
                QVERIFY(QFile::setPermissions(file(), QFile::ReadOwner));
            else
                QVERIFY(
                    QFile::setPermissions(folderOf(file()), QFile::ReadOwner | QFile::ExeOwner));
            bound.emplace();
            QVERIFY2(bound->ok(), "file permissions could not be made to bind this test");
        } else {
            // A write lock in the strongest form: the other program keeps even readers out.
            other = std::make_unique<OtherProgram>(
                file(), QStringList{QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"),
                                    QStringLiteral("BEGIN EXCLUSIVE"),
                                    QStringLiteral("INSERT INTO Ticker VALUES ('Other', 'x')")});
            QVERIFY(other->holding());
        }
        const QByteArray damaged = bytesOf(file());

        const QString message = openThrough(way, world);
        QVERIFY2(!message.isEmpty(), "a bad file was accepted");
        QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(file())), qPrintable(message));
        QVERIFY2(message.contains(cause, Qt::CaseInsensitive), qPrintable(message));
        QVERIFY(!Database::cnHotel);
        QVERIFY(!Navigator::instance(way));
        // Shown once: by whoever opened the store, or by the screens' opener.
        QCOMPARE(world.messages.size(), way == u"OpenDatabase" || way == u"action" ? 0 : 1);
        QCOMPARE(bytesOf(file()), damaged);
        QCOMPARE(unsavedCompanions(file()), QStringList());

        if (other || bound) {
            // Once the other program ends, or the file may be written again, the same way in
            // works and finds every row as it was.
            other.reset();
            bound.reset();
            QVERIFY(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(QFile::setPermissions(folderOf(file()),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QCOMPARE(everyRow(world), rowsBefore);
            QCOMPARE(openThrough(way, world), QString());
            QVERIFY(Database::cnHotel);
            QCOMPARE(Database::HotelName, QStringLiteral("Quorvel Tesmar Hotel"));
        }
    }

    void anActionOnAFileThatTurnsBadChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        const QString locked = QStringLiteral("in use by another program");
        for (const char* way : {"frmCompany", "frmBackup", "action"}) {
            const QString w = QString::fromLatin1(way);
            QTest::addRow("write lock, %s", way) << w << "BEGIN IMMEDIATE" << locked;
            QTest::addRow("exclusive write lock, %s", way) << w << "BEGIN EXCLUSIVE" << locked;
        }
        // The table the action writes (the backup checks the file first).
        QTest::addRow("table dropped, frmCompany") << "frmCompany"
                                                   << "Company_Table"
                                                   << "no such table: Company_Table";
        QTest::addRow("table dropped, frmBackup") << "frmBackup"
                                                  << "userlog_Table"
                                                  << "\"userlog_Table\" is missing";
        QTest::addRow("table dropped, action") << "action"
                                               << "userlog_Table"
                                               << "no such table: userlog_Table";
    }
    void anActionOnAFileThatTurnsBadChangesNothing()
    {
        QFETCH(QString, way);
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        QWidget* screen = nullptr;
        if (way == u"action") {
            Database::OpenDatabase();
        } else {
            screen = Navigator::open(way, nullptr);
            QVERIFY(screen);
        }
        if (way == u"frmCompany") {
            control<QLineEdit>(screen, QStringLiteral("Text1"))
                ->setText(QStringLiteral("Harbour Inn"));
        } else if (way == u"frmBackup") {
            pickers.answerNext(target.path());
            click(screen, "cmdBrowse");
        }
        auto act = [&]() -> QString {
            world.clearMessages();
            if (way == u"action") {
                return logIn();
            }
            click(screen, way == u"frmCompany" ? "Command1" : "cmdSave");
            if (world.messages.isEmpty() || world.messages.first().icon != QMessageBox::Critical)
                return {};
            return world.messages.first().text;
        };

        // Another program takes the write lock, or drops a table, while the screen is open.
        // (A file made read-only while the program runs stays writable through the program's
        // open handle, as any open file does: read-only is a case of opening, above.)
        std::unique_ptr<OtherProgram> other;
        if (fault.startsWith(u"BEGIN")) {
            other = std::make_unique<OtherProgram>(
                file(),
                QStringList{fault, QStringLiteral("INSERT INTO Ticker VALUES ('Other', 'x')")});
            QVERIFY(other->holding());
        } else {
            world.exec(QStringLiteral("DROP TABLE \"%1\"").arg(fault));
        }
        const QList<QList<QVariantList>> rowsBefore = everyRow(world);
        const QStringList rememberedBefore = remembered();
        const int logRows = other ? world.count(QStringLiteral("userlog_Table")) : 0;
        const int tickerRows = other ? world.count(QStringLiteral("Ticker")) : 0;

        const QString error = act();
        QVERIFY2(!error.isEmpty(), "the action reported success");
        QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(file())), qPrintable(error));
        QVERIFY2(error.contains(cause, Qt::CaseInsensitive), qPrintable(error));
        if (screen)
            QCOMPARE(world.messages.size(), 1);
        QCOMPARE(everyRow(world), rowsBefore);
        QCOMPARE(filesIn(target.path()), QStringList());
        QCOMPARE(remembered(), rememberedBefore);

        if (!other)
            return;
        // The other program ends without committing: the same action now succeeds.
        other.reset();
        QCOMPARE(everyRow(world), rowsBefore);
        QCOMPARE(act(), QString());
        if (way == u"frmCompany") {
            QCOMPARE(world.lastMessage().text, QStringLiteral("Record Successfully updated"));
            QCOMPARE(world.scalar(QStringLiteral("SELECT HotelName FROM Company_Table")).toString(),
                     QStringLiteral("Harbour Inn"));
        } else if (way == u"frmBackup") {
            QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("BackUp Process Over")),
                     qPrintable(world.lastMessage().text));
            QCOMPARE(filesIn(target.path()).size(), 1);
        }
        QCOMPARE(world.count(QStringLiteral("userlog_Table")),
                 logRows + (way == u"frmCompany" ? 0 : 1));
        QCOMPARE(world.count(QStringLiteral("Ticker")), tickerRows); // its change was not kept
    }
};

QTEST_MAIN(FaultsTest)
#include "test_faults.moc"
