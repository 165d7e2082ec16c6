/*
 * Maps each kind of desktop tool to a fixed list of program names and starts the first one that
 * works. start() takes the list from candidates() and hands it to startFirst(), which looks each
 * name up on PATH and tries it.
 */
#include "shell/ExternalPrograms.h"

#include <QProcess>
#include <QStandardPaths>

namespace ExternalPrograms {

// The order is the preference: with only kcalc and xcalc installed, the calculator is kcalc.
QStringList candidates(Tool tool)
{
    switch (tool) {
    case Tool::Calculator:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    case Tool::TextEditor:
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("kate"),
                QStringLiteral("kwrite"),
                QStringLiteral("mousepad"),
                QStringLiteral("xed"),
                QStringLiteral("pluma"),
                QStringLiteral("featherpad")};
    case Tool::ControlPanel:
        return {QStringLiteral("gnome-control-center"),   QStringLiteral("systemsettings"),
                QStringLiteral("xfce4-settings-manager"), QStringLiteral("cinnamon-settings"),
                QStringLiteral("mate-control-center"),    QStringLiteral("lxqt-config")};
    case Tool::SystemInformation:
        return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                QStringLiteral("kinfocenter")};
    }
    // Reached only by a value outside the enumeration; startFirst() answers false for the empty
    // list.
    return {};
}

bool startFirst(const QStringList& programs)
{
    for (const QString& program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        // A program that is found but fails to start does not end the search; the next name gets
        // its turn.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

bool start(Tool tool)
{
    return startFirst(candidates(tool));
}

} // namespace ExternalPrograms
