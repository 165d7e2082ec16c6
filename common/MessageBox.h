#pragma once

#include "common/Messages.h"

#include <memory>

namespace Messages {

// The box `show` puts up for the message when no handler answers, built and not yet shown.
std::unique_ptr<QMessageBox> box(const Message& message, QWidget* parent = nullptr);

} // namespace Messages
