/*
 * Reads the signed-in account's access type from Password_Table on each call and compares it with
 * the one Session holds from the sign-in. A difference becomes a refusal and also runs the
 * callback registered through onSessionLost. SigningIn objects suspend that check while they
 * exist.
 */
#include "store/SessionRights.h"

#include "core/Session.h"

#include <QCoreApplication>

namespace SessionRights {

namespace {

// The function-local static is built on first use, so a callback can be registered whatever the
// order of static initialization.
std::function<void()>& sessionEnder()
{
    static std::function<void()> endSession;
    return endSession;
}

// A count, not a flag: with nested SigningIn objects the check stays off until the last is
// destroyed.
int signingIn = 0;

} // namespace

SigningIn::SigningIn()
{
    ++signingIn;
}

SigningIn::~SigningIn()
{
    --signingIn;
}

QString accessTypeOf(const QString& userName)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT AccessType FROM Password_Table WHERE UserName = ? ORDER BY rowid "
                       "DESC LIMIT 1"),
        {userName});
    return row ? row->value(0).toString() : QString();
}

QString accessTypeNow()
{
    return accessTypeOf(Session::CurrentUserName);
}

bool isAdministratorNow()
{
    return Session::isSignedIn() && accessTypeNow() == Session::Administrator;
}

QString administratorOnlyText()
{
    return QCoreApplication::translate("SessionRights",
                                       "Only an Administrator may do this. Nothing was stored.");
}

std::optional<store::ActionResult> refusalUnlessAccountHolds()
{
    if (!Session::isSignedIn() || signingIn > 0)
        return std::nullopt; // signing in, or a tool working on the file without a user
    const QString now = accessTypeNow();
    // Any difference ends the session, a promotion as much as a demotion.
    if (now == Session::CurrentAccessType)
        return std::nullopt;
    const QString text =
        now.isEmpty()
            ? QCoreApplication::translate(
                  "SessionRights", "The account \"%1\" is no longer in the file, so it cannot "
                                   "act any more. Nothing was stored; you are signed off.")
                  .arg(Session::CurrentUserName)
            : QCoreApplication::translate(
                  "SessionRights", "The access type of \"%1\" was changed to \"%2\" since you "
                                   "signed in. Nothing was stored; you are signed off, so that "
                                   "you sign in again with the rights the account has now.")
                  .arg(Session::CurrentUserName, now);
    // Without a registered callback the action is still refused; calling an empty std::function
    // would throw std::bad_function_call.
    if (sessionEnder())
        sessionEnder()();
    return store::ActionResult::refused(store::Refusal::NotAllowed, text);
}

void onSessionLost(std::function<void()> endSession)
{
    sessionEnder() = std::move(endSession);
}

} // namespace SessionRights
