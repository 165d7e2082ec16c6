/*
 * Exercises the windows shown around signing in: the splash that hands over to the login, the
 * welcome that rises from the screen's bottom edge, and the tip window. Tests that need stored
 * data build a TestWorld first, then prepare the table, setting or tips file, and make the window
 * last, because the window's content is checked right after it is made or shown. Timers are
 * replaced by hand-made ticks where exact counts matter, while QTRY checks run the event loop
 * where a window moves or deletes itself. QPointer turns null when its window is destroyed, which
 * is how closing is told apart from hiding.
 */
#include "SigninTestHelpers.h"

#include "common/ScreenRegistry.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "signin/SigninScreens.h"
#include "signin/Tips.h"
#include "signin/fmLogin.h"
#include "signin/frmSplash.h"
#include "signin/frmTip.h"
#include "signin/frmWelcome.h"

#include <QLineEdit>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Reads the label rather than frmTip::tips(), so the checks cover what the window displays.
QString tipText(QWidget* tip)
{
    return control<QLabel>(tip, QStringLiteral("lblTipText"))->text();
}

// Replaces the whole file. The QFile closes and flushes when the helper returns, so the content is
// on disk before a window reads it. A failing QVERIFY leaves this helper but not the test that
// called it.
void writeTips(const QByteArray& content)
{
    QFile file(ProgramFolder::tipsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Read back as text through a new QSettings, so a missing key gives an empty string and can't be
// mistaken for a stored "0".
QString storedTipsSetting()
{
    return QSettings().value(QStringLiteral("Options/Show Tips at Startup")).toString();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; ScreenRegistry::create can find "frmTip" by name only after
    // this registration.
    void initTestCase() { registerSigninScreens(); }

    // Follows the progress through its whole run: the bar starts at 1 and gains 3 a tick, so tick
    // 1 gives 4, tick 13 gives 40 and tick 66 gives 199, where the login takes over.
    void splashRunsItsProgressThenShowsTheLogin()
    {
        TestWorld world;
        world.exec("UPDATE Company_Table SET HotelName = 'Harbour View'");
        auto* login = new fmLogin;
        QPointer<frmSplash> splash = new frmSplash(login);
        QVERIFY(!login->isEnabled());
        QVERIFY(!login->isVisible());
        auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer && timer->isActive());
        // At 100 milliseconds a tick, the 66 ticks would take about 6.6 seconds in real use.
        QCOMPARE(timer->interval(), 100);
        // The test ticks by hand: the real timer must not add ticks of its own while a slow
        // store keeps the test waiting. (It goes with the splash, so it is not unblocked.)
        timer->blockSignals(true);
        splash->show();
        QCOMPARE(control<QLabel>(splash, "Label3")->text(), QStringLiteral("Harbour View"));
        // Attached before the first tick, so the count covers the whole run.
        QSignalSpy finished(splash.data(), &frmSplash::finished);

        auto* progress = control<QProgressBar>(splash, "PB");
        auto* text = control<QLabel>(splash, "Label2");
        // Keyed by the tick at which the text changes; in bar values these are 40, 70, 100 and
        // 160.
        const QMap<int, QString> texts{{13, "Loading Personal Settings"},
                                       {23, "Applying Your Personal Settings"},
                                       {33, "Loading Database"},
                                       {53, "Please wait ...."}};
        QString shown;
        for (int tick = 1; tick <= 66; ++tick) {
            splash->tick();
            // Between the listed ticks the lookup falls back to the text already shown. Before
            // tick 13 that is a null string, which compares equal to an empty label.
            shown = texts.value(tick, shown);
            QCOMPARE(progress->value(), 1 + 3 * tick);
            QCOMPARE(text->text(), shown);
            // Checked on every tick, so a login that appears early or a second finished signal
            // fails at the exact tick.
            QCOMPARE(login->isVisible(), tick == 66);
            QCOMPARE(finished.count(), tick == 66 ? 1 : 0);
        }
        QVERIFY(login->isEnabled());
        QVERIFY(!timer->isActive());
        // The splash is still alive when the last tick returns; it goes once the event loop runs,
        // which QTRY_VERIFY does while waiting.
        QTRY_VERIFY(splash.isNull());
    }

    void splashStartsAgainWhenItRegainsTheFocus()
    {
        TestWorld world;
        auto* login = new fmLogin;
        auto* splash = new frmSplash(login);
        // The blocker touches the timer again when it goes out of scope. That works here because
        // ten ticks don't finish the splash, so the timer outlives the blocker.
        const QSignalBlocker byHandOnly(splash->findChild<QTimer*>(QStringLiteral("Timer1")));
        splash->show();
        splash->activateWindow();
        // The first activation has to be over before ticking, since an activation arriving later
        // would put the bar back to 1 in the middle of the count.
        QVERIFY(QTest::qWaitForWindowActive(splash));
        for (int tick = 0; tick < 10; ++tick)
            splash->tick();
        QCOMPARE(control<QProgressBar>(splash, "PB")->value(), 31);
        world.exec("UPDATE Company_Table SET HotelName = 'Renamed Inn'");

        // A second window takes the activation away, so that activating the splash again is a real
        // change of focus.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        splash->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(splash));
        // Ten ticks had brought the bar to 31. Regaining the focus puts it back to 1 and reads the
        // hotel name from the store again.
        QCOMPARE(control<QProgressBar>(splash, "PB")->value(), 1);
        QCOMPARE(control<QLabel>(splash, "Label3")->text(), QStringLiteral("Renamed Inn"));
    }

    void welcomeGreetsAndRisesFromTheBottom()
    {
        TestWorld world;
        // An afternoon time with one-digit parts shows the format: 15:05:09 becomes 03:05:09 PM,
        // with leading zeros and a 12-hour clock.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(15, 5, 9)));
        world.signIn(QStringLiteral("fran"), Session::FrontOffice);
        auto* welcome = new frmWelcome;
        welcome->show();
        QCOMPARE(welcome->windowTitle(), QStringLiteral("fran"));
        QCOMPARE(control<QLabel>(welcome, "lbl_user")->text(), QStringLiteral("fran"));
        QCOMPARE(control<QLabel>(welcome, "lbl_time")->text(),
                 QStringLiteral("Login at:03:05:09 PM"));
        QCOMPARE(control<QLabel>(welcome, "lbl_day")->text(), QStringLiteral("Today:15-Jul-09"));
        QCOMPARE(control<QLabel>(welcome, "lbl_day")->toolTip(),
                 QStringLiteral("Press any key to continue"));

        QVERIFY(welcome->isRising());
        // Taken before the test runs the event loop again, while the window is still a strip less
        // than 10 pixels high.
        const QRect start = welcome->geometry();
        QVERIFY(start.height() < 10);
        QTRY_VERIFY(!welcome->isRising());
        const QRect risen = welcome->geometry();
        // The bottom edge stays put, so the window grows upward.
        QCOMPARE(risen.bottom(), start.bottom());
        QVERIFY(risen.height() >= 100);
        const QRect screen = welcome->screen()->geometry();
        QVERIFY(risen.right() < screen.right() && risen.bottom() < screen.bottom());
        // On a 1920 by 1080 screen at the origin, right() is 1919 and bottom() is 1079, so the
        // window must end between 1900 and 1918 across and between 1020 and 1078 down.
        QVERIFY(risen.right() > screen.right() - 20 && risen.bottom() > screen.bottom() - 60);

        auto* second = new frmWelcome;
        second->show();
        // Jumps to the end of the rise without waiting, and must land exactly where the waited-for
        // rise ended.
        second->finishRising();
        QVERIFY(!second->isRising());
        QCOMPARE(second->geometry(), risen);
    }

    // What decides is the text a key carries, not the key: Enter and Esc carry a control character
    // and close the window, while Shift and the arrow carry none and leave it open.
    void welcomeClosesOnAKeyThatTypes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << true;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << false;
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false;
    }
    void welcomeClosesOnAKeyThatTypes()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        TestWorld world;
        QPointer<frmWelcome> welcome = new frmWelcome;
        welcome->show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Delivered directly to the window, so the test doesn't depend on which window is active.
        QApplication::sendEvent(welcome, &press);
        // The window is hidden by the time the event returns; its deletion follows in the event
        // loop.
        QCOMPARE(welcome->isVisible(), !closes);
        if (closes)
            QTRY_VERIFY(welcome.isNull());
    }

    // Shown over the main window, the welcome takes the keyboard itself: the window system's
    // keys go to the focus widget, and it is the welcome, not a box of the window behind.
    void welcomeTakesTheKeyboardWhenShown()
    {
        TestWorld world;
        QWidget mainWindow;
        auto* box = new QLineEdit(&mainWindow);
        mainWindow.show();
        QApplication::setActiveWindow(&mainWindow);
        box->setFocus();
        // The box must really hold the focus first, or the later check wouldn't show that the
        // welcome took it away.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QPointer<frmWelcome> welcome = new frmWelcome(&mainWindow);
        // Set before show(), because Qt ignores a change of modality while the window is visible.
        welcome->setWindowModality(Qt::WindowModal);
        welcome->show();
        QTRY_COMPARE(QApplication::activeWindow(), welcome.data());
        QTRY_COMPARE(QApplication::focusWidget(), welcome.data());
        // Sent to whichever widget has the focus, as a real key would be. Had the box kept it, the
        // letter would land there and the last check would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
        QTRY_VERIFY(welcome.isNull());
        QVERIFY(box->text().isEmpty());
    }

    void tipWindowMadeOnlyWhileTipsAreOn_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("made");
        // An invalid QVariant stands for a setting that isn't written at all; tips are on in that
        // case.
        QTest::newRow("missing") << QVariant() << true;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("off")) << false;
    }
    void tipWindowMadeOnlyWhileTipsAreOn()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, made);
        TestWorld world;
        if (setting.isValid())
            QSettings().setValue(QStringLiteral("Options/Show Tips at Startup"), setting);
        QWidget mainWindow;
        QWidget* tip = ScreenRegistry::create(QStringLiteral("frmTip"), &mainWindow);
        // A null result is how the registry reports that the window isn't wanted.
        QCOMPARE(tip != nullptr, made);
        if (tip) {
            QCOMPARE(tip->windowTitle(), QStringLiteral("Tip of the Day"));
            QVERIFY(control<QCheckBox>(tip, "chkLoadTipsAtStartup")->isChecked());
            QVERIFY(!tipText(tip).isEmpty());
        }
    }

    void tipsFileLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("one line") << QByteArray("Only tip\n") << QStringList{"Only tip"};
        QTest::newRow("last line without line break")
            << QByteArray("First\nSecond") << QStringList{"First", "Second"};
        // A blank line counts as an empty tip, the carriage returns are dropped, and the final
        // line break doesn't add a fourth entry.
        QTest::newRow("empty lines kept, CRLF")
            << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void tipsFileLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, tips);
        TestWorld world;
        writeTips(content);
        auto* tip = new frmTip;
        QCOMPARE(tip->tips(), tips);
        // The tip is picked at random, so repeated draws check that whatever comes up is from the
        // file. The first pass reads the tip chosen on opening, the later ones those from the Next
        // button.
        for (int i = 0; i < 12; ++i) {
            if (tips.isEmpty())
                QCOMPARE(tipText(tip), QString());
            else
                QVERIFY2(tips.contains(tipText(tip)), qPrintable(tipText(tip)));
            if (tips.size() == 1)
                QCOMPARE(tipText(tip), tips.first());
            click(tip, QStringLiteral("cmdNextTip"));
        }
    }

    void missingTipsFileSaysSo()
    {
        TestWorld world;
        QVERIFY(QFile::remove(ProgramFolder::tipsFile()));
        auto* tip = new frmTip;
        QCOMPARE(tipText(tip),
                 QStringLiteral("That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text "
                                "file named TIPOFDAY.TXT using NotePad with 1 tip per line. Then "
                                "place it in the same directory as the application. "));
        // The notice stands in the tip label itself; no message box appears.
        QVERIFY(world.messages.isEmpty());
    }

    // The number in [0, 1) is scaled by the count and turned into a position counted from 1: 4 *
    // 0.2499 stays below 1 and gives 1, 4 * 0.25 reaches 1 and gives 2, and 4 * 0.9999999 stays
    // below 4 and gives 4, never 5.
    void everyTipCanComeUp()
    {
        QCOMPARE(Tips::choose(4, 0.0), 1);
        QCOMPARE(Tips::choose(4, 0.2499), 1);
        QCOMPARE(Tips::choose(4, 0.25), 2);
        QCOMPARE(Tips::choose(4, 0.9999999), 4);
        QCOMPARE(Tips::choose(1, 0.9999999), 1);
    }

    void checkBoxStoresTheSettingAndOkCloses()
    {
        TestWorld world;
        QPointer<frmTip> tip = new frmTip;
        tip->show();
        auto* box = control<QCheckBox>(tip, "chkLoadTipsAtStartup");
        // A click in the widget's centre could fall beyond the label, where a check box doesn't
        // react, so the click aims at the square on the left.
        const QPoint onIndicator(8, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, onIndicator);
        // Stored as soon as the box is toggled, without waiting for OK.
        QCOMPARE(storedTipsSetting(), QStringLiteral("0"));
        QVERIFY(tip->isVisible());
        // The new setting already keeps another tip window from being made, while the open one
        // stays.
        QVERIFY(!ScreenRegistry::create(QStringLiteral("frmTip"), nullptr));
        QTest::mouseClick(box, Qt::LeftButton, {}, onIndicator);
        QCOMPARE(storedTipsSetting(), QStringLiteral("1"));
        click(tip, QStringLiteral("cmdOK"));
        QTRY_VERIFY(tip.isNull());
    }
};

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
