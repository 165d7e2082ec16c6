/*
 * Keeps the startup switch in QSettings, reads the tips file into a list, and turns a random
 * number into the number of a tip. Nothing is held between calls: the settings and the file are
 * opened afresh when asked for.
 */
#include "signin/Tips.h"

#include "core/Numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <algorithm>

namespace Tips {

namespace {
const QString Section = QStringLiteral("Options");
const QString Key = QStringLiteral("Show Tips at Startup");
const QString FileName = QStringLiteral("TIPOFDAY.TXT");
} // namespace

bool showAtStartup()
{
    QSettings settings;
    settings.beginGroup(Section);
    return Numbers::leading(settings.value(Key, QStringLiteral("1")).toString()) != 0;
}

void setShowAtStartup(bool show)
{
    QSettings settings;
    settings.beginGroup(Section);
    settings.setValue(Key, show ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QStringList> load(const QString& fileName)
{
    if (fileName.isEmpty() || !QFile::exists(fileName))
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    QStringList tips;
    QString line;
    while (in.readLineInto(&line))
        tips.append(line);
    // A readable file without lines gives an empty list, not nullopt, so a caller can tell "no
    // tips" from "no file".
    return tips;
}

QString notFoundText()
{
    return QCoreApplication::translate("Tips", "That the %1 file was not found? \r\n\r\nCreate a "
                                               "text file named %1 using NotePad with 1 tip per "
                                               "line. Then place it in the same directory as the "
                                               "application. ")
        .arg(FileName);
}

int choose(int count, double random)
{
    // The cast drops the fraction: with 4 tips, 0.5 gives 2 + 1 = 3 and 0.99 gives 3 + 1 = 4.
    const int index = static_cast<int>(random * count) + 1;
    // A `random` of 1.0 would give count + 1; the cap keeps it at the last tip. A count of 0 gives
    // 0, which is no valid tip number.
    return std::min(index, count);
}

} // namespace Tips
