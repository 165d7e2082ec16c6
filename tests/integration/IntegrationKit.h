#pragma once

#include "../support/TestWorld.h"

#include "app/AllScreens.h"
#include "common/Navigator.h"
#include "shell/MainSession.h"
#include "shell/frmMDI.h"
#include "signin/fmLogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

// Deletes what a step left to be deleted later (screens unloaded by the switchboard, the
// main window after log-off, the tray after it was taken down).
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The visible windows of the program now.
inline QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown.insert(w);
    return shown;
}

// The login and the signed-in session wired together as the program's main wires them, with
// the program's end recorded instead of carried out. Declare after the world.
class Program {
public:
    Program()
    {
        registerAllScreens();
        login = std::make_unique<fmLogin>();
        fmLogin* window = login.get();
        QObject::connect(window, &fmLogin::setUpMainWindow, &session, [this, window] {
            session.begin();
            window->setMainWindow(session.mainWindow());
        });
        QObject::connect(window, &fmLogin::putUpTrayIcon, &session, &MainSession::putUpTrayIcon);
        QObject::connect(window, &fmLogin::cancelled, &session, [this] { ++quits; });
        QObject::connect(&session, &MainSession::loggedOff, window, [window] { window->show(); });
        QObject::connect(&session, &MainSession::exitRequested, &session, [this] { ++quits; });
        login->show();
    }
    ~Program()
    {
        Navigator::closeAll();
        settle();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Chooses the user, types the password and presses OK.
    void signIn(const QString& userName, const QString& password)
    {
        auto* names = control<QComboBox>(login.get(), QStringLiteral("cboUserName"));
        names->setCurrentIndex(
            names->findText(userName, Qt::MatchExactly | Qt::MatchCaseSensitive));
        auto* box = control<QLineEdit>(login.get(), QStringLiteral("txtpassword"));
        box->clear();
        QTest::keyClicks(box, password);
        QTest::mouseClick(control<QPushButton>(login.get(), QStringLiteral("cmdOK")),
                          Qt::LeftButton);
    }

    MainSession session;
    std::unique_ptr<fmLogin> login;
    int quits = 0; // times the program was told to end
};

inline void click(QWidget* window, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

inline void type(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = control<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Picks the entry with this text from a drop-down list, as the keyboard does.
inline void choose(QWidget* window, const QString& list, const QString& text)
{
    auto* combo = control<QComboBox>(window, list);
    const int index = combo->findText(text);
    if (index < 0)
        qFatal("%s has no entry %s", qPrintable(list), qPrintable(text));
    if (combo->isEditable()) {
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        return;
    }
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    if (combo->currentText() != text)
        qFatal("%s did not take %s", qPrintable(list), qPrintable(text));
}
