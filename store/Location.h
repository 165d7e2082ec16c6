#pragma once

#include <QString>

// Where the hotel is kept: the database file of the program's folder (one desk), or a
// PostgreSQL server that several desks share, named in the folder's settings file
// (Tesmar.ini):
//
//     [Database]
//     Server="service=tesmar"
//
// The value is a libpq connection string ("host=desk1.example dbname=tesmar sslmode=
// verify-full") or a bare service name from the service file. The program never stores a
// password: libpq takes it from its password file (~/.pgpass) or the service file.
namespace store {

enum class Engine { SQLite, PostgreSQL };

struct Location {
    Engine engine = Engine::SQLite;
    QString file;   // SQLite: the database file
    QString server; // PostgreSQL: the connection string as libpq reads it
    // A problem with the setting itself; the location cannot be used while it is set.
    QString problem;

    bool onServer() const { return engine == Engine::PostgreSQL; }
    // How messages name the hotel database: the file, or the server's connection string.
    QString label() const;
};

// The hotel's location as the settings of the program folder (or of `folder`) say now.
Location hotelLocation(const QString& folder = {});

// Turns the setting's text into the connection string libpq is given, or says why it cannot
// be used (a password in it, a form libpq cannot take through the driver).
struct ServerSetting {
    QString connection;
    QString problem;
};
ServerSetting readServerSetting(const QString& text);

} // namespace store
