#pragma once

#include "../support/TestWorld.h"

#include "common/FilePicker.h"
#include "payments/frmDocument.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

// The text of a PDF file as pdftotext reads it.
inline QString pdfText(const QString& file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Saves the document on show as a PDF file through its own button; the file's text.
inline QString savedText(frmDocument* document, const QString& file)
{
    FilePicker::setHandler([file](const FilePicker::Request&) { return file; });
    QTest::mouseClick(control<QPushButton>(document, QStringLiteral("cmdSavePdf")), Qt::LeftButton);
    FilePicker::setHandler({});
    return pdfText(file);
}
