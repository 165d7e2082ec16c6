// tesmar-newdb FOLDER: makes a new hotel database and tips file in the program folder FOLDER.
// Asks for the first administrator's user name and password on the terminal; when standard
// input is not a terminal, reads them from it, one per line.
//
// When the settings of FOLDER (Tesmar.ini, [Database] Server=...) name a database server, the
// new hotel is made there instead, unless the server holds one already.
//
// tesmar-newdb --load FILE FOLDER: loads the hotel database FILE whole into the server the
// settings of FOLDER name, and counts the rows of every table on both sides.
//
// tesmar-newdb --desk-role LOGIN FOLDER: gives the server login LOGIN the rights of a desk on
// the hotel the settings of FOLDER name (run with the owner's login), see tools/DeskRole.h.
//
// tesmar-newdb --reset-password FOLDER: gives an Administrator account of the existing
// database in FOLDER a new password, for when nobody can sign in as an Administrator any more.
// Asks for the user ID and the new password twice (from standard input, one per line, when it
// is not a terminal).

#include "security/Security.h"
#include "store/Location.h"
#include "tools/DeskRole.h"
#include "tools/HotelLoad.h"
#include "tools/NewHotel.h"
#include "tools/PasswordReset.h"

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

// The password typed twice; empty (with the reason told) when it cannot be used.
QString newPassword(bool askTwice, const char* nothingDone)
{
    const QString password = QString::fromStdString(readLine("Password: ", true));
    if (askTwice) {
        const QString again = QString::fromStdString(readLine("Password again: ", true));
        if (again != password) {
            std::cerr << "The two passwords differ; " << nothingDone << ".\n";
            return {};
        }
    }
    if (password.isEmpty()) {
        std::cerr << "The password is empty; " << nothingDone << ".\n";
        return {};
    }
    return password;
}

int usage()
{
    std::cerr << "Usage: tesmar-newdb FOLDER\n"
                 "       tesmar-newdb --load FILE FOLDER\n"
                 "       tesmar-newdb --desk-role LOGIN FOLDER\n"
                 "       tesmar-newdb --reset-password FOLDER\n"
                 "Makes FOLDER/Database/Tesmar.mdb (or, when FOLDER/Tesmar.ini names a database\n"
                 "server, the hotel on that server) and FOLDER/TIPOFDAY.TXT for a new hotel;\n"
                 "loads the hotel database FILE into the server FOLDER/Tesmar.ini names; or\n"
                 "gives the server login LOGIN a desk's rights on the hotel FOLDER/Tesmar.ini\n"
                 "names; or gives an Administrator account of the hotel in FOLDER a new\n"
                 "password.\n";
    return 2;
}

int resetPassword(const QString& folder)
{
    const QString userName = QString::fromStdString(readLine("Administrator user ID: ", false));
    if (userName.isEmpty()) {
        std::cerr << "The user ID is empty; nothing was changed.\n";
        return 1;
    }
    const QString password = newPassword(true, "nothing was changed");
    if (password.isEmpty())
        return 1;
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty()) {
        std::cerr << "The password could not be hashed (out of memory); nothing was changed.\n";
        return 1;
    }
    const PasswordReset::Outcome outcome =
        PasswordReset::resetAdministrator(folder, userName, stored);
    if (!outcome.error.isEmpty()) {
        std::cerr << outcome.error.toStdString() << " Nothing was changed.\n";
        return 1;
    }
    for (const QString& note : outcome.notes)
        std::cout << note.toStdString() << '\n';
    std::cout << "The password of \"" << userName.toStdString() << "\" is reset.\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--reset-password")
        return resetPassword(QDir(args[2]).absolutePath());
    if (args.size() == 4 && args[1] == u"--load") {
        const HotelLoad::Outcome outcome =
            HotelLoad::loadIntoServer(args[2], QDir(args[3]).absolutePath());
        if (!outcome.error.isEmpty()) {
            std::cerr << outcome.error.toStdString() << '\n';
            return 1;
        }
        for (const QString& note : outcome.notes)
            std::cout << note.toStdString() << '\n';
        std::cout << "The hotel is loaded; every table holds as many rows as in the file.\n";
        return 0;
    }
    if (args.size() == 4 && args[1] == u"--desk-role") {
        const QString error = DeskRole::grant(QDir(args[3]).absolutePath(), args[2]);
        if (!error.isEmpty()) {
            std::cerr << error.toStdString() << "\nNothing was changed.\n";
            return 1;
        }
        std::cout << "The login \"" << args[2].toStdString()
                  << "\" has a desk's rights on the hotel.\n";
        return 0;
    }
    if (args.size() != 2 || args[1].startsWith(u'-'))
        return usage();
    const QString folder = QDir(args[1]).absolutePath();
    const store::Location location = store::hotelLocation(folder);
    if (!location.onServer() &&
        QFile::exists(QDir(folder).filePath(QStringLiteral("Database/Tesmar.mdb")))) {
        std::cerr << "A database already exists in " << folder.toStdString()
                  << "; it is left as it is. To give an Administrator a new password, run\n"
                     "tesmar-newdb --reset-password "
                  << folder.toStdString() << '\n';
        return 1;
    }

    const QString userName = QString::fromStdString(readLine("Administrator user name: ", false));
    if (userName.trimmed().isEmpty()) {
        std::cerr << "The user name is empty; nothing was made.\n";
        return 1;
    }
    const QString password = newPassword(isatty(STDIN_FILENO), "nothing was made");
    if (password.isEmpty())
        return 1;

    const QString error = NewHotel::create(folder, {userName, Security::EncodePassword(password)});
    if (!error.isEmpty()) {
        std::cerr << error.toStdString() << '\n';
        return 1;
    }
    if (location.onServer())
        std::cout << "A new hotel is ready on " << location.label().toStdString() << '\n';
    else
        std::cout << "A new hotel database is ready in " << folder.toStdString() << '\n';
    return 0;
}
