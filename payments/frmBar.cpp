/*
 * Runs two order panels, customer and guest, with one set of methods that take the panel to work
 * on. Choosing a drink fills in its price and category, taking the order works out the total, and
 * only the guest panel can go on to postToRoom. Both panels start disabled until an option button
 * picks one. The lists are filled again through ShownAgain and HotelChanges, and a choice that is
 * still in the list is kept.
 */
#include "payments/frmBar.h"

#include "common/HotelChanges.h"
#include "ui_frmBar.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/Session.h"
#include "payments/ListRefresh.h"
#include "payments/rules/BarPrices.h"
#include "payments/rules/FolioCharges.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"

#include <QMenuBar>

frmBar::frmBar(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmBar>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.longTexts = false});
    buildMenu();
    // Filled by position in the order of Panel's fields, and only after setupUi has made the
    // controls. The category label comes before the rate label; swapping them would still compile
    // and show the price as the category.
    m_customer = {m_ui->Combo1, m_ui->Label6, m_ui->Label4, m_ui->Text1, m_ui->Label18};
    m_guest = {m_ui->Combo2, m_ui->Label9, m_ui->Label11, m_ui->Text2, m_ui->Label19};

    Database::OpenDatabase();
    fillLists();
    ShownAgain::reload(this, [this] { fillLists(); });
    HotelChanges::refreshOnChange(this, [this] { fillLists(); });
    for (QLabel* label : {m_ui->Label4, m_ui->Label6, m_ui->Label9, m_ui->Label11, m_ui->Label15,
                          m_ui->Label19, m_ui->Label18})
        label->clear();
    m_ui->Frame1->setEnabled(false);
    m_ui->Frame2->setEnabled(false);
    // Orders for walk-in customers are open to every user; the guests in the house and their
    // bills only to the users of the payment screens.
    m_ui->Option2->setEnabled(mayServeGuests());

    connect(m_ui->Option1, &QRadioButton::clicked, this,
            guarded(this, [this] { choosePanel(true); }));
    connect(m_ui->Option2, &QRadioButton::clicked, this,
            guarded(this, [this] { choosePanel(false); }));
    // textActivated comes only from the user's own choice, so the setCurrentIndex in newOrder does
    // not look up a price.
    connect(m_ui->Combo1, &QComboBox::textActivated, this,
            guarded(this, [this] { showDrink(m_customer); }));
    connect(m_ui->Combo2, &QComboBox::textActivated, this,
            guarded(this, [this] { showDrink(m_guest); }));
    connect(m_ui->Combo3, &QComboBox::textActivated, this, guarded(this, &frmBar::showGuest));
    connect(m_ui->Command1, &QPushButton::clicked, this,
            guarded(this, [this] { takeOrder(m_customer); }));
    connect(m_ui->Command4, &QPushButton::clicked, this,
            guarded(this, [this] { takeOrder(m_guest); }));
    connect(m_ui->Command2, &QPushButton::clicked, this,
            guarded(this, [this] { newOrder(m_customer); }));
    // Unlike newOrder alone, which postToRoom uses, this button lets go of the guest as well.
    connect(m_ui->Command5, &QPushButton::clicked, this, guarded(this, [this] {
                newOrder(m_guest);
                m_ui->Combo3->setCurrentIndex(-1);
                m_ui->Label15->clear();
            }));
    connect(m_ui->Command6, &QPushButton::clicked, this, guarded(this, &frmBar::postToRoom));
    connect(m_ui->Command3, &QPushButton::clicked, this, &QWidget::close);
}

frmBar::~frmBar() = default;

void frmBar::fillLists()
{
    const QStringList drinks = BarPrices::drinkNames();
    ListRefresh::refill(m_ui->Combo1, drinks);
    ListRefresh::refill(m_ui->Combo2, drinks);
    // A user without the right gets an empty list, so no guest's ID is offered.
    ListRefresh::refill(m_ui->Combo3, mayServeGuests() ? GuestPayments::guestIds() : QStringList());
}

bool frmBar::mayServeGuests()
{
    return FolioCharges::mayPostToRooms(Session::CurrentAccessType);
}

void frmBar::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* settings = file->addAction(tr("&Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    layout()->setMenuBar(bar);
    connect(settings, &QAction::triggered, this,
            [this] { Navigator::open(QStringLiteral("BarSettings"), this); });
    connect(exit, &QAction::triggered, this, &QWidget::hide);
}

void frmBar::choosePanel(bool customer)
{
    // Asked again at the click, since the right depends on the access type signed in at that
    // moment.
    if (!customer && !mayServeGuests())
        return;
    m_ui->Frame1->setEnabled(customer);
    m_ui->Frame2->setEnabled(!customer);
}

void frmBar::showDrink(const Panel& panel)
{
    const auto price = BarPrices::priceOf(panel.drinks->currentText());
    if (!price)
        return;
    panel.rate->setText(price->price);
    panel.drinkType->setText(price->category);
}

void frmBar::takeOrder(const Panel& panel)
{
    const BarPrices::OrderTotal order =
        BarPrices::orderTotal(panel.rate->text(), panel.quantity->text());
    if (!order.total) {
        // An old total must not stay beside figures that could not be priced.
        panel.total->clear();
        Messages::show(order.problem, tr("Bar"), QMessageBox::Warning);
        // The focus goes to the quantity when that is at fault; for any other problem it goes to
        // the choice of drink.
        if (order.quantityAtFault)
            panel.quantity->setFocus();
        else
            panel.drinks->setFocus();
        return;
    }
    panel.total->setText(order.total->storedText());
}

void frmBar::newOrder(const Panel& panel)
{
    panel.drinks->setCurrentIndex(-1);
    panel.quantity->clear();
    panel.rate->clear();
    panel.drinkType->clear();
    panel.total->clear();
}

void frmBar::showGuest(const QString& guestId)
{
    if (!mayServeGuests())
        return;
    if (const auto guest = GuestPayments::statementOf(guestId))
        m_ui->Label15->setText(guest->name);
}

void frmBar::postToRoom()
{
    // Only a chosen entry counts: with no index the text is passed on as empty, whatever the box
    // shows, and postBarOrder decides how to answer.
    const QString guestId =
        m_ui->Combo3->currentIndex() < 0 ? QString() : m_ui->Combo3->currentText();
    const QString drink =
        m_ui->Combo2->currentIndex() < 0 ? QString() : m_ui->Combo2->currentText();
    const FolioCharges::BarOrder order{guestId, drink, m_ui->Label11->text(), m_ui->Text2->text()};
    const store::ActionResult result = FolioCharges::postBarOrder(order);
    if (!Messages::reportUnlessDone(result, tr("Bar"))) {
        // The field at fault comes back as a control's objectName, so renaming Text2 or Combo3 in
        // the form has to be matched in FolioCharges. Any other name falls to the drinks list.
        if (result.field == m_ui->Text2->objectName())
            m_ui->Text2->setFocus();
        else if (result.field == m_ui->Combo3->objectName())
            m_ui->Combo3->setFocus();
        else
            m_ui->Combo2->setFocus();
        return;
    }
    const BarPrices::OrderTotal total = BarPrices::orderTotal(order.shownPrice, order.quantity);
    const QString amount = total.total ? total.total->storedText() : QString();
    m_ui->Label19->setText(amount);
    // All five values go into one arg() call, which fills them in a single pass: a drink name
    // holding %1 is not taken for a placeholder.
    Messages::show(tr("The order (%1 x %2 = %3) is posted to the room of %4 (%5).")
                       .arg(Money::readStored(order.quantity).storedText(), drink, amount,
                            m_ui->Label15->text(), guestId),
                   tr("Bar"), QMessageBox::Information);
    newOrder(m_guest); // the guest stays chosen for the next order
}
