/*
 * Shows the company details and tax settings for editing and saves them together. fill() loads
 * both and keeps the details in m_shown, which update() passes to Company::save() beside the typed
 * values so that a change made elsewhere can be noticed. The fields are loaded at construction and
 * after such a refusal, while activating the window only reopens the database. Leaving hides the
 * dialog instead of destroying it.
 */
#include "admin/frmCompany.h"
#include "common/Guarded.h"
#include "ui_frmCompany.h"

#include "admin/CompanyRules.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "store/Database.h"

#include <QEvent>
#include <QLineEdit>

#include <limits>

frmCompany::frmCompany(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmCompany>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.unloadOnClose = false});
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmCompany::update));
    connect(m_ui->Command2, &QPushButton::clicked, this, guarded(this, &frmCompany::cancel));

    Database::OpenDatabase();
    fill();
}

frmCompany::~frmCompany() = default;

void frmCompany::fill()
{
    // Kept as loaded, before any typing, because the next save is compared with it.
    m_shown = Company::current();
    m_ui->Text1->setText(m_shown.name);
    m_ui->Text2->setText(m_shown.address);
    m_ui->Text3->setText(m_shown.phone);
    m_ui->Text4->setText(m_shown.email);
    m_ui->Text5->setText(m_shown.website);
    const TaxSettings::Typed taxes = TaxSettings::shown(TaxSettings::current());
    m_ui->txtVatNumber->setText(taxes.vatNumber);
    m_ui->txtVatRooms->setText(taxes.vatRooms);
    m_ui->txtVatFoodAndDrink->setText(taxes.vatFoodAndDrink);
    m_ui->txtVatOther->setText(taxes.vatOther);
    m_ui->chkPricesIncludeVat->setChecked(taxes.pricesIncludeVat);
    m_ui->txtServiceRate->setText(taxes.serviceRate);
    m_ui->chkServiceIncluded->setChecked(taxes.serviceIncluded);
    m_ui->chkServiceSubjectToVat->setChecked(taxes.serviceSubjectToVat);
    m_ui->txtTouristTax->setText(taxes.touristTaxPerNight);
}

TaxSettings::Typed frmCompany::typedTaxes() const
{
    // The values are matched to the members of TaxSettings::Typed by position, so their order must
    // follow that struct; two swapped texts would still compile.
    return {m_ui->txtVatNumber->text(),
            m_ui->txtVatRooms->text(),
            m_ui->txtVatFoodAndDrink->text(),
            m_ui->txtVatOther->text(),
            m_ui->chkPricesIncludeVat->isChecked(),
            m_ui->txtServiceRate->text(),
            m_ui->chkServiceIncluded->isChecked(),
            m_ui->chkServiceSubjectToVat->isChecked(),
            m_ui->txtTouristTax->text()};
}

void frmCompany::changeEvent(QEvent* event)
{
    // Each activation shows the store as it is now, so Update writes the current first row.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded::run(this, [] { Database::OpenDatabase(); });
    QDialog::changeEvent(event);
}

void frmCompany::update()
{
    const QString title = tr("Update Records");
    const Company::Details typed{m_ui->Text1->text(), m_ui->Text2->text(), m_ui->Text3->text(),
                                 m_ui->Text4->text(), m_ui->Text5->text()};
    const store::ActionResult result = Company::save(typed, m_shown, typedTaxes());
    if (!Messages::reportUnlessDone(result, title)) {
        // The stored details are no longer those in m_shown, so the screen is loaded again and the
        // typed text is lost. After other refusals the text stays for correcting.
        if (result.refusal == store::Refusal::Changed) {
            Database::OpenDatabase();
            fill();
        }
        return;
    }
    // The saved values become the new baseline. Without this, changing a name from A to B and
    // saving again would still present A as the name last shown.
    m_shown = typed;
    Messages::information(tr("Record Successfully updated"), title);
}

void frmCompany::cancel()
{
    // Reopening renews HotelName and HotelAddress from the row just saved.
    Database::OpenDatabase();
    hide();
}

void frmCompany::reject()
{
    // QDialog calls this for Escape and for closing the window, so those ways out also renew the
    // names and hide the dialog.
    cancel();
}
