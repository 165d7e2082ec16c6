/*
 * Searches guests by the start of a name, or lists all names, and fills a read-only panel for the
 * one picked. Both searches clear the old list and end in showResult, which leaves the list, the
 * count and the name box to NameSearch. Picking a name by mouse or keyboard leads to pickName,
 * which looks the guest up again by that name, so the list needs to carry nothing but text.
 */
#include "frontdesk/frmSearchGuest.h"

#include "common/Guarded.h"
#include "common/NameSearch.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/rules/GuestRecord.h"
#include "frontdesk/rules/GuestSearch.h"
#include "store/Database.h"
#include "ui_frmSearchGuest.h"

frmSearchGuest::frmSearchGuest(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSearchGuest>())
{
    m_ui->setupUi(this);
    m_ui->fraDetails->hide();
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    Database::OpenDatabase();
    m_ui->lstGuestName->clear();
    // Shown again: the details come from the file as it is now, and the old results go.
    ShownAgain::reload(this, [this] {
        Database::OpenDatabase();
        m_ui->lstGuestName->clear();
        m_ui->lblcount->clear();
        m_ui->fraDetails->hide();
    });

    connect(m_ui->cmdGo, &QPushButton::clicked, this, guarded(this, &frmSearchGuest::go));
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmSearchGuest::viewAll));
    connect(m_ui->lstGuestName, &QListWidget::itemClicked, this,
            guarded(this, &frmSearchGuest::pickName));
    // A name reached with the arrow keys shows its details as a click does.
    connect(m_ui->lstGuestName, &QListWidget::currentItemChanged, this,
            guarded(this, [this](QListWidgetItem* item) {
                // The current item also changes when the list is cleared, with a null item, or
                // filled by code. The focus test limits this to a user moving within the list. A
                // click may run pickName twice, with the same result.
                if (item && m_ui->lstGuestName->hasFocus())
                    pickName(item);
            }));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmSearchGuest::~frmSearchGuest() = default;

void frmSearchGuest::go()
{
    // Old results and details go before the name is checked, so a search without a name does not
    // leave the previous guest on show.
    m_ui->lstGuestName->clear();
    m_ui->fraDetails->hide();
    if (NameSearch::nameTyped(m_ui->txtName))
        findByName();
}

void frmSearchGuest::findByName()
{
    m_ui->lblcount->clear();
    showResult(GuestSearch::namesBeginningWith(m_ui->txtName->text()));
}

void frmSearchGuest::viewAll()
{
    m_ui->lblcount->clear();
    m_ui->lstGuestName->clear();
    showResult(GuestSearch::allNames());
}

void frmSearchGuest::showResult(const QStringList& names)
{
    NameSearch::show(names, m_ui->lstGuestName, m_ui->lblcount, m_ui->txtName);
}

void frmSearchGuest::pickName(QListWidgetItem* item)
{
    // Paired by position with the values below: Text13 takes the check-in date and Text7 the time.
    // The box numbers do not follow the field order, so a change in one array needs the same
    // change in the other.
    QLineEdit* const boxes[] = {m_ui->Text13, m_ui->Text7,  m_ui->Text1, m_ui->Text2, m_ui->Text3,
                                m_ui->Text4,  m_ui->Text5,  m_ui->Text6, m_ui->Text8, m_ui->Text9,
                                m_ui->Text10, m_ui->Text11, m_ui->Text12};
    // The lookup goes by name alone, so of several guests with the same name the last one is
    // shown, whichever row was picked.
    if (const auto guest = Guests::lastWithName(*Database::rsCheckIn3, item->text())) {
        const QString values[] = {DateText::shownFromStored(guest->checkInDate),
                                  guest->checkInTime,
                                  guest->guestId,
                                  guest->address,
                                  guest->city,
                                  guest->state,
                                  guest->country,
                                  guest->company,
                                  guest->designation,
                                  guest->phone,
                                  guest->roomType,
                                  guest->roomNo,
                                  guest->advance};
        for (size_t i = 0; i < std::size(boxes); ++i)
            boxes[i]->setText(values[i]);
    }
    for (QLineEdit* box : boxes)
        box->setReadOnly(true);
    m_ui->fraDetails->show();
}
