/*
 * Saves over a 2,600 byte file twice, first under a 512 byte limit on file size and then without
 * it. The data rows pick the way of saving, which is held as one callable so that both rounds do
 * exactly the same thing. Failures from a screen's button and from a direct save both end up in
 * the world's message list, where one set of checks reads them. The first round must leave the
 * file and its folder as they were, and the second must replace the content.
 */
#include "../payments/PaymentsWorld.h"

#include "common/FilePicker.h"
#include "payments/frmDocument.h"
#include "payments/frmReport.h"
#include "staff/DataReport1.h"
#include "staff/StaffScreens.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

namespace {

// No file of this process may grow past `bytes` while it lives, as on a disk that is full: a
// write past it fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Both limits are kept, soft and hard, so that the destructor can put back exactly what
        // was there.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Must come before the limit is lowered: the default action of SIGXFSZ ends the process at
        // the first write past the limit.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. An unprivileged process may raise that again up to its
        // hard limit, but could not raise a lowered hard limit.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the default action is never in force while
        // the small limit still holds.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

QByteArray contentOf(const QString& file)
{
    // A file that cannot be opened reads as empty, so it fails the comparison with the earlier
    // content instead of passing unnoticed.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Saving again over a file saved earlier, on a disk that fills up on the way: the earlier file
// stays byte for byte, the message names the file, nothing is left beside it; with room, the
// same save replaces it.
class FullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerStaffScreens(); }

    void anEarlierFileSurvivesAFullDisk_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("written"); // how a complete new file begins
        QTest::newRow("daily report, CSV") << "report csv"
                                           << "report.csv" << QByteArray();
        QTest::newRow("daily report, PDF") << "report pdf"
                                           << "report.pdf" << QByteArray("%PDF");
        QTest::newRow("invoice, PDF") << "invoice pdf"
                                      << "Invoice 1.pdf" << QByteArray("%PDF");
        QTest::newRow("employee report, PDF") << "employee pdf"
                                              << "employees.pdf" << QByteArray("%PDF");
    }
    void anEarlierFileSurvivesAFullDisk()
    {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QFETCH(QByteArray, written);
        TestWorld world;
        OpenScreens screens;
        QTemporaryDir documents;
        const QString file = documents.filePath(name);
        QByteArray earlier;
        for (int i = 0; i < 100; ++i) // 2,600 bytes saved before
            earlier += "an earlier save, kept! " + QByteArray::number(100 + i) + '\n';
        // Each line has 27 bytes (23 of text, a three-digit number from 100 to 199, a line end),
        // so 100 lines make 2,700 and the cut leaves 2,600.
        earlier.truncate(2600);
        {
            // The inner scope closes the file, which flushes its buffered bytes before anything
            // else opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        for (int n = 0; n < 40; ++n)
            world.exec(
                QStringLiteral("INSERT INTO Payment_log VALUES (?, ?, '7/10/2009', "
                               "'Accomodation', 'Single Room', '101', 1000, 0, 0, 0, "
                               "'2009-07-15', 'admin')"),
                {QStringLiteral("GUID7-%1-2009").arg(100 + n), QStringLiteral("Guest %1").arg(n)});
        world.exec(QStringLiteral("INSERT INTO PresentEmp_Table VALUES ('EmpID7-100', 'Ann', "
                                  "'1 High St', 'Leeds', 'Yorks', 'LS1', '0113', '3/2/2009', "
                                  "'BA', 'Porter', 'House Keeping', 'Years')"));

        // Each way of saving, through the screen's own button where it has one.
        std::function<void()> save;
        if (what.startsWith(u"report")) {
            auto* report = screens.open<frmReport>();
            const char* button = what.endsWith(u"csv") ? "cmdExportCsv" : "cmdSavePdf";
            save = [report, button] {
                QTest::mouseClick(control<QPushButton>(report, QString::fromLatin1(button)),
                                  Qt::LeftButton);
            };
        } else if (what == u"receipt pdf") {
            // Invoices, receipts and credit notes are saved by the same document screen.
            world.exec(QStringLiteral("INSERT INTO Receipts VALUES (1, '2009-07-15', '10:00:00', "
                                      "'admin', 'Hotel', 'Street 1', 'GUID7-100-2009', 'Ann "
                                      "Lee', 'Single Room', '101', 'Accomodation', '2000', "
                                      "'3000', '2000')"));
            auto* document = frmDocument::showReceipt(1, nullptr);
            QVERIFY(document);
            save = [document] {
                QTest::mouseClick(control<QPushButton>(document, QStringLiteral("cmdSavePdf")),
                                  Qt::LeftButton);
            };
        } else {
            auto* report =
                static_cast<DataReport1*>(Navigator::open(QStringLiteral("DataReport1"), nullptr));
            // This way takes the path directly, without a picker, and returns its problem as text.
            // Adding that as a Critical message lets the checks below treat it like a failure
            // shown by a screen.
            save = [report, &world, file] {
                QString problem;
                if (!report->saveAsPdf(file, &problem))
                    world.messages.append({problem, QString(), QMessageBox::Critical});
            };
        }
        FilePicker::setHandler([file](const FilePicker::Request&) { return file; });

        world.clearMessages();
        {
            // The limit covers the whole process, so it lasts only for this one save; the scope
            // ends before the results are checked.
            const FileSizeLimit fullDisk(512);
            save();
        }
        QCOMPARE(contentOf(file), earlier);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY2(world.lastMessage().text.contains(file), qPrintable(world.lastMessage().text));
        QVERIFY(!world.lastMessage().text.contains(QStringLiteral("was saved")));

        world.clearMessages();
        save();
        FilePicker::setHandler({});
        QVERIFY(contentOf(file).startsWith(written));
        // More than 512 bytes shows that the complete file could not have fitted under the limit
        // in the first round.
        QVERIFY(contentOf(file).size() > 512 && contentOf(file) != earlier);
        QCOMPARE(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        for (const auto& message : std::as_const(world.messages))
            QVERIFY2(message.icon != QMessageBox::Critical, qPrintable(message.text));
    }
};

QTEST_MAIN(FullDiskTest)
#include "test_fulldisk.moc"
