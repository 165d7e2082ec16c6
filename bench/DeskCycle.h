#pragma once

#include <QString>

#include <optional>

// One guest's stay at the front desk through the rules layer: a check-in, a payment and a
// check-out, each committed. The store is reopened before each action, untimed, as the
// action's screen does when it loads.
namespace DeskCycle {

struct Times {
    double checkIn = 0; // milliseconds
    double payment = 0;
    double checkOut = 0; // the guest's bill shown, then the stay filed
};

// Runs the three actions on the database of the program folder; nothing when one of them is
// refused or fails, with the reason in `error`.
std::optional<Times> run(QString& error);

} // namespace DeskCycle
