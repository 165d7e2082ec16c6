/*
 * Shows what one user took on one day and closes that user's shift. User and day are read from the
 * controls at each refresh, and a change of either runs showTakings, which fills the totals by
 * method, counts the pages, goes back to the first and then calls showPage and showShift. Turning
 * a page refills only the entries, and closing a shift redraws only the shift lines. m_page counts
 * from 0, and m_pages must be set before showPage, which uses both.
 */
#include "payments/frmCashierReport.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/CashierReport.h"
#include "store/Database.h"
#include "ui_frmCashierReport.h"

#include <QHeaderView>

namespace {

QString screenTitle()
{
    return frmCashierReport::tr("Cashier Report");
}

// The columns of the entries' list.
enum Column { EntryNo, Time, GuestId, Kind, Description, Method, Amount, Document, Columns };

QString money(Money amount)
{
    return amount.shown(QLocale(), 2);
}

// Makes a new item that the table owns once setItem has taken it; setRowCount(0) then deletes the
// items of the earlier filling.
QTableWidgetItem* cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

frmCashierReport::frmCashierReport(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCashierReport>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.longTexts = false});
    Database::OpenDatabase();
    m_ui->lstMethods->setColumnCount(2);
    m_ui->lstMethods->setHorizontalHeaderLabels({tr("Method"), tr("Amount")});
    m_ui->lstMethods->verticalHeader()->hide();
    // Sized by Columns, the last name in the enum and so its count, 8. Titles and cells are both
    // placed by these names, so a column added before Columns needs a title here and a cell in
    // showPage.
    QStringList titles(Columns);
    titles[EntryNo] = tr("Entry");
    titles[Time] = tr("Time");
    titles[GuestId] = tr("Guest ID");
    titles[Kind] = tr("Kind");
    titles[Description] = tr("Description");
    titles[Method] = tr("Method");
    titles[Amount] = tr("Amount");
    titles[Document] = tr("Receipt");
    m_ui->lstEntries->setColumnCount(Columns);
    m_ui->lstEntries->setHorizontalHeaderLabels(titles);
    m_ui->lstEntries->verticalHeader()->hide();
    m_ui->lstEntries->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    // Day and user are set before the signals below are connected, so opening the screen loads the
    // takings once, not once for each control.
    m_ui->dtpDay->setDate(Clock::today());
    fillUsers();
    showTakings();
    ShownAgain::reload(this, [this] { showTakings(); });

    connect(m_ui->dtpDay, &QDateEdit::dateChanged, this, guarded(this, [this] { showTakings(); }));
    connect(m_ui->cboUser, &QComboBox::currentIndexChanged, this,
            guarded(this, [this] { showTakings(); }));
    connect(m_ui->cmdPrevPage, &QPushButton::clicked, this,
            guarded(this, [this] { turnPage(-1); }));
    connect(m_ui->cmdNextPage, &QPushButton::clicked, this, guarded(this, [this] { turnPage(1); }));
    connect(m_ui->cmdCloseShift, &QPushButton::clicked, this,
            guarded(this, &frmCashierReport::closeShift));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmCashierReport::~frmCashierReport() = default;

QString frmCashierReport::chosenUser() const
{
    return m_ui->cboUser->currentText();
}

// An Administrator may look at anyone's takings; any other user at their own.
void frmCashierReport::fillUsers()
{
    QSignalBlocker quiet(m_ui->cboUser);
    m_ui->cboUser->clear();
    QStringList names = CashierReport::mayChooseUser() ? Takings::cashierNames() : QStringList();
    // The signed-in user may be missing from the names, and setCurrentText below needs the name in
    // the list to select it. For a user who may not choose, the list is just this one name.
    if (!names.contains(Session::CurrentUserName))
        names.prepend(Session::CurrentUserName);
    m_ui->cboUser->addItems(names);
    m_ui->cboUser->setCurrentText(Session::CurrentUserName);
    m_ui->cboUser->setEnabled(CashierReport::mayChooseUser());
}

void frmCashierReport::showTakings()
{
    const CashierReport::DayTakings takings =
        CashierReport::takingsOf(chosenUser(), m_ui->dtpDay->date());
    QTableWidget* list = m_ui->lstMethods;
    list->setRowCount(0);
    for (const CashierReport::MethodTotal& t : takings.byMethod) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, cell(t.method.isEmpty() ? tr("(no method)") : t.method));
        list->setItem(row, 1, cell(money(t.amount), true));
    }
    list->resizeColumnsToContents();
    // %n is filled by tr() from the count, then %1 to %3 by arg(). When the sum is too large, a
    // notice takes the place of the total, while the amounts by method and the entries are still
    // listed.
    m_ui->lblTotal->setText(
        takings.tooLarge
            ? tr("The takings pass the largest amount the program can add up.")
            : tr("Total taken by %1 on %2: %3 (%n entries)", nullptr, int(takings.entries))
                  .arg(takings.user, DateText::shortDate(takings.day), money(takings.total)));
    m_pages = CashierReport::pageCount(takings.entries);
    m_page = 0;
    showPage();
    showShift();
}

void frmCashierReport::showPage()
{
    QTableWidget* list = m_ui->lstEntries;
    list->setRowCount(0);
    for (const Ledger::Entry& e : CashierReport::page(chosenUser(), m_ui->dtpDay->date(), m_page)) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, EntryNo, cell(QString::number(e.entryId), true));
        list->setItem(row, Time, cell(e.postedAt));
        list->setItem(row, GuestId, cell(e.guestId));
        list->setItem(row, Kind, cell(e.kind));
        list->setItem(row, Description, cell(e.description));
        list->setItem(row, Method, cell(e.method));
        list->setItem(row, Amount, cell(money(e.amount), true));
        // A document number of 0 means none and leaves the cell blank.
        list->setItem(row, Document,
                      cell(e.documentNo ? QString::number(e.documentNo) : QString(), true));
    }
    list->resizeColumnsToContents();
    m_ui->lblPage->setText(tr("Page %1 of %2").arg(m_page + 1).arg(m_pages));
    // With 3 pages, m_page 0 allows only Next, 1 allows both and 2 only Previous, as 2 + 1 is not
    // below 3.
    m_ui->cmdPrevPage->setEnabled(m_page > 0);
    m_ui->cmdNextPage->setEnabled(m_page + 1 < m_pages);
}

// Goes by the user alone, so another day in dtpDay leaves both lines the same.
void frmCashierReport::showShift()
{
    const QString user = chosenUser();
    m_ui->lblExpected->setText(tr("Cash expected since the last close: %1")
                                   .arg(money(CashierReport::cashExpectedNow(user))));
    const std::optional<Takings::Shift> last = Takings::lastShiftOf(user);
    m_ui->lblLastShift->setText(
        last ? tr("Last shift closed %1: expected %2, counted %3, difference %4")
                   .arg(last->closedAt, money(last->cashExpected), money(last->cashCounted),
                        money(last->difference))
             : tr("No shift of %1 closed yet.").arg(user));
}

void frmCashierReport::turnPage(int by)
{
    // Stops at both ends: at m_page 2 of 3 pages, a further step gives clamp(3, 0, 2) = 2. clamp
    // needs its bounds in order, so m_pages has to be at least 1, even for a day without entries.
    m_page = std::clamp(m_page + by, 0, m_pages - 1);
    showPage();
}

void frmCashierReport::closeShift()
{
    Takings::Shift shift;
    const store::ActionResult result =
        CashierReport::closeShift(chosenUser(), m_ui->txtCashCounted->text(), &shift);
    if (!Messages::reportUnlessDone(result, screenTitle())) {
        if (result.field == m_ui->txtCashCounted->objectName()) {
            m_ui->txtCashCounted->setFocus();
            m_ui->txtCashCounted->selectAll();
        }
        return;
    }
    Messages::show(tr("The shift of %1 is closed: cash expected %2, counted %3, difference %4.")
                       .arg(shift.userName, money(shift.cashExpected), money(shift.cashCounted),
                            money(shift.difference)),
                   screenTitle(), QMessageBox::Information);
    // Emptied so that a second click does not hand in the same count for the next shift.
    m_ui->txtCashCounted->clear();
    showShift();
}
