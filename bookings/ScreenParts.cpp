/*
 * Builds a booking screen button whose accessible name is its caption without the ampersands that
 * mark the Alt key.
 */
#include "bookings/ScreenParts.h"

#include <QPushButton>

namespace ScreenParts {

QPushButton* button(QWidget* parent, const char* objectName, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAccessibleName(QString(text).remove(u'&'));
    b->setAutoDefault(false);
    return b;
}

} // namespace ScreenParts
