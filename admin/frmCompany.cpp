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
    m_shown = Company::current();
    m_ui->Text1->setText(m_shown.name);
    m_ui->Text2->setText(m_shown.address);
    m_ui->Text3->setText(m_shown.phone);
    m_ui->Text4->setText(m_shown.email);
    m_ui->Text5->setText(m_shown.website);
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
    const store::ActionResult result = Company::save(typed, m_shown);
    if (!Messages::reportUnlessDone(result, title)) {
        if (result.refusal == store::Refusal::Changed) {
            Database::OpenDatabase();
            fill();
        }
        return;
    }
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
    cancel();
}
