#pragma once

#include <QString>

#include <functional>

// Test runs print reports straight into PDF files, without a print dialog or preview: the
// handler names the file for a document ("Daily Evaluation Report"). The test executables set
// it; the installed program sets none and prints as the user chooses.
namespace PrintHook {

using Handler = std::function<QString(const QString& documentName)>;
void setHandler(Handler handler); // an empty handler prints as usual again

// The file the document goes into instead of a printer; empty when it is printed as usual.
QString fileFor(const QString& documentName);

} // namespace PrintHook
