#pragma once

#include "bench/Figures.h"
#include "bench/HotelWork.h"

#include <QString>

// The hotel on a database server set against the same hotel in its file: a throwaway
// PostgreSQL cluster of the run's own is made, the hotel of `file` loaded into it, and the
// screens, searches and actions timed on both in one run, interleaved. The cluster is stopped
// and removed at the end, whatever happened. Where no PostgreSQL is installed the section
// says why it was skipped.
namespace ServerRun {

// `file` is the run's own copy of the ten-year hotel (its actions add rows to it), its
// database loaded as it is into the server. Adds the ratios to `ratios`; false when a figure
// could not be measured.
bool measure(const HotelWork::Hotel& file, const QString& runFolder, Figures::Ratios& ratios);

} // namespace ServerRun
