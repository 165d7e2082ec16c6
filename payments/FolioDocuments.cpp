/*
 * Builds the HTML of invoices, credit notes and receipts from their records, and sends such HTML
 * to a printer or into a PDF. The figures are printed as the records hold them; only the total row
 * of the VAT summary is added up here. The row and pair helpers escape what they are given, so
 * they take plain text, while text put straight into a template has to pass through esc first.
 * Printing and PDF output share print, so both lay a document out the same way.
 */
#include "payments/FolioDocuments.h"

#include "common/SavedBeside.h"
#include "core/DateText.h"
#include "core/HotelDate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

namespace FolioDocuments {

namespace {

// Names, addresses and reasons are free text; an ampersand or angle bracket in them would
// otherwise be read as markup when the document is laid out.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// An empty amount stays an empty cell, so a figure that was not recorded does not look like a
// zero.
QString amount(const QString& stored)
{
    return stored.isEmpty() ? QString() : Money::readStored(stored).shown(QLocale(), 2);
}

// Text that does not read as a stored date is shown as it stands, so the document still carries
// what the record holds.
QString date(const QString& stored)
{
    const QDate d = DateText::fromStoredDate(stored);
    return d.isValid() ? DateText::shortDate(d) : stored;
}

QString heading(const QString& hotelName, const QString& hotelAddress, const QString& title)
{
    // The name is put in upper case before it is escaped, because the other order would also
    // change the letters of the escapes. The three values go in by one arg call, so a percent sign
    // and digit inside one of them is not taken for a place to fill.
    return QStringLiteral("<h2 align=\"center\">%1</h2><p align=\"center\">%2</p>"
                          "<h3 align=\"center\">%3</h3>")
        .arg(esc(hotelName.toUpper()), esc(hotelAddress), esc(title));
}

// A table row; cells from `firstNumber` on are amounts, set to the right.
QString row(const QStringList& cells, int firstNumber, bool header = false)
{
    QString html = QStringLiteral("<tr>");
    // Cells count from 0: with firstNumber 2, cells 0 and 1 keep the default alignment and cells 2
    // onwards go to the right. Header cells are never set to the right here.
    for (int i = 0; i < cells.size(); ++i) {
        const bool number = i >= firstNumber && !header;
        // The first marker stands twice, so the opening and closing tags cannot differ.
        html += QStringLiteral("<%1%2>%3</%1>")
                    .arg(header ? QStringLiteral("th") : QStringLiteral("td"),
                         number ? QStringLiteral(" align=\"right\"") : QString(), esc(cells[i]));
    }
    return html + QStringLiteral("</tr>");
}

// Gives one row of caption and value; the caller opens and closes the table around it.
QString pair(const QString& caption, const QString& value)
{
    return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
        .arg(esc(caption), esc(value));
}

QString guestAddress(const Invoices::Invoice& invoice)
{
    QStringList parts;
    // Blank parts are dropped before joining, so a guest without a state gets address, city and
    // country with two commas and no gap between them.
    for (const QString& part :
         {invoice.guest.address, invoice.guest.city, invoice.guest.state, invoice.guest.country})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(", "));
}

// Uses the same translation context as the longer calls below, so both find their texts in one
// place.
QString tr(const char* text)
{
    return QCoreApplication::translate("FolioDocuments", text);
}

// The seller's VAT number under the heading, where the hotel has one.
QString sellerVatNumber(const QString& vatNumber)
{
    // The empty result lets the callers append it without a test of their own.
    if (vatNumber.trimmed().isEmpty())
        return {};
    return QStringLiteral("<p align=\"center\">%1</p>")
        .arg(esc(tr("VAT No.: %1").arg(vatNumber.trimmed())));
}

// Serves invoices and credit notes alike. Payment lines in the same list are passed over; the
// invoice prints those in a table of its own.
QString chargesTable(const std::vector<Invoices::Line>& lines)
{
    // The tags are part of the translated text, so a translation has to keep them or the table
    // breaks.
    QString html = tr("<h4>Charges</h4><table width=\"100%\" border=\"1\" "
                      "cellspacing=\"0\" cellpadding=\"3\">");
    html += row({tr("Date"), tr("Description"), tr("Qty"), tr("Price"), tr("Amount"),
                 tr("Service Charge"), tr("VAT")},
                2, true);
    // Quantity goes in as recorded, without the money format, but sits at index 2 and so is set to
    // the right with the amounts. The seven cells must keep the order of the header above.
    for (const Invoices::Line& l : lines)
        if (l.section == Invoices::Line::Section::Charge)
            html += row({date(l.date), l.description, l.quantity, amount(l.unitPrice),
                         amount(l.amount), amount(l.serviceCharge), amount(l.vat)},
                        2);
    return html + QStringLiteral("</table>");
}

// The taxes per VAT rate, and their sum.
QString taxSummary(const std::vector<Invoices::TaxLine>& taxes)
{
    QString html = tr("<h4>VAT summary</h4><table width=\"100%\" border=\"1\" "
                      "cellspacing=\"0\" cellpadding=\"3\">");
    html += row(
        {tr("VAT rate"), tr("Net"), tr("Service Charge"), tr("Taxable"), tr("VAT"), tr("Gross")}, 1,
        true);
    // The totals add the stored figures of the lines and work nothing out from the rates, so they
    // agree with the rows above them: VAT of 5.00 and 2.50 gives 7.50.
    MoneyTotal net, service, taxable, vat, gross;
    for (const Invoices::TaxLine& t : taxes) {
        // A tourist tax line carries no VAT, so words stand where the rate would be.
        const QString rate = t.touristTax ? tr("Tourist tax (no VAT)")
                                          : Taxes::rateText(Money::readStored(t.vatRate));
        html += row({rate, amount(t.net), amount(t.serviceCharge), amount(t.taxable), amount(t.vat),
                     amount(t.gross)},
                    1);
        net.add(Money::readStored(t.net));
        service.add(Money::readStored(t.serviceCharge));
        taxable.add(Money::readStored(t.taxable));
        vat.add(Money::readStored(t.vat));
        gross.add(Money::readStored(t.gross));
    }
    html += row({tr("Total"), net.shown(QLocale(), 2), service.shown(QLocale(), 2),
                 taxable.shown(QLocale(), 2), vat.shown(QLocale(), 2), gross.shown(QLocale(), 2)},
                1);
    return html + QStringLiteral("</table>");
}

} // namespace

QString invoiceTitle(const Invoices::Invoice& invoice)
{
    return QCoreApplication::translate("FolioDocuments", "Invoice %1").arg(invoice.number);
}

QString receiptTitle(const Receipts::Receipt& receipt)
{
    return QCoreApplication::translate("FolioDocuments", "Receipt %1").arg(receipt.number);
}

// The parts are appended in the order they are read on paper. The table opened for the guest
// details is closed inside the text of its last row, the one with company and departure, so that
// row has to stay last and its translation must keep the closing tag.
QString invoiceHtml(const Invoices::Invoice& in)
{
    QString html = heading(in.hotelName, in.hotelAddress, invoiceTitle(in).toUpper());
    html += sellerVatNumber(in.vatNumber);
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    // The form of arg that takes several values accepts strings only, so the number is filled in
    // by a step of its own. That step uses up the first marker, and the next call fills markers 2
    // to 4 with date, time and user.
    html +=
        QCoreApplication::translate(
            "FolioDocuments", "<tr><td>Invoice No.: %1</td><td align=\"right\">Issued: %2 %3 by "
                              "%4</td></tr>")
            .arg(in.number)
            .arg(esc(date(in.issuedOn)), esc(in.issuedAt), esc(in.issuedBy));
    html += QCoreApplication::translate(
                "FolioDocuments",
                "<tr><td>Guest: %1 (%2)</td><td align=\"right\">Room: %3 %4</td></tr>")
                .arg(esc(in.name), esc(in.guestId), esc(in.roomType), esc(in.roomNo));
    html +=
        QCoreApplication::translate(
            "FolioDocuments", "<tr><td>Address: %1</td><td align=\"right\">Arrival: %2</td></tr>")
            .arg(esc(guestAddress(in)), esc(DateText::shownFromStored(in.checkInDate)));
    // Here the strings come first and fill markers 1 to 3, which leaves marker 4 for the nights.
    html += QCoreApplication::translate(
                "FolioDocuments", "<tr><td>Company: %1 &nbsp; Phone: %2</td><td align=\"right\">"
                                  "Departure: %3 (%4 nights)</td></tr></table>")
                .arg(esc(in.guest.company), esc(in.guest.phone),
                     esc(DateText::shownFromStored(in.checkOutDate)))
                .arg(in.nights);

    html += chargesTable(in.lines);

    html += QCoreApplication::translate("FolioDocuments",
                                        "<h4>Payments</h4><table width=\"100%\" border=\"1\" "
                                        "cellspacing=\"0\" cellpadding=\"3\">");
    html += row({QCoreApplication::translate("FolioDocuments", "Date"),
                 QCoreApplication::translate("FolioDocuments", "Description"),
                 QCoreApplication::translate("FolioDocuments", "Amount")},
                2, true);
    // Takes from the same list the lines that the charges table left out; only the amount, at
    // index 2, is set to the right.
    for (const Invoices::Line& l : in.lines)
        if (l.section == Invoices::Line::Section::Payment)
            html += row({date(l.date), l.description, amount(l.amount)}, 2);
    html += QStringLiteral("</table>");

    html += QCoreApplication::translate(
        "FolioDocuments", "<h4>Totals</h4><table cellspacing=\"0\" cellpadding=\"3\">");
    html +=
        pair(QCoreApplication::translate("FolioDocuments", "Total charges"), amount(in.charges));
    // Invoices issued before the taxes were stated per rate keep the words they were issued
    // with.
    html +=
        pair(in.taxesStated ? tr("of which Service Charge") : tr("of which Service Charge (10%)"),
             amount(in.serviceCharge));
    html += pair(in.taxesStated ? tr("of which VAT") : tr("of which VAT (5%)"), amount(in.vat));
    html += pair(QCoreApplication::translate("FolioDocuments", "Total paid"), amount(in.paid));
    html += pair(QCoreApplication::translate("FolioDocuments", "Balance due"), amount(in.balance));
    html += QStringLiteral("</table>");
    // An invoice without taxes stated per rate ends with the totals and gets no summary.
    if (in.taxesStated)
        html += taxSummary(in.taxes);
    html += tr("<p>Thank you for staying with us.</p>");
    return html;
}

QString creditNoteTitle(const CreditNotes::CreditNote& note)
{
    return tr("Credit Note %1").arg(note.number);
}

// Laid out like an invoice, with the same charges table and VAT summary, but it names the invoice
// it takes back and the reason, and has no payments or balance. The summary is printed without a
// condition, unlike on an invoice.
QString creditNoteHtml(const CreditNotes::CreditNote& note)
{
    QString html = heading(note.hotelName, note.hotelAddress, creditNoteTitle(note).toUpper());
    html += sellerVatNumber(note.vatNumber);
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    html += tr("<tr><td>Credit Note No.: %1</td><td align=\"right\">Issued: %2 %3 by "
               "%4</td></tr>")
                .arg(note.number)
                .arg(esc(date(note.issuedOn)), esc(note.issuedAt), esc(note.issuedBy));
    html += tr("<tr><td>Guest: %1 (%2)</td><td align=\"right\">Takes back invoice %3 of "
               "%4</td></tr>")
                .arg(esc(note.name), esc(note.guestId))
                .arg(note.invoiceNo)
                .arg(esc(date(note.invoiceIssuedOn)));
    // This row also closes the details table, so further details belong before it.
    html += tr("<tr><td colspan=\"2\">Reason: %1</td></tr></table>").arg(esc(note.reason));
    html += chargesTable(note.lines);
    html += tr("<h4>Totals</h4><table cellspacing=\"0\" cellpadding=\"3\">");
    html += pair(tr("Total credited"), amount(note.charges));
    html += pair(tr("of which Service Charge"), amount(note.serviceCharge));
    html += pair(tr("of which VAT"), amount(note.vat));
    html += QStringLiteral("</table>");
    html += taxSummary(note.taxes);
    return html;
}

// The whole receipt is one table of captions and values. The values go to pair unescaped, since
// pair escapes them; doing it here as well would print the escapes themselves.
QString receiptHtml(const Receipts::Receipt& r)
{
    QString html = heading(r.hotelName, r.hotelAddress, receiptTitle(r).toUpper());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    html += pair(QCoreApplication::translate("FolioDocuments", "Receipt No."),
                 QString::number(r.number));
    html += pair(QCoreApplication::translate("FolioDocuments", "Date"),
                 QStringLiteral("%1 %2").arg(date(r.issuedOn), r.issuedAt));
    html += pair(QCoreApplication::translate("FolioDocuments", "Received from"),
                 QStringLiteral("%1 (%2)").arg(r.name, r.guestId));
    html += pair(QCoreApplication::translate("FolioDocuments", "Room"),
                 QStringLiteral("%1 %2").arg(r.roomType, r.roomNo));
    html += pair(QCoreApplication::translate("FolioDocuments", "For"), r.paymentType);
    // Money given back is receipted as such, the amount as the books hold it (negative).
    const bool givenBack = r.amount.trimmed().startsWith(QLatin1Char('-'));
    // A stored amount of -500 starts with a minus sign and gets the refund caption; 500 gets the
    // other one.
    html += pair(givenBack ? QCoreApplication::translate("FolioDocuments", "Amount refunded")
                           : QCoreApplication::translate("FolioDocuments", "Amount received"),
                 amount(r.amount));
    // A receipt with no method recorded leaves the row out instead of showing an empty value.
    if (!r.method.isEmpty())
        html += pair(QCoreApplication::translate("FolioDocuments", "Method"), r.method);
    html += pair(QCoreApplication::translate("FolioDocuments", "Paid so far"), amount(r.paidSoFar));
    html += pair(QCoreApplication::translate("FolioDocuments", "Balance due"), amount(r.balance));
    html += pair(QCoreApplication::translate("FolioDocuments", "Received by"), r.takenBy);
    html += QStringLiteral("</table>");
    return html;
}

// The caller sets up the printer first, because the document has no page size of its own and is
// broken into pages to fit the printer's.
void print(const QString& html, const QString& title, QPrinter& printer)
{
    printer.setDocName(title);
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
}

bool savePdf(const QString& html, const QString& title, const QString& file, QString* error)
{
    // The function given to writePdf has to write to the path it receives, which need not be the
    // file asked for, and its result tells whether that worked. Format, path and page size are set
    // before print, since they must be in place when the job begins.
    const QString problem = SavedBeside::writePdf(file, [&](const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCreator(QStringLiteral("Quorvel Tesmar"));
        print(html, title, printer);
        // print returns nothing, so the state of the printer is what shows a failed write.
        return printer.printerState() != QPrinter::Error;
    });
    // The caller may leave out error; when it is given, it is also set on success, to an empty
    // text.
    if (error)
        *error = problem;
    return problem.isEmpty();
}

} // namespace FolioDocuments
