#include "common/TextBoxes.h"

#include <QLineEdit>

#include <limits>

namespace TextBoxes {

void acceptLongTexts(QWidget* screen)
{
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        box->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace TextBoxes
