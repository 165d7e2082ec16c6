/*
 * Shows and edits the prices of one room type at a time: its base rate for reading, its seasons as
 * a list, and one rate box for each weekday. showPlan is the centre; it reloads everything for the
 * chosen type and runs at the start, on a change of type and after each successful save. m_seasons
 * and m_weekdays keep what was last loaded, and the save methods pass it along with the typed
 * text, so a plan changed elsewhere can be refused and shown afresh. The typed text goes to
 * RatePlanEditing unparsed.
 */
#include "frontdesk/frmRatePlans.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "frontdesk/rules/RatePlanEditing.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/Folio.h"
#include "store/Database.h"
#include "ui_frmRatePlans.h"

#include <QLocale>

namespace {

QString title()
{
    return frmRatePlans::tr("Rate Plans");
}

} // namespace

frmRatePlans::frmRatePlans(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmRatePlans>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {});
    Database::OpenDatabase();
    // The weekdays as the desk's language names them, Monday first.
    QLabel* const days[] = {m_ui->lblWeekday1, m_ui->lblWeekday2, m_ui->lblWeekday3,
                            m_ui->lblWeekday4, m_ui->lblWeekday5, m_ui->lblWeekday6,
                            m_ui->lblWeekday7};
    // Qt numbers the days from 1 for Monday to 7 for Sunday, hence the minus one for the array.
    // Each label must have its edit box as buddy in the form, since the pointer is used unchecked;
    // the box gets the day's name for screen readers.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        days[weekday - 1]->setText(QLocale().dayName(weekday));
        days[weekday - 1]->buddy()->setAccessibleName(QLocale().dayName(weekday));
    }
    // Filled before the signals are connected: the first item added becomes current and would
    // already run showPlan, which is called once at the end instead.
    m_ui->cboRoomType->addItems(RoomTypes::texts());
    connect(m_ui->cboRoomType, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmRatePlans::showPlan));
    connect(m_ui->lstSeasons, &QListWidget::currentRowChanged, this,
            guarded(this, &frmRatePlans::showSeason));
    connect(m_ui->cmdAddSeason, &QPushButton::clicked, this,
            guarded(this, &frmRatePlans::addSeason));
    connect(m_ui->cmdSaveSeason, &QPushButton::clicked, this,
            guarded(this, &frmRatePlans::saveSeason));
    connect(m_ui->cmdRemoveSeason, &QPushButton::clicked, this,
            guarded(this, &frmRatePlans::removeSeason));
    connect(m_ui->cmdSaveWeekdays, &QPushButton::clicked, this,
            guarded(this, &frmRatePlans::saveWeekdays));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    showPlan();
}

frmRatePlans::~frmRatePlans() = default;

QString frmRatePlans::roomType() const
{
    return m_ui->cboRoomType->currentText();
}

void frmRatePlans::showPlan()
{
    const QString type = roomType();
    // A type without a current rate leaves the label empty instead of showing a zero.
    const std::optional<Money> base = Folio::currentRate(type);
    m_ui->lblBaseRate->setText(base ? tr("Base rate: %1 (set on Change Charges)").arg(base->shown())
                                    : QString());
    // The list gets one row for each season in this order, so a row number is also an index into
    // m_seasons. Sorting the list widget alone would make save and remove act on the wrong season.
    m_seasons = RatePlans::seasons(type);
    m_ui->lstSeasons->clear();
    for (const RatePlans::Season& season : m_seasons)
        m_ui->lstSeasons->addItem(tr("%1: %2 to %3, %4")
                                      .arg(season.name.isEmpty() ? tr("(no name)") : season.name,
                                           DateText::shortDate(season.firstNight),
                                           DateText::shortDate(season.lastNight),
                                           season.rate.shown()));
    // Leaves no season selected, with empty boxes and both buttons disabled, even if clearing the
    // list sent no signal.
    showSeason(-1);
    m_weekdays = RatePlans::weekdayRates(type);
    QLineEdit* const boxes[] = {m_ui->txtWeekday1, m_ui->txtWeekday2, m_ui->txtWeekday3,
                                m_ui->txtWeekday4, m_ui->txtWeekday5, m_ui->txtWeekday6,
                                m_ui->txtWeekday7};
    // The loaded rates need not cover all seven days, so the boxes are emptied first and no rate
    // of the previous type remains.
    for (QLineEdit* box : boxes)
        box->clear();
    // Weekday 5, Friday, goes to index 4, which is txtWeekday5; numbers outside 1 to 7 are skipped
    // because they would fall outside the array.
    for (const RatePlans::WeekdayRate& rate : m_weekdays)
        if (rate.weekday >= 1 && rate.weekday <= 7)
            boxes[rate.weekday - 1]->setText(rate.rate.shown());
}

void frmRatePlans::showSeason(int row)
{
    // Row -1 means that nothing is selected; the upper bound guards against a row that m_seasons
    // does not have.
    const bool chosen = row >= 0 && row < int(m_seasons.size());
    m_ui->cmdSaveSeason->setEnabled(chosen);
    m_ui->cmdRemoveSeason->setEnabled(chosen);
    if (!chosen) {
        m_ui->txtSeasonName->clear();
        m_ui->txtFirstNight->clear();
        m_ui->txtLastNight->clear();
        m_ui->txtSeasonRate->clear();
        return;
    }
    const RatePlans::Season& season = m_seasons[size_t(row)];
    m_ui->txtSeasonName->setText(season.name);
    m_ui->txtFirstNight->setText(DateText::shortDate(season.firstNight));
    m_ui->txtLastNight->setText(DateText::shortDate(season.lastNight));
    m_ui->txtSeasonRate->setText(season.rate.shown());
}

// For refusals other than Changed the typed text stays in the boxes to be corrected. Changed
// reloads the plan, which discards that text.
bool frmRatePlans::report(const store::ActionResult& result)
{
    if (Messages::reportUnlessDone(result, title()))
        return true;
    if (result.refusal == store::Refusal::Changed)
        showPlan();
    return false;
}

void frmRatePlans::addSeason()
{
    // Needs no selected row. With a season selected, its values are in the same boxes and can
    // serve as the start for a new one.
    const RatePlanEditing::SeasonEntry entry{
        roomType(), m_ui->txtSeasonName->text(), m_ui->txtFirstNight->text(),
        m_ui->txtLastNight->text(), m_ui->txtSeasonRate->text()};
    if (!report(RatePlanEditing::addSeason(entry)))
        return;
    showPlan();
    Messages::show(tr("The %1 season is added.").arg(roomType()), title());
}

void frmRatePlans::saveSeason()
{
    const int row = m_ui->lstSeasons->currentRow();
    if (row < 0 || row >= int(m_seasons.size()))
        return;
    const RatePlanEditing::SeasonEntry entry{
        roomType(), m_ui->txtSeasonName->text(), m_ui->txtFirstNight->text(),
        m_ui->txtLastNight->text(), m_ui->txtSeasonRate->text()};
    // Passes the season as it was listed beside the new entry, so the action knows which stored
    // season is meant and what the user saw.
    if (!report(RatePlanEditing::changeSeason(m_seasons[size_t(row)], entry)))
        return;
    showPlan();
    Messages::show(tr("The %1 season is saved. Bookings and stays quoted before keep their "
                      "rates.")
                       .arg(roomType()),
                   title());
}

void frmRatePlans::removeSeason()
{
    const int row = m_ui->lstSeasons->currentRow();
    if (row < 0 || row >= int(m_seasons.size()))
        return;
    // A copy, not a reference, so it stays valid if the plan is reloaded and m_seasons replaced
    // while the question is open.
    const RatePlans::Season shown = m_seasons[size_t(row)];
    if (!Messages::confirm(tr("Remove the %1 season %2 to %3? Bookings and stays quoted before "
                              "keep their rates.")
                               .arg(roomType(), DateText::shortDate(shown.firstNight),
                                    DateText::shortDate(shown.lastNight)),
                           title()))
        return;
    if (!report(RatePlanEditing::removeSeason(shown)))
        return;
    showPlan();
    Messages::show(tr("The %1 season is removed.").arg(roomType()), title());
}

void frmRatePlans::saveWeekdays()
{
    // Monday first, in the same order as the boxes in showPlan; a box left empty is passed on as
    // empty text.
    const RatePlanEditing::WeekdayEntry typed = {
        m_ui->txtWeekday1->text(), m_ui->txtWeekday2->text(), m_ui->txtWeekday3->text(),
        m_ui->txtWeekday4->text(), m_ui->txtWeekday5->text(), m_ui->txtWeekday6->text(),
        m_ui->txtWeekday7->text()};
    if (!report(RatePlanEditing::setWeekdayRates(roomType(), typed, m_weekdays)))
        return;
    showPlan();
    Messages::show(tr("The %1 weekday rates are saved.").arg(roomType()), title());
}
