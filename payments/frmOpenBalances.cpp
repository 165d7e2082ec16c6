/*
 * Pages through the accounts whose balance is not settled, shows the entries of the chosen one and
 * takes a payment on it. showPage() reads one page, restores the choice and ends in showEntries(),
 * which reads the account afresh and remembers the balance it displays. pay() sends that
 * remembered balance along with the amount and then shows the page again. Printing and CSV output
 * go their own way: they read every open account, whichever page is in view.
 */
#include "payments/frmOpenBalances.h"

#include "common/Guarded.h"
#include "common/HotelChanges.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/OpenBalances.h"
#include "reports/ReportOutput.h"
#include "reports/TablePrinter.h"
#include "reports/rules/Csv.h"
#include "store/Database.h"
#include "store/Ledger.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString screenTitle()
{
    return frmOpenBalances::tr("Open balances");
}

// This order is repeated by position in the titles in build(), accountHeadings(), the printed
// widths and rows, and the CSV rows; a column that moves here must move in each of them.
enum AccountColumn { AccountNo, Name, Company, GuestId, OpenedOn, Balance, AccountColumns };
enum EntryColumn { EntryDate, Kind, Description, Method, Amount, EntryColumns };

// Makes a read-only table in which one whole row is chosen at a time; chosenAccount() depends on
// that to find a single account. The parent owns the table.
QTableWidget* table(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* list = new QTableWidget(0, int(titles.size()), parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHorizontalHeaderLabels(titles);
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The table takes ownership of the new item and deletes the one it replaces, so cells can be
// refilled without clearing them first.
void setCell(QTableWidget* list, int row, int column, const QString& text,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    list->setItem(row, column, item);
}

constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

QStringList accountHeadings()
{
    return {frmOpenBalances::tr("Account"), frmOpenBalances::tr("Name"),
            frmOpenBalances::tr("Company"), frmOpenBalances::tr("Guest ID"),
            frmOpenBalances::tr("Opened"),  frmOpenBalances::tr("Balance")};
}

// Uses the count as the page length: with 45 open accounts it asks for 45 starting at row 0.
std::vector<OpenBalances::Account> everyOpenAccount()
{
    return OpenBalances::withBalance(0, OpenBalances::countWithBalance());
}

QString openedText(const OpenBalances::Account& a)
{
    return DateText::shortDate(DateText::fromStoredDate(a.openedOn));
}

} // namespace

// build() must come before showPage(), which writes to the controls it creates, and the database
// is opened before the first reading.
frmOpenBalances::frmOpenBalances(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpenBalances"));
    setWindowTitle(screenTitle());
    build();
    WorkScreen::prepare(this, {.longTexts = false});
    Database::OpenDatabase();
    HotelChanges::refreshOnChange(this, [this] { showPage(); });
    showPage();
}

void frmOpenBalances::build()
{
    m_accounts = table(
        this, "lstAccounts",
        {tr("Account"), tr("Name"), tr("Company"), tr("Guest ID"), tr("Opened"), tr("Balance")});
    m_accounts->setAccessibleName(tr("Open accounts"));
    m_accounts->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_entries = table(this, "lstEntries",
                      {tr("Date"), tr("Entry"), tr("Description"), tr("Method"), tr("Amount")});
    m_entries->setAccessibleName(tr("Entries of the account"));
    m_entries->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("lblBalance"));
    m_previous = new QPushButton(tr("&Previous"), this);
    m_previous->setObjectName(QStringLiteral("cmdPrevious"));
    m_next = new QPushButton(tr("&Next"), this);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("txtAmount"));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("cboMethod"));
    m_method->addItems(Ledger::methods());
    m_pay = new QPushButton(tr("Take &Payment"), this);
    m_pay->setObjectName(QStringLiteral("cmdPay"));
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the amount
    // box could then press one. Turned off, Return neither takes a payment nor turns the page
    // through these four.
    for (QPushButton* b : {m_previous, m_next, m_pay, m_close})
        b->setAutoDefault(false);

    // Made without a parent; it gets its owner when it is added to the dialog's layout below, as
    // do the other inner layouts.
    auto* paging = new QHBoxLayout;
    paging->addWidget(m_previous);
    paging->addWidget(m_page);
    paging->addWidget(m_next);
    paging->addStretch();

    auto* payment = new QFormLayout;
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        // The buddy makes the letter after the ampersand in the caption move the focus to the
        // field.
        label->setBuddy(field);
        payment->addRow(label, field);
    };
    row(tr("&Amount"), m_amount);
    row(tr("&Method"), m_method);

    // The functions handed over are called later, so they count and read the accounts at that
    // moment. printOn() tells only whether something was printed, so the page count passed on is 1
    // or 0, not the real number of pages.
    auto* output =
        new ReportOutput(this, {screenTitle(), [] { return OpenBalances::countWithBalance() == 0; },
                                [this](QPrinter& printer) {
                                    return TablePrinter::Outcome{printOn(printer) ? 1 : 0, false};
                                },
                                [this](QIODevice& device) { return writeCsv(device); }});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pay);
    output->addButtons(buttons);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_accounts);
    layout->addLayout(paging);
    layout->addWidget(m_balance);
    layout->addWidget(m_entries);
    layout->addLayout(payment);
    layout->addLayout(buttons);

    // Connected after the controls are complete; showPage() silences this signal while it refills
    // the table.
    connect(m_accounts, &QTableWidget::itemSelectionChanged, this,
            guarded(this, &frmOpenBalances::showEntries));
    connect(m_previous, &QPushButton::clicked, this,
            guarded(this, [this] { turnPage(-PageSize); }));
    connect(m_next, &QPushButton::clicked, this, guarded(this, [this] { turnPage(PageSize); }));
    connect(m_pay, &QPushButton::clicked, this, guarded(this, &frmOpenBalances::pay));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Only the lower end is limited here; showPage() brings a start beyond the last account back to
// the last page.
void frmOpenBalances::turnPage(int by)
{
    m_firstRow = std::max(0, m_firstRow + by);
    showPage();
}

// Keeps the choice by account number and not by row, so an account that has moved within the page
// is still the chosen one.
void frmOpenBalances::showPage()
{
    const qint64 keep = chosenAccount();
    const int total = OpenBalances::countWithBalance();
    // The list may have shrunk since the last reading. With pages of 20, a start of 40 and 40
    // accounts left, 39 / 20 * 20 gives 20, the start of the last page that has rows. max() keeps
    // the start at 0 or above when no account is left.
    if (m_firstRow >= total)
        m_firstRow = std::max(0, (total - 1) / PageSize * PageSize);
    const std::vector<OpenBalances::Account> accounts =
        OpenBalances::withBalance(m_firstRow, PageSize);
    {
        // Without this, selecting a row during the refill would run showEntries() on a half-filled
        // table. The block ends with the braces, and the entries are then read once, below.
        const QSignalBlocker quiet(m_accounts);
        m_accounts->setRowCount(int(accounts.size()));
        int row = 0;
        for (const OpenBalances::Account& a : accounts) {
            setCell(m_accounts, row, AccountNo, QString::number(a.accountId), Right);
            m_accounts->item(row, AccountNo)->setData(Qt::UserRole, a.accountId);
            setCell(m_accounts, row, Name, a.name);
            setCell(m_accounts, row, Company, a.company);
            setCell(m_accounts, row, GuestId, a.guestId);
            setCell(m_accounts, row, OpenedOn, openedText(a));
            setCell(m_accounts, row, Balance, a.balance.shown(), Right);
            if (a.accountId == keep)
                m_accounts->selectRow(row);
            ++row;
        }
    }
    // The start counts from 0 and the text from 1: a start of 20 with 7 accounts on the page reads
    // "Accounts 21 to 27 of 27".
    m_page->setText(total == 0 ? tr("No account owes anything or is in credit.")
                               : tr("Accounts %1 to %2 of %3")
                                     .arg(m_firstRow + 1)
                                     .arg(m_firstRow + int(accounts.size()))
                                     .arg(total));
    m_previous->setEnabled(m_firstRow > 0);
    // Needs at least one account past this page: with pages of 20, a start of 20 and 40 in all, 40
    // < 40 fails and the button is off.
    m_next->setEnabled(m_firstRow + PageSize < total);
    showEntries();
}

// The selected items are the cells of one row, so the first of them gives the row; the id comes
// from the data stored in the account cell. 0 means that no account is chosen.
qint64 frmOpenBalances::chosenAccount() const
{
    const QList<QTableWidgetItem*> chosen = m_accounts->selectedItems();
    if (chosen.isEmpty())
        return 0;
    const QTableWidgetItem* number = m_accounts->item(chosen.first()->row(), AccountNo);
    return number ? number->data(Qt::UserRole).toLongLong() : 0;
}

// Looks the account up again instead of using the row's figures, so a changed balance shows here;
// an account no longer found leaves the lower half empty.
void frmOpenBalances::showEntries()
{
    m_entries->setRowCount(0);
    const qint64 accountId = chosenAccount();
    const std::optional<OpenBalances::Account> account =
        accountId ? OpenBalances::find(accountId) : std::nullopt;
    // Payment is offered only on an account that owes something, not on one in credit.
    m_pay->setEnabled(account && account->balance > Money());
    if (!account) {
        m_balance->clear();
        // Forgotten with the label, so the balance of an account shown earlier is not sent with a
        // later payment.
        m_shownBalance = Money();
        return;
    }
    // pay() hands this on, so the rule receives the balance the clerk had in view, not one read as
    // the button is pressed.
    m_shownBalance = account->balance;
    // A negative balance is in the guest's favour; taking it from zero drops the sign, so -35.00
    // reads "in credit by 35.00".
    m_balance->setText(account->balance.isNegative()
                           ? tr("Account %1, %2: in credit by %3")
                                 .arg(QString::number(account->accountId), account->name,
                                      Money().minus(account->balance).value_or(Money()).shown())
                           : tr("Account %1, %2: owes %3")
                                 .arg(QString::number(account->accountId), account->name,
                                      account->balance.shown()));
    const std::vector<Ledger::Entry> entries = Ledger::ofAccount(accountId);
    m_entries->setRowCount(int(entries.size()));
    int row = 0;
    for (const Ledger::Entry& e : entries) {
        setCell(m_entries, row, EntryDate, DateText::shortDate(e.entryDate));
        setCell(m_entries, row, Kind, e.kind);
        setCell(m_entries, row, Description, e.description);
        setCell(m_entries, row, Method, e.method);
        setCell(m_entries, row, Amount, e.amount.shown(), Right);
        ++row;
    }
}

void frmOpenBalances::pay()
{
    const qint64 accountId = chosenAccount();
    if (!accountId) {
        Messages::exclamation(tr("Choose the account that is paid."), screenTitle());
        return;
    }
    qint64 receipt = 0;
    const store::ActionResult result = OpenBalances::payOnAccount(
        {accountId, m_shownBalance, m_amount->text(), m_method->currentText()}, &receipt);
    if (!Messages::reportUnlessDone(result, screenTitle())) {
        // A refusal also reads the page again, in case the account has changed meanwhile; the
        // typed amount stays in its box.
        showPage();
        return;
    }
    Messages::show(tr("The payment on account %1 is recorded on receipt %2.")
                       .arg(QString::number(accountId), QString::number(receipt)),
                   screenTitle());
    // Emptied once recorded, so a second press does not send the same amount again.
    m_amount->clear();
    showPage();
}

bool frmOpenBalances::printOn(QPrinter& printer) const
{
    const std::vector<OpenBalances::Account> accounts = everyOpenAccount();
    // Balances are added with their sign, so 120.00 owed and 20.00 in credit total 100.00.
    MoneyTotal total;
    for (const OpenBalances::Account& a : accounts)
        total.add(a.balance);
    TablePrinter::Report report;
    report.heading = {Database::HotelName,      Database::HotelAddress, screenTitle(),
                      Session::CurrentUserName, Clock::now(),           tr("Every open account")};
    const QStringList headings = accountHeadings();
    // One width for each account column, matched by position; the flag set in the loop is true for
    // the two columns that hold numbers.
    const int widths[] = {900, 2600, 2200, 1900, 1300, 1500};
    for (int c = 0; c < AccountColumns; ++c)
        report.columns.append({headings[c], widths[c], c == AccountNo || c == Balance});
    report.rowCount = qint64(accounts.size());
    report.totalLines = 1;
    // Takes the total by value and returns a single row, in step with totalLines; its four blanks
    // keep the sum under Balance.
    report.totals = [total] {
        return QList<QStringList>{{frmOpenBalances::tr("Total"), {}, {}, {}, {}, total.shown()}};
    };
    // Rows are handed over one at a time, and the loop stops as soon as the printer side answers
    // false. The accounts are captured by reference and outlive the call.
    const TablePrinter::Outcome outcome =
        TablePrinter::print(printer, report, [&accounts](const auto& each) {
            for (const OpenBalances::Account& a : accounts) {
                if (!each({QString::number(a.accountId), a.name, a.company, a.guestId,
                           openedText(a), a.balance.shown()}))
                    return;
            }
        });
    return outcome.pages > 0;
}

bool frmOpenBalances::writeCsv(QIODevice& device) const
{
    Csv::Writer csv(device, accountHeadings());
    for (const OpenBalances::Account& a : everyOpenAccount()) {
        // Date and balance go out in their stored form, not in the local format used on paper. The
        // first row that fails ends the writing.
        if (!csv.row({Csv::numberField(QString::number(a.accountId)), Csv::textField(a.name),
                      Csv::textField(a.company), Csv::textField(a.guestId),
                      Csv::textField(a.openedOn), Csv::numberField(a.balance.storedText())}))
            return false;
    }
    // Also answers for a list without accounts, where the loop has not run.
    return csv.ok();
}
