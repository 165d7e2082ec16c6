#include "payments/rules/Folio.h"

#include "core/DateText.h"
#include "payments/rules/PaymentLog.h"
#include "payments/rules/TaxSettings.h"
#include "store/Action.h"
#include "store/Ledger.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace Folio {

namespace {

// The Rate_Table column of each room type.
const char* const roomTypes[] = {"Single Room", "Double Room", "Suite Room", "Deluxe Suite"};
const char* const rateColumns[] = {"SingleRoom", "DoubleRoom", "SuiteRoom", "DeluxeSuite"};

// A change of the room type's rate: nights before `changedOn` were charged `oldRate`.
struct RateChange {
    QString changedOn; // stored date
    Money oldRate;
};

std::vector<RateChange> rateChangesAfter(const QString& roomType, const QDate& from)
{
    std::vector<RateChange> changes;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT ChangedOn, OldRate FROM RateChanges WHERE RoomType = ? AND "
                       "ChangedOn > ? ORDER BY ChangeID"),
        {roomType, DateText::storedDate(from)});
    while (q.next())
        changes.push_back({q.value(0).toString(), PaymentLog::amountOf(q.value(1))});
    return changes;
}

// The rate of the night that begins on `night`: the rate the first later change replaced, or
// the present rate when none came after it.
Money rateOfNight(const QDate& night, const std::vector<RateChange>& changes, Money present)
{
    const QString date = DateText::storedDate(night);
    for (const RateChange& change : changes)
        if (change.changedOn > date)
            return change.oldRate;
    return present;
}

QString roomText(const Stay& stay)
{
    return QStringLiteral("%1 %2").arg(stay.roomType, stay.roomNo).trimmed();
}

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
    Line line =
        makeLine(Line::Kind::Posted, checkIn, QCoreApplication::translate("Folio", "Tourist tax"),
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

// One line per run of nights at one rate.
bool addRoomNights(Statement& s, const QDate& checkIn)
{
    const Money present = s.rate;
    if (s.nights <= 0) {
        const std::optional<Money> amount = present.timesWhole(s.nights);
        if (!amount)
            return false;
        s.charges.push_back(chargeLine(makeLine(Line::Kind::Room, checkIn, roomText(s.stay),
                                                QString::number(s.nights), present, *amount)));
        return true;
    }
    const std::vector<RateChange> changes = rateChangesAfter(s.stay.roomType, checkIn);
    int runStart = 0;
    Money runRate = rateOfNight(checkIn, changes, present);
    for (int night = 1; night <= s.nights; ++night) {
        const Money rate =
            night < s.nights ? rateOfNight(checkIn.addDays(night), changes, present) : Money();
        if (night < s.nights && rate == runRate)
            continue;
        const int count = night - runStart;
        const std::optional<Money> amount = runRate.timesWhole(count);
        if (!amount)
            return false;
        const QDate first = checkIn.addDays(runStart);
        const QString description =
            count == 1 ? QStringLiteral("%1, night of %2").arg(roomText(s.stay), shownDate(first))
                       : QStringLiteral("%1, %2 nights from %3")
                             .arg(roomText(s.stay))
                             .arg(count)
                             .arg(shownDate(first));
        s.charges.push_back(chargeLine(makeLine(Line::Kind::Room, first, description,
                                                QString::number(count), runRate, *amount)));
        runStart = night;
        runRate = rate;
    }
    return true;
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

// The advance, then every payment logged after the entry that opened the account.
void addPayments(Statement& s, const QDate& checkIn)
{
    const Money advance = PaymentLog::amountOf(s.stay.advance);
    std::vector<Line> later;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT Room_Type, Room_No, payment, Payment_Date, Payment_Type FROM "
                       "Payment_log WHERE GuestID = ? ORDER BY rowid"),
        {s.stay.guestId});
    while (q.next()) {
        if (PaymentLog::isOpeningEntry(q.value(0).toString(), q.value(1).toString())) {
            later.clear();
            continue;
        }
        const QString type = q.value(4).toString();
        later.push_back(makeLine(
            Line::Kind::Payment, DateText::fromStoredDate(q.value(3).toString()),
            type.isEmpty() ? QStringLiteral("Payment") : QStringLiteral("Payment (%1)").arg(type),
            {}, {}, PaymentLog::amountOf(q.value(2))));
    }
    if (!advance.isZero())
        s.payments.push_back(
            makeLine(Line::Kind::Advance, checkIn, QStringLiteral("Advance"), {}, {}, advance));
    s.payments.insert(s.payments.end(), later.begin(), later.end());
}

bool addUpTotals(Statement& s)
{
    MoneyTotal room, charges, service, vat, paid;
    for (const Line& line : s.charges) {
        if (line.kind == Line::Kind::Room)
            room.add(line.amount);
        charges.add(line.gross);
        service.add(line.serviceCharge);
        vat.add(line.vat);
    }
    for (const Line& line : s.payments)
        paid.add(line.amount);
    const auto r = room.value(), c = charges.value(), sc = service.value(), v = vat.value(),
               p = paid.value();
    if (!r || !c || !sc || !v || !p)
        return false;
    const std::optional<Money> balance = c->minus(*p);
    if (!balance)
        return false;
    s.roomCharges = *r;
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
    const QDate checkIn = DateText::parseShortDate(stay.checkInDate);
    const std::optional<Money> rate = currentRate(stay.roomType);
    if (!checkIn.isValid())
        s.status = Statement::Status::UnreadableDate;
    else if (!rate)
        s.status = Statement::Status::UnknownRoomType;
    else {
        s.nights = nightsBetween(checkIn, asOf);
        s.rate = *rate;
        if (!addRoomNights(s, checkIn))
            s.status = Statement::Status::TooLarge;
    }
    const Taxes::Setup taxes = TaxSettings::current();
    if (s.ok() && !addTouristTax(s, taxes, checkIn))
        s.status = Statement::Status::TooLarge;
    // What was posted and paid is listed even when the nights cannot be worked out.
    addPostedCharges(s);
    addPayments(s, checkIn);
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
