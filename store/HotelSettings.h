#pragma once

#include <QString>

// Settings of the hotel kept in its file, so that every desk works by the same ones (the
// day-change hour, the tax set-up). Read inside the running action, or as the file is now.
namespace HotelSettings {

// The value stored under `name`, or `fallback` when there is none.
QString value(const QString& name, const QString& fallback = {});
// Stores the value; inside a running action.
void setValue(const QString& name, const QString& value);

} // namespace HotelSettings
