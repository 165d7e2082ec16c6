/*
 * Asks how a stay's open balance is to be settled at check-out and turns the answer into a
 * Settlement. addAccountList() builds the account list and fillAccounts() loads it; ask() then
 * compares the bill with what was paid and words its question for a settled, credit or owing
 * guest. The item data of the selected entry carries the choice from fillAccounts() to
 * chosenAccount(). Nothing is filed here: the caller gets an Answer and the filled settlement.
 */
#include "frontdesk/CheckOutSettlement.h"

#include "common/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace CheckOutSettlement {

namespace {

// What a list entry stands for: an open account by its number, or a new one.
constexpr qint64 NewForGuest = 0;
// These two values share the item data with real account numbers, so no open account may be
// numbered 0 or -1.
constexpr qint64 NewForCompany = -1;

QString tr(const char* text)
{
    return QCoreApplication::translate("CheckOutSettlement", text);
}

OpenBalances::AccountChoice chosenAccount(const Stay& stay, const QComboBox* accounts)
{
    const GuestRecord& guest = stay.guest;
    // Without a list or a selection the choice falls to 0, a new account for the guest.
    const qint64 chosen =
        accounts && accounts->currentIndex() >= 0 ? accounts->currentData().toLongLong() : 0;
    // The company's name takes the place of the guest's, and no guest id is passed.
    if (chosen == NewForCompany)
        return {0, guest.company, guest.company, {}};
    if (chosen == NewForGuest)
        return {0, guest.name, guest.company, guest.guestId};
    return {chosen, {}, {}, {}};
}

QString accountText(const QComboBox* accounts, const Stay& stay)
{
    // The fallback wording matches the fallback in chosenAccount(), so the question names the
    // account that will be used.
    return accounts && accounts->currentIndex() >= 0
               ? accounts->currentText()
               : tr("a new account of %1").arg(stay.guest.name);
}

} // namespace

QComboBox* addAccountList(QWidget* screen, QGridLayout* grid, int row, int column)
{
    auto* list = new QComboBox(screen);
    list->setObjectName(QStringLiteral("cboOpenAccount"));
    list->setAccessibleName(tr("Open account"));
    auto* caption = new QLabel(tr("Open &account"), screen);
    caption->setObjectName(QStringLiteral("lbl_cboOpenAccount"));
    // The buddy link lets the caption's Alt+A shortcut move the focus to the list.
    caption->setBuddy(list);
    grid->addWidget(caption, row, column);
    grid->addWidget(list, row, column + 1);
    return list;
}

void fillAccounts(QComboBox* list, const Stay& stay)
{
    list->clear();
    list->addItem(tr("New account: %1").arg(stay.guest.name), NewForGuest);
    if (!stay.guest.company.trimmed().isEmpty())
        list->addItem(tr("New account: %1 (company)").arg(stay.guest.company), NewForCompany);
    for (const OpenBalances::Account& a : OpenBalances::accounts()) {
        // The company is added only when it tells more than the name; an account whose name and
        // company are equal shows it once.
        const QString owner = a.company.isEmpty() || a.company == a.name
                                  ? a.name
                                  : QStringLiteral("%1, %2").arg(a.name, a.company);
        list->addItem(tr("Account %1: %2 (balance %3)")
                          .arg(QString::number(a.accountId), owner, a.balance.storedText()),
                      a.accountId);
    }
    // Refilling drops any earlier selection and returns to the guest's own new account.
    list->setCurrentIndex(0);
}

Answer ask(const Stay& stay, const QComboBox* accounts, const QString& question,
           const QString& title, OpenBalances::Settlement& settlement)
{
    // Clears what an earlier call left, so a stop, a payment first or a zero balance hands back a
    // default settlement.
    settlement = {};
    // Positive means the guest owes, negative means credit: a bill of 100 with 120 paid gives -20.
    const Money balance = stay.bill.totalBill.minus(stay.bill.paid).value_or(Money());
    if (balance.isZero())
        return Messages::confirm(question, title, QMessageBox::Question) ? Answer::CheckOut
                                                                         : Answer::Stop;
    Messages::Message box{question, title, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          QMessageBox::Cancel};
    const QString account = accountText(accounts, stay);
    if (balance.isNegative()) {
        // Turns the sign for display, so -20 is offered as a refund of 20.
        const QString credit = Money().minus(balance).value_or(Money()).storedText();
        box.text += tr("\n\nThe guest is in credit by %1. Yes: refund %1 now (cash, with a "
                       "receipt). No: keep it on %2.")
                        .arg(credit, account);
        switch (Messages::show(box)) {
        case QMessageBox::Yes:
            settlement.way = OpenBalances::Settlement::Way::Refund;
            return Answer::CheckOut;
        case QMessageBox::No:
            settlement.way = OpenBalances::Settlement::Way::ToAccount;
            settlement.account = chosenAccount(stay, accounts);
            return Answer::CheckOut;
        default:
            return Answer::Stop;
        }
    }
    // No has another meaning here than in the credit question: there it checks out and keeps the
    // credit on the account, here it holds the check-out until payment.
    box.text += tr("\n\nYes: move %1 to %2. No: take the payment first (nothing is filed).")
                    .arg(balance.storedText(), account);
    switch (Messages::show(box)) {
    case QMessageBox::Yes:
        settlement.way = OpenBalances::Settlement::Way::ToAccount;
        settlement.account = chosenAccount(stay, accounts);
        return Answer::CheckOut;
    case QMessageBox::No:
        return Answer::PayFirst;
    default:
        return Answer::Stop;
    }
}

} // namespace CheckOutSettlement
