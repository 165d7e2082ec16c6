/*
 * Takes back a whole invoice by filing a copy of it with the amounts negated, and reads such a
 * copy again by its number. issue checks the reason first; then, inside one action, it checks the
 * user, the invoice and any earlier credit note, draws the number and writes the note, its lines,
 * its taxes and the log row. find rebuilds the note from these stored rows and looks to the
 * invoice only for its issue date.
 */
#include "payments/rules/CreditNotes.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/PaymentLog.h"
#include "payments/rules/TaxSettings.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace CreditNotes {

namespace {

using store::ActionResult;
using store::Refusal;

QString tr(const char* text)
{
    return QCoreApplication::translate("CreditNotes", text);
}

// The next number of the credit notes' own sequence; the action holds the write lock, and a
// credit note that fails gives its number back as it rolls back.
qint64 nextNumber()
{
    // Makes the counter's single row on first use and leaves an existing one alone, so the UPDATE
    // that follows has a row to raise.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO CreditNoteCounter (Id, LastNo) VALUES (1, 0) ON CONFLICT (Id) "
                       "DO NOTHING"));
    // Counts on from the larger of the counter and the highest number filed, so a counter that
    // lags behind cannot give out a used number: LastNo 4 with credit note 7 on file gives 8.
    // Without coalesce an empty table would make max() NULL; with it the first number is 1.
    Database::cnHotel->execute(
        QStringLiteral("UPDATE CreditNoteCounter SET LastNo = max(LastNo, (SELECT "
                       "coalesce(max(CreditNoteNo), 0) FROM CreditNotes)) + 1 WHERE Id = 1"));
    return store::numberNow(QStringLiteral("SELECT LastNo FROM CreditNoteCounter WHERE Id = 1"));
}

// An amount in the file's form taken back; an empty one stays empty.
QString minus(const QString& stored)
{
    if (stored.isEmpty())
        return stored;
    // Subtracting from zero turns the sign either way: 120 becomes -120, and a negative amount
    // becomes positive.
    return Money().minus(Money::readStored(stored)).value_or(Money()).storedText();
}

QString text(const QSqlQuery& q, int column)
{
    return PaymentLog::storedText(q.value(column));
}

} // namespace

ActionResult issue(qint64 invoiceNo, const QString& reason, qint64* number)
{
    // Blanks at the ends go and inner runs of white space shrink to one space, so a reason of
    // spaces alone counts as missing.
    const QString why = reason.simplified();
    if (why.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            tr("Reason: say why the invoice is credited. Nothing was issued."),
            QStringLiteral("txtReason"));
    return store::runAction([&] {
        if (Session::CurrentAccessType != Session::Administrator)
            return ActionResult::refused(
                Refusal::NotAllowed,
                tr("Only an Administrator can issue a credit note. Nothing was issued."));
        const std::optional<Invoices::Invoice> invoice = Invoices::find(invoiceNo);
        if (!invoice)
            return ActionResult::refused(
                Refusal::NotFound,
                tr("There is no invoice number %1. Nothing was issued.").arg(invoiceNo));
        // 0 stands for no earlier credit note, which works because the numbers begin at 1.
        const qint64 earlier = store::numberNow(
            QStringLiteral("SELECT CreditNoteNo FROM CreditNotes WHERE InvoiceNo = ?"),
            {invoiceNo});
        if (earlier != 0)
            return ActionResult::refused(Refusal::AlreadyDone,
                                         tr("Invoice %1 was already credited by credit note %2.")
                                             .arg(invoiceNo)
                                             .arg(earlier));

        // Drawn after the last refusal, so a refused request does not use up a number.
        const qint64 no = nextNumber();
        const auto company = store::firstRowNow(
            QStringLiteral("SELECT HotelName, Address FROM Company_Table ORDER BY rowid LIMIT 1"));
        // Read once, so that the date and the time stored belong to the same moment even around
        // midnight.
        const QDateTime now = Clock::now();
        // The hotel's name, address and VAT number are copied into the row, so later changes to
        // them leave an issued note as it was.
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO CreditNotes (CreditNoteNo, InvoiceNo, IssuedOn, IssuedAt, "
                           "IssuedBy, Reason, HotelName, HotelAddress, VatNumber, GuestID, Name, "
                           "Charges, ServiceCharge, Vat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
            {no, invoiceNo, DateText::storedDate(now.date()), DateText::storedTime(now.time()),
             Session::CurrentUserName, why, company ? company->value(0).toString() : QString(),
             company ? company->value(1).toString() : QString(), TaxSettings::current().vatNumber,
             invoice->guestId, invoice->name, minus(invoice->charges),
             minus(invoice->serviceCharge), minus(invoice->vat)});
        int lineNo = 0;
        // Lines of other sections are left out, and lineNo counts only the lines written, so the
        // numbers run on without gaps. Quantity and unit price keep their sign: 2 at 50 is filed
        // with the amount -100.
        for (const Invoices::Line& l : invoice->lines)
            if (l.section == Invoices::Line::Section::Charge)
                Database::cnHotel->execute(
                    QStringLiteral("INSERT INTO CreditNoteLines (CreditNoteNo, LineNo, LineDate, "
                                   "Description, Quantity, UnitPrice, Amount, ServiceCharge, Vat) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {no, ++lineNo, l.date, l.description, l.quantity, l.unitPrice, minus(l.amount),
                     minus(l.serviceCharge), minus(l.vat)});
        std::vector<Invoices::TaxLine> taxes;
        for (const Invoices::TaxLine& t : invoice->taxes)
            taxes.push_back(Invoices::negated(t));
        // The kind of document goes with the number, because credit notes have their own sequence
        // and an invoice may bear the same number.
        Invoices::storeTaxes(Invoices::Document::CreditNote, no, taxes);
        UserLog::append(QStringLiteral("Credit Note %1 for Invoice %2").arg(no).arg(invoiceNo));
        // Set only at the end, so a refusal leaves the caller's variable untouched.
        if (number)
            *number = no;
        return ActionResult{};
    });
}

std::optional<CreditNote> find(qint64 number)
{
    // The LEFT JOIN still finds the note when its invoice row is gone. The columns are read by
    // position below, so a change to this list must be made there too.
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT c.CreditNoteNo, c.InvoiceNo, i.IssuedOn, c.IssuedOn, c.IssuedAt, "
                       "c.IssuedBy, c.Reason, c.HotelName, c.HotelAddress, c.VatNumber, "
                       "c.GuestID, c.Name, c.Charges, c.ServiceCharge, c.Vat FROM CreditNotes c "
                       "LEFT JOIN Invoices i ON i.InvoiceNo = c.InvoiceNo WHERE "
                       "c.CreditNoteNo = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    CreditNote note;
    note.number = q.value(0).toLongLong();
    note.invoiceNo = q.value(1).toLongLong();
    note.invoiceIssuedOn = text(q, 2);
    note.issuedOn = text(q, 3);
    note.issuedAt = text(q, 4);
    note.issuedBy = text(q, 5);
    note.reason = text(q, 6);
    note.hotelName = text(q, 7);
    note.hotelAddress = text(q, 8);
    note.vatNumber = text(q, 9);
    note.guestId = text(q, 10);
    note.name = text(q, 11);
    note.charges = text(q, 12);
    note.serviceCharge = text(q, 13);
    note.vat = text(q, 14);
    QSqlQuery lines = store::readNow(
        QStringLiteral("SELECT LineDate, Description, Quantity, UnitPrice, Amount, "
                       "ServiceCharge, Vat FROM CreditNoteLines WHERE CreditNoteNo = ? ORDER BY "
                       "LineNo"),
        {number});
    // The section is not stored with the line; it is set to Charge here because issue files no
    // other kind.
    while (lines.next())
        note.lines.push_back({Invoices::Line::Section::Charge, text(lines, 0), text(lines, 1),
                              text(lines, 2), text(lines, 3), text(lines, 4), text(lines, 5),
                              text(lines, 6)});
    note.taxes = Invoices::storedTaxes(Invoices::Document::CreditNote, number);
    return note;
}

} // namespace CreditNotes
