#include "payments/BarSettings.h"
#include "common/TextBoxes.h"

#include "ui_BarSettings.h"

#include "common/Messages.h"
#include "common/Twips.h"
#include "payments/PaymentsScreens.h"
#include "payments/rules/BarPrices.h"
#include "store/Database.h"

BarSettings::BarSettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::BarSettings>())
{
    m_ui->setupUi(this);
    TextBoxes::acceptLongTexts(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_rows = {Row{m_ui->Option1, m_ui->Combo1, m_ui->Label5, m_ui->Text1},
              Row{m_ui->Option2, m_ui->Combo2, m_ui->Label6, m_ui->Text2},
              Row{m_ui->Option3, m_ui->Combo3, m_ui->Label7, m_ui->Text3},
              Row{m_ui->Option4, m_ui->Combo4, m_ui->Label8, m_ui->Text4}};

    Twips::placeWorkScreen(this);
    for (const Row& row : m_rows)
        row.price->clear();
    Database::OpenDatabase();
    const auto lists = BarPrices::drinksByCategory();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].drinks->addItems(lists[i]);
        m_rows[i].drinks->setCurrentIndex(-1);
        connect(m_rows[i].drinks, &QComboBox::textActivated, this,
                [this, i] { showPrice(m_rows[i]); });
    }
    connect(m_ui->Command1, &QPushButton::clicked, this, &BarSettings::savePrice);
    connect(m_ui->Command3, &QPushButton::clicked, this, &BarSettings::cancel);
}

BarSettings::~BarSettings() = default;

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
    using Outcome = BarPrices::SavePriceResult::Outcome;
    const BarPrices::SavePriceResult result = BarPrices::savePrice(typed);
    switch (result.outcome) {
    case Outcome::Saved:
        Messages::show(QStringLiteral("Record Updated"));
        Blank();
        break;
    case Outcome::Incomplete:
        Messages::show(QStringLiteral("Record is Incomplete"), QStringLiteral("Error"),
                       QMessageBox::Critical);
        break;
    case Outcome::NoDrinkName:
        Messages::show(tr("Choose or type the name of the %1 to price. Nothing was saved.")
                           .arg(BarPrices::categories().at(result.row)),
                       QStringLiteral("Error"), QMessageBox::Critical);
        m_rows[static_cast<size_t>(result.row)].drinks->setFocus();
        break;
    case Outcome::AlreadyPriced:
        Messages::show(QStringLiteral("Record Already Exits"));
        break;
    case Outcome::StoreFailed:
        Messages::show(tr("The price could not be saved; nothing was written.\n\n%1")
                           .arg(result.error),
                       QStringLiteral("Error"), QMessageBox::Critical);
        break;
    }
}

void BarSettings::Blank()
{
    for (const Row& row : m_rows) {
        row.drinks->setCurrentIndex(-1);
        row.drinks->clearEditText();
        row.newPrice->clear();
        row.price->clear();
    }
}

void BarSettings::cancel()
{
    Blank();
    hide();
}
