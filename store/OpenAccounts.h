#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>
#include <vector>

// The rows of the OpenAccounts table and the amounts the ledger holds on them. Every function
// reads the file as it is now (inside the running action: as the action sees it) or writes
// inside the running action; all throw StoreError.
namespace OpenAccounts {

struct Row {
    qint64 accountId = 0;
    QString name;
    QString company;
    QString guestId;
    QString openedOn; // stored date
    QString openedBy;

    friend bool operator==(const Row&, const Row&) = default;
};

// Opens an account (accountId, openedOn and openedBy are filled in) and returns its number.
qint64 open(const Row& row);
std::optional<Row> find(qint64 accountId);
// Every account, in the order they were opened.
std::vector<Row> all();

// One ledger entry on an account, as far as its balance needs it.
struct Amount {
    qint64 accountId = 0;
    QString kind;
    Money amount;
};
// The entries of every account, oldest first.
std::vector<Amount> amounts();

} // namespace OpenAccounts
