#pragma once

#include "store/Action.h"

#include <QString>

#include <functional>
#include <optional>

// What the user signed in may do, as the accounts are now: an action checks it inside its
// transaction, so that a removed or demoted account cannot act on the rights it signed in with.
namespace SessionRights {

// The access type of `userName` as the account table holds it now: the later row when the
// name is there twice, as the login takes it; empty when no account carries the name.
QString accessTypeOf(const QString& userName);
// The access type of the user signed in as the account table holds it now; empty when the
// account is gone.
QString accessTypeNow();
// Whether the user signed in is an Administrator now.
bool isAdministratorNow();
// The refusal text for an action only an Administrator may take.
QString administratorOnlyText();

// Inside the outermost action (runAction calls it before any work): none when nobody is
// signed in, or when the account signed in is still in the file with the access type it
// signed in with. Otherwise the refusal that says so; the session can no longer go on, and
// the session's end (see onSessionLost) is asked for.
std::optional<store::ActionResult> refusalUnlessAccountHolds();

// Held while a sign-in stores its outcome: the name being signed in acts before it is signed
// in, whoever the session held before, and is not checked as a session.
class SigningIn {
public:
    SigningIn();
    ~SigningIn();
    SigningIn(const SigningIn&) = delete;
    SigningIn& operator=(const SigningIn&) = delete;
};

// What ends a session whose account is gone or has another access type now (the main window
// logs off). It is called inside the refused action: it must only arrange the end, once the
// screen that acted has shown the refusal. None by default.
void onSessionLost(std::function<void()> endSession);

} // namespace SessionRights
