#pragma once

#include "store/HotelDateForm.h"

#include <optional>

// Who decides the date form of an older file whose dates can be read in more than one way:
// an administrator signed in is asked, one form at a time; another user's desk takes its own
// form (when the dates read in it) and says so; before anyone signs in, nothing is decided.
namespace DateFormQuestion {

std::optional<QString> choose(const HotelDateForm::Choice& choice);

// Makes choose() the store's chooser.
void install();

} // namespace DateFormQuestion
