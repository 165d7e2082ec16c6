#pragma once

#include "core/Money.h"
#include "payments/rules/NightRates.h"
#include "store/Ledger.h"
#include "store/RatePlans.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// A guest's stay as its ledger keeps it: the stay with the rate agreed, and every entry posted
// to it. Nights are posted one by one, each at the room the guest held that night and the rate
// agreed for that night: the rate quoted for it when the booking or stay was made, or, for a
// night never quoted (a stay longer than it was made for), the room type's plan for the night
// with the stay's agreed rate as its base. What the stay costs is the sum of its entries,
// never a figure worked out again from what the stay looks like now.
namespace StayLedger {

// A guest in the house as the check-in record holds it.
struct Guest {
    QString guestId;
    QString checkInDate; // as the check-in screen stored it
    QString roomType;
    QString roomNo;
    QString advance; // as stored at check-in
};

struct Book {
    enum class Status { Ok, UnreadableDate, UnknownRoomType };
    Status status = Status::Ok;
    Ledger::Stay stay; // stayId is 0 for a stay an older version began, not yet in the ledger
    std::vector<Ledger::Entry> entries;
    RatePlans::NightQuotes quotes; // the nights quoted when the stay was made
    NightRates::Plan plan; // for a night without a quote: the type's plan over the agreed rate
    bool ok() const { return status == Status::Ok; }
};

// The guest's book as the file holds it now. A stay an older version began has no ledger yet:
// its book is then what adopt() would write, so that it reads the same before and after.
Book bookOf(const Guest& guest);
// The book of a stay in the ledger: its entries, its quotes and its plan.
Book bookOfStay(const Ledger::Stay& stay);

// Inside the running action: the guest's stay in the ledger, adopting a stay an older version
// began first (its agreed rate is the rate in force on its first night; its advance and
// payments become entries as the payment log holds them). None when the check-in date cannot
// be read or the room type has no rate.
std::optional<Ledger::Stay> ensure(const Guest& guest);

// Inside the running action: opens the stay of a guest just checked in on `checkIn`, at the
// rate its room type has now, with the advance (taken in cash) as its first entry.
Ledger::Stay open(const Guest& guest, const QDate& checkIn, qint64 bookingId = 0);

// Inside the running action: takes every guest in the house whose stay an older version began
// into the ledger.
void adoptAll();

// The nights of the stay up to and including `lastNight` that are not posted yet, as they
// would be posted now: at the room held now and each night's agreed rate.
std::vector<Ledger::Entry> nightsDue(const Book& book, const QDate& lastNight);

// Inside the running action: posts the nights due up to and including `lastNight`; a night
// another desk posted meanwhile is left as it is. Returns the nights this call posted.
int postNights(const Ledger::Stay& stay, const QDate& lastNight);

// The rate agreed for the night: its quote, else the book's plan for it.
Money rateOfNight(const Book& book, const QDate& night);

// The last night a stay that ends on `leaving` is charged for: the night before, or the day of
// arrival itself for a stay that ends the day it began.
QDate lastNightLeaving(const QDate& checkIn, const QDate& leaving);

// Whether the night entry is taken back by a later entry (a void or a complimentary night).
bool isTakenBack(const Ledger::Entry& night, const std::vector<Ledger::Entry>& entries);

} // namespace StayLedger
