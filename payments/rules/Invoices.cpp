/*
 * Freezes a guest's folio into numbered rows at check-out and later rebuilds the document from
 * those rows instead of from current settings. issue takes the number first, since the header,
 * lines, seller and tax rows all carry it, and it must run inside an action so that they are kept
 * or dropped together. find gathers the parts again, while search reads only the headers and the
 * number of a credit note that refers to them. Invoices and credit notes share the tax row code,
 * with Document choosing the table. Amounts travel as stored text; negated alone turns them back
 * into Money to calculate.
 */
#include "payments/rules/Invoices.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/PaymentLog.h"
#include "payments/rules/TaxSettings.h"
#include "store/Action.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace Invoices {

namespace {

// These words are stored in InvoiceLines and compared again by find. Changing the payment word
// would make payment lines already stored read back as charges.
const QString ChargeSection = QStringLiteral("Charge");
const QString PaymentSection = QStringLiteral("Payment");

// The next number of the one sequence. The action holds the write lock, so no other check-out
// can take the same number, and a check-out that fails gives its number back as it rolls back.
qint64 nextNumber()
{
    // Creates the counter row on first use and leaves an existing one alone. Without a row the
    // update below would match nothing and no number would be taken.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO InvoiceCounter (Id, LastNo) VALUES (1, 0) ON CONFLICT (Id) "
                       "DO NOTHING"));
    // The counter catches up with the table when it lags: a LastNo of 5 with a highest invoice of
    // 8 gives 9, and a LastNo of 8 with a highest of 5 also gives 9. The coalesce is needed while
    // there are no invoices, because SQLite's two-argument max returns NULL as soon as one
    // argument is NULL. The first number is 1.
    Database::cnHotel->execute(
        QStringLiteral("UPDATE InvoiceCounter SET LastNo = max(LastNo, (SELECT "
                       "coalesce(max(InvoiceNo), 0) FROM Invoices)) + 1 WHERE Id = 1"));
    return store::numberNow(QStringLiteral("SELECT LastNo FROM InvoiceCounter WHERE Id = 1"));
}

QString storedDate(const QDate& date)
{
    // A line without a date is stored with an empty text, which Line::date allows for.
    return date.isValid() ? DateText::storedDate(date) : QString();
}

QVariantList lineValues(qint64 number, int lineNo, const QString& section, const Folio::Line& l)
{
    // Unit price, service charge and VAT belong to charges. Payment lines store them as empty
    // texts, not as zeros, so that a reprint can leave the columns blank.
    const bool charge = section == ChargeSection;
    // The ten values are bound by position to the insertLine statement in issue; a new column has
    // to be added at the same place in both.
    return {number,
            lineNo,
            section,
            storedDate(l.date),
            l.description,
            l.quantity,
            charge ? l.unitPrice.storedText() : QString(),
            l.amount.storedText(),
            charge ? l.serviceCharge.storedText() : QString(),
            charge ? l.vat.storedText() : QString()};
}

QString text(const QSqlQuery& q, int column)
{
    return PaymentLog::storedText(q.value(column));
}

// Folds letters the way the look-up compares them.
QString beginning(const QString& typed)
{
    return typed.trimmed().toCaseFolded();
}

} // namespace

qint64 issue(const Folio::Statement& folio, const GuestDetails& guest, const QString& checkOutDate)
{
    const qint64 number = nextNumber();
    // The first company row counts. When there is none, the invoice is still issued, with an empty
    // hotel name and address.
    const auto company = store::firstRowNow(
        QStringLiteral("SELECT HotelName, Address FROM Company_Table ORDER BY rowid LIMIT 1"));
    // The clock is read once for both the date and the time, so an invoice issued at midnight
    // cannot pair one day's date with the next day's time.
    const QDateTime now = Clock::now();
    const Folio::Stay& stay = folio.stay;
    // All 25 values are bound by position, and many are plain text, so a swapped pair would be
    // stored without an error. Check both lists when adding a column.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO Invoices (InvoiceNo, IssuedOn, IssuedAt, IssuedBy, HotelName, "
                       "HotelAddress, GuestID, Name, Address, City, State, Country, Company, "
                       "Phone, RoomType, RoomNo, CheckInDate, CheckOutDate, Nights, Charges, "
                       "ServiceCharge, Vat, Paid, Balance, LastChargeID) VALUES (?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number,
         DateText::storedDate(now.date()),
         DateText::storedTime(now.time()),
         Session::CurrentUserName,
         company ? company->value(0).toString() : QString(),
         company ? company->value(1).toString() : QString(),
         stay.guestId,
         stay.name,
         guest.address,
         guest.city,
         guest.state,
         guest.country,
         guest.company,
         guest.phone,
         stay.roomType,
         stay.roomNo,
         stay.checkInDate,
         checkOutDate,
         folio.nights,
         folio.totalCharges.storedText(),
         folio.serviceCharge.storedText(),
         folio.vat.storedText(),
         folio.paid.storedText(),
         folio.balance.storedText(),
         folio.lastChargeId});
    const QString insertLine = QStringLiteral(
        "INSERT INTO InvoiceLines (InvoiceNo, LineNo, Section, LineDate, Description, Quantity, "
        "UnitPrice, Amount, ServiceCharge, Vat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int lineNo = 0;
    for (const Folio::Line& line : folio.charges)
        Database::cnHotel->execute(insertLine, lineValues(number, ++lineNo, ChargeSection, line));
    for (const Folio::Line& line : folio.payments)
        Database::cnHotel->execute(insertLine, lineValues(number, ++lineNo, PaymentSection, line));
    // Written even when the VAT number is empty, because find takes the presence of this row as
    // the sign that the invoice states its taxes.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO InvoiceSeller (InvoiceNo, VatNumber) VALUES (?, ?)"),
        {number, TaxSettings::current().vatNumber});
    storeTaxes(Document::Invoice, number, taxLines(folio.taxes));
    return number;
}

// Keeps the order of the rates, which storeTaxes then turns into line numbers. The figures become
// text here, so a later change of rates does not reach a stored document.
std::vector<TaxLine> taxLines(const std::vector<Taxes::RateTotal>& rates)
{
    std::vector<TaxLine> lines;
    for (const Taxes::RateTotal& rate : rates) {
        const Taxes::Figures& f = rate.figures;
        // Filled by position in the member order of TaxLine. negated and storedTaxes rely on the
        // same order, so a new member has to be added in all three.
        lines.push_back({rate.touristTax, rate.vatRate.storedText(), f.net.storedText(),
                         f.serviceCharge.storedText(), f.taxable.storedText(), f.vat.storedText(),
                         f.gross.storedText()});
    }
    return lines;
}

TaxLine negated(const TaxLine& line)
{
    // Subtracts the stored amount from zero, so 12.5 becomes -12.5 and a negative amount becomes
    // positive. The rate and the tourist tax mark are copied as they are, since only the amounts
    // are reversed.
    const auto minus = [](const QString& stored) {
        return Money().minus(Money::readStored(stored)).value_or(Money()).storedText();
    };
    return {line.touristTax,     line.vatRate,    minus(line.net),  minus(line.serviceCharge),
            minus(line.taxable), minus(line.vat), minus(line.gross)};
}

void storeTaxes(Document document, qint64 number, const std::vector<TaxLine>& taxes)
{
    // The two tables differ only in their name and number column, and both statements take the
    // same nine values in the same order. That lets one loop serve both documents.
    const QString insert =
        document == Document::Invoice
            ? QStringLiteral("INSERT INTO InvoiceTaxes (InvoiceNo, LineNo, TouristTax, VatRate, "
                             "Net, ServiceCharge, Taxable, Vat, Gross) VALUES (?, ?, ?, ?, ?, ?, "
                             "?, ?, ?)")
            : QStringLiteral("INSERT INTO CreditNoteTaxes (CreditNoteNo, LineNo, TouristTax, "
                             "VatRate, Net, ServiceCharge, Taxable, Vat, Gross) VALUES (?, ?, ?, "
                             "?, ?, ?, ?, ?, ?)");
    // Counting starts at 1 for each document, so its taxes are expected to be stored in a single
    // call; a second call for the same document would use the same line numbers again.
    int lineNo = 0;
    for (const TaxLine& t : taxes)
        Database::cnHotel->execute(insert, {number, ++lineNo, t.touristTax ? 1 : 0, t.vatRate,
                                            t.net, t.serviceCharge, t.taxable, t.vat, t.gross});
}

std::vector<TaxLine> storedTaxes(Document document, qint64 number)
{
    std::vector<TaxLine> taxes;
    // The number alone does not say which kind of document it belongs to, so the caller must pass
    // the same Document that was used for storing. The result is empty when no tax rows exist.
    QSqlQuery q = store::readNow(
        document == Document::Invoice
            ? QStringLiteral("SELECT TouristTax, VatRate, Net, ServiceCharge, Taxable, Vat, "
                             "Gross FROM InvoiceTaxes WHERE InvoiceNo = ? ORDER BY LineNo")
            : QStringLiteral("SELECT TouristTax, VatRate, Net, ServiceCharge, Taxable, Vat, "
                             "Gross FROM CreditNoteTaxes WHERE CreditNoteNo = ? ORDER BY LineNo"),
        {number});
    while (q.next())
        taxes.push_back({q.value(0).toInt() != 0, text(q, 1), text(q, 2), text(q, 3), text(q, 4),
                         text(q, 5), text(q, 6)});
    return taxes;
}

std::optional<Invoice> find(qint64 number)
{
    // The columns are read by their position, 0 to 23, below. Add a new one at the end of the
    // list, or every later index shifts.
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT InvoiceNo, IssuedOn, IssuedAt, IssuedBy, HotelName, HotelAddress, "
                       "GuestID, Name, Address, City, State, Country, Company, Phone, RoomType, "
                       "RoomNo, CheckInDate, CheckOutDate, Nights, Charges, ServiceCharge, Vat, "
                       "Paid, Balance FROM Invoices WHERE InvoiceNo = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    Invoice invoice;
    invoice.number = q.value(0).toLongLong();
    invoice.issuedOn = text(q, 1);
    invoice.issuedAt = text(q, 2);
    invoice.issuedBy = text(q, 3);
    invoice.hotelName = text(q, 4);
    invoice.hotelAddress = text(q, 5);
    invoice.guestId = text(q, 6);
    invoice.name = text(q, 7);
    invoice.guest = {text(q, 8), text(q, 9), text(q, 10), text(q, 11), text(q, 12), text(q, 13)};
    invoice.roomType = text(q, 14);
    invoice.roomNo = text(q, 15);
    invoice.checkInDate = text(q, 16);
    invoice.checkOutDate = text(q, 17);
    invoice.nights = q.value(18).toInt();
    invoice.charges = text(q, 19);
    invoice.serviceCharge = text(q, 20);
    invoice.vat = text(q, 21);
    invoice.paid = text(q, 22);
    invoice.balance = text(q, 23);
    QSqlQuery lines = store::readNow(
        QStringLiteral("SELECT Section, LineDate, Description, Quantity, UnitPrice, Amount, "
                       "ServiceCharge, Vat FROM InvoiceLines WHERE InvoiceNo = ? ORDER BY LineNo"),
        {number});
    // Any section other than the stored payment word is read as a charge.
    while (lines.next())
        invoice.lines.push_back(
            {text(lines, 0) == PaymentSection ? Line::Section::Payment : Line::Section::Charge,
             text(lines, 1), text(lines, 2), text(lines, 3), text(lines, 4), text(lines, 5),
             text(lines, 6), text(lines, 7)});
    const auto seller = store::firstRowNow(
        QStringLiteral("SELECT VatNumber FROM InvoiceSeller WHERE InvoiceNo = ?"), {number});
    // The seller row decides, not the tax rows: an invoice that has one but no taxes still counts
    // as stating them. Without the row the VAT number and taxes stay empty, and the caller can
    // tell this from taxesStated.
    if (seller) {
        invoice.taxesStated = true;
        invoice.vatNumber = PaymentLog::storedText(seller->value(0));
        invoice.taxes = storedTaxes(Document::Invoice, number);
    }
    return invoice;
}

std::vector<Summary> search(Criterion criterion, const QString& typed, QString* problem)
{
    // Stays empty when nothing was typed, and the query then lists every invoice. The problem text
    // is set only when the input cannot be read and is not cleared otherwise, so the caller should
    // pass in an empty one.
    QString where;
    QVariantList values;
    const QString wanted = typed.trimmed();
    if (!wanted.isEmpty()) {
        switch (criterion) {
        case Criterion::Number: {
            bool ok = false;
            const qint64 number = wanted.toLongLong(&ok);
            // The whole text has to be a number, so "12a" is refused. So are 0 and negative
            // numbers, because the sequence starts at 1.
            if (!ok || number <= 0) {
                if (problem)
                    *problem = QCoreApplication::translate(
                        "Invoices", "Invoice number: type the number printed on the "
                                    "invoice, as 12.");
                return {};
            }
            where = QStringLiteral(" WHERE InvoiceNo = ?");
            values = {number};
            break;
        }
        // The condition only narrows the rows; the loop at the end makes the final test. A letter
        // such as é takes one byte in Latin-1 and two in UTF-8, so the two forms differ for text
        // that is not plain ASCII. The search then leaves the condition empty and tests every
        // invoice in the loop.
        case Criterion::Guest:
            // Compared without LIKE, so that % and _ match themselves. SQLite folds the case
            // of plain ASCII letters only: other texts are compared below, row by row.
            if (wanted.toLatin1() != wanted.toUtf8() || beginning(wanted) != wanted.toLower())
                break;
            where = QStringLiteral(" WHERE substr(lower(Name), 1, ?) = ? OR "
                                   "substr(lower(GuestID), 1, ?) = ?");
            // The length and the text are bound once for the name and once for the ID: "Ann" gives
            // 3 and "ann" twice. The length fits SQLite's count of characters because only ASCII
            // text gets this far.
            values = {wanted.size(), beginning(wanted), wanted.size(), beginning(wanted)};
            break;
        case Criterion::Date: {
            const QDate date = DateText::parseShortDate(wanted);
            if (!date.isValid()) {
                if (problem)
                    *problem = QCoreApplication::translate(
                                   "Invoices", "Date: type the date the invoice was issued on, "
                                               "as %1.")
                                   .arg(DateText::shortDate(Clock::today()));
                return {};
            }
            where = QStringLiteral(" WHERE IssuedOn = ?");
            // The typed date is turned into the form in which issue writes IssuedOn, so a plain
            // text comparison finds the day.
            values = {DateText::storedDate(date)};
            break;
        }
        }
    }
    std::vector<Summary> found;
    // Only fixed conditions are put into the statement, while what was typed is bound as a value.
    // An invoice without a credit note gives NULL in the last column, which toLongLong reads as 0,
    // the value Summary uses for none.
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT InvoiceNo, IssuedOn, GuestID, Name, RoomNo, Charges, Balance, "
                       "(SELECT CreditNoteNo FROM CreditNotes c WHERE c.InvoiceNo = "
                       "Invoices.InvoiceNo) FROM Invoices%1 ORDER BY InvoiceNo DESC")
            .arg(where),
        values);
    while (q.next()) {
        Summary s{q.value(0).toLongLong(),
                  text(q, 1),
                  text(q, 2),
                  text(q, 3),
                  text(q, 4),
                  text(q, 5),
                  text(q, 6),
                  q.value(7).toLongLong()};
        // SQLite folds only ASCII letters; the exact test for the rest.
        if (criterion == Criterion::Guest && !wanted.isEmpty() &&
            !s.name.toCaseFolded().startsWith(beginning(wanted)) &&
            !s.guestId.toCaseFolded().startsWith(beginning(wanted)))
            continue;
        found.push_back(std::move(s));
    }
    return found;
}

} // namespace Invoices
