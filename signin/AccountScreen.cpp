#include "signin/AccountScreen.h"

#include "common/Twips.h"
#include "store/Database.h"

#include <QDialog>
#include <QLineEdit>

#include <limits>

namespace AccountScreen {

void acceptLongTexts(QWidget* screen)
{
    // A line edit cuts a longer text at 32767 characters without a word.
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        box->setMaxLength(std::numeric_limits<int>::max());
}

void load(QDialog* screen, bool closeBox)
{
    acceptLongTexts(screen);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    screen->setWindowFlags(flags);
    screen->setFixedSize(screen->sizeHint());
    Twips::placeWorkScreen(screen);
    Database::OpenDatabase();
}

} // namespace AccountScreen
