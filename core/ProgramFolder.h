#pragma once

#include <QString>

// The program's folder: where the database and the tips file live.
namespace ProgramFolder {

// The executable's folder unless replaced (tests, or TESMAR_HOME when set).
QString path();
void setPath(const QString& folder);

QString databaseFile(); // <folder>/Database/Tesmar.mdb
QString tipsFile();     // <folder>/TIPOFDAY.TXT
QString settingsFile(); // <folder>/Tesmar.ini: the settings of this installation

} // namespace ProgramFolder
