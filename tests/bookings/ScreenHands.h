#pragma once

#include "../support/TestWorld.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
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

// Prints a report through `print` (a screen's printOn) into a PDF file; the file's size, 0 when
// printing failed.
template <typename Print>
qint64 printedPdfSize(Print print)
{
    QTemporaryDir out;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("report.pdf")));
    if (!print(printer))
        return 0;
    return QFileInfo(out.filePath(QStringLiteral("report.pdf"))).size();
}

} // namespace ScreenHands
