#include "frontdesk/ScreenSupport.h"
#include "common/TextBoxes.h"

#include "common/Messages.h"
#include "common/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace ScreenSupport {

void prepare(QDialog* screen, bool controlBox)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (!controlBox) {
        screen->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    Twips::placeWorkScreen(screen);
    TextBoxes::acceptLongTexts(screen);
}

void fillRoomNumbers(QComboBox* list, QStringList numbers)
{
    std::stable_sort(numbers.begin(), numbers.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    fillList(list, numbers);
}

void fillList(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

void deselect(QComboBox* list)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(-1);
}

void showNotDone(const Frontdesk::ActionResult& result)
{
    using Frontdesk::Refusal;
    if (result.outcome == Frontdesk::ActionResult::Outcome::StoreFailed) {
        Messages::critical(QStringLiteral("Nothing was stored. The database reported:\n") +
                           result.message);
        return;
    }
    switch (result.refusal) {
    case Refusal::IncompleteEntry:
    case Refusal::NoRoomType:
    case Refusal::NoRoomNumber:
        Messages::show(result.message);
        break;
    case Refusal::RoomChoiceIncomplete:
        Messages::information(result.message, QStringLiteral("Information"));
        break;
    default:
        Messages::exclamation(result.message);
        break;
    }
}

} // namespace ScreenSupport
