#pragma once

#include "../support/TestWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// What the booking tests do with a screen's controls, found by name, as a clerk does it.
namespace ScreenHands {

inline void type(QWidget* screen, const char* box, const QString& text)
{
    auto* edit = control<QLineEdit>(screen, QString::fromLatin1(box));
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void click(QWidget* screen, const char* button)
{
    QTest::mouseClick(control<QPushButton>(screen, QString::fromLatin1(button)), Qt::LeftButton);
}

inline void choose(QWidget* screen, const char* list, const QString& text)
{
    auto* combo = control<QComboBox>(screen, QString::fromLatin1(list));
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at);
}

} // namespace ScreenHands
