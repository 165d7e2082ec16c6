/*
 * Lists payment-log entries in one tree view, read whole, by a range of payment dates or by a
 * search, and hands the same list to printing and CSV. filllist and search both empty the model,
 * reopen the store and show a new listing, and both set m_listed and m_criterion, which printOn
 * later reads for its progress and heading. Close empties the model and hides the dialog;
 * showEvent then fills it again. Code that shows a listing in a new way must set those two members
 * with it, or the printout describes the earlier list.
 */
#include "payments/frmReport.h"

#include "common/HotelChanges.h"
#include "ui_frmReport.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/Twips.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/ReportPrinter.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "payments/rules/ReportTotals.h"
#include "reports/PrintProgress.h"
#include "reports/ReportOutput.h"
#include "store/Database.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

QString screenTitle()
{
    return frmReport::tr("Daily Evaluation Report");
}

// The narrowest each column is shown, in twips (the list's long-standing widths).
constexpr std::pair<int, int> LeastWidths[] = {{DailyReport::GuestId, 2500},
                                               {DailyReport::Name, 3000},
                                               {DailyReport::PaymentDate, 2500},
                                               {DailyReport::ServiceCharge, 2500}};

} // namespace

// The model is made in the initialiser list because the callbacks given to ReportOutput,
// fitColumns and filllist all use it. After that the order matters: widgets first, then the model
// on the view, then column widths, then the first fill, and the window width last.
frmReport::frmReport(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmReport>()), m_model(new ReportModel(this))
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.longTexts = false});
    m_output = new ReportOutput(this,
                                {screenTitle(), [this] { return m_model->rowCount() == 0; },
                                 [this](QPrinter& printer) { return printOn(printer); },
                                 [this](QIODevice& device) { return writeCsv(device); }},
                                QStringLiteral("Command4"));
    // The cast is unchecked, so layout17 must remain a box layout in the form.
    m_output->addButtons(static_cast<QBoxLayout*>(m_ui->layout17));
    // Close stays the last button.
    m_ui->layout17->removeWidget(m_ui->Command3);
    // The new buttons were added behind Command3, so it is taken out and put back at the end.
    m_ui->layout17->addWidget(m_ui->Command3);

    m_ui->lvReport->setModel(m_model);
    // With no stretched last section the header's length is the plain sum of the column widths,
    // which the window width below is worked out from.
    m_ui->lvReport->header()->setStretchLastSection(false);
    m_ui->lvReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Called after setModel, since the header has no sections to size until the view has a model
    // with columns.
    fitColumns();
    for (QLineEdit* total : {m_ui->Text2, m_ui->Text3, m_ui->Text4})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QDateEdit* day : {m_ui->dtFrom, m_ui->dtTo}) {
        day->setDisplayFormat(DateText::shortDateFormat());
        // Matches the unticked range box; rangeChanged enables both dates when it is ticked.
        day->setEnabled(false);
    }

    filllist(); // opens the store afresh
    m_ui->Combo1->addItems({tr("Name"), tr("Date"), tr("Payment Type")});
    m_ui->Combo1->setCurrentIndex(-1);
    // filllist has just written the record count here; it is blanked so that the screen opens
    // without one, as showEvent also does after Close.
    m_ui->lblcount2->clear();

    // Wide enough for every column at its default size, within the screen.
    const int wanted = m_ui->lvReport->header()->length() + 2 * m_ui->lvReport->frameWidth() +
                       m_ui->lvReport->verticalScrollBar()->sizeHint().width() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // Stays at the wanted width when there is no screen to measure. On a screen 1280 wide the
    // limit is 1240, so a wanted 1500 becomes 1240 and a wanted 900 stays 900.
    int most = wanted;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        most = screen->availableGeometry().width() - 40;
    // Only ever widens: a dialog already wider than the result keeps its width.
    resize(std::max(width(), std::min(wanted, most)), height());

    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmReport::search));
    // Another desk's payment: the list as the log is now, unless the clerk is reading the
    // result of a search (Refresh brings the whole list back), at the place it was read.
    HotelChanges::refreshOnChange(this, [this] {
        if (!m_ui->Text1->text().isEmpty())
            return;
        // The position is taken before filllist, which empties the list and with it the scroll
        // range.
        QScrollBar* place = m_ui->lvReport->verticalScrollBar();
        const int at = place->value();
        filllist();
        place->setValue(at);
    });
    connect(m_ui->Command2, &QPushButton::clicked, this, guarded(this, &frmReport::refresh));
    connect(m_ui->Command3, &QPushButton::clicked, this, &frmReport::closeReport);
    connect(m_ui->chkRange, &QCheckBox::toggled, this, guarded(this, &frmReport::rangeChanged));
    // editingFinished comes when the clerk presses Enter or leaves the box, so the log is not read
    // again at each step of a date being typed. With the range unticked the dates have no effect
    // and nothing is read.
    for (QDateEdit* day : {m_ui->dtFrom, m_ui->dtTo})
        connect(day, &QDateEdit::editingFinished, this, guarded(this, [this] {
                    if (m_ui->chkRange->isChecked())
                        filllist();
                }));
}

// Defined here because the unique_ptr needs the complete Ui::frmReport to delete it, and the
// header only declares that type.
frmReport::~frmReport() = default;

// Shows the whole log or, with the range ticked, the entries paid between the two dates, and takes
// the count and the three totals for the same choice. The search boxes are neither read nor
// changed.
void frmReport::filllist()
{
    m_model->clear(); // the earlier list goes before the new one is read
    Database::OpenDatabase();
    // Taken after OpenDatabase, so that the totals and the list are read through the connection
    // just opened.
    const auto connection = Database::cnHotel;
    // Done once per dialog, so later fills keep the dates the clerk has chosen. An empty log gives
    // invalid dates, and both boxes then fall back to today.
    if (!m_spanRead) { // the range offered first: the log's first and last day
        const auto [first, last] = DailyReport::paymentSpan(*connection);
        m_ui->dtFrom->setDate(first.isValid() ? first : Clock::today());
        m_ui->dtTo->setDate(last.isValid() ? last : Clock::today());
        m_spanRead = true;
    }
    ReportTotals::Totals totals;
    if (m_ui->chkRange->isChecked()) {
        const QDate from = m_ui->dtFrom->date();
        const QDate to = m_ui->dtTo->date();
        DailyReport::Listing listing = DailyReport::paidBetween(from, to, *connection);
        // The totals use the listing's own two bound values, so they cover the same span as the
        // rows. They must be read before the listing is moved into the model below.
        totals = ReportTotals::ofEntriesBetween(*connection, listing.values.at(0).toString(),
                                                listing.values.at(1).toString());
        m_model->show(std::move(listing), connection);
        m_criterion =
            tr("Paid between %1 and %2").arg(DateText::shortDate(from), DateText::shortDate(to));
    } else {
        totals = ReportTotals::ofLog(*connection);
        m_model->show(DailyReport::fullList(), connection);
        m_criterion = tr("Every entry of the payment log");
    }
    // The count comes from the totals and not from the model, which may hold only the rows
    // scrolled to so far.
    m_listed = totals.rows;
    m_ui->lblcount2->setText(tr("Total Records = ") + QString::number(totals.rows));
    m_ui->Text2->setText(ReportTotals::Totals::shown(totals.amount));
    m_ui->Text3->setText(ReportTotals::Totals::shown(totals.serviceCharge));
    m_ui->Text4->setText(ReportTotals::Totals::shown(totals.vat));
}

void frmReport::fitColumns()
{
    // Sized once for what the columns hold at their widest (an amount in the billions, a
    // date, a guest ID), never below the usual widths: measuring the rows themselves would
    // make the opening cost grow with the log.
    static const QString widest[DailyReport::ColumnCount] = {QStringLiteral("9999999"),
                                                             QStringLiteral("Accomodation"),
                                                             QStringLiteral("GUID12-31-2009-99"),
                                                             QString(),
                                                             QStringLiteral("9999"),
                                                             QStringLiteral("12/31/2009"),
                                                             QStringLiteral("9,999,999,999.99"),
                                                             QStringLiteral("999,999,999.99"),
                                                             QStringLiteral("999,999,999.99")};
    QTreeView* list = m_ui->lvReport;
    const QFontMetrics text(list->font());
    const QFontMetrics heading(list->header()->font());
    // Room for the cell margins on top of the text: a focus margin of 2 gives 3 * 2 + 16 = 22
    // pixels.
    const int padding =
        3 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 16;
    for (int column = 0; column < DailyReport::ColumnCount; ++column) {
        // Takes the wider of sample and heading, so a long translated heading is not cut off above
        // short values.
        const int wanted = std::max(text.horizontalAdvance(widest[column]),
                                    heading.horizontalAdvance(DailyReport::headings().at(column))) +
                           padding;
        list->setColumnWidth(column, wanted);
    }
    // A second pass that can only raise a width: a column measured at 120 pixels with a least
    // width equal to 167 becomes 167, and one measured at 180 stays 180.
    for (const auto& [column, twips] : LeastWidths)
        list->setColumnWidth(column,
                             std::max(list->columnWidth(column), Twips::toPixels(twips, this)));
}

// Runs on ticking and unticking alike. filllist reads the box itself, so unticking returns to the
// whole log, and either change replaces a search result on show.
void frmReport::rangeChanged()
{
    const bool on = m_ui->chkRange->isChecked();
    m_ui->dtFrom->setEnabled(on);
    m_ui->dtTo->setEnabled(on);
    filllist();
}

void frmReport::showEvent(QShowEvent* event)
{
    // The first showing skips this because the constructor has already filled the list. Show
    // events also come when a window is restored, and the flag keeps those from reading the log
    // again.
    if (m_released) { // shown again after Close: the file as it is now, as when loaded
        m_released = false;
        Guarded::run(this, [this] { filllist(); });
        m_ui->lblcount2->clear();
    }
    QDialog::showEvent(event);
}

void frmReport::search()
{
    const int criterion = m_ui->Combo1->currentIndex();
    // Does not return yet, so that a missing search text is reported in the same click; the return
    // for a missing criterion follows the text check.
    if (criterion < 0)
        Messages::show(tr("Select a Search Criteria"), tr("Error"), QMessageBox::Critical);
    const QString text = m_ui->Text1->text();
    if (text.isEmpty()) {
        Messages::show(tr("Enter Text to Search"), tr("Error"), QMessageBox::Critical);
        m_ui->Text1->setFocus();
        return;
    }
    if (criterion < 0)
        return;

    m_model->clear();
    Database::OpenDatabase();
    const auto connection = Database::cnHotel;
    // The combo index is cast straight to the enum, so the order of the items added in the
    // constructor must match DailyReport::Criterion.
    DailyReport::Listing found =
        DailyReport::search(static_cast<DailyReport::Criterion>(criterion), text, *connection);
    // Counted before the listing is moved into the model. A count of zero leaves the block and
    // falls through to the message.
    if (const qint64 count = DailyReport::countOf(found, *connection); count > 0) {
        m_ui->lblcount2->setText(tr("Total Matches found ") + QString::number(count));
        m_listed = count;
        m_criterion = tr("%1 beginning with \"%2\"").arg(m_ui->Combo1->currentText(), text);
        m_model->show(std::move(found), connection);
        return;
    }
    Messages::show(tr("No Match Found"), tr("Information"), QMessageBox::Information);
    // The model was emptied before the search, so the usual list is put back: the whole log, or
    // the range if it is ticked. The typed text stays for the clerk to correct.
    filllist();
    m_ui->Text1->setFocus();
}

// Emptying Text1 also lets changes from other desks update the list again. The range box is left
// alone, so a ticked range still applies.
void frmReport::refresh()
{
    m_ui->Text1->clear();
    m_ui->Combo1->setCurrentIndex(-1);
    filllist();
}

void frmReport::closeReport()
{
    m_ui->Text1->clear();
    m_ui->Combo1->setCurrentIndex(-1);
    m_model->clear(); // the list and the read view it was read from go with the screen
    // Tells showEvent to fill the list next time; the dialog is only hidden, so its widgets and
    // range dates live on.
    m_released = true;
    hide();
}

// Rows are handed to the printer one at a time through forEachRow, so the printout covers the
// whole listing and not just the part scrolled into view. m_listed gives the progress display its
// expected number of rows.
TablePrinter::Outcome frmReport::printOn(QPrinter& printer)
{
    const ReportFrame::Heading heading{Database::HotelName, Database::HotelAddress,
                                       screenTitle(),       Session::CurrentUserName,
                                       Clock::now(),        m_criterion};
    PrintProgress progress(this, tr("Printing the daily evaluation report..."), m_listed);
    return ReportPrinter::print(
        printer, heading, m_listed, [this](const auto& each) { m_model->forEachRow(each); },
        progress.callback());
}

bool frmReport::writeCsv(QIODevice& device) const
{
    // The result is the model's own, passed back to ReportOutput through the callback set in the
    // constructor.
    return m_model->writeCsv(device);
}
