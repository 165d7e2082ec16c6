// Kills a process that runs the hotel's writing actions with SIGKILL at random moments and
// checks, after each kill, that the file is sound, that every action is stored whole or not
// at all, and that every action the process reported as done is there.
//
// The file is read with the sqlite3 library directly, never with the program's store.
// The seed is printed; TESMAR_DURABILITY_SEED=<n> replays a run.

#include "../support/TestWorld.h"
#include "tools/NewHotel.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <cmath>

namespace {

// The same number is the floor for the actions reported over the whole test, so the runs must
// average at least one finished action each.
constexpr int Kills = 50;

// One independent connection to the file, closed when it goes out of scope.
class FileReader {
public:
    // Stops the whole test program through qFatal when the file cannot be opened, so a constructed
    // reader always has a usable handle.
    explicit FileReader(const QString& file)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error here and not a new empty database.
        // Write access lets SQLite recover the log that a killed writer left behind.
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            qFatal("cannot open %s: %s", qPrintable(file), sqlite3_errmsg(m_db));
        sqlite3_busy_timeout(m_db, 5000);
        // Leave the write-ahead log as the kill left it: the next writer must recover it.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // sqlite3_close refuses to close while a statement is still open, so rows() has to finalize
    // each one before it returns.
    ~FileReader() { sqlite3_close(m_db); }
    // A copy would hold the same handle and close it a second time.
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Every row of the query, each column as text (NULL as a null QString).
    QList<QStringList> rows(const char* sql, const QString& value = {}) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(m_db));
        // A null value means the query has no parameter. An empty but non-null string is still
        // bound, as empty text.
        if (!value.isNull()) {
            const QByteArray bytes = value.toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. It is needed because bytes is
            // destroyed at the end of this block, before the statement is stepped.
            sqlite3_bind_text(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        QList<QStringList> result;
        // Declared outside the loop because the last result code tells a normal end from an error.
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // The pointer is valid only until the next step, so the text is copied into a
                // QString at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            result << row;
        }
        // A read that breaks off half-way must not pass for a short result, because the checks
        // would then take the unread rows for lost ones.
        if (step != SQLITE_DONE)
            qFatal("%s: %s", sql, sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        return result;
    }
    // First column of the first row. The result is null both when there is no row and when the
    // value is NULL.
    QString text(const char* sql, const QString& value = {}) const
    {
        const auto all = rows(sql, value);
        return all.isEmpty() ? QString() : all.first().value(0);
    }
    // Meant for counts: no row, NULL and text that is not a whole number all come out as 0.
    qint64 number(const char* sql, const QString& value = {}) const
    {
        return text(sql, value).toLongLong();
    }

private:
    sqlite3* m_db = nullptr;
};

// What the writer reported as done in one run.
struct Reported {
    // Guest ids, guest ids, employee numbers, and "number month" pairs joined by one space. lost()
    // compares the pairs with the same joined form in SQL.
    QStringList checkIns, checkOuts, employees, payrolls;
    QHash<QString, int> payments; // guest id -> payments
    QStringList failures;
    bool ready = false;
    // Adds one run's finished actions to the total. Failures are not carried over, because the
    // test stops at the first run that has one.
    void add(const Reported& run)
    {
        checkIns << run.checkIns;
        checkOuts << run.checkOuts;
        employees << run.employees;
        payrolls << run.payrolls;
        // A guest can pay in several runs, so the numbers are added and not replaced: 2 payments
        // in one run and 1 in the next make 3.
        for (auto it = run.payments.cbegin(); it != run.payments.cend(); ++it)
            payments[it.key()] += it.value();
    }
    // Counts every payment, not every paying guest. With 3 check-ins, one guest who paid twice and
    // another who paid once, the result is 3 + 3 = 6.
    int count() const
    {
        int paid = 0;
        for (int n : payments)
            paid += n;
        return int(checkIns.size() + checkOuts.size() + employees.size() + payrolls.size()) + paid;
    }
};

// Turns the writer's output into lists by the words of each line: "done checkin 5" splits into
// w[0] = done, w[1] = checkin and w[2] = 5. Lines that match no branch are ignored.
Reported parse(const QByteArray& output)
{
    Reported r;
    // A line cut off by the kill has no line feed and is not counted.
    QList<QByteArray> lines = output.split('\n');
    // Splitting "ready\ndone ch" gives "ready" and "done ch", and the second piece goes. Output
    // that ends in a line feed has an empty last piece, so no whole line is lost. Empty output
    // still gives one empty piece, so there is always something to remove.
    lines.removeLast();
    for (const QByteArray& raw : lines) {
        // The split keeps at least one element, so w[0] exists even for an empty line. The second
        // word is read with value(1), which gives an empty string when it is absent.
        const QStringList w = QString::fromUtf8(raw).split(QLatin1Char(' '));
        if (w[0] == u"ready")
            r.ready = true;
        else if (w[0] == u"failed")
            r.failures << QString::fromUtf8(raw);
        else if (w.value(1) == u"checkin")
            r.checkIns << w[2];
        else if (w.value(1) == u"checkout")
            r.checkOuts << w[2];
        else if (w.value(1) == u"pay")
            ++r.payments[w[2]];
        else if (w.value(1) == u"emp")
            r.employees << w[2];
        else if (w.value(1) == u"payroll")
            r.payrolls << w[2] + QLatin1Char(' ') + w[3];
    }
    return r;
}

// Actions the file holds: check-ins (logged), check-outs (logged), payments, enrolments and
// payroll rows. A run adds what it reported, plus at most the one it was killed in.
qint64 actionsStored(const FileReader& file)
{
    // Check-ins are counted in the user log because a guest's row leaves CheckIn_Table at
    // check-out. Payment entries with a room number are left out: they are the opening entries
    // written at check-in, and counting them would count that check-in twice.
    return file.number("SELECT count(*) FROM userlog_Table WHERE Activity = 'Add Guest Record'") +
           file.number("SELECT count(*) FROM userlog_Table WHERE Activity = 'Check Out'") +
           file.number("SELECT count(*) FROM Payment_log WHERE coalesce(Room_No, '') = ''") +
           file.number("SELECT count(*) FROM PresentEmp_Table") +
           file.number("SELECT count(*) FROM Payroll_Table");
}

// Every half-stored action the file shows, one text each; empty when all is whole.
QStringList halfActions(const FileReader& file)
{
    QStringList found;
    // Each query selects the violations of one rule, so a rule that holds returns no row. Each row
    // returned becomes one text with its columns joined by bars.
    auto each = [&](const char* what, const char* sql) {
        for (const QStringList& row : file.rows(sql))
            found << QStringLiteral("%1: %2").arg(QLatin1String(what), row.join(u" | "));
    };
    // A group has at least one row, so a count other than 1 here means two or more.
    each("guest in the house twice",
         "SELECT GuID FROM CheckIn_Table GROUP BY GuID HAVING count(*) <> 1");
    each("guest checked out twice",
         "SELECT GuID FROM CheckOut_Table GROUP BY GuID HAVING count(*) <> 1");
    each("checked-out guest still checked in",
         "SELECT GuID FROM CheckOut_Table WHERE GuID IN (SELECT GuID FROM CheckIn_Table)");
    // UNION ALL lists guests in the house and guests who have left. A check-in that stored the
    // guest but not the account shows up with a count of 0.
    each("guest without exactly one account",
         "SELECT GuID FROM (SELECT GuID FROM CheckIn_Table UNION ALL SELECT GuID FROM "
         "CheckOut_Table) g WHERE (SELECT count(*) FROM Payment_Table p WHERE p.GuestID = g.GuID) "
         "<> 1");
    // The opening entry is the one with a room number. The coalesce treats NULL and empty text
    // alike, as the payment checks do.
    each("guest without exactly one opening log entry",
         "SELECT GuID FROM (SELECT GuID FROM CheckIn_Table UNION ALL SELECT GuID FROM "
         "CheckOut_Table) g WHERE (SELECT count(*) FROM Payment_log l WHERE l.GuestID = g.GuID "
         "AND coalesce(l.Room_No, '') <> '') <> 1");
    // The opposite direction of the account check above: an account that was stored although its
    // guest was not.
    each("account without a guest",
         "SELECT GuestID FROM Payment_Table WHERE GuestID NOT IN (SELECT GuID FROM "
         "CheckIn_Table UNION SELECT GuID FROM CheckOut_Table)");
    each("payment log entry without a guest",
         "SELECT GuestID FROM Payment_log WHERE GuestID NOT IN (SELECT GuID FROM "
         "CheckIn_Table UNION SELECT GuID FROM CheckOut_Table)");
    // Each guest sits in one of the two tables, so their sum must equal the logged check-ins: 5 in
    // the house and 3 departed need 8 log rows.
    each("check-ins and their user-log rows differ",
         "SELECT guests, logged FROM (SELECT (SELECT count(*) FROM CheckIn_Table) + (SELECT "
         "count(*) FROM CheckOut_Table) AS guests, (SELECT count(*) FROM userlog_Table WHERE "
         "Activity = 'Add Guest Record') AS logged) WHERE guests <> logged");
    each("check-outs and their user-log rows differ",
         "SELECT filed, logged FROM (SELECT (SELECT count(*) FROM CheckOut_Table) AS filed, "
         "(SELECT count(*) FROM userlog_Table WHERE Activity = 'Check Out') AS logged) "
         "WHERE filed <> logged");
    // An account holds the advance plus every payment once one is recorded, else nothing;
    // the last payment entry carries the same total.
    each("account total differs from its payments",
         "SELECT GuestID, Advance, Total_Paid, n, paid, lastTotal FROM (SELECT p.GuestID, "
         "p.Advance, p.Total_Paid, (SELECT count(*) FROM Payment_log l WHERE l.GuestID = "
         "p.GuestID AND coalesce(l.Room_No, '') = '') AS n, (SELECT total(l.payment) FROM "
         "Payment_log l WHERE l.GuestID = p.GuestID AND coalesce(l.Room_No, '') = '') AS paid, "
         "(SELECT l.Total_Paid FROM Payment_log l WHERE l.GuestID = p.GuestID AND "
         "coalesce(l.Room_No, '') = '' ORDER BY l.rowid DESC LIMIT 1) AS lastTotal FROM "
         "Payment_Table p) WHERE (n = 0 AND Total_Paid <> 0) OR (n > 0 AND (abs(Total_Paid - "
         "Advance - paid) > 0.001 OR abs(Total_Paid - lastTotal) > 0.001))");
    each("employee number twice",
         "SELECT EmpID FROM PresentEmp_Table GROUP BY EmpID HAVING count(*) <> 1");
    each("employee row incomplete",
         "SELECT EmpID FROM PresentEmp_Table WHERE coalesce(Name, '') = '' OR coalesce(Exp, '') "
         "= '' OR coalesce(Department, '') = ''");
    each("payroll month twice",
         "SELECT EmpID, PayMonth FROM Payroll_Table GROUP BY EmpID, PayMonth HAVING count(*) <> 1");
    // A payroll row repeats the employee's name and department, so all three values must match the
    // enrolled row, not just the number.
    each("payroll row without its employee",
         "SELECT r.EmpID, r.PayMonth FROM Payroll_Table r WHERE NOT EXISTS (SELECT 1 FROM "
         "PresentEmp_Table e WHERE e.EmpID = r.EmpID AND e.Name = r.Name AND e.Department = "
         "r.Department)");
    each("payroll row incomplete",
         "SELECT EmpID, PayMonth FROM Payroll_Table WHERE NetPay IS NULL OR ProcessedBy IS NULL");

    // Each room of the hotel is free or held by one guest in the house, never both or neither.
    const char* freeTables[] = {
        "SELECT RoomNo FROM SingleRoom_Table", "SELECT RoomNo FROM DoubleRoom_Table",
        "SELECT RoomNo FROM SuiteRoom_Table", "SELECT RoomNo FROM DeluxeSuite_Table"};
    // Same order as freeTables and as the index given to NewHotel::roomNumbers, so t means one
    // type throughout. The texts must also equal the RoomType stored with a guest, or a taken room
    // would get a different key from the same room when free.
    const QStringList typeTexts = {QStringLiteral("Single Room"), QStringLiteral("Double Room"),
                                   QStringLiteral("Suite Room"), QStringLiteral("Deluxe Suite")};
    // Counts, under "type number", how often a room appears as free or as taken. The type is part
    // of the key so that equal numbers in two types stay apart.
    QHash<QString, int> holders;
    for (int t = 0; t < 4; ++t) {
        for (const QStringList& row : file.rows(freeTables[t]))
            ++holders[typeTexts[t] + QLatin1Char(' ') + row[0]];
    }
    for (const QStringList& row : file.rows("SELECT RoomType, RoomNo FROM CheckIn_Table"))
        ++holders[row[0] + QLatin1Char(' ') + row[1]];
    int rooms = 0;
    for (int t = 0; t < 4; ++t) {
        for (const QString& room : NewHotel::roomNumbers(t)) {
            ++rooms;
            const QString key = typeTexts[t] + QLatin1Char(' ') + room;
            // 0 means the room left the free list without a guest getting it, or the reverse at
            // check-out. 2 means it is still listed as free while a guest holds it, or is held
            // twice.
            if (holders.value(key) != 1)
                found << QStringLiteral("room %1 free or taken %2 times")
                             .arg(key)
                             .arg(holders.value(key));
        }
    }
    // value() does not insert missing keys, so the size still counts only rooms found in the file.
    // When each hotel room was found once, a larger size means a room outside the hotel's own
    // list.
    if (holders.size() != rooms)
        found << QStringLiteral("rooms listed that the hotel does not have");
    return found;
}

// Actions reported done, in this run or an earlier one, that the file does not hold.
QStringList lost(const FileReader& file, const Reported& done)
{
    QStringList missing;
    for (const QString& id : done.checkIns) {
        // The guest may have been checked out since, so both tables are searched and the sum must
        // be 1. The numbered ?1 lets one bound value fill both places.
        if (file.number("SELECT (SELECT count(*) FROM CheckIn_Table WHERE GuID = ?1) + (SELECT "
                        "count(*) FROM CheckOut_Table WHERE GuID = ?1)",
                        id) != 1)
            missing << QStringLiteral("check-in ") + id;
    }
    for (const QString& id : done.checkOuts) {
        if (file.number("SELECT count(*) FROM CheckOut_Table WHERE GuID = ?", id) != 1)
            missing << QStringLiteral("check-out ") + id;
    }
    for (auto it = done.payments.cbegin(); it != done.payments.cend(); ++it) {
        // Only fewer is a loss. More is possible, because a run can be killed after a payment was
        // stored but before its line was written.
        if (file.number("SELECT count(*) FROM Payment_log WHERE GuestID = ? AND "
                        "coalesce(Room_No, '') = ''",
                        it.key()) < it.value())
            missing << QStringLiteral("payment of ") + it.key();
    }
    for (const QString& id : done.employees) {
        if (file.number("SELECT count(*) FROM PresentEmp_Table WHERE EmpID = ?", id) != 1)
            missing << QStringLiteral("employee ") + id;
    }
    for (const QString& entry : done.payrolls) {
        // Joins the two columns with a space, the form parse() gives the entry.
        if (file.number("SELECT count(*) FROM Payroll_Table WHERE EmpID || ' ' || PayMonth = ?",
                        entry) != 1)
            missing << QStringLiteral("payroll ") + entry;
    }
    return missing;
}

} // namespace

class TestDurability : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesWholeActions();
};

// Each round starts a writer on the same database, kills it, reads what it reported and compares
// that with the file. The next writer starts from whatever this kill left, so damage that shows
// only after recovery is caught too.
void TestDurability::killedWriterLeavesWholeActions()
{
    TestWorld world;
    const quint32 seed = qEnvironmentVariableIsSet("TESMAR_DURABILITY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TESMAR_DURABILITY_SEED"))
                             : 20090715u;
    // Printed before the first run, so the seed is known even when a check fails. It fixes the
    // writers' seeds and the delays, while the exact point of a kill still depends on the speed of
    // the machine.
    qInfo("durability seed %u (replay with TESMAR_DURABILITY_SEED=%u)", seed, seed);
    QRandomGenerator random(seed);

    // The temporary reader closes at the end of this statement, before the first writer opens the
    // file.
    qint64 stored = actionsStored(FileReader(world.databaseFile()));
    Reported reported; // by every run so far
    for (int kill = 1; kill <= Kills; ++kill) {
        QProcess writer;
        // Standard error goes straight to the test's own output, which leaves only the report
        // lines in the pipe that parse() reads.
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(DURABILITY_WRITER),
                     {world.folder(), QString::number(random.bounded(1u << 30))});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        // One kill in eight lands while the writer is still opening the file.
        const bool early = random.bounded(8) == 0;
        // Upper bounds are exclusive: 0 to 59 ms after the process started for an early kill,
        // otherwise 20 to 399 ms after "ready" was seen.
        const int delay = early ? int(random.bounded(60)) : int(random.bounded(20, 400));
        if (!early) {
            QByteArray seen;
            // peek leaves the bytes in the buffer, so the full output is still there to parse
            // after the kill. It also returns the whole buffer each time, so a "ready" that
            // arrives in two parts is found.
            while (!seen.contains("ready\n") && writer.waitForReadyRead(10000))
                seen = writer.peek(writer.bytesAvailable());
            QVERIFY2(seen.contains("ready\n"), "the writer did not start");
        }
        QThread::msleep(delay);
        writer.kill(); // SIGKILL
        // The process must be gone before the file is opened, so that it can neither write nor
        // hold a lock during the checks.
        QVERIFY(writer.waitForFinished(10000));
        const Reported done = parse(writer.readAllStandardOutput());
        // Checked before the file, because an action the program itself refused is not an effect
        // of the kill.
        QVERIFY2(
            done.failures.isEmpty(),
            qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(done.failures.join(u"; "))));
        // Added before lost() runs, so this run's actions are checked together with those of every
        // earlier run.
        reported.add(done);

        const FileReader file(world.databaseFile());
        // SQLite answers with the single row "ok" for a sound file and with descriptions of the
        // damage otherwise, of which the first is shown.
        const QString integrity = file.text("PRAGMA integrity_check");
        QVERIFY2(integrity == u"ok",
                 qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(integrity)));
        const QStringList half = halfActions(file);
        QVERIFY2(half.isEmpty(), qPrintable(QStringLiteral("kill %1 (after %2 ms): %3")
                                                .arg(kill)
                                                .arg(delay)
                                                .arg(half.join(u"; "))));
        const QStringList missing = lost(file, reported);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("kill %1: reported done but not stored: %2")
                                .arg(kill)
                                .arg(missing.join(u", "))));
        const qint64 now = actionsStored(file);
        // The writer reports each action before it begins the next, so at most one can be stored
        // without its line. With 40 stored before and 6 reported, the file must now hold 46 or 47.
        QVERIFY2(now - stored == done.count() || now - stored == done.count() + 1,
                 qPrintable(QStringLiteral("kill %1: %2 actions reported, %3 stored")
                                .arg(kill)
                                .arg(done.count())
                                .arg(now - stored)));
        // Takes the file's own count, not the reported one, so an unreported action is not charged
        // to the next run.
        stored = now;
    }
    qInfo("%d kills, %d actions reported done, %lld actions stored, write-ahead log %lld bytes",
          Kills, reported.count(), stored,
          QFileInfo(world.databaseFile() + QStringLiteral("-wal")).size());
    // The kills must have landed in a stream of work, not on an idle process.
    QVERIFY2(reported.count() >= Kills, "the writer did almost nothing between the kills");
}

QTEST_MAIN(TestDurability)
#include "test_durability.moc"
