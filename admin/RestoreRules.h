#pragma once

#include "admin/DatabaseCopy.h"
#include "signin/LoginThrottle.h"
#include "store/Action.h"
#include "store/Location.h"

#include <QString>

#include <memory>

namespace HotelFile {
class ReadOnly;
}

// Putting a backup back in place of the hotel database.
//
// The chosen file is checked once and held open from then on, so what is copied is what was
// checked. Nothing is changed while any other connection has the database open (a window of
// this program, another copy of it, another program): a connection takes it exclusively
// first. The database as it is is saved as the safety copy; the chosen file is copied with the
// engine's online backup into a new file beside the database, which takes the database's
// name in one step once it is complete, on the disk and carries its "Database Restore" row.
// A crash at any moment leaves the old database or the restored one, whole.
//
// A hotel on a database server takes the same file: its rows are loaded into the server in
// one transaction of the server, while no other desk is connected (and none can connect until
// it is over), after the hotel as it was is saved beside the chosen file.
namespace Restore {

// The restore's user-log row; the sign-in failures before it are not carried over.
inline const QString Activity = LoginThrottle::RestoreActivity;

// What a restore that was done left behind.
struct Restored {
    QString savedAs; // the safety copy of the database as it was
    QString warning; // restored, but not everything after it could be done
};

// One restore, in two steps with the user's question between them.
class Candidate {
public:
    explicit Candidate(const QString& file);
    ~Candidate();
    Candidate(const Candidate&) = delete;
    Candidate& operator=(const Candidate&) = delete;

    // Refuses a file that is not exactly a sound hotel database with an administrator to sign
    // in with, the database in use itself, one larger than the free space allows, or a user
    // who is no administrator. Nothing changes. The message says why in full.
    store::ActionResult examine(DatabaseCopy::Depth depth = DatabaseCopy::Depth::Full,
                                const DatabaseCopy::Progress& progress = {});

    // Where the database as it is now would be saved first.
    QString safetyCopyName() const;

    // After examine(): releases this program's store, takes the database exclusively, saves it
    // as the safety copy beside the chosen file, and puts a logged copy of the chosen file in
    // its place. Every screen loaded before shows the old data, so the program must be started
    // again afterwards. On refusal or failure the database is as it was.
    store::ActionResult putInPlace(const DatabaseCopy::Progress& progress = {},
                                   Restored* restored = nullptr);

    const QString& file() const { return m_file; }

private:
    // putInPlace() for a hotel on a database server.
    store::ActionResult putOnServer(const store::Location& location,
                                    const DatabaseCopy::Progress& progress, Restored* restored);

    QString m_file;
    std::unique_ptr<HotelFile::ReadOnly> m_source;
    bool m_examined = false;
};

struct Request {
    Request(QString file, DatabaseCopy::Depth depth = DatabaseCopy::Depth::Full,
            DatabaseCopy::Progress progress = {})
        : file(std::move(file)), depth(depth), progress(std::move(progress))
    {
    }
    QString file;
    DatabaseCopy::Depth depth = DatabaseCopy::Depth::Full;
    DatabaseCopy::Progress progress;
};

// Both steps in one go, without a question (for callers that asked already, or measure).
store::ActionResult run(const Request& request, Restored* restored = nullptr);

} // namespace Restore
