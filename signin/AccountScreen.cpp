/*
 * Prepares an account screen's frame, size and position as it loads, then opens the store.
 */
#include "signin/AccountScreen.h"
#include "common/TextBoxes.h"

#include "common/Twips.h"
#include "store/Database.h"

#include <QDialog>
#include <QLineEdit>

#include <limits>

namespace AccountScreen {

void load(QDialog* screen, bool closeBox)
{
    TextBoxes::acceptLongTexts(screen);
    // CustomizeWindowHint turns off the default title-bar buttons, so only the hints named here
    // appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    screen->setWindowFlags(flags);
    screen->setFixedSize(screen->sizeHint());
    Twips::placeWorkScreen(screen);
    Database::OpenDatabase();
}

} // namespace AccountScreen
