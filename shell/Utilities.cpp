/*
 * Starts a desktop tool through ExternalPrograms and tells the user when none of its candidates
 * starts. Three of the tools share runOrSay(), which adds the common title; the system information
 * tool has a message of its own. Nothing is returned, so callers have no failure to handle.
 */
#include "shell/Utilities.h"

#include "common/Messages.h"
#include "shell/ExternalPrograms.h"

#include <QCoreApplication>

namespace Utilities {

namespace {

QString openingErrorTitle()
{
    return QCoreApplication::translate("Utilities", "Error in opening!!!");
}

// The failure text arrives already translated, so each caller keeps its whole sentence as one
// translatable string.
void runOrSay(ExternalPrograms::Tool tool, const QString& failure)
{
    if (!ExternalPrograms::start(tool))
        Messages::show(failure, openingErrorTitle(), QMessageBox::Information);
}

} // namespace

void runCalculator()
{
    runOrSay(ExternalPrograms::Tool::Calculator,
             QCoreApplication::translate("Utilities",
                                         "Unable to run Calculator Utility on your computer"));
}

void runNotepad()
{
    runOrSay(
        ExternalPrograms::Tool::TextEditor,
        QCoreApplication::translate("Utilities", "Unable to run Notepad Utility on your computer"));
}

void runControlPanel()
{
    runOrSay(ExternalPrograms::Tool::ControlPanel,
             QCoreApplication::translate("Utilities",
                                         "Unable to run Control Panel Utility on your computer"));
}

void runSystemInfo()
{
    // Does not go through runOrSay(), because this message is shown without the "Error in
    // opening!!!" title and the information icon.
    if (!ExternalPrograms::start(ExternalPrograms::Tool::SystemInformation))
        Messages::show(QCoreApplication::translate(
            "Utilities", "System Information Is Unavailable At This Time"));
}

} // namespace Utilities
