#pragma once

#include <QString>

#include <functional>

namespace Frontdesk {

// Why an action wrote nothing.
enum class Refusal {
    None,
    IncompleteEntry,      // "Fill The Complete Information"
    NoRoomType,           // "Select Room Type"
    NoRoomNumber,         // "Select Room No."
    RoomChoiceIncomplete, // "Select Room Type & Room No"
    RoomTaken,            // the room left its free-room table since the list was built
    GuestIdTaken,         // the ID on show was given to another guest meanwhile
    GuestGone,            // the guest is no longer in CheckIn_Table
    EmptyRate,            // Change with an empty rate box
    NoRateRow,            // Rate_Table holds no row to change
    UnknownRoomType,      // a text that is none of the four room types
};

// What a writing action did: done (every row stored in one transaction), refused (nothing
// written, `message` says why) or failed in the store (nothing written, `message` is the
// engine's text).
struct ActionResult {
    enum class Outcome { Done, Refused, StoreFailed };

    Outcome outcome = Outcome::Done;
    Refusal refusal = Refusal::None;
    QString message;

    bool done() const { return outcome == Outcome::Done; }
    static ActionResult refused(Refusal why, const QString& message)
    {
        return {Outcome::Refused, why, message};
    }
};

// Runs `work` as one transaction with store::atomically. `work` returns done, or a refusal
// before it has written anything; a refusal or a store failure leaves nothing written.
ActionResult runAction(const std::function<ActionResult()>& work);

} // namespace Frontdesk
