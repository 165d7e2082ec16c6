/*
 * Lists the accounts by full name, shows the details of one and starts adding, editing, resetting
 * or removing. m_shown holds the account in the boxes, and the actions on an account work on it
 * rather than on the highlighted row. The list is read anew by reload() at each showing, after a
 * removal attempt, and when a dialog opened here reports a change. The window is hidden rather
 * than destroyed, so m_shown can survive from one showing to the next.
 */
#include "signin/frmViewUsers.h"

#include "ui_frmViewUsers.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/WorkScreen.h"
#include "signin/frmEditUser.h"
#include "signin/frmResetPassword.h"
#include "store/Database.h"

#include "common/TextBoxes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

frmViewUsers::frmViewUsers(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmViewUsers>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Dialog,
                               .unloadOnClose = false,
                               .size = WorkScreen::Size::FixedAtHint});
    Database::OpenDatabase();

    connect(m_ui->List1, &QListWidget::currentRowChanged, this,
            guarded(this, &frmViewUsers::showChosen));
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmViewUsers::reject);
    connect(m_ui->Command2, &QPushButton::clicked, this, guarded(this, &frmViewUsers::openAddUser));
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, guarded(this, &frmViewUsers::edit));
    connect(m_ui->cmdResetPassword, &QPushButton::clicked, this,
            guarded(this, &frmViewUsers::resetPassword));
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, guarded(this, &frmViewUsers::remove));
}

frmViewUsers::~frmViewUsers() = default;

// Forgetting the account first makes the next showing start with nothing chosen.
void frmViewUsers::reject()
{
    showAccount(std::nullopt);
    hide();
}

void frmViewUsers::showEvent(QShowEvent* event)
{
    // Runs before the base handler so that the rows and the window's size are up to date as it
    // appears.
    Guarded::run(this, [this] { reload(); });
    QDialog::showEvent(event);
}

void frmViewUsers::reload()
{
    // The account shown stays shown when the file still holds it as it was.
    const std::optional<Accounts::Account> shown = m_shown;
    m_accounts = Accounts::all();
    // Holds until the method returns. Otherwise clear() and setCurrentRow() would set off
    // showChosen() during the rebuild, which looks up by full name and could pick another account
    // with the same one.
    const QSignalBlocker quiet(m_ui->List1);
    m_ui->List1->clear();
    int row = -1;
    for (const Accounts::Account& account : std::as_const(m_accounts)) {
        m_ui->List1->addItem(account.fullName);
        // The id alone decides, so an account whose names were changed stays chosen and appears
        // with its new values.
        if (shown && account.id == shown->id)
            row = m_ui->List1->count() - 1;
    }
    // Signals are blocked, so the boxes have to be filled by hand below. A row of -1, when nothing
    // was shown or the account is gone, selects nothing and blanks them. Rows and m_accounts share
    // one order, which is what makes at(row) valid.
    m_ui->List1->setCurrentRow(row);
    showAccount(row < 0 ? std::nullopt : std::optional(m_accounts.at(row)));
    fitLongestNames();
}

void frmViewUsers::fitLongestNames()
{
    // The list and the boxes are made wide enough for the longest account's names, up to a
    // third of the screen each; a longer name shows from its start, and whole in its tooltip.
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // On a screen 1920 wide the limit is 640 pixels, so a name needing 700 is cut to that. The 400
    // serves when no screen is known.
    const int most = shownOn ? shownOn->availableGeometry().width() / 3 : 400;
    int boxes = 0;
    int list = 0;
    const QFontMetrics listFont(m_ui->List1->font());
    for (const Accounts::Account& account : std::as_const(m_accounts)) {
        // The three boxes get one common width, the widest need among all their texts, measured
        // with Text1 for all of them.
        for (const QString& text : {account.fullName, account.userName, account.accessType})
            boxes = std::max(boxes, TextBoxes::widthToShow(m_ui->Text1, text));
        list = std::max(list, listFont.horizontalAdvance(account.fullName));
    }
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3})
        box->setMinimumWidth(std::min(boxes, most));
    // Room beyond the text itself: the frame on both sides, the item spacing, a small margin and
    // the vertical scroll bar, which would otherwise cover the end of the longest name.
    list += 2 * m_ui->List1->frameWidth() + 4 * m_ui->List1->spacing() + 8 +
            m_ui->List1->verticalScrollBar()->sizeHint().width();
    m_ui->List1->setMinimumWidth(std::min(list, most));
    for (int row = 0; row < m_ui->List1->count(); ++row)
        m_ui->List1->item(row)->setToolTip(m_ui->List1->item(row)->text());
    // The account screens keep a fixed size; it only grows.
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()).expandedTo(size()));
}

void frmViewUsers::showChosen()
{
    const QListWidgetItem* chosen = m_ui->List1->currentItem();
    // There is no current item when the list has no selection; the boxes then keep what they show.
    if (!chosen)
        return;
    // Accounts sharing a full name: the last of them is shown.
    if (const Accounts::Account* account = Accounts::lastWithFullName(m_accounts, chosen->text()))
        showAccount(*account);
}

// The one place that sets m_shown, so the boxes and the buttons always agree with it. Without an
// account the boxes are blank and the buttons that need one are disabled.
void frmViewUsers::showAccount(const std::optional<Accounts::Account>& account)
{
    m_shown = account;
    m_ui->Text1->setText(account ? account->fullName : QString());
    m_ui->Text2->setText(account ? account->userName : QString());
    m_ui->Text3->setText(account ? account->accessType : QString());
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3}) {
        box->setCursorPosition(0); // a name too long for the box shows from its start
        box->setToolTip(box->text());
    }
    for (QPushButton* button : {m_ui->cmdEdit, m_ui->cmdResetPassword, m_ui->cmdRemove})
        button->setEnabled(account.has_value());
}

void frmViewUsers::openAddUser()
{
    // Hides directly instead of through reject(), so m_shown is kept and the account is chosen
    // again at the next showing. The new window gets this one's parent, as this one is no longer
    // visible.
    hide();
    Navigator::open(QStringLiteral("frmAddUser"), parentWidget(), Qt::ApplicationModal);
}

void frmViewUsers::edit()
{
    if (!m_shown)
        return;
    auto* dialog = new frmEditUser(*m_shown, this);
    // show() returns at once, so the outcome arrives later through this signal, which rebuilds the
    // list.
    connect(dialog, &frmEditUser::accountsChanged, this, guarded(this, &frmViewUsers::reload));
    dialog->show();
}

void frmViewUsers::resetPassword()
{
    if (!m_shown)
        return;
    auto* dialog = new frmResetPassword(*m_shown, this);
    connect(dialog, &frmResetPassword::accountsChanged, this, guarded(this, &frmViewUsers::reload));
    dialog->show();
}

void frmViewUsers::remove()
{
    if (!m_shown)
        return;
    // A copy, so the account named in the question is the one removed, even if m_shown changes
    // before the answer.
    const Accounts::Account account = *m_shown;
    const QString title = tr("Remove User");
    if (!Messages::confirm(tr("Remove the account \"%1\" (%2, %3)? It can no longer "
                              "sign in.")
                               .arg(account.userName, account.fullName, account.accessType),
                           title))
        return;
    const store::ActionResult result = Accounts::removeAccount(account);
    if (Messages::reportUnlessDone(result, title))
        Messages::information(tr("User Successfully Removed"), title);
    // Runs after a refusal too, since the list may then be out of date. A removed account's id is
    // no longer found, so the boxes go blank.
    reload();
}
