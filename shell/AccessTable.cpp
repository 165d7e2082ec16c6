/*
 * Decides whether an access type may open a screen, by name. The lists work as exclusions: front
 * office is refused the staff and administrator screens, personnel the guest and administrator
 * ones, so a screen in no list is open to both. A new screen that needs restricting must therefore
 * be added to a list.
 */
#include "shell/AccessTable.h"

#include "core/Session.h"

namespace AccessTable {

QStringList guestScreens()
{
    // Names are matched exactly, case included, so each must be spelled as the caller passes it.
    return {QStringLiteral("frmreservations"), QStringLiteral("frmcheckIn"),
            QStringLiteral("frmEditGuest"),    QStringLiteral("frmGuestPayment"),
            QStringLiteral("frmCheckOut"),     QStringLiteral("frmSearchGuest"),
            QStringLiteral("frmReport"),       QStringLiteral("frmBooking"),
            QStringLiteral("frmTodayLists"),   QStringLiteral("frmRoomStatus"),
            QStringLiteral("RoomBoard"),       QStringLiteral("frmInvoices"),
            QStringLiteral("frmFolio"),        QStringLiteral("frmOpenBalances"),
            QStringLiteral("frmCashierReport")};
}

QStringList staffScreens()
{
    return {QStringLiteral("frmEmployeeAdd"),    QStringLiteral("frmEditemployee"),
            QStringLiteral("frmDeleteEmployee"), QStringLiteral("frmPayroll"),
            QStringLiteral("ResetPay"),          QStringLiteral("frmSearchEmp"),
            QStringLiteral("rptEmpReport"),      QStringLiteral("DataReport1")};
}

QStringList administratorScreens()
{
    return {QStringLiteral("frmAddUser"),       QStringLiteral("frmViewUsers"),
            QStringLiteral("frmCompany"),       QStringLiteral("frmChangeRate"),
            QStringLiteral("frmBackup"),        QStringLiteral("frmStatistics"),
            QStringLiteral("frmCashierRights"), QStringLiteral("frmRatePlans")};
}

bool mayOpen(const QString& accessType, const QString& screenName)
{
    // Administrators pass before any list is looked at.
    if (accessType == Session::Administrator)
        return true;
    if (accessType == Session::FrontOffice)
        return !staffScreens().contains(screenName) && !administratorScreens().contains(screenName);
    if (accessType == Session::Personnel)
        return !guestScreens().contains(screenName) && !administratorScreens().contains(screenName);
    // An unknown or empty access type opens nothing.
    return false;
}

bool mayOpenNow(const QString& screenName)
{
    // The sign-in test comes first, so an access type alone opens nothing.
    return Session::isSignedIn() && mayOpen(Session::CurrentAccessType, screenName);
}

} // namespace AccessTable
