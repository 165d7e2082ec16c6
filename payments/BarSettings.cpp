/*
 * Runs a dialog of four drink rows: picking a drink shows its price, and saving hands all the rows
 * to BarPrices in one call. A refusal comes back with the name of a category, which leads the
 * focus to the row at fault. Rows, drink lists and categories go by the same index, so their
 * orders must agree.
 */
#include "payments/BarSettings.h"

#include "ui_BarSettings.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "payments/ListRefresh.h"
#include "payments/rules/BarPrices.h"
#include "store/Database.h"

BarSettings::BarSettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::BarSettings>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {});
    // The widgets exist only after setupUi. The place of a row here decides which drink list it
    // gets.
    m_rows = {Row{m_ui->Option1, m_ui->Combo1, m_ui->Label5, m_ui->Text1},
              Row{m_ui->Option2, m_ui->Combo2, m_ui->Label6, m_ui->Text2},
              Row{m_ui->Option3, m_ui->Combo3, m_ui->Label7, m_ui->Text3},
              Row{m_ui->Option4, m_ui->Combo4, m_ui->Label8, m_ui->Text4}};

    for (const Row& row : m_rows)
        row.price->clear();
    // The store is opened before the first lists are read from it.
    Database::OpenDatabase();
    fillDrinkLists();
    // Cancel only hides the dialog, so the same object can be shown again after the drinks have
    // changed.
    ShownAgain::reload(this, [this] { fillDrinkLists(); });
    // textActivated comes only from a choice by the user, so refilling or blanking a box by code
    // looks up no price.
    for (size_t i = 0; i < m_rows.size(); ++i)
        connect(m_rows[i].drinks, &QComboBox::textActivated, this,
                guarded(this, [this, i] { showPrice(m_rows[i]); }));
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &BarSettings::savePrice));
    connect(m_ui->Command3, &QPushButton::clicked, this, &BarSettings::cancel);
}

BarSettings::~BarSettings() = default;

void BarSettings::fillDrinkLists()
{
    const auto lists = BarPrices::drinksByCategory();
    for (size_t i = 0; i < m_rows.size(); ++i)
        ListRefresh::refill(m_rows[i].drinks, lists[i]);
}

void BarSettings::showPrice(const Row& row)
{
    if (const auto price = BarPrices::priceOf(row.drinks->currentText()))
        row.price->setText(price->price);
}

void BarSettings::savePrice()
{
    std::array<BarPrices::PriceRow, 4> typed;
    for (size_t i = 0; i < m_rows.size(); ++i)
        typed[i] = {m_rows[i].drinks->currentText(), m_rows[i].newPrice->text()};
    const store::ActionResult result = BarPrices::savePrice(typed);
    const bool done =
        result.refusal == store::Refusal::AlreadyDone
            ? Messages::reportUnlessDone(result, Messages::ApplicationTitle, QMessageBox::NoIcon)
            : Messages::reportUnlessDone(result, tr("Error"), QMessageBox::Critical);
    if (done) {
        Messages::show(tr("Record Updated"));
        blank();
        return;
    }
    // The third category gives 2 and so the row of Combo3; a field that is no category gives -1,
    // and the focus stays where it is.
    const qsizetype row = BarPrices::categories().indexOf(result.field);
    if (row < 0)
        return;
    const Row& atFault = m_rows[static_cast<size_t>(row)];
    if (result.refusal == store::Refusal::InvalidInput) {
        atFault.newPrice->setFocus();
        atFault.newPrice->selectAll();
    } else if (result.refusal == store::Refusal::MissingInput) {
        atFault.drinks->setFocus();
    }
}

void BarSettings::blank()
{
    for (const Row& row : m_rows) {
        // Text typed into an editable box can stand while the index is already -1, so it is
        // cleared separately.
        row.drinks->setCurrentIndex(-1);
        row.drinks->clearEditText();
        row.newPrice->clear();
        row.price->clear();
    }
}

void BarSettings::cancel()
{
    blank();
    hide();
}
