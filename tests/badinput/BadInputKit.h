#pragma once

#include "../support/TestWorld.h"

#include "store/Schema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// What the bad-input cases share: the awkward texts, the boxes of the screens found by name,
// and a before-and-after picture of every table of the file.
namespace BadInput {

struct Text {
    const char* name;
    QString text;
    bool numbersOnly; // tried only in boxes that are read as numbers
};

inline QString longText()
{
    QString text;
    text.reserve(100000 + 32);
    for (int i = 0; text.size() < 100000; ++i)
        text += QStringLiteral("Long text %1; ").arg(i);
    text.truncate(100000);
    return text;
}

inline const QList<Text>& texts()
{
    static const QList<Text> all = {
        {"100,000 characters", longText(), false},
        {"Greek", QStringLiteral("Ξενοδοχείο Ακρόπολις, Αθήνα"), false},
        {"Hindi", QStringLiteral("होटल ताज, नई दिल्ली"), false},
        {"Chinese", QStringLiteral("北京饭店，王府井大街"), false},
        {"quote marks", QStringLiteral("O'Brien's \"Grand\" Inn ''"), false},
        {"semicolon and comment", QStringLiteral("x'); DELETE FROM Password_Table; --"), false},
        {"percent and underscore", QStringLiteral("100% _sure_ %_%"), false},
        {"brackets", QStringLiteral("[Suite] (north) {wing} <b>"), false},
        {"tabs and line feeds", QStringLiteral("Line one\tcolumn two\nLine two\n"), false},
        {"number with blanks, tab and line feed", QStringLiteral("1 2\t3.5\nkg"), true},
        {"number with leading zeros", QStringLiteral("0012.50"), true},
    };
    return all;
}

// The text of a line, multi-line or combo box, or of a label.
inline QString boxText(QWidget* screen, const QString& name)
{
    QWidget* box = control<QWidget>(screen, name);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        return multi->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(box))
        return label->text();
    qFatal("%s is no text box", qPrintable(name));
}

// Puts the text into the box as a paste would (a long text typed key by key takes minutes).
inline void setBox(QWidget* screen, const QString& name, const QString& text)
{
    QWidget* box = control<QWidget>(screen, name);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        multi->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
    else
        qFatal("%s is no text box", qPrintable(name));
}

inline void click(QWidget* screen, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(screen, button), Qt::LeftButton);
}

// Picks the entry with exactly this text, as a click in the list does.
inline bool choose(QWidget* screen, const QString& list, const QString& text)
{
    QComboBox* combo = control<QComboBox>(screen, list);
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index);
    if (index >= 0)
        emit combo->activated(index); // what a click in the list reports besides the change
    if (index >= 0)
        emit combo->textActivated(text);
    return index >= 0;
}

template <typename Screen>
std::unique_ptr<Screen> open()
{
    auto screen = std::make_unique<Screen>(nullptr);
    screen->show();
    return screen;
}

using Rows = QList<QVariantList>;
using Tables = QMap<QString, Rows>;

// Every row of every table, read independently of the program.
inline Tables everyTable(const TestWorld& world)
{
    Tables all;
    for (const Schema::Table& table : Schema::tables())
        all.insert(
            table.name,
            world.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name)));
    return all;
}

// The rows of `from` that `minus` does not hold, each row counted as often as it occurs.
inline Rows without(Rows from, const Rows& minus)
{
    for (const QVariantList& row : minus) {
        const qsizetype at = from.indexOf(row);
        if (at >= 0)
            from.removeAt(at);
    }
    return from;
}

// How many rows of a table an action may take away and add (a rewritten row is one of each).
struct Change {
    QString table;
    int lost = 0;
    int gained = 0;
};

struct Changes {
    QString mismatch; // empty when exactly the expected changes happened
    Tables gained;
};

// Compares the tables before and after an action: the expected tables changed by exactly
// the expected numbers of rows, and every other table is as it was.
inline Changes compare(const Tables& before, const Tables& after, const QList<Change>& expected)
{
    Changes changes;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const Rows now = after.value(it.key());
        const Rows lost = without(it.value(), now);
        const Rows gained = without(now, it.value());
        Change wanted{it.key()};
        for (const Change& c : expected)
            if (c.table == it.key())
                wanted = c;
        if (lost.size() != wanted.lost || gained.size() != wanted.gained)
            changes.mismatch +=
                QStringLiteral("%1: %2 rows lost and %3 gained, expected %4 and %5. ")
                    .arg(it.key())
                    .arg(lost.size())
                    .arg(gained.size())
                    .arg(wanted.lost)
                    .arg(wanted.gained);
        changes.gained.insert(it.key(), gained);
    }
    return changes;
}

// A short account of how two texts differ (a long text is not printed whole).
inline QByteArray difference(const QString& actual, const QString& expected)
{
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return QStringLiteral("%1 characters where %2 were typed; first difference at %3: \"%4\" "
                          "instead of \"%5\"")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(actual.mid(at, 20), expected.mid(at, 20))
        .toUtf8();
}

} // namespace BadInput

// Compares a stored or shown text with the one typed, character for character.
#define SAME_TEXT(actual, expected)                                                                \
    do {                                                                                           \
        const QVariant actualValue_ = (actual);                                                    \
        const QString expected_ = (expected);                                                      \
        QVERIFY2(actualValue_.typeId() == QMetaType::QString, "not kept as text: " #actual);       \
        QVERIFY2(                                                                                  \
            actualValue_.toString() == expected_,                                                  \
            (QByteArray(#actual ": ") + BadInput::difference(actualValue_.toString(), expected_))  \
                .constData());                                                                     \
    } while (false)
