#pragma once

#include <QString>
#include <QStringList>

// The desktop's own tools that the main window and the side bar start: the first of the usual
// programs of each kind that is found on PATH and starts. Program names are fixed; nothing the
// user types reaches the command, and no shell is involved.
namespace ExternalPrograms {

enum class Tool { Calculator, TextEditor, ControlPanel, SystemInformation };

// Program names tried in order for a tool.
QStringList candidates(Tool tool);

// Starts the first candidate found that starts, detached, without arguments; false when none.
bool start(Tool tool);
bool startFirst(const QStringList& programs);

} // namespace ExternalPrograms
