/*
 * Runs two search screens, one for employees and one for guests, through the same fault: the table
 * behind the search is renamed while the screen is open. Each data row supplies the screen, its
 * table, its list widget, a row to insert and the names expected back. The test clicks once with
 * the table gone and once with it restored, comparing messages, window and stored rows around the
 * failure.
 */
#include "FaultKit.h"

#include "common/Navigator.h"
#include "frontdesk/FrontdeskScreens.h"
#include "staff/StaffScreens.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

// A store failure inside a button's slot stops there: the slot returns, the failure's message
// follows from the event loop, the screen stays open and works again once the file does, and
// no row changes.
class BoundaryTest : public QObject {
    Q_OBJECT

    static QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

private slots:
    void initTestCase()
    {
        registerFrontdeskScreens();
        registerStaffScreens();
    }
    // Runs after each data row, even when a failed check returned early, so the second row does
    // not start with the first one's screen open.
    void cleanup() { Navigator::closeAll(); }

    void aFailureInASlotIsShownAfterItAndTheScreenGoesOn_data()
    {
        // The values streamed into each row below must follow this column order and these types.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("employees")
            << "frmSearchEmp"
            << "PresentEmp_Table"
            << "lstEmpName"
            << "INSERT INTO PresentEmp_Table (EmpID, Name) VALUES ('EmpID7-100', 'Joan Carter')"
            << QStringList{QStringLiteral("Joan Carter")};
        QTest::newRow("guests") << "frmSearchGuest"
                                << "CheckIn_Table"
                                << "lstGuestName"
                                << "INSERT INTO CheckIn_Table (GuID, Name) VALUES ('GuID1', "
                                   "'Ann Lee')"
                                << QStringList{QStringLiteral("Ann Lee")};
    }
    void aFailureInASlotIsShownAfterItAndTheScreenGoesOn()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, list);
        QFETCH(QString, row);
        QFETCH(QStringList, found);
        TestWorld world;
        world.exec(row);
        QWidget* w = Navigator::open(screen, nullptr);
        QVERIFY(w);
        // The table the search reads goes away while the screen is open.
        world.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Away").arg(table));
        // everyRow skips schema tables that are absent, so the snapshot is taken after the rename;
        // one taken before would differ by the renamed table alone.
        const QList<QList<QVariantList>> rowsBefore = everyRow(world);
        auto* viewAll = control<QPushButton>(w, QStringLiteral("Command1"));

        QTest::mouseClick(viewAll, Qt::LeftButton);
        // mouseClick delivers the click synchronously, so the slot has already returned here; only
        // the processEvents call below lets a queued message through.
        QVERIFY2(world.messages.isEmpty(), "the message was shown inside the slot");
        QCoreApplication::processEvents();
        QCOMPARE(world.messages.size(), 1);
        const Messages::Message shown = world.lastMessage();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, w->windowTitle());
        QVERIFY2(shown.text.contains(QStringLiteral("\"%1\"").arg(world.databaseFile())),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("no such table")), qPrintable(shown.text));
        QVERIFY(w->isVisible());
        QCOMPARE(Navigator::instance(screen), w);
        QCOMPARE(everyRow(world), rowsBefore);

        // The file whole again: the same button finds the rows.
        world.exec(QStringLiteral("ALTER TABLE Away RENAME TO %1").arg(table));
        // Drops the first click's failure message, so the count of 0 below speaks for the second
        // click alone.
        world.clearMessages();
        QTest::mouseClick(viewAll, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(world.messages.size(), 0);
        QCOMPARE(entries(control<QListWidget>(w, list)), found);
    }
};

QTEST_MAIN(BoundaryTest)
#include "test_boundary.moc"
