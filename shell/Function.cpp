/*
 * Opens one managed screen by its number and unloads the others that exist. ShowScreen() turns the
 * number into a name through managedScreens() and leaves the opening, and the finding of existing
 * screens, to Navigator.
 */
#include "shell/Function.h"

#include "common/Navigator.h"

#include <QWidget>

namespace Function {

const QStringList& managedScreens()
{
    // The order is the numbering callers rely on: frmMDI opens the About box as 12, which is index
    // 11 here. A name put in the middle would shift every later number.
    static const QStringList screens{
        QStringLiteral("frmEmployeeAdd"),  QStringLiteral("frmDeleteEmployee"),
        QStringLiteral("frmEditemployee"), QStringLiteral("frmcheckIn"),
        QStringLiteral("frmCheckOut"),     QStringLiteral("frmCharges"),
        QStringLiteral("frmStatus"),       QStringLiteral("frmChangePassword"),
        QStringLiteral("frmSearchGuest"),  QStringLiteral("frmSearchEmp"),
        QStringLiteral("frmEditGuest"),    QStringLiteral("frmAbout"),
        QStringLiteral("frmChangeRate")};
    return screens;
}

void ShowScreen(int number, QWidget* parent)
{
    if (number < 1 || number > managedScreens().size())
        return;
    const QString& wanted = managedScreens().at(number - 1);
    QWidget* shown = Navigator::open(wanted, parent, Qt::NonModal);
    // Opening comes before unloading, so a screen that does not open leaves the others standing.
    if (!shown)
        return;
    for (const QString& name : managedScreens()) {
        QWidget* other = Navigator::instance(name);
        if (name == wanted || !other || other == shown)
            continue;
        // Unloaded after the current event, so a screen may call the switchboard itself.
        other->hide();
        other->deleteLater();
    }
}

} // namespace Function
