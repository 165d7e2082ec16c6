#pragma once

#include <QString>

// What the user signed in may do, as the accounts are now: an action checks it inside its
// transaction, so that a removed or demoted account cannot act on the rights it signed in with.
namespace SessionRights {

// The access type of the user signed in as the account table holds it now; empty when the
// account is gone.
QString accessTypeNow();
// Whether the user signed in is an Administrator now.
bool isAdministratorNow();
// The refusal text for an action only an Administrator may take.
QString administratorOnlyText();

} // namespace SessionRights
