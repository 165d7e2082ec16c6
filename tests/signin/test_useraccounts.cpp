/*
 * Tests the account windows and the Accounts rules behind them: adding, listing, editing,
 * removing, resetting and changing a password. A typical test fills a TestWorld with accounts,
 * opens a screen through Navigator, types and clicks as a user would, then compares three things:
 * the recorded messages, the rows of Password_Table and the rows of userlog_Table. Refusals are
 * checked on the tables as well as on the message, so a half-done write shows up. The signed-in
 * user lives in the shared Session; a login made through fmLogin changes it, so a test signs the
 * administrator in again before further account work.
 */
#include "SigninTestHelpers.h"

#include "common/Navigator.h"
#include "core/Session.h"
#include "security/Security.h"
#include "signin/Accounts.h"
#include "signin/SigninScreens.h"
#include "signin/fmLogin.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Title expected on message boxes that aren't given a title such as "Error" or "Information".
const QString AppTitle = QStringLiteral("Quorvel Tesmar 1.0");

// Clears the box, then sends single key presses, so the text passes through the edit's own input
// handling as a user's typing does.
void type(QWidget* screen, const QString& box, const QString& text)
{
    auto* edit = control<QLineEdit>(screen, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// An access type that isn't in the list makes findText return -1, which leaves the box without a
// choice; passing an empty string is how the tests leave the type out.
void fillAddUser(QWidget* screen, const QString& fullName, const QString& userName,
                 const QString& password, const QString& retyped, const QString& accessType)
{
    type(screen, "Text1", fullName);
    type(screen, "Text2", userName);
    type(screen, "Text3", password);
    type(screen, "Text4", retyped);
    auto* types = control<QComboBox>(screen, "Combo1");
    types->setCurrentIndex(types->findText(accessType));
}

// Returns the texts in the order of the given names, so a whole form can be compared in one step.
QStringList texts(QWidget* screen, const QStringList& boxes)
{
    QStringList all;
    for (const QString& box : boxes)
        all << control<QLineEdit>(screen, box)->text();
    return all;
}

// Reads the stored hash directly. Taken before and after an action, it shows whether the password
// was written, whatever the screen reports.
QString storedPass(const TestWorld& world, const QString& userName)
{
    return world.scalar("SELECT Pass FROM Password_Table WHERE UserName = ?", {userName})
        .toString();
}

// Tries a login on `login` and tells whether it got through.
bool signsIn(TestWorld& world, fmLogin* login, const QString& userName, const QString& password)
{
    // Success is read from the window being hidden, so it has to be visible before the attempt.
    login->show();
    // Leaves only this attempt's messages for the caller to check. A successful attempt also
    // replaces the user in Session.
    world.clearMessages();
    fillLogin(login, userName, password);
    click(login, QStringLiteral("cmdOK"));
    return !login->isVisible();
}

// In the order old, new, confirm, which the lists of typed values in the tests follow by index.
const QStringList PasswordBoxes{"txtoldpassword", "txtnewpassword", "txtconfirmpassword"};

// The accounts as (FullName, UserName, AccessType), in table order.
QList<QVariantList> accounts(const TestWorld& world)
{
    // Ordering by rowid keeps the administrator that TestWorld starts with at index 0 and the
    // added accounts after it in the order they were added. Passwords are left out; storedPass
    // covers those.
    return world.rows("SELECT FullName, UserName, AccessType FROM Password_Table ORDER BY rowid");
}

// The list of accounts, with the account of `fullName` chosen.
QWidget* viewUsersWith(const QString& fullName)
{
    QWidget* screen = Navigator::open("frmViewUsers", nullptr);
    auto* list = control<QListWidget>(screen, "List1");
    const auto items = list->findItems(fullName, Qt::MatchExactly);
    // QVERIFY can't be used in a function that returns a value, and going on without the account
    // would only fail later in a less obvious place, so the run ends here.
    if (items.isEmpty())
        qFatal("no account %s", qPrintable(fullName));
    // Choosing the entry fills the screen's boxes and decides which account the edit, reset and
    // remove buttons act on.
    list->setCurrentItem(items.last());
    return screen;
}

// Opens the edit or reset dialog of the chosen account with its button.
QDialog* openDialog(QWidget* screen, const QString& button, const QString& dialog)
{
    // The click returns while the dialog is still open, which lets the test go on to fill it in.
    click(screen, button);
    return control<QDialog>(screen, dialog);
}

// Saves whatever was typed. After a refusal the dialog stays open, so a caller that wants another
// try cancels it and calls flushDeletes first.
void editChosen(QWidget* screen, const QString& fullName, const QString& userName,
                const QString& accessType)
{
    QDialog* dialog = openDialog(screen, "cmdEdit", "frmEditUser");
    type(dialog, "txtFullName", fullName);
    type(dialog, "txtUserName", userName);
    auto* types = control<QComboBox>(dialog, "cboAccessType");
    types->setCurrentIndex(types->findText(accessType));
    click(dialog, "cmdSave");
}

// Takes the two entries separately so that a mismatch can be tried; as with editing, a refused
// reset leaves its dialog open.
void resetChosen(QWidget* screen, const QString& password, const QString& retyped)
{
    QDialog* dialog = openDialog(screen, "cmdResetPassword", "frmResetPassword");
    type(dialog, "txtPassword", password);
    type(dialog, "txtRetypePassword", retyped);
    click(dialog, "cmdReset");
}

// Carries out pending deleteLater calls at once. Without it a cancelled dialog would still exist,
// and a search by object name could find it instead of the newly opened one.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class UserAccountsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so that Navigator can open the screens by name.
    void initTestCase() { registerSigninScreens(); }

    // Follows a new account from the form to the table, the log and a real login.
    void addUserStoresTheHashAndOneLogRow()
    {
        TestWorld world;
        world.addAccount("Old Style", "olds", "pw", "Manager");
        world.addAccount("Fo One", "fo1", "pw", Session::FrontOffice);
        QWidget* screen = Navigator::open("frmAddUser", nullptr);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Add New User"));
        auto* types = control<QComboBox>(screen, "Combo1");
        QStringList offered;
        for (int i = 0; i < types->count(); ++i)
            offered << types->itemText(i);
        // An account of type "Manager" exists in the table, yet the list offers just the three
        // types; it isn't built from the stored accounts.
        QCOMPARE(offered, (QStringList{"Administrator", "Front Office", "Personnel"}));
        QVERIFY(!types->isEditable());
        // No type is chosen beforehand, so the user has to pick one.
        QCOMPARE(types->currentIndex(), -1);

        // The apostrophes in the name and the password must come through unchanged, which they
        // wouldn't if the values were pasted into the SQL text.
        fillAddUser(screen, "Fran O'Neill", "fran", "it's mine", "it's mine", "Front Office");
        click(screen, "Command1");

        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.messages[0].text, QStringLiteral("User Successfully Added"));
        QCOMPARE(world.messages[0].icon, QMessageBox::NoIcon);
        QCOMPARE(world.messages[0].title, AppTitle);
        const auto stored = world.rows("SELECT FullName, UserName, Pass, AccessType FROM "
                                       "Password_Table WHERE UserName = 'fran'");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toString(), QStringLiteral("Fran O'Neill"));
        QCOMPARE(stored[0][3].toString(), QStringLiteral("Front Office"));
        const QString pass = stored[0][2].toString();
        // The stored value is in the encoded Argon2id form, which carries its parameters and salt
        // with it; that is why VerifyPassword needs nothing but the password and this string.
        QVERIFY(pass.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!pass.contains(QStringLiteral("it's mine")));
        QVERIFY(Security::VerifyPassword("it's mine", pass));
        // A single row: who did it, what was done, the date, the time and the outcome. Date and
        // time come from the clock that TestWorld sets, so they can be compared literally.
        QCOMPARE(userLog(world), (QList<QVariantList>{{TestWorld::AdminUser, "Added New User",
                                                       "2009-07-15", "10:00:00", "Successful"}}));
        // After a success the form is empty again, ready for the next account.
        QCOMPARE(texts(screen, {"Text1", "Text2", "Text3", "Text4"}), QStringList(4, QString()));
        QCOMPARE(types->currentIndex(), -1);

        // Signing in with the typed password shows that the stored hash and access type work
        // together, not just that they look right.
        auto* login = new fmLogin;
        QVERIFY(signsIn(world, login, "fran", "it's mine"));
        QCOMPARE(Session::CurrentAccessType, Session::FrontOffice);
    }

    void addUserRefusals_data()
    {
        QTest::addColumn<QStringList>("fields"); // full name, user ID, password, retyped, type
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // True when the refusal empties the four text boxes; otherwise what was typed stays for
        // correction.
        QTest::addColumn<bool>("blanked");
        const QString missing = QStringLiteral("Please enter the required records");
        const QString differ = QStringLiteral("Password Does not Match");
        const int critical = QMessageBox::Critical;
        QTest::newRow("no full name")
            << QStringList{"", "fran", "pw", "pw", "Personnel"} << missing << critical << false;
        QTest::newRow("no user ID")
            << QStringList{"Fran", "", "pw", "pw", "Personnel"} << missing << critical << false;
        // The missing password is reported ahead of the mismatch that an empty and a filled box
        // would also be.
        QTest::newRow("no password, retyped given")
            << QStringList{"Fran", "fran", "", "pw", "Personnel"} << missing << critical << false;
        QTest::newRow("retyped differs") << QStringList{"Fran", "fran", "pw", "pX", "Personnel"}
                                         << differ << int(QMessageBox::NoIcon) << true;
        // The access type is missing too, yet the mismatch is what gets reported, so the passwords
        // are compared before the type is looked at.
        QTest::newRow("retyped differs in case") << QStringList{"Fran", "fran", "pw", "PW", ""}
                                                 << differ << int(QMessageBox::NoIcon) << true;
        // The taken ID is that of the administrator every TestWorld here starts with.
        QTest::newRow("user ID taken")
            << QStringList{"Another Admin", "admin", "pw", "pw", "Administrator"}
            << "The user ID \"admin\" is already taken by another account. Choose another user "
               "ID; nothing was stored."
            << int(QMessageBox::Warning) << false;
        QTest::newRow("no access type")
            << QStringList{"Fran", "fran", "pw", "pw", ""}
            << "Choose the access type: Administrator, Front Office or Personnel."
            << int(QMessageBox::Warning) << false;
    }
    void addUserRefusals()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, blanked);
        TestWorld world;
        QWidget* screen = Navigator::open("frmAddUser", nullptr);
        fillAddUser(screen, fields[0], fields[1], fields[2], fields[3], fields[4]);
        click(screen, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{message});
        QCOMPARE(int(world.messages[0].icon), icon);
        QCOMPARE(world.messages[0].title, AppTitle);
        // Just the administrator is left, and no log row was written: a refused attempt isn't
        // logged.
        QCOMPARE(world.count("Password_Table"), 1);
        QCOMPARE(world.count("userlog_Table"), 0);
        // The first four fields are the text boxes; the fifth, the access type, belongs to the
        // combo box.
        QCOMPARE(texts(screen, {"Text1", "Text2", "Text3", "Text4"}),
                 blanked ? QStringList(4, QString()) : fields.mid(0, 4));
    }

    void addUserStoresNothingWhenTheLogRowFails()
    {
        TestWorld world;
        // The trigger makes each insert into the log fail, so the account and its log row have to
        // be stored together or not at all.
        world.exec("CREATE TRIGGER log_full BEFORE INSERT ON userlog_Table "
                   "BEGIN SELECT RAISE(ABORT, 'the user log is full'); END");
        QWidget* screen = Navigator::open("frmAddUser", nullptr);
        fillAddUser(screen, "Fran", "fran", "pw", "pw", "Personnel");
        click(screen, "Command1");
        QCOMPARE(world.messages.size(), 1);
        // The database's own error text reaches the user inside the message.
        QVERIFY(world.messages[0].text.contains("the user log is full"));
        QCOMPARE(world.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(world.count("Password_Table"), 1);
        // What was typed stays for another try.
        QCOMPARE(control<QLineEdit>(screen, "Text2")->text(), QStringLiteral("fran"));
    }

    // Cancel empties the form but keeps the window: opening the screen again returns the same
    // object, so nothing typed earlier may remain in it.
    void addUserCancelHidesAndKeepsTheWindow()
    {
        TestWorld world;
        QWidget* screen = Navigator::open("frmAddUser", nullptr);
        fillAddUser(screen, "Fran", "fran", "pw", "pw", "Personnel");
        click(screen, "Command2");
        QVERIFY(!screen->isVisible());
        QCOMPARE(texts(screen, {"Text1", "Text2", "Text3", "Text4"}), QStringList(4, QString()));
        QCOMPARE(control<QComboBox>(screen, "Combo1")->currentIndex(), -1);
        QCOMPARE(Navigator::open("frmAddUser", nullptr), screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(world.count("Password_Table"), 1);
    }

    void viewUsersListsAndShowsTheLastOfAName()
    {
        TestWorld world;
        // Two accounts share a full name on purpose, since the list shows nothing else to tell
        // them apart.
        world.addAccount("Ann Lee", "ann1", "pw", Session::FrontOffice);
        world.addAccount("Bob Ray", "bob", "pw", Session::Personnel);
        world.addAccount("Ann Lee", "ann2", "pw", Session::Personnel);
        QWidget* screen = Navigator::open("frmViewUsers", nullptr);
        QCOMPARE(screen->windowTitle(), QStringLiteral("View Users"));
        auto* list = control<QListWidget>(screen, "List1");
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        QStringList expected;
        for (const auto& row : world.rows("SELECT FullName FROM Password_Table ORDER BY rowid"))
            expected << row[0].toString();
        // The list follows table order and keeps both entries of a repeated name.
        QCOMPARE(listed, expected);
        QCOMPARE(listed.mid(1), (QStringList{"Ann Lee", "Bob Ray", "Ann Lee"}));

        const QStringList boxes{"Text1", "Text2", "Text3"};
        // Row 1 was made from ann1, yet the boxes show ann2: the details are looked up by full
        // name, and the last account of that name wins.
        list->setCurrentRow(1);
        QCOMPARE(texts(screen, boxes), (QStringList{"Ann Lee", "ann2", "Personnel"}));
        list->setCurrentRow(2);
        QCOMPARE(texts(screen, boxes), (QStringList{"Bob Ray", "bob", "Personnel"}));
        QVERIFY(control<QLineEdit>(screen, "Text2")->isReadOnly());

        click(screen, "Command1");
        QVERIFY(!screen->isVisible());
        // Closing empties the boxes, because the hidden window is used again when the screen is
        // next opened.
        QCOMPARE(texts(screen, boxes), QStringList(3, QString()));

        // Reopened, it lists the accounts as the file holds them now; "Add User" opens the add
        // screen.
        world.addAccount("Cy Later", "cy", "pw", Session::Personnel);
        QCOMPARE(Navigator::open("frmViewUsers", nullptr), screen);
        // The administrator, the three accounts added at the start and the one added while the
        // screen was hidden.
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(4)->text(), QStringLiteral("Cy Later"));
        click(screen, "Command2");
        QVERIFY(!screen->isVisible());
        QWidget* add = Navigator::instance("frmAddUser");
        QVERIFY(add && add->isVisible());
        // The add screen blocks the program's other windows while it is open.
        QCOMPARE(add->windowModality(), Qt::ApplicationModal);
    }

    // Long names are not cut: View Users widens its list and boxes for the longest account,
    // and Change Password's heading holds the whole user name.
    void longNamesAreShownWhole()
    {
        TestWorld world;
        const QString fullName = QStringLiteral("Maximiliana Featherstonehaugh-Brown");
        const QString userName = QStringLiteral("m.featherstonehaugh-brown");
        world.addAccount(fullName, userName, "pw", Session::FrontOffice);
        QWidget* screen = viewUsersWith(fullName);
        // Lets pending layout and resize events take effect before widths are measured.
        QCoreApplication::processEvents();
        for (const char* name : {"Text1", "Text2"}) {
            auto* box = control<QLineEdit>(screen, name);
            // The widget's own width includes its frame, so the style is asked for the area left
            // for text, given the same option values the widget would be drawn with.
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth =
                box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            const int room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
                4; // the line edit's own margins
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            // A failure prints the box name, the room there is and the width the text needs.
            QVERIFY2(needed <= room,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(room).arg(needed)));
        }
        auto* list = control<QListWidget>(screen, "List1");
        QVERIFY(list->fontMetrics().horizontalAdvance(fullName) <= list->viewport()->width() - 4);
        // The screen widens for long names, but not beyond the usable width of the display.
        QVERIFY(screen->width() <= screen->screen()->availableGeometry().width());

        // The heading of Change Password names the signed-in user, so the long name has to be
        // signed in before the screen opens.
        world.signIn(userName, Session::FrontOffice);
        QWidget* change = Navigator::open("frmChangePassword", nullptr);
        QCoreApplication::processEvents();
        auto* title = control<QLabel>(change, "lblTitle");
        QCOMPARE(title->text(), QStringLiteral("User Name ----> ") + userName);
        QVERIFY2(title->width() >= title->fontMetrics().horizontalAdvance(title->text()),
                 qPrintable(QString::number(title->width())));
    }

    // Every refusal is a fragment of the full message, enough to tell which of the three rules
    // applied.
    void userIdsThatLookLikeAnotherAreRefused_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("refusal"); // empty: added
        const QString lookAlike = QStringLiteral("differs from the user ID \"manager\"");
        const QString blank = QStringLiteral("begins or ends with a blank");
        const QString control = QStringLiteral("contains a control character");
        QTest::newRow("blank after") << "manager " << blank;
        QTest::newRow("blank before") << " manager" << blank;
        // U+00A0 looks like a space but isn't one; it counts as a blank all the same.
        QTest::newRow("no-break space after") << QStringLiteral("manager\u00a0") << blank;
        QTest::newRow("capitals") << "MANAGER" << lookAlike;
        QTest::newRow("one capital") << "Manager" << lookAlike;
        // This row uses the single character U+00E9, the next one a plain e followed by the
        // combining accent U+0301. Both display alike, and both are matched to "manager".
        QTest::newRow("accent") << QStringLiteral("manag\u00e9r") << lookAlike;
        QTest::newRow("combining accent") << QStringLiteral("manage\u0301r") << lookAlike;
        // The full-width forms of the letters in "manager"; they are other code points, but are
        // read as the same ID.
        QTest::newRow("full-width letters")
            << QStringLiteral("\uff4d\uff41\uff4e\uff41\uff47\uff45\uff52") << lookAlike;
        QTest::newRow("line break") << "man\nager" << control;
        QTest::newRow("tab") << "manager\t2" << control;
        // Nothing of this character can be seen on the screen, so it is refused in the same way as
        // a tab or a line break.
        QTest::newRow("zero-width space") << QStringLiteral("mana\u200bger") << control;
        QTest::newRow("another ID") << "manager2"
                                    << "";
        // Blanks are refused at the ends only; inside an ID they are allowed.
        QTest::newRow("blank inside") << "store manager"
                                      << "";
    }
    void userIdsThatLookLikeAnotherAreRefused()
    {
        QFETCH(QString, userName);
        QFETCH(QString, refusal);
        TestWorld world;
        world.addAccount("Mona Nager", "manager", "pw", Session::FrontOffice);
        // Taken before the attempt, so the later comparisons show that no account was added or
        // renamed.
        const auto before = accounts(world);
        QWidget* screen = Navigator::open("frmAddUser", nullptr);
        fillAddUser(screen, "Look Alike", "x", "pw", "pw", "Front Office");
        // setText puts the ID in exactly as given, including line breaks and invisible characters
        // that simulated typing may not deliver.
        control<QLineEdit>(screen, "Text2")->setText(userName);
        click(screen, "Command1");
        // The two IDs without a refusal are added, and the renaming check below doesn't apply to
        // them.
        if (refusal.isEmpty()) {
            QCOMPARE(world.messageTexts(), QStringList{"User Successfully Added"});
            QCOMPARE(accounts(world).size(), before.size() + 1);
            return;
        }
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.contains(refusal), qPrintable(world.lastMessage().text));
        QCOMPARE(accounts(world), before);
        QCOMPARE(userLog(world).size(), 0);
        // Renaming another account to it is refused the same way.
        world.clearMessages();
        const auto shown = Accounts::all().constFirst(); // the administrator's
        // Called without a window, which shows that the rule sits in Accounts and not in the add
        // screen alone.
        const store::ActionResult renamed =
            Accounts::editAccount(shown, shown.fullName, userName, shown.accessType);
        QVERIFY2(renamed.message.contains(refusal), qPrintable(renamed.message));
        QCOMPARE(accounts(world), before);
    }

    // An account whose ID would be refused today still signs in and can be edited.
    void anExistingLookAlikeKeepsWorking()
    {
        TestWorld world;
        world.addAccount("Mona Nager", "manager", "pw", Session::FrontOffice);
        // The trailing blank and the likeness to "manager" would each be a reason to refuse this
        // ID for a new account.
        world.addAccount("Max Nager", "Manager ", "pw2", Session::Personnel);
        int granted = 0;
        QVERIFY(Accounts::logIn("Manager ", "pw2", granted).done());
        QCOMPARE(Session::CurrentAccessType, Session::Personnel);
        // The login above left a Personnel user in Session, who may not change accounts.
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        const auto shown = Accounts::all().constLast();
        QCOMPARE(shown.userName, QStringLiteral("Manager "));
        // The user ID is passed back unchanged and is accepted; the same text is refused when it
        // is a new ID.
        const store::ActionResult edited =
            Accounts::editAccount(shown, "Maximilian Nager", shown.userName, shown.accessType);
        QVERIFY2(edited.done(), qPrintable(edited.message));
        QCOMPARE(accounts(world).constLast(),
                 (QVariantList{"Maximilian Nager", "Manager ", "Personnel"}));
    }

    void administratorEditsAnAccount()
    {
        TestWorld world;
        world.addAccount("Bob Ray", "bob", "pw", "Manager"); // a type the login cannot use
        world.addAccount("Cy Low", "cy", "pw", Session::Personnel);
        QWidget* screen = viewUsersWith("Bob Ray");
        QCOMPARE(control<QLineEdit>(screen, "Text3")->text(), QStringLiteral("Manager"));

        // A user ID that another account carries is refused, and the dialog stays.
        editChosen(screen, "Robert Ray", "cy", "Front Office");
        QVERIFY(world.lastMessage().text.contains("The user ID \"cy\" is already taken"));
        QDialog* dialog = control<QDialog>(screen, "frmEditUser");
        // The focus is put on the box that has to be corrected.
        QCOMPARE(dialog->focusWidget()->objectName(), QStringLiteral("txtUserName"));
        // The refused dialog has to be gone before editChosen opens another under the same object
        // name.
        click(dialog, "cmdCancel");
        flushDeletes();

        world.clearMessages();
        editChosen(screen, "Robert Ray", "robert", "Front Office");
        QCOMPARE(world.messageTexts(), QStringList{"User Successfully Changed"});
        // Index 1 is the first account added after the administrator; the edit changed that row in
        // place.
        QCOMPARE(accounts(world)[1], (QVariantList{"Robert Ray", "robert", "Front Office"}));
        // The log entry names both IDs, so earlier entries for "bob" can still be traced to this
        // account.
        QCOMPARE(userLog(world),
                 (QList<QVariantList>{{TestWorld::AdminUser, "Edited User bob (now robert)",
                                       "2009-07-15", "10:00:00", "Successful"}}));
        // The list shows the account as it is now; its password is untouched and it signs in.
        QCOMPARE(control<QListWidget>(screen, "List1")->currentItem()->text(),
                 QStringLiteral("Robert Ray"));
        QCOMPARE(control<QLineEdit>(screen, "Text2")->text(), QStringLiteral("robert"));
        auto* login = new fmLogin;
        // The old password still works under the new ID, and the new access type takes effect:
        // "Manager" has become Front Office.
        QVERIFY(signsIn(world, login, "robert", "pw"));
        QCOMPARE(Session::CurrentAccessType, Session::FrontOffice);
    }

    // Crosses two actions, removing and demoting, with one or two administrators in the file.
    void theLastAdministratorIsKept_data()
    {
        QTest::addColumn<bool>("remove"); // else demote
        QTest::addColumn<bool>("secondAdministrator");
        QTest::newRow("remove the only one") << true << false;
        QTest::newRow("demote the only one") << false << false;
        QTest::newRow("remove one of two") << true << true;
        QTest::newRow("demote one of two") << false << true;
    }
    void theLastAdministratorIsKept()
    {
        QFETCH(bool, remove);
        QFETCH(bool, secondAdministrator);
        TestWorld world;
        world.addAccount("Ann Boss", "ann", "pw", Session::Administrator);
        world.addAccount("Fran Desk", "fran", "pw", Session::FrontOffice);
        // The account in use cannot be removed: "admin" removes "ann". With "ann" the only
        // Administrator, "admin" is signed in with an account that is gone, and acts no more.
        if (!remove)
            world.signIn("ann", Session::Administrator);
        // Deleted directly in the table, past the rules, to reach a state the screens would refuse
        // to make.
        if (!secondAdministrator)
            world.exec("DELETE FROM Password_Table WHERE UserName = 'admin'");
        const auto before = accounts(world);
        QWidget* screen = viewUsersWith("Ann Boss");
        if (remove)
            click(screen, "cmdRemove");
        else
            editChosen(screen, "Ann Boss", "ann", "Personnel");
        // The two refusals differ because the signed-in user differs: when removing it is "admin",
        // whose account is gone, and when demoting it is "ann" herself.
        const QString refusal =
            remove ? QStringLiteral("The account \"admin\" is no longer in the file")
                   : QStringLiteral("\"ann\" is the only Administrator account");
        if (secondAdministrator) {
            QVERIFY(!world.lastMessage().text.contains(refusal));
            // Of the three accounts, admin, ann and fran, removing leaves two and demoting leaves
            // three.
            QCOMPARE(accounts(world).size(), remove ? 2 : 3);
            QCOMPARE(userLog(world).size(), 1);
        } else {
            QVERIFY2(world.lastMessage().text.contains(refusal),
                     qPrintable(world.lastMessage().text));
            QCOMPARE(accounts(world), before);
            QCOMPARE(userLog(world).size(), 0);
        }
    }

    // Declining changes nothing, accepting removes the account and logs it, and the user's own
    // account is refused.
    void removeAsksWithNoAsTheDefault()
    {
        TestWorld world;
        world.addAccount("Bob Ray", "bob", "pw", Session::Personnel);
        QWidget* screen = viewUsersWith("Bob Ray");
        // The answer has to be set before the click, because the question comes up while the click
        // is being handled.
        world.answerNext(QMessageBox::No);
        click(screen, "cmdRemove");
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.messages[0].text,
                 QStringLiteral("Remove the account \"bob\" (Bob Ray, Personnel)? It can no longer "
                                "sign in."));
        // With No as the default, pressing Enter without reading keeps the account.
        QCOMPARE(world.messages[0].defaultButton, QMessageBox::No);
        QCOMPARE(accounts(world).size(), 2);

        world.clearMessages();
        // No answer is set this time, and TestWorld's own answer lets the removal go ahead.
        click(screen, "cmdRemove");
        // The last message is the one to check, since the question comes before it.
        QCOMPARE(world.messageTexts().last(), QStringLiteral("User Successfully Removed"));
        QCOMPARE(accounts(world).size(), 1);
        QCOMPARE(userLog(world), (QList<QVariantList>{{TestWorld::AdminUser, "Removed User bob",
                                                       "2009-07-15", "10:00:00", "Successful"}}));
        QCOMPARE(control<QListWidget>(screen, "List1")->count(), 1);
        // After the removal no account is chosen, so there is nothing for the button to act on.
        QVERIFY(!control<QPushButton>(screen, "cmdRemove")->isEnabled());

        // The account in use is not removed.
        world.clearMessages();
        // Row 0 is the administrator, who is also the one signed in.
        control<QListWidget>(screen, "List1")->setCurrentRow(0);
        QCOMPARE(control<QLineEdit>(screen, "Text2")->text(), TestWorld::AdminUser);
        click(screen, "cmdRemove");
        QVERIFY(world.lastMessage().text.contains("the account in use cannot be removed"));
        QCOMPARE(accounts(world).size(), 1);
    }

    void resetPasswordWorksAndIsLogged()
    {
        TestWorld world;
        world.addAccount("Fran Desk", "fran", "forgotten", Session::FrontOffice);
        auto* login = new fmLogin;
        for (int i = 0; i < 5; ++i) // enough wrong guesses to make fran wait
            QVERIFY(!signsIn(world, login, "fran", "no idea"));
        world.signIn(TestWorld::AdminUser, Session::Administrator); // the login named fran
        world.clearMessages();
        QWidget* screen = viewUsersWith("Fran Desk");
        const QString before = storedPass(world, "fran");
        // The two entries differ in one capital letter, which is enough to refuse them.
        resetChosen(screen, "new one", "new One");
        QCOMPARE(world.messageTexts(), QStringList{"Password Does not Match"});
        QDialog* dialog = control<QDialog>(screen, "frmResetPassword");
        // A mismatch empties the password box, so the user has to type it again.
        QCOMPARE(control<QLineEdit>(dialog, "txtPassword")->text(), QString());
        QCOMPARE(storedPass(world, "fran"), before);
        click(dialog, "cmdCancel");
        flushDeletes();

        world.clearMessages();
        resetChosen(screen, "it's new", "it's new");
        QCOMPARE(world.messageTexts(), QStringList{"Password Successfully Reset"});
        QVERIFY(storedPass(world, "fran").startsWith("$argon2id$"));
        // The entry names the administrator who did the reset and the account it was done to, but
        // not the password.
        QCOMPARE(userLog(world).last(),
                 (QVariantList{TestWorld::AdminUser, "Reset Password of fran", "2009-07-15",
                               "10:00:00", "Successful"}));
        // The reset also ends the wait that the wrong guesses earned.
        QVERIFY(!signsIn(world, login, "fran", "forgotten"));
        // The old password is judged again and found wrong; were the wait still running, the
        // message would be about waiting.
        QCOMPARE(world.messageTexts(), QStringList{"Incorrect Password"});
        QVERIFY(signsIn(world, login, "fran", "it's new"));
    }

    // The account is either retyped or deleted between showing and acting, and the edit, reset and
    // remove buttons are tried on that outdated view.
    void editsRefuseAnAccountChangedOrGone_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString changed = QStringLiteral(
            "The account \"bob\" was changed since this screen showed it; it now shows the "
            "current record. Nothing was changed.");
        const QString gone = QStringLiteral(
            "The account \"bob\" is no longer in the file; the list now shows the accounts as "
            "they are. Nothing was changed.");
        const QString retype = QStringLiteral(
            "UPDATE Password_Table SET AccessType = 'Front Office' WHERE UserName = 'bob'");
        const QString remove = QStringLiteral("DELETE FROM Password_Table WHERE UserName = 'bob'");
        QTest::newRow("edit, retyped") << retype << "cmdEdit" << changed;
        QTest::newRow("edit, removed") << remove << "cmdEdit" << gone;
        QTest::newRow("reset, removed") << remove << "cmdResetPassword" << gone;
        QTest::newRow("remove, retyped") << retype << "cmdRemove" << changed;
    }
    void editsRefuseAnAccountChangedOrGone()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, button);
        QFETCH(QString, message);
        TestWorld world;
        world.addAccount("Bob Ray", "bob", "pw", Session::Personnel);
        // From here on the screen holds the account as it was read, which the statement below
        // makes out of date.
        QWidget* screen = viewUsersWith("Bob Ray");
        world.exec(meanwhile); // another copy of the program changes the account
        // Taken after the outside change and with all columns, password included, so any write by
        // the button would show.
        const auto before = world.rows("SELECT * FROM Password_Table ORDER BY rowid");
        if (button == u"cmdEdit")
            editChosen(screen, "Bob Ray", "bobby", "Personnel");
        else if (button == u"cmdResetPassword")
            resetChosen(screen, "x", "x");
        else
            click(screen, button);
        // The last message is compared because removing may ask its question first.
        QCOMPARE(world.lastMessage().text, message);
        QCOMPARE(world.rows("SELECT * FROM Password_Table ORDER BY rowid"), before);
        QCOMPARE(userLog(world).size(), 0);
        // The screen shows the file as it is now.
        const bool removed = meanwhile.startsWith("DELETE");
        // With "bob" deleted just the administrator is listed; otherwise both are.
        QCOMPARE(control<QListWidget>(screen, "List1")->count(), removed ? 1 : 2);
        if (!removed)
            QCOMPARE(control<QLineEdit>(screen, "Text3")->text(), QStringLiteral("Front Office"));
    }

    // However an account change is reached, only a signed-in Administrator makes it: the rules
    // refuse the other access types and nobody signed in, and write nothing.
    void onlyAnAdministratorChangesAccounts_data()
    {
        QTest::addColumn<QString>("accessType"); // empty: nobody signed in
        QTest::newRow("Front Office") << Session::FrontOffice;
        QTest::newRow("Personnel") << Session::Personnel;
        QTest::newRow("signed out") << QString();
    }
    void onlyAnAdministratorChangesAccounts()
    {
        QFETCH(QString, accessType);
        TestWorld world;
        world.addAccount("Bob Ray", "bob", "pw", Session::Personnel);
        // Stays empty if no account matches, so the check of the full name below guards against
        // testing with a blank account.
        Accounts::Account bob;
        for (const Accounts::Account& account : Accounts::all())
            if (account.userName == u"bob")
                bob = account;
        // The account is read while it can still be found, before the session is changed to one
        // that may not alter it.
        QCOMPARE(bob.fullName, QStringLiteral("Bob Ray"));
        if (accessType.isEmpty())
            Session::signOut();
        else
            world.signIn("clerk", accessType);
        const auto before = world.rows("SELECT * FROM Password_Table ORDER BY rowid");
        const QString refusal = QStringLiteral("Only an Administrator can change the accounts.");
        // The three calls run while the list is being built, before the first result is checked.
        // The edit asks for Administrator rights, so a call that slipped through would show in the
        // table comparison.
        for (const store::ActionResult& result :
             {Accounts::editAccount(bob, "Bob Ray", "bob", Session::Administrator),
              Accounts::resetPassword(bob, "new", "new"), Accounts::removeAccount(bob)}) {
            QCOMPARE(result.refusal, store::Refusal::NotAllowed);
            QCOMPARE(result.message, refusal);
        }
        QCOMPARE(world.rows("SELECT * FROM Password_Table ORDER BY rowid"), before);
        QCOMPARE(userLog(world).size(), 0);
    }

    // The old password in the rows that get past it is the administrator's real one. The focus
    // column names the box the user is sent back to: the first one left empty, or the one whose
    // entry was wrong.
    void changePasswordRefusals_data()
    {
        QTest::addColumn<QStringList>("typed"); // old, new, confirm
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const QString incomplete = QStringLiteral("Enter Complete Information");
        const QString info = QStringLiteral("Information");
        const int infoIcon = QMessageBox::Information;
        const QString oldWrong = QStringLiteral("Old Password Doesn't Match");
        const QString newDiffer = QStringLiteral("New Password Doesn't Match");
        const int critical = QMessageBox::Critical;
        QTest::newRow("all empty")
            << QStringList{"", "", ""} << incomplete << info << infoIcon << "txtoldpassword";
        QTest::newRow("no new") << QStringList{"Secret#1", "", "x"} << incomplete << info
                                << infoIcon << "txtnewpassword";
        QTest::newRow("no confirm") << QStringList{"Secret#1", "x", ""} << incomplete << info
                                    << infoIcon << "txtconfirmpassword";
        // The old password differs from the right one only in the case of its first letter.
        QTest::newRow("old differs in case") << QStringList{"secret#1", "abc", "abc"} << oldWrong
                                             << "Error" << critical << "txtoldpassword";
        QTest::newRow("new and confirm differ")
            << QStringList{"Secret#1", "abc", "abC"} << newDiffer << "Error" << critical
            << "txtnewpassword";
        // Both checks would fail here; the old password is reported, so it is judged first.
        QTest::newRow("old checked before new") << QStringList{"wrong", "abc", "xyz"} << oldWrong
                                                << "Error" << critical << "txtoldpassword";
    }
    void changePasswordRefusals()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        TestWorld world;
        const QString before = storedPass(world, TestWorld::AdminUser);
        QWidget* screen = Navigator::open("frmChangePassword", nullptr);
        for (int i = 0; i < 3; ++i)
            type(screen, PasswordBoxes[i], typed[i]);
        click(screen, "cmdchange");
        QCOMPARE(world.messageTexts(), QStringList{message});
        QCOMPARE(world.messages[0].title, title);
        QCOMPARE(int(world.messages[0].icon), icon);
        // focusWidget() of the window remembers which child has the focus even when the window
        // itself isn't active.
        QCOMPARE(screen->focusWidget()->objectName(), focus);
        QCOMPARE(storedPass(world, TestWorld::AdminUser), before);
        QCOMPARE(world.count("userlog_Table"), 0);
    }

    void changedPasswordReplacesTheOldOne()
    {
        TestWorld world;
        auto* login = new fmLogin; // loaded at start-up, before the change
        QPointer<QWidget> screen = Navigator::open("frmChangePassword", nullptr);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Change Password"));
        QCOMPARE(control<QLabel>(screen, "lblTitle")->text(),
                 QStringLiteral("User Name ----> admin"));
        // The second change starts from the password set by the first, which works only if the
        // first was really stored.
        const QStringList changes[] = {{TestWorld::AdminPassword, "it's new", "it's new"},
                                       {"it's new", "Third one", "Third one"}};
        for (const QStringList& change : changes) {
            world.clearMessages();
            for (int i = 0; i < 3; ++i)
                type(screen, PasswordBoxes[i], change[i]);
            click(screen, "cmdchange");
            // A success shows two boxes, in this order.
            QCOMPARE(world.messageTexts(), (QStringList{"Done", "Password Successfully Changed"}));
            QCOMPARE(world.messages[0].icon, QMessageBox::NoIcon);
            QCOMPARE(world.messages[1].icon, QMessageBox::Information);
            QCOMPARE(world.messages[1].title, AppTitle);
            QCOMPARE(texts(screen, PasswordBoxes), QStringList(3, QString()));
            // Checked against the table after each round, so each change is known to be stored
            // before the next one builds on it.
            QVERIFY(Security::VerifyPassword(change[2], storedPass(world, TestWorld::AdminUser)));
        }
        const auto log = userLog(world);
        QCOMPARE(log.size(), 2);
        for (const auto& row : log)
            QCOMPARE(row, (QVariantList{TestWorld::AdminUser, "User Changed Password", "2009-07-15",
                                        "10:00:00", "Successful"}));

        // The login window existed before both changes, yet it refuses the original and the
        // intermediate password and accepts the last, so it doesn't rely on what was stored when
        // it was made.
        QVERIFY(!signsIn(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
        QCOMPARE(world.messageTexts(), QStringList{"Incorrect Password"});
        QVERIFY(!signsIn(world, login, TestWorld::AdminUser, "it's new"));
        QVERIFY(signsIn(world, login, TestWorld::AdminUser, "Third one"));

        click(screen, "cmdcancel");
        // Cancel destroys this window, unlike the add screen, which is hidden and kept.
        QTRY_VERIFY(screen.isNull());
    }

    // Two accounts carry the same user ID. The old password is compared with that of the first
    // row, while the new one goes to both.
    void changePasswordChecksTheFirstRowAndChangesEveryRowOfTheName()
    {
        TestWorld world;
        world.addAccount("Twin One", "twin", "first", Session::FrontOffice);
        world.addAccount("Twin Two", "twin", "second", Session::Personnel);
        world.signIn("twin", Session::Personnel); // the later row's, as the login gives it
        QWidget* screen = Navigator::open("frmChangePassword", nullptr);
        const auto attempt = [&](const QString& old) {
            world.clearMessages();
            type(screen, "txtoldpassword", old);
            type(screen, "txtnewpassword", "shared");
            type(screen, "txtconfirmpassword", "shared");
            click(screen, "cmdchange");
        };
        // The right password for the second row, refused because the first row is the one
        // compared.
        attempt("second");
        QCOMPARE(world.messageTexts(), QStringList{"Old Password Doesn't Match"});
        attempt("first");
        QCOMPARE(world.messageTexts(), (QStringList{"Done", "Password Successfully Changed"}));
        const auto passes = world.rows("SELECT Pass FROM Password_Table WHERE UserName = 'twin'");
        // Both rows now accept the same password, whichever of them a login is matched with.
        QCOMPARE(passes.size(), 2);
        for (const auto& row : passes)
            QVERIFY(Security::VerifyPassword("shared", row[0].toString()));
        // One change of password makes one log entry, even when it reaches two rows; the refused
        // attempt made none.
        QCOMPARE(userLog(world).size(), 1);
        QCOMPARE(userLog(world)[0][0].toString(), QStringLiteral("twin"));
    }

    // Two ways for the change to fail: the signed-in account has no row, and the log row can't be
    // written. In both the stored password has to stay as it was.
    void changePasswordWritesNothingWithoutAnAccountOrALogRow()
    {
        TestWorld world;
        const QString before = storedPass(world, TestWorld::AdminUser);
        // Signed in with an account that is no longer in the file.
        Session::CurrentUserName = QStringLiteral("ghost");
        // Session is filled in directly because no login could succeed for an account that isn't
        // in the table.
        Session::CurrentAccessType = Session::FrontOffice;
        QWidget* ghostScreen = Navigator::open("frmChangePassword", nullptr);
        type(ghostScreen, "txtoldpassword", TestWorld::AdminPassword);
        type(ghostScreen, "txtnewpassword", "x");
        type(ghostScreen, "txtconfirmpassword", "x");
        click(ghostScreen, "cmdchange");
        // The whole text is compared because it tells the user two things: nothing was stored, and
        // the session has ended.
        QCOMPARE(world.messageTexts(),
                 QStringList{"The account \"ghost\" is no longer in the file, so it cannot act "
                             "any more. Nothing was stored; you are signed off."});
        QCOMPARE(world.messages[0].icon, QMessageBox::Critical);
        // Removes the window opened for "ghost", so the second half works with one opened for the
        // administrator.
        delete ghostScreen;

        world.clearMessages();
        // The refusal above ended the session, so someone has to be signed in again.
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        world.exec("CREATE TRIGGER log_full BEFORE INSERT ON userlog_Table "
                   "BEGIN SELECT RAISE(ABORT, 'the user log is full'); END");
        QWidget* screen = Navigator::open("frmChangePassword", nullptr);
        type(screen, "txtoldpassword", TestWorld::AdminPassword);
        type(screen, "txtnewpassword", "x");
        type(screen, "txtconfirmpassword", "x");
        click(screen, "cmdchange");
        // A single message means that "Done" isn't shown before the log row is known to be stored.
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.messages[0].text.contains("the user log is full"));
        // The stored hash is the same text as at the start, so the password change was undone
        // along with the failed log row.
        QCOMPARE(storedPass(world, TestWorld::AdminUser), before);
        QCOMPARE(world.count("userlog_Table"), 0);
    }
};

// Supplies main() and a QApplication for this test program; the moc output included after it
// belongs to the Q_OBJECT class above.
QTEST_MAIN(UserAccountsTest)
#include "test_useraccounts.moc"
