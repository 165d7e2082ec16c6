#pragma once

#include <QString>

#include <optional>

// Whether a room is ready for the next guest. A room is clean until its guest checks out,
// dirty until a clerk marks it clean, and out of order while a clerk says so. Rooms without a
// RoomCleaning row are clean.
namespace Housekeeping {

enum class Cleaning { Clean, Dirty, OutOfOrder };

inline const QString CleanText = QStringLiteral("Clean");
inline const QString DirtyText = QStringLiteral("Dirty");
inline const QString OutOfOrderText = QStringLiteral("Out of Order");

// The status as the file holds it (never translated).
QString text(Cleaning status);
// The status as a screen shows it.
QString shownText(Cleaning status);
std::optional<Cleaning> fromText(const QString& text);

// The room's status as the file holds it now.
Cleaning statusNow(const QString& roomType, const QString& roomNo);

// Inside an action: the room's guest has left, so it needs cleaning. An out-of-order room
// stays out of order.
void roomVacated(const QString& roomType, const QString& roomNo);

// Inside an action: stores the room's status as the signed-in user's change.
void write(const QString& roomType, const QString& roomNo, Cleaning status);

} // namespace Housekeeping
