#pragma once

#include "../support/TestWorld.h"

#include "common/Navigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The screens a test opens, shown, and deleted before its world goes: a screen must take its
// pop-up lists with it before the world closes the remaining windows. Declare after the world.
class OpenScreens {
public:
    OpenScreens() = default;
    OpenScreens(const OpenScreens&) = delete;
    OpenScreens& operator=(const OpenScreens&) = delete;
    ~OpenScreens()
    {
        Navigator::closeAll();
        for (const QPointer<QWidget>& screen : m_screens)
            delete screen.data();
    }
    template <typename T>
    T* open()
    {
        T* screen = new T;
        m_screens.append(screen);
        screen->show();
        return screen;
    }

private:
    QList<QPointer<QWidget>> m_screens;
};

// Puts a guest in the house as check-in leaves one: the CheckIn_Table row, the account with
// nothing paid yet and the log entry holding the advance.
inline void addGuest(const TestWorld& world, const QString& guestId, const QString& name,
                     const QString& checkInDate, const QString& roomType, const QString& roomNo,
                     const QString& advance)
{
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table (DOChk, GuID, Name, TOChk, RoomType, "
                              "RoomNo, Advance) VALUES (?, ?, ?, '9:00:00 AM', ?, ?, ?)"),
               {checkInDate, guestId, name, roomType, roomNo, advance});
    const QVariantList account = {guestId, name, checkInDate, roomType, roomNo, advance};
    world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, ?, ?, 'Accomodation', ?, ?, "
                              "?, 0, 0, 0, '2009-07-10', '2009-07-10', 'admin')"),
               account);
    world.exec(QStringLiteral("INSERT INTO Payment_log VALUES (?, ?, ?, 'Accomodation', ?, ?, "
                              "?, 0, 0, 0, '2009-07-10', 'admin')"),
               account);
}

// Picks an entry of a combo box the way the user does: typed into an editable one, chosen
// from the list of any other.
inline void choose(QComboBox* combo, const QString& text)
{
    if (combo->isEditable()) {
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        return;
    }
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

inline void type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}
