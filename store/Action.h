#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// One user action that writes: run as one transaction that holds the file's write lock from
// its first statement, so that what the action reads inside it is what the file holds now
// and stays so until it commits. An action re-reads every row it depends on through
// readNow() and files those values, or refuses, and then nothing is written.
namespace store {

// Why an action wrote nothing.
enum class Refusal {
    None,
    MissingInput, // a required box is empty
    InvalidInput, // a box's text cannot be used (not an amount, not a date, not on the list)
    NotFound,     // what the action works on is not in the file (guest, account, employee)
    Changed,      // the file changed since the screen read it; the screen shows it afresh
    Taken,        // a room, an ID or a name is already someone else's
    AlreadyDone,  // the action was done before (a month's payroll, a check-out)
    NotAllowed,   // the rules forbid it (the last administrator, a wrong password)
    Cancelled,    // the user stopped it part way (a long copy)
};

// What a writing action did: done (every row stored in one transaction), refused (nothing
// written; `message` says why and `field` may name the box at fault) or failed in the store
// (nothing written; `message` is the engine's text, naming the file when the file is at
// fault).
struct ActionResult {
    enum class Outcome { Done, Refused, StoreFailed };

    Outcome outcome = Outcome::Done;
    Refusal refusal = Refusal::None;
    QString message;
    QString field;

    bool done() const { return outcome == Outcome::Done; }
    static ActionResult refused(Refusal why, const QString& message, const QString& field = {})
    {
        return {Outcome::Refused, why, message, field};
    }
    static ActionResult storeFailed(const QString& message)
    {
        return {Outcome::StoreFailed, Refusal::None, message, {}};
    }
};

// Opens the store when no screen has, then runs `work` as one transaction. `work` returns
// done, or a refusal; a refusal or a store failure (store::StoreError) rolls back everything
// it wrote, the snapshots' in-memory rows included.
ActionResult runAction(const std::function<ActionResult()>& work);

// Work every action does first, inside its own transaction (the close of the business day
// when one is due), so that it is written with the action or not at all. None by default.
void setActionPreamble(std::function<void()> preamble);

// Reads the file as it is now, inside the running action (or, outside one, as the file was at
// the moment of the call). Values are bound; throws StoreError.
QSqlQuery readNow(const QString& sql, const QVariantList& values = {});
// Whether the hotel is kept on a database server (opening the store when no screen has), for
// the few reads that a server answers better in a form of its own.
bool hotelOnServer();
// The first row a query returns, or none.
std::optional<QVariantList> firstRowNow(const QString& sql, const QVariantList& values = {});
// The first column of the first row as a number (a count), 0 when there is no row.
qint64 numberNow(const QString& sql, const QVariantList& values = {});

} // namespace store
