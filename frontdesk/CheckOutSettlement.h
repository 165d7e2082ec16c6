#pragma once

#include "frontdesk/rules/GuestRecord.h"
#include "payments/rules/OpenBalances.h"

class QComboBox;
class QGridLayout;
class QWidget;

// What the check-out screen does with an amount still owed or in credit: the list of open
// accounts that can take it, and the check-out question that states the amount and asks what
// becomes of it. The screen then checks out with the settlement chosen.
namespace CheckOutSettlement {

// Adds the list "cboOpenAccount" with its caption to the screen's grid at `row`, `column`.
QComboBox* addAccountList(QWidget* screen, QGridLayout* grid, int row, int column);

// Fills the list for the stay: a new account in the guest's name, a new one in the company's
// (when the guest names one), then every open account there is.
void fillAccounts(QComboBox* list, const Stay& stay);

enum class Answer {
    CheckOut, // check out with `settlement`
    PayFirst, // the clerk takes the payment first: nothing is filed
    Stop,     // nothing is done
};

// Asks `question` (which names the guest and the room). A stay with nothing owed and no credit
// is asked as always; an amount owed asks whether it moves to the chosen open account or is
// paid first; a credit asks whether it is refunded or kept on the chosen account.
Answer ask(const Stay& stay, const QComboBox* accounts, const QString& question,
           const QString& title, OpenBalances::Settlement& settlement);

} // namespace CheckOutSettlement
