#include "payments/rules/Folio.h"

#include "core/DateText.h"
#include "payments/rules/PaymentLog.h"
#include "payments/rules/TaxSettings.h"
#include "store/Action.h"
#include "store/Ledger.h"
#include "payments/rules/StayLedger.h"

#include <algorithm>

#include <QCoreApplication>
#include <QSqlQuery>

namespace Folio {

namespace {

// The Rate_Table column of each room type.
const char* const roomTypes[] = {"Single Room", "Double Room", "Suite Room", "Deluxe Suite"};
const char* const rateColumns[] = {"SingleRoom", "DoubleRoom", "SuiteRoom", "DeluxeSuite"};

Line makeLine(Line::Kind kind, const QDate& date, const QString& description,
              const QString& quantity, Money unitPrice, Money amount)
{
    Line line;
    line.kind = kind;
    line.date = date;
    line.description = description;
    line.quantity = quantity;
    line.unitPrice = unitPrice;
    line.amount = amount;
    return line;
}

// Bar orders are food and drink; other charges, and corrections of either, are other.
QString taxClassOfCharge(const QString& kind)
{
    return kind == BarKind ? Ledger::TaxClass::FoodAndDrink : Ledger::TaxClass::Other;
}

// The taxes of a charge line are worked out with the whole bill's (taxesOfCharges).
Line chargeLine(Line line)
{
    if (line.kind == Line::Kind::Room)
        line.taxClass = Ledger::TaxClass::Rooms;
    return line;
}

// The tourist tax of the nights, a line of its own, when the hotel charges one.
bool addTouristTax(Statement& s, const Taxes::Setup& setup, const QDate& checkIn)
{
    const std::optional<Money> tax = Taxes::touristTax(s.nights, setup);
    if (!tax)
        return false;
    if (tax->isZero())
        return true;
    Line line = makeLine(Line::Kind::Posted, checkIn, QStringLiteral("Tourist tax"),
                         QString::number(s.nights), setup.touristTaxPerNight, *tax);
    line.taxClass = Taxes::TouristTaxClass;
    s.charges.push_back(line);
    return true;
}

// Each charge's gross, service charge and VAT, and the bill's taxes per rate, worked out once
// per rate so that the lines add up to them.
bool taxesOfCharges(Statement& s, const Taxes::Setup& setup)
{
    std::vector<Taxes::Charge> charges;
    for (const Line& line : s.charges)
        charges.push_back({line.amount, line.taxClass});
    const std::optional<Taxes::Bill> bill = Taxes::billOf(charges, setup);
    if (!bill)
        return false;
    for (std::size_t i = 0; i < s.charges.size(); ++i) {
        s.charges[i].gross = bill->charges[i].gross;
        s.charges[i].serviceCharge = bill->charges[i].serviceCharge;
        s.charges[i].vat = bill->charges[i].vat;
    }
    s.taxes = bill->rates;
    return true;
}

// Whether two nights run on in one line: the next date, the same room and rate, neither
// taken back.
bool continuesRun(const Line& run, const Ledger::Entry& night, int runLength)
{
    return run.kind == Line::Kind::Room && !run.corrected && run.roomType == night.roomType &&
           run.roomNo == night.roomNo && run.unitPrice == night.unitPrice &&
           run.date.addDays(runLength) == night.entryDate;
}

QString runDescription(const Ledger::Entry& first, int count)
{
    const QString room = QStringLiteral("%1 %2").arg(first.roomType, first.roomNo).trimmed();
    return count == 1 ? QStringLiteral("%1, night of %2").arg(room, shownDate(first.entryDate))
                      : QStringLiteral("%1, %2 nights from %3")
                            .arg(room)
                            .arg(count)
                            .arg(shownDate(first.entryDate));
}

// The nights of the stay, posted and due, one line per run of nights in one room at one rate;
// a night taken back keeps a line of its own, so that its correction can be read beside it.
bool addNights(Statement& s, const std::vector<Ledger::Entry>& nights,
               const std::vector<Ledger::Entry>& entries)
{
    const Ledger::Entry* runFirst = nullptr;
    int runLength = 0;
    for (const Ledger::Entry& night : nights) {
        const bool takenBack = StayLedger::isTakenBack(night, entries);
        if (!takenBack)
            ++s.nights;
        if (!takenBack && runFirst && continuesRun(s.charges.back(), night, runLength)) {
            Line& run = s.charges.back();
            const std::optional<Money> amount = run.amount.plus(night.amount);
            if (!amount)
                return false;
            ++runLength;
            run.amount = *amount;
            run.quantity = QString::number(runLength);
            run.description = runDescription(*runFirst, runLength);
            s.charges.back() = chargeLine(run);
            continue;
        }
        Line line = makeLine(Line::Kind::Room, night.entryDate, runDescription(night, 1),
                             QStringLiteral("1"), night.unitPrice, night.amount);
        line.roomType = night.roomType;
        line.roomNo = night.roomNo;
        line.corrected = takenBack;
        // A night taken back keeps its entry's number, so that the folio can show its
        // correction beside it; nights of a run are named by their first night's.
        line.entryId = night.entryId;
        s.charges.push_back(chargeLine(line));
        runFirst = takenBack ? nullptr : &night;
        runLength = 1;
    }
    return true;
}

QString entryDescription(const Ledger::Entry& e)
{
    return e.reason.isEmpty() ? e.description
                              : QStringLiteral("%1 (%2)").arg(e.description, e.reason);
}

// Every entry of the stay other than its nights: corrections and credits among the charges,
// money among the payments.
void addEntries(Statement& s, const std::vector<Ledger::Entry>& entries)
{
    for (const Ledger::Entry& e : entries) {
        if (e.kind == Ledger::Kind::Night)
            continue;
        const bool paid = Ledger::sideOf(e.kind) == Ledger::Side::Paid;
        const bool advance =
            e.kind == Ledger::Kind::Advance || e.kind == Ledger::Kind::AdvanceCorrection;
        Line line = makeLine(
            paid ? (advance ? Line::Kind::Advance : Line::Kind::Payment) : Line::Kind::Adjustment,
            e.entryDate, entryDescription(e), e.quantity, paid ? Money() : e.unitPrice, e.amount);
        line.entryId = e.entryId;
        line.method = e.method;
        if (paid) {
            s.payments.push_back(line);
        } else {
            line.taxClass = e.taxClass.isEmpty() ? Ledger::TaxClass::Rooms : e.taxClass;
            s.charges.push_back(chargeLine(line));
        }
    }
}

// Charges posted to the room since the guest's last invoice under this ID (an ID may be given
// out again after a check-out).
void addPostedCharges(Statement& s)
{
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT ChargeID, Description, Quantity, UnitPrice, Amount, PostedOn, "
                       "Kind, Reason, EXISTS (SELECT 1 FROM FolioCharges c WHERE c.Corrects = "
                       "f.ChargeID) FROM FolioCharges f WHERE GuestID = ? AND ChargeID > (SELECT "
                       "coalesce(max(LastChargeID), 0) FROM Invoices WHERE GuestID = ?) "
                       "ORDER BY ChargeID"),
        {s.stay.guestId, s.stay.guestId});
    while (q.next()) {
        QString description = q.value(1).toString();
        if (q.value(6).toString() == CorrectionKind && !q.value(7).toString().isEmpty())
            description += QStringLiteral(" (%1)").arg(q.value(7).toString());
        Line line = chargeLine(
            makeLine(Line::Kind::Posted, DateText::fromStoredDate(q.value(5).toString()),
                     description, q.value(2).toString(), PaymentLog::amountOf(q.value(3)),
                     PaymentLog::amountOf(q.value(4))));
        line.chargeId = q.value(0).toLongLong();
        line.taxClass = taxClassOfCharge(q.value(6).toString());
        line.corrected = q.value(8).toBool();
        s.charges.push_back(line);
    }
    s.lastChargeId =
        store::numberNow(QStringLiteral("SELECT coalesce(max(ChargeID), 0) FROM FolioCharges"));
}

bool addUpTotals(Statement& s)
{
    MoneyTotal charges, service, vat, paid;
    for (const Line& line : s.charges) {
        charges.add(line.gross);
        service.add(line.serviceCharge);
        vat.add(line.vat);
    }
    for (const Line& line : s.payments)
        paid.add(line.amount);
    const auto c = charges.value(), sc = service.value(), v = vat.value(), p = paid.value();
    if (!c || !sc || !v || !p)
        return false;
    const std::optional<Money> balance = c->minus(*p);
    if (!balance)
        return false;
    s.totalCharges = *c;
    s.serviceCharge = *sc;
    s.vat = *v;
    s.paid = *p;
    s.balance = *balance;
    return true;
}

} // namespace

int nightsBetween(const QDate& checkIn, const QDate& asOf)
{
    const auto days = static_cast<int>(checkIn.daysTo(asOf));
    return days == 0 ? 1 : days;
}

std::optional<Money> currentRate(const QString& roomType)
{
    for (int i = 0; i < 4; ++i) {
        if (roomType != QLatin1String(roomTypes[i]))
            continue;
        const auto rates =
            store::firstRowNow(QStringLiteral("SELECT %1 FROM Rate_Table ORDER BY rowid LIMIT 1")
                                   .arg(QLatin1String(rateColumns[i])));
        return rates ? PaymentLog::amountOf(rates->value(0)) : Money();
    }
    return std::nullopt;
}

Statement workOut(const Stay& stay, const QDate& asOf)
{
    Statement s;
    s.stay = stay;
    s.asOf = asOf;
    const StayLedger::Book book = StayLedger::bookOf(
        {stay.guestId, stay.checkInDate, stay.roomType, stay.roomNo, stay.advance});
    if (book.status == StayLedger::Book::Status::UnreadableDate)
        s.status = Statement::Status::UnreadableDate;
    else if (book.status == StayLedger::Book::Status::UnknownRoomType)
        s.status = Statement::Status::UnknownRoomType;
    else {
        s.rate = book.stay.agreedRate;
        // The nights posted, then the nights up to `asOf` that are still to be posted, as
        // they will be.
        std::vector<Ledger::Entry> nights;
        for (const Ledger::Entry& e : book.entries)
            if (e.kind == Ledger::Kind::Night)
                nights.push_back(e);
        const std::vector<Ledger::Entry> due =
            StayLedger::nightsDue(book, StayLedger::lastNightLeaving(book.stay.checkIn, asOf));
        nights.insert(nights.end(), due.begin(), due.end());
        std::stable_sort(nights.begin(), nights.end(),
                         [](const Ledger::Entry& a, const Ledger::Entry& b) {
                             return a.entryDate < b.entryDate;
                         });
        if (!addNights(s, nights, book.entries))
            s.status = Statement::Status::TooLarge;
    }
    const Taxes::Setup taxes = TaxSettings::current();
    if (s.ok() && !addTouristTax(s, taxes, book.stay.checkIn))
        s.status = Statement::Status::TooLarge;
    // What was posted and paid is listed even when the nights cannot be worked out.
    addEntries(s, book.entries);
    addPostedCharges(s);
    std::stable_sort(s.payments.begin(), s.payments.end(),
                     [](const Line& a, const Line& b) { return a.date < b.date; });
    if (!taxesOfCharges(s, taxes) || !addUpTotals(s))
        s.status = Statement::Status::TooLarge;
    return s;
}

std::optional<Stay> stayNow(const QString& guestId)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT Name, DOChk, RoomType, RoomNo, Advance FROM CheckIn_Table "
                       "WHERE GuID = ? ORDER BY rowid DESC LIMIT 1"),
        {guestId});
    if (!row)
        return std::nullopt;
    const auto text = [&row](int column) { return PaymentLog::storedText(row->value(column)); };
    return Stay{guestId, text(0), text(1), text(2), text(3), text(4)};
}

QString problemText(const Statement& s)
{
    switch (s.status) {
    case Statement::Status::Ok:
        return {};
    case Statement::Status::UnreadableDate:
        return QCoreApplication::translate(
                   "Folio", "The check-in date \"%1\" of guest %2 cannot be read as a date, "
                            "so the bill cannot be worked out. Correct the date in the guest's "
                            "record.")
            .arg(s.stay.checkInDate, s.stay.guestId);
    case Statement::Status::UnknownRoomType:
        return QCoreApplication::translate(
                   "Folio", "Guest %1 stays in a room of type \"%2\", which has no rate, so the "
                            "bill cannot be worked out.")
            .arg(s.stay.guestId, s.stay.roomType);
    case Statement::Status::TooLarge:
        return QCoreApplication::translate(
                   "Folio", "The bill or the payments of guest %1 pass the largest amount the "
                            "program keeps.")
            .arg(s.stay.guestId);
    }
    return {};
}

QString shownDate(const QDate& date)
{
    return date.isValid() ? DateText::shortDate(date) : QString();
}

} // namespace Folio
