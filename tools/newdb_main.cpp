// tesmar-newdb FOLDER: makes a new hotel database and tips file in the program folder FOLDER.
// Asks for the first administrator's user name and password on the terminal; when standard
// input is not a terminal, reads them from it, one per line.

#include "security/Security.h"
#include "tools/NewHotel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string readLine(const char* prompt, bool hidden)
{
    const bool terminal = isatty(STDIN_FILENO);
    if (terminal) {
        std::cerr << prompt << std::flush;
    }
    termios saved{};
    if (terminal && hidden && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal && hidden) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << '\n';
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::cerr << "Usage: tesmar-newdb FOLDER\n"
                     "Makes FOLDER/Database/Tesmar.mdb and FOLDER/TIPOFDAY.TXT for a new hotel.\n";
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb")))) {
        std::cerr << "A database already exists in " << folder.toStdString()
                  << "; it is left as it is.\n";
        return 1;
    }

    const QString userName = QString::fromStdString(readLine("Administrator user name: ", false));
    if (userName.trimmed().isEmpty()) {
        std::cerr << "The user name is empty; nothing was made.\n";
        return 1;
    }
    const QString password = QString::fromStdString(readLine("Password: ", true));
    if (isatty(STDIN_FILENO)) {
        const QString again = QString::fromStdString(readLine("Password again: ", true));
        if (again != password) {
            std::cerr << "The two passwords differ; nothing was made.\n";
            return 1;
        }
    }
    if (password.isEmpty()) {
        std::cerr << "The password is empty; nothing was made.\n";
        return 1;
    }
    if (password.contains(u'\'')) {
        std::cerr << "A password may not contain an apostrophe; nothing was made.\n";
        return 1;
    }

    const QString error = NewHotel::create(folder, {userName, Security::EncodePassword(password)});
    if (!error.isEmpty()) {
        std::cerr << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "A new hotel database is ready in " << folder.toStdString() << '\n';
    return 0;
}
