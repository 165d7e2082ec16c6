#pragma once

#include "../support/TestWorld.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// What the front-desk tests share: opening a screen, filling and choosing by control name,
// and putting guests and accounts straight into the file.
namespace Fixture {

template <typename Screen>
Screen* open()
{
    auto* screen = new Screen(nullptr);
    screen->show();
    return screen;
}

inline void type(QWidget* screen, const QString& box, const QString& text)
{
    QLineEdit* edit = control<QLineEdit>(screen, box);
    edit->clear();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text); // QTest types ASCII keys only
}

inline void click(QWidget* screen, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(screen, button), Qt::LeftButton);
}

// Picks the entry with this text, as a click in the drop-down list does.
inline void choose(QWidget* screen, const QString& list, const QString& text)
{
    QComboBox* combo = control<QComboBox>(screen, list);
    const int index = combo->findText(text);
    if (index < 0)
        qFatal("%s has no entry %s", qPrintable(list), qPrintable(text));
    combo->setCurrentIndex(index);
}

inline QString label(QWidget* screen, const QString& name)
{
    return control<QLabel>(screen, name)->text();
}

inline QString box(QWidget* screen, const QString& name)
{
    return control<QLineEdit>(screen, name)->text();
}

inline QStringList items(QWidget* screen, const QString& list)
{
    QComboBox* combo = control<QComboBox>(screen, list);
    QStringList all;
    for (int i = 0; i < combo->count(); ++i)
        all << combo->itemText(i);
    return all;
}

// The nine entry boxes of the check-in and reservation screens, in the order they are checked.
inline const QStringList EntryBoxes = {
    QStringLiteral("txtname"),        QStringLiteral("txtaddress"),   QStringLiteral("txtcity"),
    QStringLiteral("txtState"),       QStringLiteral("txtCountry"),   QStringLiteral("txtcompany"),
    QStringLiteral("txtdesignation"), QStringLiteral("txttelephone"), QStringLiteral("txtadvance")};

inline void fillEntry(QWidget* screen, const QString& name,
                      const QString& advance = QStringLiteral("500"))
{
    const QStringList values = {name,
                                QStringLiteral("1 Main St"),
                                QStringLiteral("Leeds"),
                                QStringLiteral("Yorks"),
                                QStringLiteral("UK"),
                                QStringLiteral("Acme"),
                                QStringLiteral("Buyer"),
                                QStringLiteral("0113 555"),
                                advance};
    for (int i = 0; i < EntryBoxes.size(); ++i)
        type(screen, EntryBoxes[i], values[i]);
}

// A guest in the house, written straight into CheckIn_Table.
inline void addGuest(const TestWorld& world, const QString& id, const QString& name,
                     const QString& roomType, const QString& roomNo)
{
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table VALUES ('7/14/2009', ?, ?, 'Addr', "
                              "'City', 'State', 'Country', '9:30:00 AM', 'Co', 'Des', '555', ?, "
                              "?, '100')"),
               {id, name, roomType, roomNo});
}

// The guest's account as guest payments leave it: paid in column 8, billed in column 9.
inline void addAccount(const TestWorld& world, const QString& id, const QVariant& paid,
                       const QVariant& billed)
{
    world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, 'N', '7/14/2009', "
                              "'Accomodation', 'Suite Room', '7', '100', 0, ?, ?, '2009-07-14', "
                              "'2009-07-14', 'admin')"),
               {id, paid, billed});
}

inline int userLogRows(const TestWorld& world, const QString& activity)
{
    return world
        .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ? AND "
                               "Status = 'Successful'"),
                {activity})
        .toInt();
}

} // namespace Fixture
