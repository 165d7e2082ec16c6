// A day at the hotel, through the real program (the test executable `tesmar-testdrive`, the
// installed program with a driver): every step is driven through its test-driver socket, and after
// each one the database file is read with the sqlite3 library to check the rows the step wrote (and
// that the user log holds exactly the rows the day has earned so far).

#include "ProgramUnderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// These accounts don't exist at the start: addsAFrontOfficeAndAPersonnelUser creates them through
// the screen, and the last two shifts sign in with them. Their names also fix an order that
// logsOffAndEndsTheRun checks, where the login lists fiona, owner, paul.
const QString FrontOfficeUser = QStringLiteral("fiona");
const QString FrontOfficePassword = QStringLiteral("Desk-2 pass");
const QString PersonnelUser = QStringLiteral("paul");
const QString PersonnelPassword = QStringLiteral("Staff-3 pass");

// What the day expects of one guest. The fixture gives the first four fields, and admit fills in
// the id, so a database check by id means something only after admit has run for that guest.
struct Guest {
    QString name;
    // Must be spelt as the screen's room type list has it, because admit chooses the item by this
    // text and freeRoomTable compares against it.
    QString roomType;
    QString roomNo;
    // Kept as text because it is typed into a box as it stands. The checks turn it into a number
    // where the table column is compared as one.
    QString advance;
    QString id; // as the screen offered it
};

// Names the table that holds the free rooms of a type. A room that is taken has no row there, so
// counting the rows for its number gives 0 while it is occupied and 1 once it is given back. The
// name goes into the statement with arg(), since a table name can't be a bound value.
QString freeRoomTable(const QString& roomType)
{
    if (roomType == u"Single Room")
        return QStringLiteral("SingleRoom_Table");
    if (roomType == u"Double Room")
        return QStringLiteral("DoubleRoom_Table");
    if (roomType == u"Suite Room")
        return QStringLiteral("SuiteRoom_Table");
    // Any text other than the three above ends up here, so a misspelt room type would be looked up
    // among the deluxe suites instead of failing.
    return QStringLiteral("DeluxeSuite_Table");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, on this one object, and the steps
// build on each other: the rate changed early is billed later, and the users added are the ones
// who sign in after the restart. A step moved, removed or run by itself finds other rows, windows
// and log entries than it expects. A new step has to leave the counts, the clock and the open
// windows as the following ones need them.
class DayAtTheHotel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void splashThenLogin();
    void administratorSignsIn();
    void addsAFrontOfficeAndAPersonnelUser();
    void changesARate();
    void checksInThreeGuestsAndBooksOne();
    void movesAGuestToAnotherRoom();
    void takesTwoPaymentsFromOneGuest();
    void sellsAtTheBar();
    void checksTwoGuestsOut();
    void printsTheDailyReport();
    void enrolsTwoEmployees();
    void processesAndResetsAMonthsPayroll();
    void printsTheEmployeeReport();
    void backsUp();
    void logsOffAndEndsTheRun();
    void frontOfficeSeesNoEmployeeScreens();
    void personnelSeesNoGuestScreens();
    void exitIsLogged();
    void installedProgramHasNoDriver();
    void driverLeavesAnExistingPathAlone();

private:
    // The program's messages since the last check must include `text`.
    void expectMessage(const QString& text);
    // Appends the rows this step should have added to the user log, then compares the whole log.
    void expectLog(const QStringList& added = {});
    // The helpers are not slots, so Qt Test doesn't run them as steps. A check that fails inside
    // one records the failure and returns from that helper, while the step that called it carries
    // on with its next line.
    void waitForWindow(const QString& name);
    void closeIfOpen(const QString& name);
    void signIn(const QString& user, const QString& password);
    void admit(const QString& menuAction, Guest& guest);
    void checkGuestIn(const Guest& guest, const QString& activity);
    // Whether the program running as `pid`, started at `started`, has the hotel open: the
    // database file among the process's open files, or on a server a session of the program
    // begun since.
    bool hasTheHotelOpen(qint64 pid, const QDateTime& started);
    // Shorthand for the reader's own call. It needs m_db, which initTestCase makes, so it can't be
    // used before then.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        return m_db->rows(sql, values);
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        return m_db->scalar(sql, values);
    }

    // One program folder serves the whole day: the program is started twice on it, and the last
    // two steps start other executables on it. It is declared before m_db so that the reader is
    // destroyed first, while the folder still exists.
    ProgramUnderTest m_program;
    // Made in initTestCase and kept through the program's exits and restart, so the rows can still
    // be read when no program is running.
    std::unique_ptr<IndependentReader> m_db;
    QStringList m_log; // "user: activity", in order
    // The name put before each activity that expectLog adds. signIn changes it, so rows are
    // expected under whoever signed in last.
    QString m_user = ProgramUnderTest::AdminUser;
    // The guests' stays are chosen to differ: Ada changes room and stays on, Ben pays twice and
    // leaves, Chen leaves having paid his advance alone, and Dora comes in through the reservation
    // screen.
    Guest m_ada{QStringLiteral("Ada Lovelace"),
                QStringLiteral("Single Room"),
                QStringLiteral("101"),
                QStringLiteral("1000"),
                {}};
    Guest m_ben{QStringLiteral("Ben Okafor"),
                QStringLiteral("Double Room"),
                QStringLiteral("301"),
                QStringLiteral("2000"),
                {}};
    Guest m_chen{QStringLiteral("Chen Wei"),
                 QStringLiteral("Suite Room"),
                 QStringLiteral("501"),
                 QStringLiteral("3000"),
                 {}};
    Guest m_dora{QStringLiteral("Dora Marsh"),
                 QStringLiteral("Deluxe Suite"),
                 QStringLiteral("601"),
                 QStringLiteral("500"),
                 {}};
    // The numbers the screen gave, in the order of enrolment: first() is Eve Stone, who is paid,
    // and last() is Femi Ade, whose report is printed.
    QStringList m_employees;
};

// Asking for the messages also uses them up, so call this once straight after the action that
// should show the text; a second call doesn't see the same message again. Other messages shown in
// the same stretch are let through and dropped. The list is fetched once into a variable so that
// the failure text can show what did appear.
void DayAtTheHotel::expectMessage(const QString& text)
{
    const QStringList shown = m_program.messages();
    QVERIFY2(shown.contains(text), qPrintable(QStringLiteral("expected \"%1\", shown: [%2]")
                                                  .arg(text, shown.join(QStringLiteral(" | ")))));
}

// The expected log is built up in m_log and is not taken from the database after initTestCase, so
// a missing, extra or misplaced row anywhere in the day fails the comparison. Called without
// arguments, it states that the step wrote nothing to the log. After the administrator's first two
// attempts, for example, the list ends with "owner: Log In" twice.
void DayAtTheHotel::expectLog(const QStringList& added)
{
    for (const QString& activity : added)
        m_log << m_user + QStringLiteral(": ") + activity;
    QStringList stored;
    // Rows are compared in the order they were written, which rowid gives; the date and time have
    // to be there, but their values are not compared.
    for (const auto& row : rows(QStringLiteral("SELECT UserName, Activity, LogDate, LogTime "
                                               "FROM userlog_Table ORDER BY rowid"))) {
        stored << row[0].toString() + QStringLiteral(": ") + row[1].toString();
        QVERIFY2(!row[2].toString().isEmpty() && !row[3].toString().isEmpty(),
                 "a user-log row without its date and time");
    }
    QCOMPARE(stored, m_log);
}

// Asks the program for its windows again and again for up to ten seconds, since a window may come
// up some time after the click or menu action that opens it. On a timeout the window's name is the
// failure message.
void DayAtTheHotel::waitForWindow(const QString& name)
{
    QTRY_VERIFY2_WITH_TIMEOUT(m_program.windows().contains(name), qPrintable(name), 10000);
}

// Can be called whether or not the window is there: if it is missing, the second check passes at
// once. Otherwise the step waits until the window has gone, so that the next one doesn't find its
// controls still open.
void DayAtTheHotel::closeIfOpen(const QString& name)
{
    if (m_program.windows().contains(name))
        QVERIFY(m_program.close(name));
    QTRY_VERIFY(!m_program.windows().contains(name));
}

// Used by installedProgramHasNoDriver as the sign that a program without a driver has got as far
// as opening its store. It asks the operating system or the server, because such a program can't
// be asked through a socket.
bool DayAtTheHotel::hasTheHotelOpen(qint64 pid, const QDateTime& started)
{
    // On a server the pid is of no use, because the session runs in a process of the server's own.
    // The start time tells the sessions apart instead. It is passed in UTC with milliseconds, so
    // the text ends in Z and the comparison doesn't depend on the server's time zone.
    if (!m_program.server().isEmpty())
        return scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                     "application_name = 'tesmar' AND backend_start >= ?"),
                      {started.toString(Qt::ISODateWithMs)})
                   .toInt() > 0;
    // The links under /proc name the resolved path of each open file, so the database path has to
    // be made canonical first; a symbolic link in the temporary folder's path would otherwise keep
    // the two from matching. This branch needs a Linux system.
    const QString file = QFileInfo(m_program.databaseFile()).canonicalFilePath();
    const QDir open(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor :
         open.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (descriptor.symLinkTarget() == file)
            return true;
    return false;
}

// Takes the program from the login window to an open main window. The login window may already be
// up or still be on its way. The caller must not have an unread message it still wants, since the
// check for the greeting uses up all that are waiting.
void DayAtTheHotel::signIn(const QString& user, const QString& password)
{
    waitForWindow(QStringLiteral("fmLogin"));
    QVERIFY(m_program.choose(QStringLiteral("cboUserName"), user));
    QVERIFY(m_program.type(QStringLiteral("txtpassword"), password));
    QVERIFY(m_program.click(QStringLiteral("cmdOK")));
    expectMessage(QStringLiteral("Access Granted"));
    waitForWindow(QStringLiteral("frmMDI"));
    // The welcome and tip windows come with every sign-in; the day goes on without them.
    closeIfOpen(QStringLiteral("frmWelcome"));
    closeIfOpen(QStringLiteral("frmTip"));
    // Has to come before expectLog, because the "Log In" row is stored under the user who has just
    // signed in, not the one before.
    m_user = user;
    expectLog({QStringLiteral("Log In")});
}

// Qt Test calls this before the other slots. The program is started first, since setClock goes
// over the driver's connection. With the clock set to a fixed moment, the dates, bills and guest
// numbers checked later are the same on every run.
void DayAtTheHotel::initTestCase()
{
    QVERIFY2(m_program.start(), qPrintable(m_program.error()));
    m_db = std::make_unique<IndependentReader>(m_program.databaseFile(), m_program.server());
    m_program.setClock(QStringLiteral("2009-07-15T09:00:00"));
    // A new hotel may already have log rows. They are taken over as the starting point, so that
    // expectLog can compare the whole table and still count just what the day adds.
    for (const auto& row : rows(QStringLiteral("SELECT UserName, Activity FROM userlog_Table "
                                               "ORDER BY rowid")))
        m_log << row[0].toString() + QStringLiteral(": ") + row[1].toString();
}

// Checks the order of the two windows: the login must not be there while the splash is still up,
// and the splash must go once the login has come.
void DayAtTheHotel::splashThenLogin()
{
    waitForWindow(QStringLiteral("frmSplash"));
    QVERIFY(!m_program.windows().contains(QStringLiteral("fmLogin")));
    // The progress bar's timer steps 66 times before the login shows; step it from here.
    QVERIFY(m_program.call(QStringLiteral("frmSplash"), QStringLiteral("tick"), 70));
    waitForWindow(QStringLiteral("fmLogin"));
    QTRY_VERIFY(!m_program.windows().contains(QStringLiteral("frmSplash")));
    // A new hotel has the administrator as its one user; logsOffAndEndsTheRun makes the same check
    // again with three.
    QCOMPARE(m_program.items(QStringLiteral("cboUserName")),
             QStringList{ProgramUnderTest::AdminUser});
}

// Tries a wrong password first and then the right one in the same login window. Both attempts
// leave a "Log In" row under the same name, so the log list alone can't tell them apart.
void DayAtTheHotel::administratorSignsIn()
{
    QVERIFY(m_program.choose(QStringLiteral("cboUserName"), ProgramUnderTest::AdminUser));
    QVERIFY(m_program.type(QStringLiteral("txtpassword"), QStringLiteral("wrong")));
    QVERIFY(m_program.click(QStringLiteral("cmdOK")));
    expectMessage(QStringLiteral("Incorrect Password"));
    // The failure is kept in the user log (for the delay after repeated failures).
    m_log << ProgramUnderTest::AdminUser + QStringLiteral(": Log In");
    expectLog();
    // expectLog doesn't look at the Status column, so the newest row is read here to see that the
    // attempt was filed as a failure. This has to happen before signIn adds another row.
    QCOMPARE(scalar(QStringLiteral("SELECT Status FROM userlog_Table ORDER BY rowid DESC LIMIT 1"))
                 .toString(),
             QStringLiteral("Failed"));
    signIn(ProgramUnderTest::AdminUser, ProgramUnderTest::AdminPassword);
}

// Adds both users through one opening of the window, which therefore has to accept a second entry
// after the first is saved. The log rows belong to the administrator who adds them, not to the new
// users.
void DayAtTheHotel::addsAFrontOfficeAndAPersonnelUser()
{
    const struct {
        QString fullName, user, password, access;
    } users[] = {{QStringLiteral("Fiona Desk"), FrontOfficeUser, FrontOfficePassword,
                  QStringLiteral("Front Office")},
                 {QStringLiteral("Paul Staff"), PersonnelUser, PersonnelPassword,
                  QStringLiteral("Personnel")}};
    QVERIFY(m_program.trigger(QStringLiteral("adduser")));
    waitForWindow(QStringLiteral("frmAddUser"));
    for (const auto& u : users) {
        QVERIFY(m_program.type(QStringLiteral("Text1"), u.fullName));
        QVERIFY(m_program.type(QStringLiteral("Text2"), u.user));
        QVERIFY(m_program.type(QStringLiteral("Text3"), u.password));
        // The password goes into two boxes, and both need the same text for the user to be added.
        QVERIFY(m_program.type(QStringLiteral("Text4"), u.password));
        QVERIFY(m_program.choose(QStringLiteral("Combo1"), u.access));
        QVERIFY(m_program.click(QStringLiteral("Command1")));
        expectMessage(QStringLiteral("User Successfully Added"));
        const auto stored = rows(QStringLiteral("SELECT FullName, AccessType, Pass FROM "
                                                "Password_Table WHERE UserName = ?"),
                                 {u.user});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toString(), u.fullName);
        QCOMPARE(stored[0][1].toString(), u.access);
        const QString pass = stored[0][2].toString();
        // The form in which the password is stored is left open. The check asks that there is
        // something in the column and that the typed text is not part of it.
        QVERIFY2(!pass.isEmpty() && !pass.contains(u.password), "the password is stored in clear");
        expectLog({QStringLiteral("Added New User")});
    }
    // The administrator and the two users added here.
    QCOMPARE(m_db->count(QStringLiteral("Password_Table")), 3);
    closeIfOpen(QStringLiteral("frmAddUser"));
}

// The new double-room rate matters beyond this step: Ben's two days are billed at it later, 2 x
// 2750 = 5500. Moving this step after his payment would change the figures expected there.
void DayAtTheHotel::changesARate()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuUtiChangeCharges")));
    waitForWindow(QStringLiteral("frmChangeRate"));
    QVERIFY(m_program.click(QStringLiteral("opnDoubleRoom")));
    QVERIFY(m_program.type(QStringLiteral("txtChangeRate"), QStringLiteral("2750")));
    QVERIFY(m_program.click(QStringLiteral("cmdChange")));
    expectMessage(QStringLiteral("Rate is changed Successfully"));
    const auto rates = rows(QStringLiteral("SELECT SingleRoom, DoubleRoom, SuiteRoom, DeluxeSuite "
                                           "FROM Rate_Table"));
    // Rate_Table holds one row with a column for each room type, so a change has to update that
    // row and not add another. The other three columns are compared as well, to show that they
    // kept their values.
    QCOMPARE(rates.size(), 1);
    QCOMPARE(rates[0][0].toDouble(), 1500.0);
    QCOMPARE(rates[0][1].toDouble(), 2750.0);
    QCOMPARE(rates[0][2].toDouble(), 4000.0);
    QCOMPARE(rates[0][3].toDouble(), 6500.0);
    expectLog({QStringLiteral("Change Hotel Rate")});
    closeIfOpen(QStringLiteral("frmChangeRate"));
}

// Fills in and saves the check-in screen or the reservation screen, which have the same control
// names; that is why each call names the window. "res" picks the reservation screen, and any other
// action is taken to open the check-in screen. The room must still be free, or it won't be in the
// list. The id is written back into the guest, so pass the fixture's own object and not a copy.
void DayAtTheHotel::admit(const QString& menuAction, Guest& guest)
{
    const QString window =
        menuAction == u"res" ? QStringLiteral("frmreservations") : QStringLiteral("frmcheckIn");
    // The window stays open between guests, so the menu action is triggered for the first one
    // alone.
    if (!m_program.windows().contains(window)) {
        QVERIFY(m_program.trigger(menuAction));
        waitForWindow(window);
    }
    const std::pair<const char*, QString> boxes[] = {
        {"txtname", guest.name},
        {"txtaddress", QStringLiteral("12 Crescent Road")},
        {"txtcity", QStringLiteral("Bath")},
        {"txtState", QStringLiteral("Somerset")},
        {"txtCountry", QStringLiteral("United Kingdom")},
        {"txtcompany", QStringLiteral("Acme")},
        {"txtdesignation", QStringLiteral("Engineer")},
        {"txttelephone", QStringLiteral("555 0100")},
        {"txtadvance", guest.advance}};
    for (const auto& [box, text] : boxes)
        QVERIFY(m_program.type(QString::fromLatin1(box), text, window));
    QVERIFY(m_program.choose(QStringLiteral("cboRoomType"), guest.roomType, window));
    // The type is chosen first and the room looked for afterwards, since the numbers offered
    // should be the free rooms of that type.
    QVERIFY(m_program.items(QStringLiteral("cboRoomNo"), window).contains(guest.roomNo));
    QVERIFY(m_program.choose(QStringLiteral("cboRoomNo"), guest.roomNo, window));
    // Read before the click, while the label still shows the number this record will be saved
    // under. checkGuestIn finds the rows by it.
    guest.id = m_program.read(QStringLiteral("lblGID"), window);
    QVERIFY(!guest.id.isEmpty());
    QVERIFY(m_program.click(QStringLiteral("cmdAdd"), window));
    expectMessage(QStringLiteral("Record Entered Successfully"));
}

// Follows one admission through the tables it should touch: a stay, an account, the account's
// first log entry and the room taken off the free list. It also expects one user-log row, so call
// it once for each admission and before another action writes to the log.
void DayAtTheHotel::checkGuestIn(const Guest& guest, const QString& activity)
{
    const auto stay = rows(QStringLiteral("SELECT Name, RoomType, RoomNo, Advance, DOChk, TOChk "
                                          "FROM CheckIn_Table WHERE GuID = ?"),
                           {guest.id});
    QCOMPARE(stay.size(), 1);
    QCOMPARE(stay[0][0].toString(), guest.name);
    QCOMPARE(stay[0][1].toString(), guest.roomType);
    QCOMPARE(stay[0][2].toString(), guest.roomNo);
    QCOMPARE(stay[0][3].toString(), guest.advance);
    // The date is stored as month/day/year without leading zeros, here from the clock's
    // 2009-07-15.
    QCOMPARE(stay[0][4].toString(), QStringLiteral("7/15/2009"));
    const auto account = rows(QStringLiteral("SELECT Name, Room_No, Advance FROM Payment_Table "
                                             "WHERE GuestID = ?"),
                              {guest.id});
    QCOMPARE(account.size(), 1);
    QCOMPARE(account[0][0].toString(), guest.name);
    QCOMPARE(account[0][2].toDouble(), guest.advance.toDouble());
    // The advance opens the payment log with one entry for the guest. takesTwoPaymentsFromOneGuest
    // counts on from that entry.
    QCOMPARE(
        scalar(QStringLiteral("SELECT count(*) FROM Payment_log WHERE GuestID = ?"), {guest.id})
            .toInt(),
        1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RoomNo = ?")
                        .arg(freeRoomTable(guest.roomType)),
                    {guest.roomNo})
                 .toInt(),
             0);
    expectLog({activity});
}

void DayAtTheHotel::checksInThreeGuestsAndBooksOne()
{
    m_program.setClock(QStringLiteral("2009-07-15T10:00:00"));
    // The loop goes over pointers so that the id admit reads ends up in the fixture's guests,
    // where the later steps look for it.
    for (Guest* guest : {&m_ada, &m_ben, &m_chen}) {
        admit(QStringLiteral("mnuGuCheckIn"), *guest);
        checkGuestIn(*guest, QStringLiteral("Add Guest Record"));
    }
    // The first guest of an empty house is numbered 100, the next ones by the rows then held.
    QCOMPARE(m_ada.id, QStringLiteral("GuID7-100-2009"));
    // With one row held Ben gets 102, and with two Chen gets 103, so 101 is not given out. The
    // comparison is exact, including the capitals in which Ada's prefix differs from the other
    // two.
    QCOMPARE(m_ben.id, QStringLiteral("GUID7-102-2009"));
    QCOMPARE(m_chen.id, QStringLiteral("GUID7-103-2009"));
    closeIfOpen(QStringLiteral("frmcheckIn"));

    // A reservation is filed in the same tables as a check-in and takes its room off the free list
    // too, so checkGuestIn serves for both. What differs is the prefix of the id and the wording
    // of the log row.
    admit(QStringLiteral("res"), m_dora);
    QVERIFY(m_dora.id.startsWith(QStringLiteral("ReID")));
    checkGuestIn(m_dora, QStringLiteral("Add Guest Record(Reservation)"));
    closeIfOpen(QStringLiteral("frmreservations"));
    QCOMPARE(m_db->count(QStringLiteral("CheckIn_Table")), 4);
    QCOMPARE(m_db->count(QStringLiteral("Payment_Table")), 4);
    QCOMPARE(m_db->count(QStringLiteral("Payment_log")), 4);
}

// Ada goes from 101 to 102 within the same room type. Both ends of the move are checked: 101 has
// to be back among the free rooms exactly once, and 102 has to be gone from them.
void DayAtTheHotel::movesAGuestToAnotherRoom()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuGuEdit")));
    waitForWindow(QStringLiteral("frmEditGuest"));
    QVERIFY(m_program.choose(QStringLiteral("cboGuID"), m_ada.id));
    QCOMPARE(m_program.read(QStringLiteral("txtname")), m_ada.name);
    QVERIFY(m_program.click(QStringLiteral("cmdEdit")));
    QVERIFY(m_program.choose(QStringLiteral("cboRoomType"), QStringLiteral("Single Room")));
    QVERIFY(m_program.choose(QStringLiteral("cboRoomNo"), QStringLiteral("102")));
    QVERIFY(m_program.click(QStringLiteral("cmdUpdate")));
    expectMessage(QStringLiteral("Record is Updated"));
    QCOMPARE(scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table WHERE GuID = ?"), {m_ada.id})
                 .toString(),
             QStringLiteral("102"));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE RoomNo = '101'"))
                 .toInt(),
             1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE RoomNo = '102'"))
                 .toInt(),
             0);
    // Still four stays, so the edit changed Ada's row and did not add a second one.
    QCOMPARE(m_db->count(QStringLiteral("CheckIn_Table")), 4);
    // Keeps the expected guest in line with the stored one after the move. The edit itself leaves
    // no row in the user log, as the next check states.
    m_ada.roomNo = QStringLiteral("102");
    expectLog();
    closeIfOpen(QStringLiteral("frmEditGuest"));
}

// Each payment should add a row to Payment_log but change the guest's single row in Payment_Table.
// The amount paid runs on from Ben's advance: 2000 + 1500 = 3500, then 3500 + 250 = 3750. The bill
// stays at 5500 throughout, also after the payment of type Bar.
void DayAtTheHotel::takesTwoPaymentsFromOneGuest()
{
    // Two days after check-in: the bill is two days at the new double-room rate.
    m_program.setClock(QStringLiteral("2009-07-17T11:00:00"));
    // The clock is moved on before the screen is opened and the guest chosen, because the bill
    // shown in Text4 is worked out from the days stayed.
    QVERIFY(m_program.trigger(QStringLiteral("payment")));
    waitForWindow(QStringLiteral("frmGuestPayment"));
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), m_ben.id));
    QCOMPARE(m_program.read(QStringLiteral("Text1")), m_ben.name);
    QCOMPARE(m_program.read(QStringLiteral("Text2")), m_ben.advance);
    QCOMPARE(m_program.read(QStringLiteral("Text4")), QStringLiteral("5500"));

    const struct {
        QString type, amount;
        double totalPaid;
    } payments[] = {{QStringLiteral("Accomodation"), QStringLiteral("1500"), 3500},
                    {QStringLiteral("Bar"), QStringLiteral("250"), 3750}};
    // Starts at one for the entry made at check-in, so the two payments bring Ben's entries to two
    // and then three.
    int logged = 1;
    for (const auto& p : payments) {
        QVERIFY(m_program.choose(QStringLiteral("Combo2"), p.type));
        QVERIFY(m_program.type(QStringLiteral("Text3"), p.amount));
        QVERIFY(m_program.click(QStringLiteral("Command1")));
        expectMessage(QStringLiteral("Payment Successfully Updated"));
        ++logged;
        const auto log =
            rows(QStringLiteral("SELECT Payment_Type, payment, Total_Paid, Total_Bill, "
                                "User_Name FROM Payment_log WHERE GuestID = ? "
                                "ORDER BY rowid"),
                 {m_ben.id});
        QCOMPARE(log.size(), logged);
        QCOMPARE(log.last()[0].toString(), p.type);
        QCOMPARE(log.last()[1].toDouble(), p.amount.toDouble());
        QCOMPARE(log.last()[2].toDouble(), p.totalPaid);
        QCOMPARE(log.last()[3].toDouble(), 5500.0);
        QCOMPARE(log.last()[4].toString(), ProgramUnderTest::AdminUser);
        const auto account = rows(QStringLiteral("SELECT payment, Total_Paid, Total_Bill FROM "
                                                 "Payment_Table WHERE GuestID = ?"),
                                  {m_ben.id});
        QCOMPARE(account.size(), 1);
        QCOMPARE(account[0][1].toDouble(), p.totalPaid);
        QCOMPARE(account[0][2].toDouble(), 5500.0);
    }
    QCOMPARE(m_db->count(QStringLiteral("Payment_Table")), 4);
    // Four entries from the admissions and the two payments just taken.
    QCOMPARE(m_db->count(QStringLiteral("Payment_log")), 6);
    expectLog();
    closeIfOpen(QStringLiteral("frmGuestPayment"));
}

// Prices a drink in the settings window and then orders it in the bar window. Both have a Combo1,
// a Text1 and a Command1, so each call says which window it means; without that, an entry could
// land in the other one while both are open.
void DayAtTheHotel::sellsAtTheBar()
{
    // The bar opens from the side bar's entry.
    QVERIFY(m_program.call(QStringLiteral("Label21"), QStringLiteral("clicked"), 1,
                           QStringLiteral("frmMDI")));
    waitForWindow(QStringLiteral("frmBar"));
    QVERIFY(m_program.trigger(QStringLiteral("mnuSettings")));
    waitForWindow(QStringLiteral("BarSettings"));
    const QString settings = QStringLiteral("BarSettings");
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), QStringLiteral("Coca-Cola"), settings));
    QVERIFY(m_program.type(QStringLiteral("Text1"), QStringLiteral("2.5"), settings));
    QVERIFY(m_program.click(QStringLiteral("Command1"), settings));
    expectMessage(QStringLiteral("Record Updated"));
    const auto price = rows(QStringLiteral("SELECT Drink_Category, Price FROM Drink_price WHERE "
                                           "Drink_Name = 'Coca-Cola'"));
    QCOMPARE(price.size(), 1);
    QCOMPARE(price[0][0].toString(), QStringLiteral("Soft Drinks"));
    QCOMPARE(price[0][1].toDouble(), 2.5);
    closeIfOpen(settings);

    const QString bar = QStringLiteral("frmBar");
    QVERIFY(m_program.click(QStringLiteral("Option1"), bar));
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), QStringLiteral("Coca-Cola"), bar));
    QCOMPARE(m_program.read(QStringLiteral("Label6"), bar), QStringLiteral("Soft Drinks"));
    QVERIFY(m_program.type(QStringLiteral("Text1"), QStringLiteral("3"), bar));
    QVERIFY(m_program.click(QStringLiteral("Command1"), bar));
    // Three at 2.5 each make 7.5, so the order uses the price saved a moment ago in the settings.
    QCOMPARE(m_program.read(QStringLiteral("Label18"), bar), QStringLiteral("7.5"));
    // An order is worked out on the screen only: nothing is written.
    QCOMPARE(m_db->count(QStringLiteral("Drink_price")), 1);
    QCOMPARE(m_db->count(QStringLiteral("Payment_log")), 6);
    expectLog();
    closeIfOpen(bar);
}

// A check-out moves the stay from CheckIn_Table to CheckOut_Table and puts the room back on the
// free list. Ben's bill is 2 x 2750 = 5500 with 2000 + 1500 + 250 = 3750 paid, which leaves 1750.
// Chen's is 2 x 4000 = 8000 with 3000 paid, which leaves 5000.
void DayAtTheHotel::checksTwoGuestsOut()
{
    m_program.setClock(QStringLiteral("2009-07-17T12:00:00"));
    QVERIFY(m_program.trigger(QStringLiteral("mnuGuCheckOut")));
    waitForWindow(QStringLiteral("frmCheckOut"));
    // The bill and the amount paid are the guest's folio up to today: Ben's nights and his
    // advance and two payments; Chen's two nights in a suite and his advance alone.
    const struct {
        Guest* guest;
        double bill, paid;
    } leaving[] = {{&m_ben, 5500, 3750}, {&m_chen, 8000, 3000}};
    for (const auto& l : leaving) {
        QVERIFY(m_program.choose(QStringLiteral("cboGuID"), l.guest->id));
        QCOMPARE(m_program.read(QStringLiteral("txtname")), l.guest->name);
        QCOMPARE(m_program.read(QStringLiteral("txtTotalBill")).toDouble(), l.bill);
        // This box shows everything paid so far and not just the advance: for Ben it reads 3750,
        // though his advance was 2000.
        QCOMPARE(m_program.read(QStringLiteral("txtadvance")).toDouble(), l.paid);
        QCOMPARE(m_program.read(QStringLiteral("txtBalance")).toDouble(), l.bill - l.paid);
        QVERIFY(m_program.click(QStringLiteral("cmdDelete")));
        expectMessage(QStringLiteral("Record Is Successfully Checked Out"));

        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM CheckIn_Table WHERE GuID = ?"),
                        {l.guest->id})
                     .toInt(),
                 0);
        // The filed row has to repeat the figures the screen showed, with the clock's 17 July as
        // the day of leaving.
        const auto filed = rows(QStringLiteral("SELECT Name, RoomNo, TotalBill, PrevPayment, "
                                               "Balance, DOChk, DOChkOut FROM CheckOut_Table "
                                               "WHERE GuID = ?"),
                                {l.guest->id});
        QCOMPARE(filed.size(), 1);
        QCOMPARE(filed[0][0].toString(), l.guest->name);
        QCOMPARE(filed[0][1].toString(), l.guest->roomNo);
        QCOMPARE(filed[0][2].toDouble(), l.bill);
        QCOMPARE(filed[0][3].toDouble(), l.paid);
        QCOMPARE(filed[0][4].toDouble(), l.bill - l.paid);
        QCOMPARE(filed[0][5].toString(), QStringLiteral("7/15/2009"));
        QCOMPARE(filed[0][6].toString(), QStringLiteral("7/17/2009"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RoomNo = ?")
                            .arg(freeRoomTable(l.guest->roomType)),
                        {l.guest->roomNo})
                     .toInt(),
                 1);
        // The account stays for the daily report.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Payment_Table WHERE GuestID = ?"),
                        {l.guest->id})
                     .toInt(),
                 1);
        // What each still owed went to an open account in the guest's name (the question's
        // Yes), logged with the check-out.
        expectLog({QStringLiteral("Check Out"), QStringLiteral("Balance To Open Account")});
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM OpenAccounts WHERE GuestID = ?"),
                        {l.guest->id})
                     .toInt(),
                 1);
    }
    // Ada and Dora are still in the house.
    QCOMPARE(m_db->count(QStringLiteral("CheckIn_Table")), 2);
    QCOMPARE(m_db->count(QStringLiteral("CheckOut_Table")), 2);
    closeIfOpen(QStringLiteral("frmCheckOut"));
}

// The report lists payment entries, not guests: six lines for four guests, three of them Ben's,
// from his advance and two payments. Ben and Chen have to be on it although they have already
// left.
void DayAtTheHotel::printsTheDailyReport()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuRptDaily")));
    waitForWindow(QStringLiteral("frmReport"));
    const QStringList listed = m_program.items(QStringLiteral("lvReport"));
    QCOMPARE(listed.size(), m_db->count(QStringLiteral("Payment_log")));
    for (const Guest* guest : {&m_ada, &m_ben, &m_chen, &m_dora})
        QVERIFY2(listed.filter(guest->id).size() >= 1, qPrintable(guest->id));
    QCOMPARE(listed.filter(m_ben.id).size(), 3);

    const QString pdf =
        QDir(m_program.printFolder()).filePath(QStringLiteral("Daily Evaluation Report.pdf"));
    QVERIFY(m_program.click(QStringLiteral("Command4")));
    // Printing may finish after the click has been answered, so the file is waited for.
    QTRY_VERIFY(QFile::exists(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters. The size is checked as well, so that a file
    // with little more than a header doesn't pass.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
    expectLog();
    closeIfOpen(QStringLiteral("frmReport"));
}

// Enters two people through one opening of the window. Each number is read from the screen before
// the record is added, and the stored row is then looked up by it.
void DayAtTheHotel::enrolsTwoEmployees()
{
    const struct {
        QString name, department, designation;
    } staff[] = {{QStringLiteral("Eve Stone"), QStringLiteral("Front Office"),
                  QStringLiteral("Receptionist")},
                 {QStringLiteral("Femi Ade"), QStringLiteral("House Keeping"),
                  QStringLiteral("Room Attendant")}};
    QVERIFY(m_program.trigger(QStringLiteral("mnuEmpAdd")));
    waitForWindow(QStringLiteral("frmEmployeeAdd"));
    for (const auto& e : staff) {
        const QString number = m_program.read(QStringLiteral("lblID"));
        const std::pair<const char*, QString> boxes[] = {
            {"txtemployeename", e.name},
            {"txtaddress", QStringLiteral("4 Mill Lane")},
            {"txtcity", QStringLiteral("Bath")},
            {"txtstate", QStringLiteral("Somerset")},
            {"txtpin", QStringLiteral("BA1 1AA")},
            {"txtphone", QStringLiteral("555 0200")},
            {"txteduqualification", QStringLiteral("Diploma")},
            {"txtdesignation", e.designation},
            {"txtExp", QStringLiteral("3 years")}};
        for (const auto& [box, text] : boxes)
            QVERIFY(m_program.type(QString::fromLatin1(box), text));
        QVERIFY(m_program.choose(QStringLiteral("cboDepartment"), e.department));
        QVERIFY(m_program.click(QStringLiteral("cmdAdd")));
        expectMessage(QStringLiteral("Record Entered Successfully"));
        const auto stored = rows(QStringLiteral("SELECT Name, Department, Designation, DOJ FROM "
                                                "PresentEmp_Table WHERE EmpID = ?"),
                                 {number});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toString(), e.name);
        QCOMPARE(stored[0][1].toString(), e.department);
        QCOMPARE(stored[0][2].toString(), e.designation);
        // The joining date isn't typed in here, so the check asks for no particular value, just
        // that the screen stored one.
        QVERIFY(!stored[0][3].toString().isEmpty());
        m_employees << number;
    }
    // Numbers are given out one after the other from 100. The report step compares its own list
    // with this one, in the same order.
    QCOMPARE(m_employees,
             (QStringList{QStringLiteral("EmpID7-100"), QStringLiteral("EmpID7-101")}));
    QCOMPARE(m_db->count(QStringLiteral("PresentEmp_Table")), 2);
    expectLog();
    closeIfOpen(QStringLiteral("frmEmployeeAdd"));
}

// Takes one month's pay for Eve Stone through its whole course: worked out, stored, refused a
// second time, and then reset. Processing leaves the user log as it was, while the reset is
// logged.
void DayAtTheHotel::processesAndResetsAMonthsPayroll()
{
    const QString payroll = QStringLiteral("frmPayroll");
    QVERIFY(m_program.trigger(QStringLiteral("pay")));
    waitForWindow(payroll);
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), m_employees.first(), payroll));
    QCOMPARE(m_program.read(QStringLiteral("Label4"), payroll), QStringLiteral("Eve Stone"));
    QVERIFY(m_program.choose(QStringLiteral("Combo2"), QStringLiteral("July"), payroll));
    const std::pair<const char*, const char*> figures[] = {{"Text1", "160"},  {"Text2", "12.5"},
                                                           {"Text3", "2000"}, {"Text4", "150"},
                                                           {"Text5", "80"},   {"Text8", "100"}};
    for (const auto& [box, text] : figures)
        QVERIFY(m_program.type(QString::fromLatin1(box), QString::fromLatin1(text), payroll));
    // Command1 fills in the gross and net pay from the figures typed, and Command3 then stores the
    // record. The gross is 2000 + 150 + 80 = 2230, and the net is 2230 - 100 - 100 = 2030.
    QVERIFY(m_program.click(QStringLiteral("Command1"), payroll));
    // Gross: the basic 2000 and the allowances 150 and 80; net: less the tax, 5 % of the basic
    // (100), and the pension of 100.
    QCOMPARE(m_program.read(QStringLiteral("Text6"), payroll), QStringLiteral("2230"));
    QCOMPARE(m_program.read(QStringLiteral("Text10"), payroll), QStringLiteral("2030"));
    QVERIFY(m_program.click(QStringLiteral("Command3"), payroll));
    expectMessage(QStringLiteral("Payroll Record Successfully Updated"));
    const auto paid = rows(QStringLiteral("SELECT Name, PayMonth, GrossPay, NetPay, ProcessedBy "
                                          "FROM Payroll_Table WHERE EmpID = ?"),
                           {m_employees.first()});
    QCOMPARE(paid.size(), 1);
    QCOMPARE(paid[0][0].toString(), QStringLiteral("Eve Stone"));
    QCOMPARE(paid[0][1].toString(), QStringLiteral("July"));
    QCOMPARE(paid[0][2].toDouble(), 2230.0);
    QCOMPARE(paid[0][3].toString(), QStringLiteral("2030"));
    QCOMPARE(paid[0][4].toString(), ProgramUnderTest::AdminUser);
    expectLog();

    // Processing the same month again is refused and writes nothing.
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), m_employees.first(), payroll));
    QVERIFY(m_program.choose(QStringLiteral("Combo2"), QStringLiteral("July"), payroll));
    // The choice of the month already brings a warning. It is read here, before the click, so that
    // the next message can come from the click alone.
    expectMessage(QStringLiteral("Record Already Exist for the month"));
    QVERIFY(m_program.click(QStringLiteral("Command3"), payroll));
    expectMessage(QStringLiteral("U have already Processed Payment for this Month"));
    QCOMPARE(m_db->count(QStringLiteral("Payroll_Table")), 1);

    // The reset takes the month's rows out of Payroll_Table and keeps them in Payroll_log with the
    // name of the user who did it. After it the first table is empty and the second holds the row
    // with the same gross pay.
    const QString reset = QStringLiteral("ResetPay");
    QVERIFY(m_program.click(QStringLiteral("Command5"), payroll));
    waitForWindow(reset);
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), QStringLiteral("July"), reset));
    QVERIFY(m_program.click(QStringLiteral("Command1"), reset));
    expectMessage(QStringLiteral("Records Successfully Deleted"));
    QCOMPARE(m_db->count(QStringLiteral("Payroll_Table")), 0);
    const auto filed = rows(QStringLiteral("SELECT EmpID, PayMonth, GrossPay, ResetBy FROM "
                                           "Payroll_log"));
    QCOMPARE(filed.size(), 1);
    QCOMPARE(filed[0][0].toString(), m_employees.first());
    QCOMPARE(filed[0][1].toString(), QStringLiteral("July"));
    QCOMPARE(filed[0][2].toDouble(), 2230.0);
    QCOMPARE(filed[0][3].toString(), ProgramUnderTest::AdminUser);
    expectLog({QStringLiteral("Reset Payroll Records")});
    // The reset window was opened from the payroll window, so it is closed first.
    closeIfOpen(reset);
    closeIfOpen(payroll);
}

// Prints the report for the second employee, so a screen that kept to the first entry of its list
// would not go unnoticed in the choice. Printing adds nothing to the user log.
void DayAtTheHotel::printsTheEmployeeReport()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuRptEmployee")));
    waitForWindow(QStringLiteral("rptEmpReport"));
    QCOMPARE(m_program.items(QStringLiteral("Combo1"), QStringLiteral("rptEmpReport")),
             m_employees);
    QVERIFY(m_program.choose(QStringLiteral("Combo1"), m_employees.last(),
                             QStringLiteral("rptEmpReport")));
    const QString pdf =
        QDir(m_program.printFolder()).filePath(QStringLiteral("Employee Report.pdf"));
    QVERIFY(m_program.click(QStringLiteral("Command1"), QStringLiteral("rptEmpReport")));
    QTRY_VERIFY(QFile::exists(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    expectLog();
    closeIfOpen(QStringLiteral("rptEmpReport"));
}

void DayAtTheHotel::backsUp()
{
    // Skipping leaves the step before any log row is expected, so m_log still agrees with the
    // table in the steps that follow.
    if (!m_program.server().isEmpty())
        QSKIP("the backup screen copies the hotel's file; a hotel on a server has none yet");
    QVERIFY(m_program.trigger(QStringLiteral("backup")));
    waitForWindow(QStringLiteral("frmBackup"));
    QCOMPARE(QDir::fromNativeSeparators(m_program.read(QStringLiteral("txtFolder"))),
             m_program.folder());
    QVERIFY(m_program.click(QStringLiteral("cmdSave")));
    // The copy's name isn't known beforehand, so it is looked up by pattern, and there must be
    // exactly one. The name is then needed for the message, which gives the full path with the
    // platform's separators.
    const QStringList copies =
        QDir(m_program.folder()).entryList({QStringLiteral("Backup_Tesmar-*.mdb")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    expectMessage(
        QStringLiteral("BackUp Process Over\n\nThe backup was saved as %1.")
            .arg(QDir::toNativeSeparators(QDir(m_program.folder()).filePath(copies.first()))));
    expectLog({QStringLiteral("Database Backup")});
    {
        // The copy is a whole database holding the day so far.
        IndependentReader copy(QDir(m_program.folder()).filePath(copies.first()));
        QCOMPARE(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        // The copy is compared with the live database and not with fixed numbers, so this list
        // needs no change when the day earns more rows.
        for (const char* table : {"CheckIn_Table", "CheckOut_Table", "Payment_log",
                                  "PresentEmp_Table", "Password_Table", "Payroll_log"})
            QCOMPARE(copy.count(QString::fromLatin1(table)),
                     m_db->count(QString::fromLatin1(table)));
    }
    closeIfOpen(QStringLiteral("frmBackup"));
}

// Logging off returns to the login with the program still running, and cancelling the login then
// ends it. Neither writes to the user log, in contrast to the Exit action checked in exitIsLogged.
void DayAtTheHotel::logsOffAndEndsTheRun()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuLogOff")));
    expectMessage(QStringLiteral("Are you sure you want to Log Off?"));
    waitForWindow(QStringLiteral("fmLogin"));
    QTRY_VERIFY(!m_program.windows().contains(QStringLiteral("frmMDI")));
    expectLog(); // log off writes no row
    // Nothing reached through the driver opens a main window or a screen without a new login.
    QVERIFY(m_program.call(QStringLiteral("fmLogin"), QStringLiteral("setUpMainWindow")));
    QVERIFY(m_program.call(QStringLiteral("fmLogin"), QStringLiteral("putUpTrayIcon")));
    m_program.send({{QStringLiteral("cmd"), QStringLiteral("sync")}});
    QVERIFY(!m_program.windows().contains(QStringLiteral("frmMDI")));
    // The menu action has to be refused, because no main window is there to offer it.
    QVERIFY(!m_program.trigger(QStringLiteral("adduser")));
    expectLog();
    // The login shown again lists the users added during the run.
    QCOMPARE(m_program.items(QStringLiteral("cboUserName")),
             (QStringList{FrontOfficeUser, ProgramUnderTest::AdminUser, PersonnelUser}));
    QVERIFY(m_program.click(QStringLiteral("cmdCancel")));
    QVERIFY(m_program.waitForExit());
    QCOMPARE(m_program.exitCode(), 0);
    expectLog();
    if (m_program.server().isEmpty()) // the file is whole after the run
        QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A new run on the same folder, so the users, guests and payments of the first run are still
// there. It ends at the login window with the program running, and personnelSeesNoGuestScreens
// goes on from that point.
void DayAtTheHotel::frontOfficeSeesNoEmployeeScreens()
{
    // The next shift starts the program again, without waiting for the splash.
    qputenv("TESMAR_SKIP_SPLASH", "1");
    QVERIFY2(m_program.start(), qPrintable(m_program.error()));
    // Taken away again at once, so that processes started later don't inherit it. The clock is set
    // anew for this run, two hours after the check-outs.
    qunsetenv("TESMAR_SKIP_SPLASH");
    m_program.setClock(QStringLiteral("2009-07-17T14:00:00"));
    waitForWindow(QStringLiteral("fmLogin"));
    QCOMPARE(m_program.items(QStringLiteral("cboUserName")).size(), 3);
    signIn(FrontOfficeUser, FrontOfficePassword);
    for (const char* closed : {"mnuEmpAdd", "mnuEmpEdit", "mnuEmpDelete", "pay", "mnuRptEmployee",
                               "adduser", "backup", "mnuUtiChangeCharges"})
        QVERIFY2(!m_program.available(QString::fromLatin1(closed)), closed);
    for (const char* open : {"mnuGuCheckIn", "mnuGuCheckOut", "payment", "mnuRptDaily"})
        QVERIFY2(m_program.available(QString::fromLatin1(open)), open);
    // The side bar's payroll entry is closed too; check-in stays open.
    QVERIFY(!m_program.enabled(QStringLiteral("Label23"), QStringLiteral("frmMDI")));
    // Beyond the action being shown as closed, triggering it through the driver has to fail and
    // open no window.
    QVERIFY(!m_program.trigger(QStringLiteral("mnuEmpAdd")));
    QVERIFY(!m_program.windows().contains(QStringLiteral("frmEmployeeAdd")));

    QVERIFY(m_program.trigger(QStringLiteral("mnuLogOff")));
    expectMessage(QStringLiteral("Are you sure you want to Log Off?"));
    waitForWindow(QStringLiteral("fmLogin"));
    expectLog();
}

// The counterpart of the step before, in the same run: the guest screens are closed and the
// employee screens open. User administration and backup are closed to both. Paul stays signed in,
// because exitIsLogged ends the program under his name.
void DayAtTheHotel::personnelSeesNoGuestScreens()
{
    signIn(PersonnelUser, PersonnelPassword);
    for (const char* closed : {"mnuGuCheckIn", "mnuGuCheckOut", "res", "payment", "mnuGuEdit",
                               "mnuRptDaily", "adduser", "backup"})
        QVERIFY2(!m_program.available(QString::fromLatin1(closed)), closed);
    for (const char* open : {"mnuEmpAdd", "pay", "mnuRptEmployee"})
        QVERIFY2(m_program.available(QString::fromLatin1(open)), open);
    QVERIFY(!m_program.enabled(QStringLiteral("Label6"), QStringLiteral("frmMDI")));
    expectLog();
}

// Leaving by the menu writes a "Log Out" row, stored under paul as the last to sign in. The counts
// that follow sum up the day, so a step that adds or removes records has to be reflected in them.
void DayAtTheHotel::exitIsLogged()
{
    QVERIFY(m_program.trigger(QStringLiteral("mnuExit")));
    QVERIFY(m_program.waitForExit());
    QCOMPARE(m_program.exitCode(), 0);
    expectLog({QStringLiteral("Log Out")});
    if (m_program.server().isEmpty()) // the file is whole after the run
        QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The day's end state, table by table.
    const std::pair<const char*, int> counts[] = {
        {"Password_Table", 3},   {"CheckIn_Table", 2},     {"CheckOut_Table", 2},
        {"Payment_Table", 4},    {"Payment_log", 6},       {"Drink_price", 1},
        {"PresentEmp_Table", 2}, {"DeletedEmp_Table", 0},  {"Payroll_Table", 0},
        {"Payroll_log", 1},      {"Reservation_Table", 0}, {"Rate_Table", 1}};
    // The table's name is the failure message, which tells the entries of the list apart.
    for (const auto& [table, expected] : counts)
        QVERIFY2(m_db->count(QString::fromLatin1(table)) == expected, table);
}

// Proving that something is absent needs a sure moment to look. The step waits until the program
// has the hotel open and then checks that it is still running, that no socket file exists and that
// a connection fails. It runs on the day's folder, which exitIsLogged has left without a running
// program.
void DayAtTheHotel::installedProgramHasNoDriver()
{
    // The program as installed (stripped), started with the driver's switches set: it runs
    // (the splash and the login come up) but never listens on the driver's path.
    QTemporaryDir installed;
    QProcess install;
    // Installs the build into a temporary folder, so that the files tested are those an
    // installation delivers. The driver's executable must not be among them.
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                   QStringLiteral("--prefix"), installed.path(), QStringLiteral("--strip")});
    QVERIFY(install.waitForFinished(120000));
    QCOMPARE(install.exitCode(), 0);
    const QString program = installed.filePath(QStringLiteral("tesmar"));
    QVERIFY(QFile::exists(program));
    QVERIFY(!QFile::exists(installed.filePath(QStringLiteral("tesmar-testdrive"))));

    const QString socket = installed.filePath(QStringLiteral("driver.sock"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESMAR_HOME"), m_program.folder());
    env.insert(QStringLiteral("TESMAR_TEST_DRIVER"), socket);
    env.insert(QStringLiteral("TESMAR_SKIP_SPLASH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The process gets a home folder that is thrown away afterwards, so it neither reads nor
    // changes the settings of whoever runs the tests.
    env.insert(QStringLiteral("HOME"), installed.path());
    run.setProcessEnvironment(env);
    // Taken before the start, so that a session the program opens on a server can't seem older
    // than this moment.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    run.start(program, {});
    QVERIFY(run.waitForStarted(10000));
    // A driver listens before the program opens its store (for the login); once the program
    // has the hotel open, a driver it had would be there.
    QTRY_VERIFY_WITH_TIMEOUT(hasTheHotelOpen(run.processId(), started), 60000);
    QCOMPARE(run.state(), QProcess::Running);
    QVERIFY(!QFile::exists(socket));
    QLocalSocket client;
    client.connectToServer(socket);
    QVERIFY(!client.waitForConnected(500));
    // The program waits at its login, so it is ended by force; nobody has signed in. It is waited
    // for, so that it has gone before its temporary folder is deleted.
    run.kill();
    run.waitForFinished(5000);
}

// The driver's path is already taken by an ordinary file. The program has to stop by itself with
// exit code 2 and say why, and it has to leave the file as it was.
void DayAtTheHotel::driverLeavesAnExistingPathAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("driver.sock"));
    QFile occupant(path);
    QVERIFY(occupant.open(QIODevice::WriteOnly));
    occupant.write("someone else's");
    occupant.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESMAR_HOME"), m_program.folder());
    env.insert(QStringLiteral("TESMAR_TEST_DRIVER"), path);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.path());
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(TESTDRIVE_PATH), {});
    // A program that carried on in spite of the file would run into this limit and fail here.
    QVERIFY(run.waitForFinished(20000));
    QCOMPARE(run.exitCode(), 2);
    QVERIFY(run.readAllStandardError().contains("already exists"));
    // Opening for reading fails if the file was removed, and the comparison fails if it was
    // replaced or written to.
    QVERIFY(occupant.open(QIODevice::ReadOnly));
    QCOMPARE(occupant.readAll(), QByteArray("someone else's"));
}

// The test has no windows of its own, since the program runs as a separate process, so an
// application object without a GUI is enough. The .moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DayAtTheHotel)
#include "test_e2e_day.moc"
