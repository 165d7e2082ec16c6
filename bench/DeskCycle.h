#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One guest's stay at the front desk through the rules layer: a check-in, a payment and a
// check-out, each committed. The store is reopened before each action, untimed, as the
// action's screen does when it loads.
namespace DeskCycle {

struct Times {
    double checkIn = 0; // milliseconds
    double payment = 0;
    double checkOut = 0; // the guest's bill shown, then the stay filed
};

// Runs the three actions on the database of the program folder, the payment `payments` times
// (its time the mean of them); nothing when one of them is refused or fails, with the reason
// in `error`.
std::optional<Times> run(QString& error, int payments = 1);

// The median milliseconds of each action on each of `hotels` hotels.
struct Medians {
    std::vector<double> checkIn, payment, checkOut;
};

// Runs the three actions on each of `hotels` hotels in turn, `rounds` times over, interleaved
// (the order reversed every other round, a first round not counted); `use(h)` points the
// program at hotel h before its turn. Nothing when an action is refused or fails (or the store
// throws), with the hotel's number in `failed` and the reason in `error`.
std::optional<Medians> runInterleaved(size_t hotels, int rounds,
                                      const std::function<void(size_t)>& use, size_t& failed,
                                      QString& error);

} // namespace DeskCycle
