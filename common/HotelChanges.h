#pragma once

#include <functional>

class QComboBox;
class QWidget;

// Open screens that list what the hotel holds (free rooms, guests in the house, counts) show
// the changes other desks commit, as soon as they are told of them.
namespace HotelChanges {

// Calls `refresh` whenever a change to the hotel is committed (at any desk) while `screen` is
// shown. A question or message open at the time is answered first: the refresh waits for it,
// so a list never changes under a clerk's answer. A hidden screen is left alone (screens read
// afresh when they are shown again).
void refreshOnChange(QWidget* screen, std::function<void()> refresh);

// Fills `list` afresh through `fill` (which may empty it) and chooses again, without a
// signal, the entry that was chosen, when it is still there.
void keepingChoice(QComboBox* list, const std::function<void()>& fill);

} // namespace HotelChanges
