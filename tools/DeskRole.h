#pragma once

#include <QString>
#include <QStringList>

// The rights of the desks' own login on a hotel kept on a database server. The hotel is made,
// loaded and restored by its owner's login; the desks sign in to the server with a login of
// their own that may do what the desk's actions do and no more: rows kept as written (issued
// invoices and credit notes with their lines, receipts, posted charges, ledger entries, closed
// shifts) and the user log may only be added to, no table may be emptied, altered or have its
// triggers switched off (only the owner may), and every change to the accounts and to the
// hotel's settings (the Front Office rights among them) is recorded in RightsAudit, which the
// desks can neither read nor change.
namespace DeskRole {

// The tables whose rows a desk may add and read but never change or remove.
QStringList insertOnlyTables();

// Gives the existing login `role` the desk's rights on the hotel FOLDER's settings name (run
// as the hotel's owner), and sets up the audit of accounts and settings. Running it again
// puts the rights back as they should be. Returns an empty text, or why nothing was changed.
QString grant(const QString& folder, const QString& role);

} // namespace DeskRole
