/*
 * Plays desks of different languages against one hotel file and checks how stay dates are stored,
 * read, typed and billed. Two settings are kept apart throughout: the default QLocale stands for
 * the desk, and a row in HotelSettings holds the form in which the whole hotel stores its dates.
 * Tests set these up first, then open the database or a screen, and compare the stored text with
 * the day it is read as. The last test removes the settings row and lets the opening of the
 * database work the form out from the dates it finds. The default locale and the chooser for that
 * question are shared by the whole process, so they are reset after each case.
 */
#include "FrontdeskFixture.h"

#include "common/DateFormQuestion.h"
#include "core/DateForms.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Session.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"
#include "store/HotelDateForm.h"

#include <QLocale>

using namespace Fixture;

Q_DECLARE_METATYPE(QList<QDate>)

// Stay dates kept in one form for the whole hotel: desks of different languages write and bill
// the same stays, and an older file is read in the form its dates were written in.
class DateFormTest : public QObject {
    Q_OBJECT

    // The desk's language, as the workstation is set up; put back to the world's after each case.
    static void deskIn(const QString& locale) { QLocale::setDefault(QLocale(locale)); }

    // The hotel's form as a hotel made at a desk of `locale` keeps it.
    static void hotelMadeIn(const TestWorld& world, const QString& locale)
    {
        // An UPDATE changes only a row that is there, so this works on a file that already has its
        // form and does nothing after olderFile() has deleted it.
        world.exec(QStringLiteral("UPDATE HotelSettings SET Value = ? WHERE Name = ?"),
                   {DateText::hotelFormOf(QLocale(locale)), HotelDateForm::SettingName});
    }

    // A guest in the house as an older check-in left one: the stay and its account.
    static void putGuestIn(const TestWorld& world, const QString& id, const QString& date,
                           const QString& roomNo)
    {
        // The date text is bound exactly as given, with no conversion, so a test can plant a date
        // in whatever form it wants to see read.
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (DOChk, GuID, Name, TOChk, RoomType, "
                                  "RoomNo, Advance) VALUES (?, ?, 'Ann Lee', '9:00:00 AM', "
                                  "'Double Room', ?, '100')"),
                   {date, id, roomNo});
        // Values go in by position and must follow the column order of Payment_Table. The same
        // date text goes into the account as into the stay, as a real check-in leaves it; the ISO
        // dates further on are fixed and play no part in the form.
        world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, 'Ann Lee', ?, "
                                  "'Accomodation', 'Double Room', ?, '100', 0, 0, 0, "
                                  "'2009-07-10', '2009-07-10', 'admin')"),
                   {id, date, roomNo});
    }

    // A file kept before the hotel had a form: guests in the house with these date texts.
    static void olderFile(const TestWorld& world, const QStringList& dates)
    {
        // Without this row the file looks like one from before the setting existed, and the next
        // opening has to find a form itself.
        world.exec(QStringLiteral("DELETE FROM HotelSettings WHERE Name = ?"),
                   {HotelDateForm::SettingName});
        // Numbers both guest and room: the first date goes to GUID-1 in room 301, the second to
        // GUID-2 in room 302. An empty list leaves the tables without any guest.
        int n = 0;
        for (const QString& date : dates) {
            ++n;
            putGuestIn(world, QStringLiteral("GUID-%1").arg(n), date,
                       QStringLiteral("30%1").arg(n));
        }
    }

    // Gives an empty text when no form is stored, which is how the older-file cases tell "not
    // decided yet" from a form.
    static QString storedForm(const TestWorld& world)
    {
        return world
            .scalar(QStringLiteral("SELECT Value FROM HotelSettings WHERE Name = ?"),
                    {HotelDateForm::SettingName})
            .toString();
    }

private slots:
    // Qt Test runs this after each test function and each data row, failed ones included. Without
    // it a German desk or an installed question would carry over into the next case.
    void cleanup()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        HotelDateForm::setChooser({});
    }

    // The form is fixed when the file is made and comes from the desk that makes it. The year has
    // four digits even though American short dates show two, so that the century is never in doubt
    // in a stored text.
    void newHotelKeepsTheFirstDesksForm()
    {
        TestWorld world; // made at an American desk
        QCOMPARE(storedForm(world), QStringLiteral("M/d/yyyy"));
        Database::OpenDatabase();
        QCOMPARE(DateText::readStoredShortDate(QStringLiteral("7/10/2009")), QDate(2009, 7, 10));

        // A restored file of a hotel made elsewhere is read in its own form from the next
        // opening on.
        hotelMadeIn(world, QStringLiteral("de_DE"));
        // The changed row takes effect through this second opening.
        Database::OpenDatabase();
        QCOMPARE(DateText::readStoredShortDate(QStringLiteral("10.07.2009")), QDate(2009, 7, 10));
        // Once the form is dotted, a text with slashes gives an invalid date. It is not tried in
        // another form, which could silently swap day and month.
        QVERIFY(!DateText::readStoredShortDate(QStringLiteral("7/10/2009")).isValid());
    }

    // Each row stands for a peculiarity of a locale's short date that the stored form has to
    // settle: a short year is widened to four digits, the direction marks of Arabic are dropped,
    // the final dot of Korean is kept, and a format with a month name gives way to yyyy-MM-dd.
    void formOfEachLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("form");
        QTest::newRow("two-digit year") << "en_US"
                                        << "M/d/yyyy";
        QTest::newRow("en_GB") << "en_GB"
                               << "dd/MM/yyyy";
        QTest::newRow("de_DE") << "de_DE"
                               << "dd.MM.yyyy";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "yyyy/MM/dd";
        QTest::newRow("direction marks") << "ar"
                                         << "d/M/yyyy";
        QTest::newRow("trailing dot") << "ko_KR"
                                      << "yyyy. M. d.";
        QTest::newRow("month name") << "C"
                                    << "yyyy-MM-dd";
    }
    void formOfEachLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, form);
        QCOMPARE(DateText::hotelFormOf(QLocale(locale)), form);
    }

    // The case: a stay checked in by one desk is billed by a desk of another language.
    void aStayWrittenAtOneDeskIsBilledAtAnother_data()
    {
        // The stored text depends on the hotel alone. The first three rows have three different
        // writers and readers, yet all expect 7/10/2009.
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("stored");
        QTest::newRow("en_US hotel, en_US to de_DE") << "en_US"
                                                     << "en_US"
                                                     << "de_DE"
                                                     << "7/10/2009";
        QTest::newRow("en_US hotel, de_DE to en_GB") << "en_US"
                                                     << "de_DE"
                                                     << "en_GB"
                                                     << "7/10/2009";
        QTest::newRow("en_US hotel, fr_FR to ja_JP") << "en_US"
                                                     << "fr_FR"
                                                     << "ja_JP"
                                                     << "7/10/2009";
        QTest::newRow("de_DE hotel, ar to en_US") << "de_DE"
                                                  << "ar"
                                                  << "en_US"
                                                  << "10.07.2009";
        QTest::newRow("ja_JP hotel, en_GB to ar") << "ja_JP"
                                                  << "en_GB"
                                                  << "ar"
                                                  << "2009/07/10";
        // Day comes first here, so 10/7/2009 is 10 July; read the American way it would be 7
        // October and the bill would be wrong. The text is also expected in plain digits, whatever
        // digits the desk's language uses.
        QTest::newRow("ar hotel, ja_JP to fr_FR") << "ar"
                                                  << "ja_JP"
                                                  << "fr_FR"
                                                  << "10/7/2009";
    }
    void aStayWrittenAtOneDeskIsBilledAtAnother()
    {
        QFETCH(QString, hotel);
        QFETCH(QString, writer);
        QFETCH(QString, reader);
        QFETCH(QString, stored);
        TestWorld world;
        hotelMadeIn(world, hotel);
        // No date is typed at check-in, so the day of the stay comes from this clock.
        world.setNow(QDateTime(QDate(2009, 7, 10), QTime(10, 0)));
        deskIn(writer);
        QString guestId;
        {
            // The inner scope closes the check-in screen before the desk changes its language, so
            // the two desks never have a screen open together.
            std::unique_ptr<frmcheckIn> screen(open<frmcheckIn>());
            // Read off the screen while it exists: the statement and the editing screen further
            // down find the stay by this number.
            guestId = label(screen.get(), "lblGID");
            fillEntry(screen.get(), QStringLiteral("Ann Lee"), QStringLiteral("100"));
            choose(screen.get(), "cboRoomType", QStringLiteral("Double Room"));
            choose(screen.get(), "cboRoomNo", QStringLiteral("301"));
            click(screen.get(), "cmdAdd");
        }
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        // The join puts both copies of the date in one row, so a form applied to the stay but not
        // to its account would show. If the check-in wrote nothing, value(0) gives an empty list
        // and the comparison fails instead of reading past the end.
        const QVariantList row = world
                                     .rows(QStringLiteral("SELECT c.DOChk, p.CheckIn_Date FROM "
                                                          "CheckIn_Table c JOIN Payment_Table p "
                                                          "ON p.GuestID = c.GuID"))
                                     .value(0);
        QCOMPARE(row, (QVariantList{stored, stored}));

        // Three nights later, at the other desk: the nights of 10, 11 and 12 July at 2500.
        world.setNow(QDateTime(QDate(2009, 7, 13), QTime(10, 0)));
        // Only the desk changes here; the hotel's form and the stored texts stay as the writer
        // left them.
        deskIn(reader);
        const auto statement = GuestPayments::statementOf(guestId);
        QVERIFY(statement);
        // Checked ahead of the amount, so that a bill that could not be worked out is reported as
        // such and not as a wrong sum.
        QCOMPARE(statement->billStatus, GuestPayments::Statement::BillStatus::Ok);
        QCOMPARE(statement->bill, Money::readStored(QStringLiteral("7500")));

        // The editing screen shows the day as the reader's desk writes dates.
        std::unique_ptr<frmEditGuest> edit(open<frmEditGuest>());
        // Guests are picked by number. An entry missing from the list ends the whole run, since
        // choose() calls qFatal.
        choose(edit.get(), "cboGuID", guestId);
        QCOMPARE(box(edit.get(), "txtDOChkin"),
                 QLocale().toString(QDate(2009, 7, 10), DateText::shortDateFormat()));
    }

    // A date typed at a German desk is read the German way and kept in the hotel's form; one
    // that is no date is refused, naming the box.
    void typedDatesAreReadAtTheDesk()
    {
        TestWorld world; // an American hotel
        world.setNow(QDateTime(QDate(2009, 7, 13), QTime(10, 0)));
        putGuestIn(world, QStringLiteral("GUID-1"), QStringLiteral("7/10/2009"),
                   QStringLiteral("301"));
        // Set before the screen opens. The stored 7/10/2009 must then appear as 10.07.2009, which
        // shows that the box holds a converted date and not the stored text.
        deskIn(QStringLiteral("de_DE"));
        std::unique_ptr<frmEditGuest> edit(open<frmEditGuest>());
        choose(edit.get(), "cboGuID", QStringLiteral("GUID-1"));
        QCOMPARE(box(edit.get(), "txtDOChkin"), QStringLiteral("10.07.2009"));
        click(edit.get(), "cmdEdit");

        // The text has the right shape for a German date but names a day February does not have,
        // so matching the pattern alone would not catch it. The example in the refusal,
        // 13.07.2009, is the day the clock was set to, written in the desk's form.
        type(edit.get(), "txtDOChkin", QStringLiteral("31.02.2009"));
        click(edit.get(), "cmdUpdate");
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Check-in date: \"31.02.2009\" is not a date. Type it as "
                                "13.07.2009."));
        // A refused update must leave the stored date as it was.
        QCOMPARE(world.scalar(QStringLiteral("SELECT DOChk FROM CheckIn_Table")).toString(),
                 QStringLiteral("7/10/2009"));

        // Cleared so that the search below cannot find a message from the refused attempt.
        world.clearMessages();
        type(edit.get(), "txtDOChkin", QStringLiteral("08.07.2009"));
        click(edit.get(), "cmdUpdate");
        QVERIFY2(world.messageTexts().contains(QStringLiteral("Record is Updated")),
                 qPrintable(world.messageTexts().join(u'|')));
        // 08.07.2009 is 8 July and becomes 7/8/2009: month first and without leading zeros. Read
        // the American way it would have been stored as 8/7/2009, a wrong day that still looks
        // valid.
        QCOMPARE(world.scalar(QStringLiteral("SELECT DOChk FROM CheckIn_Table")).toString(),
                 QStringLiteral("7/8/2009"));
    }

    // The reservation's date boxes are not kept, but a text that is no date is not let by.
    void aReservationDateThatIsNoDateIsRefused()
    {
        TestWorld world;
        deskIn(QStringLiteral("de_DE"));
        std::unique_ptr<frmreservations> screen(open<frmreservations>());
        fillEntry(screen.get(), QStringLiteral("Ann Lee"), QStringLiteral("100"));
        choose(screen.get(), "cboRoomType", QStringLiteral("Double Room"));
        choose(screen.get(), "cboRoomNo", QStringLiteral("301"));
        // An American date at a German desk. It must be refused, not guessed at, although the day
        // it means is plain to a reader.
        type(screen.get(), "Text1", QStringLiteral("7/20/2009"));
        click(screen.get(), "cmdAdd");
        // Exactly one message: after the refusal the screen goes no further, so no success message
        // follows it.
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.contains(
                     QStringLiteral("\"7/20/2009\" is not a date. Type it as 15.07.2009.")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
    }

    // A reading is a group of forms that take the texts to the same days, and only its first form
    // is compared. The order of the readings counts too, because the lists are compared entry by
    // entry.
    void formsThatReadStoredTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("firstForms"); // the first form of each reading
        // The 13 cannot be a month, so this one date settles the form for the whole list;
        // 7/10/2009 alone would fit both ways.
        QTest::newRow("American, a day past 12")
            << QStringList{"7/13/2009", "7/10/2009"} << QStringList{"M/d/yyyy"};
        QTest::newRow("German dotted")
            << QStringList{"13.07.2009", "01.08.2009"} << QStringList{"dd.MM.yyyy"};
        // No number is above 12, so both orders of day and month fit and two readings come back,
        // the American one first.
        QTest::newRow("days and months up to 12")
            << QStringList{"7/10/2009", "3/4/2009"} << QStringList{"M/d/yyyy", "d/M/yyyy"};
        // The text is 13/7/2009 in Arabic digits with right-to-left marks before the slashes.
        // Neither the digits nor the marks may keep it from fitting a plain form.
        QTest::newRow("Arabic digits and marks")
            << QStringList{QStringLiteral("١٣\u200F/٧\u200F/٢٠٠٩")} << QStringList{"d/M/yyyy"};
        // 07/13 and 7/14 in one file still make a single reading, so uneven zeros neither rule the
        // form out nor count as a second one.
        QTest::newRow("leading zeros here and there")
            << QStringList{"07/13/2009", "7/14/2009"} << QStringList{"M/d/yyyy"};
        // One text has slashes and the other dots. A form has to read every text, so the result is
        // empty and not the form that fits more of them.
        QTest::newRow("no form reads them")
            << QStringList{"7/10/2009", "13.07.2009"} << QStringList{};
    }
    // Takes the first form of each reading, which relies on a reading never being returned without
    // a form.
    void formsThatReadStoredTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, firstForms);
        QStringList found;
        for (const DateForms::Reading& r : DateForms::fitting(texts))
            found << r.forms.first();
        QCOMPARE(found, firstForms);
    }

    // An older file: its form is worked out once from its dates and kept.
    void anOlderFileIsReadInTheFormItsDatesWereWrittenIn_data()
    {
        // Each row gives the file's dates, the desk, who is signed in and the answer waiting, then
        // what must come out: the form kept, the number of questions and the day the first date
        // now means.
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("desk");
        QTest::addColumn<QString>("signedIn"); // access type; empty: nobody yet
        QTest::addColumn<int>("answer");       // to each question
        QTest::addColumn<QString>("form");     // stored; empty: none yet
        QTest::addColumn<int>("questions");
        QTest::addColumn<QDate>("firstDay"); // as the first date is read now
        const QString admin = Session::Administrator;
        // Held as int to match the answer column: Qt Test checks the type of each value streamed
        // into a row, and the button enum is another type.
        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        // The 13 rules out day-first, so the file is read as American with no question, even
        // though the desk is British.
        QTest::newRow("American, read at a British desk")
            << QStringList{"7/13/2009", "7/10/2009"} << "en_GB" << admin << yes << "M/d/yyyy" << 0
            << QDate(2009, 7, 13);
        QTest::newRow("German, read at an American desk")
            << QStringList{"13.07.2009"} << "en_US" << admin << yes << "dd.MM.yyyy" << 0
            << QDate(2009, 7, 13);
        QTest::newRow("ambiguous, the administrator says American")
            << QStringList{"7/10/2009", "3/4/2009"} << "en_GB" << admin << yes << "M/d/yyyy" << 1
            << QDate(2009, 7, 10);
        // The answer outweighs the desk: at an American desk "no" still gives day first, and
        // 7/10/2009 becomes 7 October. The form kept is d/M/yyyy, in line with the unpadded texts.
        QTest::newRow("ambiguous, the administrator says not American")
            << QStringList{"7/10/2009", "3/4/2009"} << "en_US" << admin << no << "d/M/yyyy" << 1
            << QDate(2009, 10, 7);
        // A message is shown here too, but "yes" does not make the file American as it does for
        // the administrator. The British desk's own form is kept, and 07/10/2009 is 7 October.
        QTest::newRow("ambiguous, a clerk's desk takes its own")
            << QStringList{"07/10/2009", "03/04/2009"} << "en_GB" << Session::FrontOffice << yes
            << "dd/MM/yyyy" << 1 << QDate(2009, 10, 7);
        // With nobody signed in nothing is asked and nothing is stored. The dates are still read,
        // for now in the desk's form, so the first one is 7 October.
        QTest::newRow("ambiguous, nobody signed in yet")
            << QStringList{"07/10/2009", "03/04/2009"} << "en_GB" << QString() << yes << QString()
            << 0 << QDate(2009, 10, 7);
        // With no dates to go by, the desk's own form is taken and kept, as for a new hotel.
        QTest::newRow("no dates") << QStringList{} << "de_DE" << admin << yes << "dd.MM.yyyy" << 0
                                  << QDate();
    }
    void anOlderFileIsReadInTheFormItsDatesWereWrittenIn()
    {
        QFETCH(QStringList, dates);
        QFETCH(QString, desk);
        QFETCH(QString, signedIn);
        QFETCH(int, answer);
        QFETCH(QString, form);
        QFETCH(int, questions);
        QFETCH(QDate, firstDay);
        TestWorld world;
        olderFile(world, dates);
        deskIn(desk);
        // The session, the question and its answer all have to be in place before the database is
        // opened, because the form is worked out, and the question asked, during the opening.
        if (signedIn.isEmpty())
            Session::signOut();
        else
            world.signIn(QStringLiteral("admin"), signedIn);
        DateFormQuestion::install();
        // Queued ahead of time, since the question comes up inside OpenDatabase() and the test
        // cannot answer it from outside. Rows that expect no question queue an answer as well; the
        // count of messages shows that none was asked.
        world.answerNext(QMessageBox::StandardButton(answer));

        Database::OpenDatabase();
        QCOMPARE(world.messages.size(), questions);
        if (questions > 0) { // with a stored date the forms read differently as the example
            const QString asked = world.lastMessage().text;
            QVERIFY2(asked.contains(dates.first()) || asked.contains(dates.last()),
                     qPrintable(asked));
        }
        QCOMPARE(storedForm(world), form);
        // The guard is needed for the row without dates, where first() on an empty list would be
        // undefined.
        if (!dates.isEmpty())
            QCOMPARE(DateText::readStoredShortDate(dates.first()), firstDay);

        // Worked out once: the next opening reads the kept form and asks nothing.
        world.clearMessages();
        // Opening again stands for the next start of the program. It must stay silent in all rows,
        // also in the one where no form was stored, as nobody is signed in there either.
        Database::OpenDatabase();
        QVERIFY(world.messages.isEmpty());
        // Compared only where a form was stored; otherwise the form in use is the desk's own for
        // the time being and has no stored value to match.
        if (!form.isEmpty())
            QCOMPARE(DateText::hotelDateForm(), form);
    }
};

// Creates a full QApplication, which the screens opened in these tests need, unlike a test of
// rules alone.
QTEST_MAIN(DateFormTest)
#include "test_dateform.moc"
