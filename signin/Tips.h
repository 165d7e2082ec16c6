#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The tip of the day: the "Show Tips at Startup" setting and the tips file.
namespace Tips {

// The setting "Options" / "Show Tips at Startup", read as a number; a missing setting is on.
bool showAtStartup();
void setShowAtStartup(bool show);

// Every line of the tips file, empty lines included, the last one also without a line break;
// none when the file name is empty or no such file can be read.
std::optional<QStringList> load(const QString& fileName);

// What the tip window says when the tips file is missing.
QString notFoundText();

// A 1-based tip number for `count` tips from a random number in [0, 1): each is equally likely.
int choose(int count, double random);

} // namespace Tips
