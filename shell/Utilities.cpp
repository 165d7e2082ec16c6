#include "shell/Utilities.h"

#include "common/Messages.h"
#include "shell/ExternalPrograms.h"

namespace Utilities {

namespace {

const QString OpeningErrorTitle = QStringLiteral("Error in opening!!!");

void runOrSay(ExternalPrograms::Tool tool, const QString& failure) {
    if (!ExternalPrograms::start(tool))
        Messages::show(failure, OpeningErrorTitle, QMessageBox::Information);
}

} // namespace

void runCalculator() {
    runOrSay(ExternalPrograms::Tool::Calculator,
             QStringLiteral("Unable to run Calculator Utility on your computer"));
}

void runNotepad() {
    runOrSay(ExternalPrograms::Tool::TextEditor,
             QStringLiteral("Unable to run Notepad Utility on your computer"));
}

void runControlPanel() {
    runOrSay(ExternalPrograms::Tool::ControlPanel,
             QStringLiteral("Unable to run Control Panel Utility on your computer"));
}

void runSystemInfo() {
    if (!ExternalPrograms::start(ExternalPrograms::Tool::SystemInformation))
        Messages::show(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace Utilities
