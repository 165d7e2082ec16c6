#include "store/Schema.h"

#include "store/Dialect.h"
#include "store/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>

namespace Schema {

namespace {

const QString Text = QStringLiteral("TEXT");
const QString Any; // no affinity: number texts and numbers are kept as written

Table makeTable(const QString& name, std::initializer_list<std::pair<const char*, QString>> cols)
{
    Table table{name, {}};
    for (const auto& [colName, type] : cols)
        table.columns.push_back({QString::fromLatin1(colName), type});
    return table;
}

std::vector<Table> defineTables()
{
    std::vector<Table> t;
    t.push_back(
        makeTable(QStringLiteral("Password_Table"),
                  {{"FullName", Text}, {"UserName", Text}, {"Pass", Text}, {"AccessType", Text}}));
    t.push_back(makeTable(QStringLiteral("userlog_Table"), {{"UserName", Text},
                                                            {"Activity", Text},
                                                            {"LogDate", Text},
                                                            {"LogTime", Text},
                                                            {"Status", Text}}));
    t.push_back(makeTable(QStringLiteral("Company_Table"), {{"HotelName", Text},
                                                            {"Address", Text},
                                                            {"Phone", Text},
                                                            {"Email", Text},
                                                            {"Website", Text},
                                                            {"Fax", Text},
                                                            {"DateModified", Text}}));
    t.push_back(makeTable(QStringLiteral("Ticker"), {{"msgTitle", Text}, {"msgText", Text}}));
    t.push_back(makeTable(
        QStringLiteral("Rate_Table"),
        {{"SingleRoom", Any}, {"DoubleRoom", Any}, {"SuiteRoom", Any}, {"DeluxeSuite", Any}}));
    for (const char* room :
         {"SingleRoom_Table", "DoubleRoom_Table", "SuiteRoom_Table", "DeluxeSuite_Table"})
        t.push_back(makeTable(QString::fromLatin1(room), {{"RoomNo", Text}}));
    t.push_back(makeTable(QStringLiteral("CheckIn_Table"), {{"DOChk", Text},
                                                            {"GuID", Text},
                                                            {"Name", Text},
                                                            {"Address", Text},
                                                            {"City", Text},
                                                            {"State", Text},
                                                            {"Country", Text},
                                                            {"TOChk", Text},
                                                            {"Company", Text},
                                                            {"Designation", Text},
                                                            {"Phone", Text},
                                                            {"RoomType", Text},
                                                            {"RoomNo", Text},
                                                            {"Advance", Text}}));
    t.push_back(makeTable(QStringLiteral("CheckOut_Table"), {{"DOChkOut", Text},
                                                             {"TOChkOut", Text},
                                                             {"GuID", Text},
                                                             {"Name", Text},
                                                             {"Address", Text},
                                                             {"City", Text},
                                                             {"State", Text},
                                                             {"Country", Text},
                                                             {"Company", Text},
                                                             {"Designation", Text},
                                                             {"Phone", Text},
                                                             {"RoomType", Text},
                                                             {"RoomNo", Text},
                                                             {"PrevPayment", Text},
                                                             {"DOChk", Text},
                                                             {"TOChk", Text},
                                                             {"Balance", Text},
                                                             {"TotalBill", Text}}));
    t.push_back(
        makeTable(QStringLiteral("Reservation_Table"),
                  {{"ResID", Text}, {"Name", Text}, {"RoomType", Text}, {"ArrivalDate", Text}}));
    t.push_back(makeTable(QStringLiteral("Payment_Table"), {{"GuestID", Text},
                                                            {"Name", Text},
                                                            {"CheckIn_Date", Text},
                                                            {"Payment_Type", Text},
                                                            {"Room_Type", Text},
                                                            {"Room_No", Text},
                                                            {"Advance", Any},
                                                            {"payment", Any},
                                                            {"Total_Paid", Any},
                                                            {"Total_Bill", Any},
                                                            {"Date_Created", Text},
                                                            {"Date_Modified", Text},
                                                            {"User_Name", Text}}));
    t.push_back(makeTable(QStringLiteral("Payment_log"), {{"GuestID", Text},
                                                          {"Name", Text},
                                                          {"CheckIn_Date", Text},
                                                          {"Payment_Type", Text},
                                                          {"Room_Type", Text},
                                                          {"Room_No", Text},
                                                          {"Advance", Any},
                                                          {"payment", Any},
                                                          {"Total_Paid", Any},
                                                          {"Total_Bill", Any},
                                                          {"Payment_Date", Text},
                                                          {"User_Name", Text}}));
    t.push_back(
        makeTable(QStringLiteral("Drinks"), {{"Drink_Name", Text}, {"Drink_Category", Text}}));
    t.push_back(makeTable(QStringLiteral("Drink_price"),
                          {{"Drink_Name", Text}, {"Drink_Category", Text}, {"Price", Any}}));
    t.push_back(makeTable(QStringLiteral("PresentEmp_Table"), {{"EmpID", Text},
                                                               {"Name", Text},
                                                               {"Address", Text},
                                                               {"City", Text},
                                                               {"State", Text},
                                                               {"Pin", Text},
                                                               {"Phone", Text},
                                                               {"DOJ", Text},
                                                               {"Education", Text},
                                                               {"Designation", Text},
                                                               {"Department", Text},
                                                               {"Exp", Text}}));
    t.push_back(makeTable(QStringLiteral("DeletedEmp_Table"), {{"EmpID", Text},
                                                               {"Name", Text},
                                                               {"Address", Text},
                                                               {"City", Text},
                                                               {"State", Text},
                                                               {"Pin", Text},
                                                               {"Phone", Text},
                                                               {"Education", Text},
                                                               {"Designation", Text},
                                                               {"Department", Text},
                                                               {"Exp", Text},
                                                               {"DOJ", Text},
                                                               {"DOL", Text}}));
    const std::initializer_list<std::pair<const char*, QString>> payrollFigures = {
        {"EmpID", Text},           {"Name", Text},       {"Department", Text},
        {"Designation", Text},     {"PayMonth", Text},   {"HoursWorked", Any},
        {"HourlyRate", Any},       {"BasicSalary", Any}, {"TransportAllowance", Any},
        {"MedicalAllowance", Any}, {"GrossPay", Any},    {"Tax", Any},
        {"Pension", Any},          {"NetPay", Any}};
    Table payroll = makeTable(QStringLiteral("Payroll_Table"), payrollFigures);
    payroll.columns.push_back({QStringLiteral("DateProcessed"), Text});
    payroll.columns.push_back({QStringLiteral("ProcessedBy"), Text});
    t.push_back(payroll);
    Table payrollLog = makeTable(QStringLiteral("Payroll_log"), payrollFigures);
    payrollLog.columns.push_back({QStringLiteral("ResetDate"), Text});
    payrollLog.columns.push_back({QStringLiteral("ResetBy"), Text});
    t.push_back(payrollLog);
    return t;
}

// Lookups that the screens make on every action; none of them is unique.
std::vector<AddedObject> defineAddedObjects()
{
    const auto object = [](const char* name, const char* sql) {
        return AddedObject{QString::fromLatin1(name), QString::fromLatin1(sql)};
    };
    const auto serverOnly = [](const char* name, const char* serverSql) {
        return AddedObject{QString::fromLatin1(name), {}, QString::fromLatin1(serverSql)};
    };
    // A trigger in both engines' forms: on the file it runs `fileStatements`, on a server it
    // runs `serverCall`, a function of serverPrelude() doing the same work.
    const auto trigger = [](const char* name, const QString& when, const char* table,
                            const QString& fileStatements, const QString& serverCall) {
        const QString on = QStringLiteral("%1 %2 ON %3")
                               .arg(QString::fromLatin1(name), when, QString::fromLatin1(table));
        return AddedObject{
            QString::fromLatin1(name),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEGIN %2 END").arg(on, fileStatements),
            QStringLiteral("CREATE OR REPLACE TRIGGER %1 FOR EACH ROW EXECUTE FUNCTION %2")
                .arg(on, serverCall)};
    };
    // What the report's kept totals become when the log changes under them.
    const auto restartTotals = [&trigger](const char* name, const char* when) {
        return trigger(name, QString::fromLatin1(when), "Payment_log",
                       QStringLiteral("INSERT OR REPLACE INTO ReportTotals (Id, Generation, "
                                      "UpToEntry, Entries, Amount, ServiceCharge, Vat, LastEntry) "
                                      "VALUES (1, coalesce((SELECT Generation FROM ReportTotals "
                                      "WHERE Id = 1), 0) + 1, 0, 0, '0', '0', '0', NULL);"),
                       QStringLiteral("tesmar_restart_report_totals()"));
    };
    // What the statistics' kept stay counts become when a filed stay changes under them.
    const auto restartStayDays = [&trigger](const char* name, const char* when) {
        return trigger(name, QString::fromLatin1(when), "CheckOut_Table",
                       QStringLiteral("DELETE FROM StatisticsStayDays; INSERT OR REPLACE INTO "
                                      "StatisticsKept (Id, UpToStay, Generation) VALUES (1, 0, "
                                      "coalesce((SELECT Generation FROM StatisticsKept WHERE "
                                      "Id = 1), 0) + 1);"),
                       QStringLiteral("tesmar_restart_stay_days()"));
    };
    // Rows that stay as they were written: the file refuses to change or remove them.
    const auto keptAsWritten = [&trigger](const char* name, const char* event, const char* table) {
        const QString rows = QString::fromLatin1(table);
        return trigger(
            name, QStringLiteral("BEFORE %1").arg(QString::fromLatin1(event)), table,
            QStringLiteral("SELECT RAISE(ABORT, '%1 rows are kept as written');").arg(rows),
            QStringLiteral("tesmar_kept_as_written('%1')").arg(rows));
    };
    // INSERT OR REPLACE takes a row away without its delete triggers (unless recursive
    // triggers are on): a row kept as written refuses a new row with its key instead. A server
    // has no REPLACE; its ON CONFLICT DO UPDATE meets the update trigger.
    const auto neverReplaced = [](const char* name, const char* table, const char* sameKey) {
        const QString rows = QString::fromLatin1(table);
        AddedObject guard{
            QString::fromLatin1(name),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 WHEN EXISTS "
                           "(SELECT 1 FROM %2 WHERE %3) BEGIN SELECT RAISE(ABORT, '%2 rows are "
                           "kept as written'); END")
                .arg(QString::fromLatin1(name), rows, QString::fromLatin1(sameKey))};
        guard.fileOnly = true;
        return guard;
    };
    return {
        object("idx_checkin_guid",
               "CREATE INDEX IF NOT EXISTS idx_checkin_guid ON CheckIn_Table(GuID)"),
        object("idx_checkout_guid",
               "CREATE INDEX IF NOT EXISTS idx_checkout_guid ON CheckOut_Table(GuID)"),
        object("idx_payment_guestid",
               "CREATE INDEX IF NOT EXISTS idx_payment_guestid ON Payment_Table(GuestID)"),
        object("idx_paymentlog_guestid",
               "CREATE INDEX IF NOT EXISTS idx_paymentlog_guestid ON Payment_log(GuestID)"),
        object("idx_employee_empid",
               "CREATE INDEX IF NOT EXISTS idx_employee_empid ON PresentEmp_Table(EmpID)"),
        object("idx_deletedemp_empid",
               "CREATE INDEX IF NOT EXISTS idx_deletedemp_empid ON DeletedEmp_Table(EmpID)"),
        object(
            "idx_payroll_emp_month",
            "CREATE INDEX IF NOT EXISTS idx_payroll_emp_month ON Payroll_Table(EmpID, PayMonth)"),
        object("idx_payrolllog_empid",
               "CREATE INDEX IF NOT EXISTS idx_payrolllog_empid ON Payroll_log(EmpID)"),
        // Lookups of the daily report's searches.
        object("idx_payment_name",
               "CREATE INDEX IF NOT EXISTS idx_payment_name ON Payment_Table(Name COLLATE NOCASE)"),
        object(
            "idx_payment_datemodified",
            "CREATE INDEX IF NOT EXISTS idx_payment_datemodified ON Payment_Table(Date_Modified)"),
        object("idx_paymentlog_type",
               "CREATE INDEX IF NOT EXISTS idx_paymentlog_type ON Payment_log(Payment_Type "
               "COLLATE NOCASE)"),
        // A server compares a search's beginning, either case, as lower(column) LIKE
        // lower(?) (see Dialect), which only an index of the lower-case text in byte order
        // serves; the file's NOCASE indexes above serve its LIKE. The column itself is in the
        // index too, so that the matches are counted from the index alone.
        serverOnly("idx_payment_name_lower",
                   "CREATE INDEX IF NOT EXISTS idx_payment_name_lower ON "
                   "Payment_Table (lower(Name) text_pattern_ops) INCLUDE (Name)"),
        serverOnly("idx_paymentlog_type_lower",
                   "CREATE INDEX IF NOT EXISTS idx_paymentlog_type_lower ON "
                   "Payment_log (lower(Payment_Type) text_pattern_ops) INCLUDE (Payment_Type)"),
        // A server looks guest IDs up in either case through these (see GuestIds); the file
        // looks up every case form through the indexes on the IDs above.
        serverOnly("idx_checkin_guid_lower", "CREATE INDEX IF NOT EXISTS idx_checkin_guid_lower "
                                             "ON CheckIn_Table (lower(GuID))"),
        serverOnly("idx_checkout_guid_lower", "CREATE INDEX IF NOT EXISTS "
                                              "idx_checkout_guid_lower ON CheckOut_Table "
                                              "(lower(GuID))"),
        serverOnly("idx_payment_guestid_lower", "CREATE INDEX IF NOT EXISTS "
                                                "idx_payment_guestid_lower ON Payment_Table "
                                                "(lower(GuestID))"),
        serverOnly("idx_paymentlog_guestid_lower", "CREATE INDEX IF NOT EXISTS "
                                                   "idx_paymentlog_guestid_lower ON Payment_log "
                                                   "(lower(GuestID))"),
        // Tables of later features, each followed by its indexes, go here.
        // The daily report's totals of the payment log up to an entry, so that opening the
        // report sums only what was logged since. The file itself starts them over (a new
        // generation, nothing summed) whenever a logged amount changes or an entry goes.
        object("ReportTotals",
               "CREATE TABLE IF NOT EXISTS ReportTotals (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
               "Generation INTEGER NOT NULL, UpToEntry INTEGER NOT NULL, Entries INTEGER NOT NULL, "
               "Amount TEXT NOT NULL, ServiceCharge TEXT NOT NULL, Vat TEXT NOT NULL, "
               "LastEntry TEXT)"),
        restartTotals("ReportTotals_amountChanged",
                      "AFTER UPDATE OF Room_Type, Room_No, Advance, payment"),
        restartTotals("ReportTotals_entryRemoved", "AFTER DELETE"),
        // Bookings with dates: one row per booking, whatever became of it.
        object("Bookings",
               "CREATE TABLE IF NOT EXISTS Bookings ("
               "BookingID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Address TEXT, City TEXT, "
               "State TEXT, Country TEXT, Company TEXT, Designation TEXT, Phone TEXT, "
               "RoomType TEXT NOT NULL, RoomNo TEXT NOT NULL DEFAULT '', Arrival TEXT NOT NULL, "
               "Departure TEXT NOT NULL, Guests INTEGER NOT NULL DEFAULT 1, Deposit TEXT, "
               "Note TEXT, Status TEXT NOT NULL, GuestID TEXT, Version INTEGER NOT NULL DEFAULT 1, "
               "CreatedOn TEXT, CreatedBy TEXT, ModifiedOn TEXT, ModifiedBy TEXT)"),
        object(
            "idx_bookings_room",
            "CREATE INDEX IF NOT EXISTS idx_bookings_room ON Bookings(RoomType, RoomNo, Departure)"),
        object(
            "idx_bookings_status_arrival",
            "CREATE INDEX IF NOT EXISTS idx_bookings_status_arrival ON Bookings(Status, Arrival)"),
        object(
            "idx_bookings_status_departure",
            "CREATE INDEX IF NOT EXISTS idx_bookings_status_departure ON Bookings(Status, Departure)"),
        object("idx_bookings_guestid",
               "CREATE INDEX IF NOT EXISTS idx_bookings_guestid ON Bookings(GuestID)"),
        // Cleaning status of each room; a room without a row is clean.
        object("RoomCleaning",
               "CREATE TABLE IF NOT EXISTS RoomCleaning (RoomType TEXT NOT NULL, "
               "RoomNo TEXT NOT NULL, Status TEXT NOT NULL, ChangedOn TEXT, ChangedBy TEXT)"),
        object("idx_roomcleaning_room",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_roomcleaning_room ON "
               "RoomCleaning(RoomType, RoomNo)"),
        // The morning each guest in the house is due to leave (ISO date), kept from check-in
        // until check-out; a guest without a row began the stay before departures were kept.
        object("StayDepartures",
               "CREATE TABLE IF NOT EXISTS StayDepartures (GuestID TEXT NOT NULL, "
               "Departure TEXT NOT NULL, ChangedOn TEXT, ChangedBy TEXT)"),
        object("idx_staydepartures_guest",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_staydepartures_guest ON "
               "StayDepartures(GuestID)"),
        // The daily report's list in guest-ID order, letters of either case together, and
        // its entries between two dates.
        object("idx_paymentlog_guestid_nocase",
               "CREATE INDEX IF NOT EXISTS idx_paymentlog_guestid_nocase ON "
               "Payment_log(GuestID COLLATE NOCASE)"),
        object("idx_paymentlog_date",
               "CREATE INDEX IF NOT EXISTS idx_paymentlog_date ON Payment_log(Payment_Date)"),
        // The hotel statistics' filed stays counted by day of arrival and of departure, up to
        // a check-out row, so that a reading looks only at the stays filed since. The file
        // starts them over (a new generation, nothing counted) whenever a filed stay's dates
        // change or a filed stay goes.
        object("StatisticsStayDays",
               "CREATE TABLE IF NOT EXISTS StatisticsStayDays (Day TEXT NOT NULL, "
               "Arrivals INTEGER NOT NULL, Departures INTEGER NOT NULL)"),
        object("idx_statistics_day",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_statistics_day ON StatisticsStayDays(Day)"),
        object("StatisticsKept",
               "CREATE TABLE IF NOT EXISTS StatisticsKept (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
               "UpToStay INTEGER NOT NULL, Generation INTEGER NOT NULL)"),
        restartStayDays("StatisticsKept_stayChanged", "AFTER UPDATE OF DOChk, DOChkOut"),
        restartStayDays("StatisticsKept_stayRemoved", "AFTER DELETE"),
        // Charges posted to a guest's room (bar orders, other charges) and their corrections.
        // A posted line is never changed or removed: a correction is a new line of its own.
        object("FolioCharges",
               "CREATE TABLE IF NOT EXISTS FolioCharges (ChargeID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, GuestID TEXT NOT NULL, Kind TEXT NOT NULL, Description TEXT NOT "
               "NULL, Quantity TEXT NOT NULL, UnitPrice TEXT NOT NULL, Amount TEXT NOT NULL, "
               "Corrects INTEGER, Reason TEXT, PostedOn TEXT NOT NULL, PostedAt TEXT, "
               "PostedBy TEXT)"),
        object("idx_foliocharges_guest",
               "CREATE INDEX IF NOT EXISTS idx_foliocharges_guest ON FolioCharges(GuestID, "
               "ChargeID)"),
        keptAsWritten("FolioCharges_neverChanged", "UPDATE", "FolioCharges"),
        keptAsWritten("FolioCharges_neverRemoved", "DELETE", "FolioCharges"),
        neverReplaced("FolioCharges_neverReplaced", "FolioCharges", "ChargeID = NEW.ChargeID"),
        // Every change of a nightly rate, so that each night of a stay is charged at the rate
        // in force that night.
        object("RateChanges",
               "CREATE TABLE IF NOT EXISTS RateChanges (ChangeID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, ChangedOn TEXT NOT NULL, RoomType TEXT NOT NULL, OldRate TEXT NOT "
               "NULL, NewRate TEXT NOT NULL, ChangedBy TEXT)"),
        object("idx_ratechanges_type",
               "CREATE INDEX IF NOT EXISTS idx_ratechanges_type ON RateChanges(RoomType, "
               "ChangedOn)"),
        // Invoices as issued at check-out, with their lines; numbered from one counter that
        // the check-out's transaction moves on, so the numbers have no gaps.
        object("InvoiceCounter",
               "CREATE TABLE IF NOT EXISTS InvoiceCounter (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
               "LastNo INTEGER NOT NULL)"),
        object("Invoices",
               "CREATE TABLE IF NOT EXISTS Invoices (InvoiceNo INTEGER PRIMARY KEY, IssuedOn TEXT "
               "NOT NULL, IssuedAt TEXT NOT NULL, IssuedBy TEXT, HotelName TEXT, HotelAddress "
               "TEXT, GuestID TEXT NOT NULL, Name TEXT, Address TEXT, City TEXT, State TEXT, "
               "Country TEXT, Company TEXT, Phone TEXT, RoomType TEXT, RoomNo TEXT, CheckInDate "
               "TEXT, CheckOutDate TEXT, Nights INTEGER, Charges TEXT NOT NULL, ServiceCharge "
               "TEXT NOT NULL, Vat TEXT NOT NULL, Paid TEXT NOT NULL, Balance TEXT NOT NULL, "
               "LastChargeID INTEGER NOT NULL)"),
        object("idx_invoices_guest",
               "CREATE INDEX IF NOT EXISTS idx_invoices_guest ON Invoices(GuestID)"),
        object("idx_invoices_name",
               "CREATE INDEX IF NOT EXISTS idx_invoices_name ON Invoices(Name COLLATE NOCASE)"),
        object("idx_invoices_issuedon",
               "CREATE INDEX IF NOT EXISTS idx_invoices_issuedon ON Invoices(IssuedOn)"),
        object("InvoiceLines",
               "CREATE TABLE IF NOT EXISTS InvoiceLines (InvoiceNo INTEGER NOT NULL, LineNo "
               "INTEGER NOT NULL, Section TEXT NOT NULL, LineDate TEXT, Description TEXT NOT "
               "NULL, Quantity TEXT, UnitPrice TEXT, Amount TEXT NOT NULL, ServiceCharge TEXT, "
               "Vat TEXT)"),
        object("idx_invoicelines_no",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_invoicelines_no ON InvoiceLines(InvoiceNo, "
               "LineNo)"),
        keptAsWritten("Invoices_neverChanged", "UPDATE", "Invoices"),
        keptAsWritten("Invoices_neverRemoved", "DELETE", "Invoices"),
        neverReplaced("Invoices_neverReplaced", "Invoices", "InvoiceNo = NEW.InvoiceNo"),
        keptAsWritten("InvoiceLines_neverChanged", "UPDATE", "InvoiceLines"),
        keptAsWritten("InvoiceLines_neverRemoved", "DELETE", "InvoiceLines"),
        neverReplaced("InvoiceLines_neverReplaced", "InvoiceLines",
                      "InvoiceNo = NEW.InvoiceNo AND LineNo = NEW.LineNo"),
        // A receipt for each payment taken, as it was handed over.
        object("Receipts",
               "CREATE TABLE IF NOT EXISTS Receipts (ReceiptNo INTEGER PRIMARY KEY "
               "AUTOINCREMENT, IssuedOn TEXT NOT NULL, IssuedAt TEXT NOT NULL, TakenBy TEXT, "
               "HotelName TEXT, HotelAddress TEXT, GuestID TEXT NOT NULL, Name TEXT, RoomType "
               "TEXT, RoomNo TEXT, PaymentType TEXT, Amount TEXT NOT NULL, PaidSoFar TEXT NOT "
               "NULL, Balance TEXT NOT NULL)"),
        object("idx_receipts_guest",
               "CREATE INDEX IF NOT EXISTS idx_receipts_guest ON Receipts(GuestID)"),
        keptAsWritten("Receipts_neverChanged", "UPDATE", "Receipts"),
        keptAsWritten("Receipts_neverRemoved", "DELETE", "Receipts"),
        neverReplaced("Receipts_neverReplaced", "Receipts", "ReceiptNo = NEW.ReceiptNo"),
        // Settings of the hotel that more than one screen reads (the day-change hour, the tax
        // set-up), one value per name.
        object("HotelSettings",
               "CREATE TABLE IF NOT EXISTS HotelSettings (Name TEXT NOT NULL, Value TEXT)"),
        object("idx_hotelsettings_name",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_hotelsettings_name ON HotelSettings(Name)"),
        // Each guest's stay from check-in to check-out: the room held now and the nightly rate
        // agreed for the stay. What the stay cost and what was paid are its ledger entries.
        object("Stays",
               "CREATE TABLE IF NOT EXISTS Stays (StayID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "GuestID TEXT NOT NULL, CheckInDate TEXT NOT NULL, RoomType TEXT NOT NULL, "
               "RoomNo TEXT NOT NULL, AgreedRate TEXT NOT NULL, BookingID INTEGER, "
               "OpenedOn TEXT NOT NULL, OpenedBy TEXT, ClosedOn TEXT)"),
        object("idx_stays_guest",
               "CREATE INDEX IF NOT EXISTS idx_stays_guest ON Stays(GuestID, ClosedOn)"),
        // Accounts that hold what guests or companies owe after they left, or keep in credit.
        object("OpenAccounts",
               "CREATE TABLE IF NOT EXISTS OpenAccounts (AccountID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, Name TEXT NOT NULL, Company TEXT, GuestID TEXT, OpenedOn TEXT NOT "
               "NULL, OpenedBy TEXT)"),
        // The guests' books: every amount that reaches a bill or an account, written once.
        // A night is posted once per stay and date (NightKey); a correction is an entry of its
        // own that names the entry it corrects.
        object("LedgerEntries",
               "CREATE TABLE IF NOT EXISTS LedgerEntries (EntryID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, StayID INTEGER, GuestID TEXT, BookingID INTEGER, AccountID "
               "INTEGER, Kind TEXT NOT NULL, EntryDate TEXT NOT NULL, RoomType TEXT, RoomNo TEXT, "
               "Description TEXT NOT NULL, Quantity TEXT, UnitPrice TEXT, Amount TEXT NOT NULL, "
               "TaxClass TEXT, Method TEXT, Corrects INTEGER, Reason TEXT, NightKey TEXT, "
               "DocumentNo INTEGER, PostedOn TEXT NOT NULL, PostedAt TEXT, PostedBy TEXT)"),
        object("idx_ledger_night",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_ledger_night ON LedgerEntries(NightKey)"),
        object("idx_ledger_stay",
               "CREATE INDEX IF NOT EXISTS idx_ledger_stay ON LedgerEntries(StayID, EntryID)"),
        object("idx_ledger_account",
               "CREATE INDEX IF NOT EXISTS idx_ledger_account ON LedgerEntries(AccountID, "
               "EntryID)"),
        object("idx_ledger_booking",
               "CREATE INDEX IF NOT EXISTS idx_ledger_booking ON LedgerEntries(BookingID)"),
        object("idx_ledger_posted",
               "CREATE INDEX IF NOT EXISTS idx_ledger_posted ON LedgerEntries(PostedOn, "
               "PostedBy)"),
        keptAsWritten("LedgerEntries_neverChanged", "UPDATE", "LedgerEntries"),
        keptAsWritten("LedgerEntries_neverRemoved", "DELETE", "LedgerEntries"),
        neverReplaced("LedgerEntries_neverReplaced", "LedgerEntries", "EntryID = NEW.EntryID"),
        // The business days closed: each night of the hotel is posted by one day close.
        object("DayCloses",
               "CREATE TABLE IF NOT EXISTS DayCloses (BusinessDate TEXT NOT NULL, ClosedAt "
               "TEXT NOT NULL, ClosedBy TEXT, NightsPosted INTEGER NOT NULL)"),
        object("idx_daycloses_date",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_daycloses_date ON DayCloses(BusinessDate)"),
        // An invoice's taxes as issued: the seller's VAT number at the time, and per VAT rate
        // (the tourist tax apart) the net, service charge, taxable amount, VAT and gross.
        // Invoices issued before taxes were stated have neither.
        object("InvoiceSeller",
               "CREATE TABLE IF NOT EXISTS InvoiceSeller (InvoiceNo INTEGER PRIMARY KEY, "
               "VatNumber TEXT)"),
        object("InvoiceTaxes",
               "CREATE TABLE IF NOT EXISTS InvoiceTaxes (InvoiceNo INTEGER NOT NULL, LineNo "
               "INTEGER NOT NULL, TouristTax INTEGER NOT NULL, VatRate TEXT NOT NULL, Net TEXT "
               "NOT NULL, ServiceCharge TEXT NOT NULL, Taxable TEXT NOT NULL, Vat TEXT NOT NULL, "
               "Gross TEXT NOT NULL)"),
        object("idx_invoicetaxes_no",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_invoicetaxes_no ON InvoiceTaxes(InvoiceNo, "
               "LineNo)"),
        keptAsWritten("InvoiceSeller_neverChanged", "UPDATE", "InvoiceSeller"),
        keptAsWritten("InvoiceSeller_neverRemoved", "DELETE", "InvoiceSeller"),
        keptAsWritten("InvoiceTaxes_neverChanged", "UPDATE", "InvoiceTaxes"),
        keptAsWritten("InvoiceTaxes_neverRemoved", "DELETE", "InvoiceTaxes"),
        // Credit notes: each takes back the whole of one invoice, numbered from a counter of
        // their own without gaps, with the invoice's charge lines and taxes negated.
        object("CreditNoteCounter",
               "CREATE TABLE IF NOT EXISTS CreditNoteCounter (Id INTEGER PRIMARY KEY CHECK "
               "(Id = 1), LastNo INTEGER NOT NULL)"),
        object("CreditNotes",
               "CREATE TABLE IF NOT EXISTS CreditNotes (CreditNoteNo INTEGER PRIMARY KEY, "
               "InvoiceNo INTEGER NOT NULL, IssuedOn TEXT NOT NULL, IssuedAt TEXT NOT NULL, "
               "IssuedBy TEXT, Reason TEXT NOT NULL, HotelName TEXT, HotelAddress TEXT, "
               "VatNumber TEXT, GuestID TEXT NOT NULL, Name TEXT, Charges TEXT NOT NULL, "
               "ServiceCharge TEXT NOT NULL, Vat TEXT NOT NULL)"),
        object("idx_creditnotes_invoice",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_creditnotes_invoice ON "
               "CreditNotes(InvoiceNo)"),
        object("CreditNoteLines",
               "CREATE TABLE IF NOT EXISTS CreditNoteLines (CreditNoteNo INTEGER NOT NULL, LineNo "
               "INTEGER NOT NULL, LineDate TEXT, Description TEXT NOT NULL, Quantity TEXT, "
               "UnitPrice TEXT, Amount TEXT NOT NULL, ServiceCharge TEXT, Vat TEXT)"),
        object("idx_creditnotelines_no",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_creditnotelines_no ON "
               "CreditNoteLines(CreditNoteNo, LineNo)"),
        object("CreditNoteTaxes",
               "CREATE TABLE IF NOT EXISTS CreditNoteTaxes (CreditNoteNo INTEGER NOT NULL, LineNo "
               "INTEGER NOT NULL, TouristTax INTEGER NOT NULL, VatRate TEXT NOT NULL, Net TEXT "
               "NOT NULL, ServiceCharge TEXT NOT NULL, Taxable TEXT NOT NULL, Vat TEXT NOT NULL, "
               "Gross TEXT NOT NULL)"),
        object("idx_creditnotetaxes_no",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_creditnotetaxes_no ON "
               "CreditNoteTaxes(CreditNoteNo, LineNo)"),
        keptAsWritten("CreditNotes_neverChanged", "UPDATE", "CreditNotes"),
        keptAsWritten("CreditNotes_neverRemoved", "DELETE", "CreditNotes"),
        keptAsWritten("CreditNoteLines_neverChanged", "UPDATE", "CreditNoteLines"),
        keptAsWritten("CreditNoteLines_neverRemoved", "DELETE", "CreditNoteLines"),
        keptAsWritten("CreditNoteTaxes_neverChanged", "UPDATE", "CreditNoteTaxes"),
        keptAsWritten("CreditNoteTaxes_neverRemoved", "DELETE", "CreditNoteTaxes"),
        // Each cashier's shifts as closed: the cash the books expected since the cashier's
        // previous close (the entries up to UpToEntry) against the cash counted.
        object("CashierShifts",
               "CREATE TABLE IF NOT EXISTS CashierShifts (ShiftID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, UserName TEXT NOT NULL, BusinessDate TEXT NOT NULL, ClosedAt TEXT "
               "NOT NULL, CashExpected TEXT NOT NULL, CashCounted TEXT NOT NULL, Difference TEXT "
               "NOT NULL, ClosedBy TEXT, UpToEntry INTEGER NOT NULL)"),
        object("idx_cashiershifts_user",
               "CREATE INDEX IF NOT EXISTS idx_cashiershifts_user ON CashierShifts(UserName, "
               "ShiftID)"),
        keptAsWritten("CashierShifts_neverChanged", "UPDATE", "CashierShifts"),
        keptAsWritten("CashierShifts_neverRemoved", "DELETE", "CashierShifts"),
        // On a server every action's transaction files a mark of its own, so that a desk whose
        // connection broke during the commit can ask afterwards whether it was stored. Marks
        // older than two days are cleared away by the desks.
        serverOnly("ActionMarks", "CREATE TABLE IF NOT EXISTS ActionMarks (Mark TEXT PRIMARY "
                                  "KEY, MadeAt TIMESTAMPTZ NOT NULL DEFAULT now())"),
        serverOnly("idx_actionmarks_madeat",
                   "CREATE INDEX IF NOT EXISTS idx_actionmarks_madeat ON ActionMarks (MadeAt)"),
        // Sign-in tries whose password check is under way: each counts as a failure of its
        // user name until it ends, so that copies of the program share the sign-in delay.
        object("SignInTries",
               "CREATE TABLE IF NOT EXISTS SignInTries (TryID INTEGER PRIMARY KEY, UserName TEXT "
               "NOT NULL, StartedOn TEXT NOT NULL, StartedAt TEXT NOT NULL)"),
        object("idx_signintries_user",
               "CREATE INDEX IF NOT EXISTS idx_signintries_user ON SignInTries(UserName, TryID)"),
        // Rate plans: a room type's seasons (nights from FirstNight to LastNight at a rate of
        // their own, never overlapping another season of the type) and its weekday rates
        // (Weekday 1 Monday .. 7 Sunday). The base rate is the rate table's.
        object("RateSeasons",
               "CREATE TABLE IF NOT EXISTS RateSeasons (SeasonID INTEGER PRIMARY KEY "
               "AUTOINCREMENT, RoomType TEXT NOT NULL, FirstNight TEXT NOT NULL, LastNight TEXT "
               "NOT NULL, Rate TEXT NOT NULL, Name TEXT, ChangedOn TEXT, ChangedBy TEXT)"),
        object("idx_rateseasons_type",
               "CREATE INDEX IF NOT EXISTS idx_rateseasons_type ON RateSeasons(RoomType, "
               "FirstNight)"),
        object("WeekdayRates",
               "CREATE TABLE IF NOT EXISTS WeekdayRates (RoomType TEXT NOT NULL, Weekday INTEGER "
               "NOT NULL, Rate TEXT NOT NULL, ChangedOn TEXT, ChangedBy TEXT)"),
        object("idx_weekdayrates_type",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_weekdayrates_type ON WeekdayRates(RoomType, "
               "Weekday)"),
        // The rate quoted for each night of a booking and of a stay, kept as quoted whatever
        // becomes of the plan.
        object("BookingNightRates",
               "CREATE TABLE IF NOT EXISTS BookingNightRates (BookingID INTEGER NOT NULL, Night "
               "TEXT NOT NULL, Rate TEXT NOT NULL)"),
        object("idx_bookingnightrates_night",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_bookingnightrates_night ON "
               "BookingNightRates(BookingID, Night)"),
        object("StayNightRates",
               "CREATE TABLE IF NOT EXISTS StayNightRates (StayID INTEGER NOT NULL, Night TEXT "
               "NOT NULL, Rate TEXT NOT NULL)"),
        object("idx_staynightrates_night",
               "CREATE UNIQUE INDEX IF NOT EXISTS idx_staynightrates_night ON "
               "StayNightRates(StayID, Night)"),
    };
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    return names;
}

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = defineTables();
    return all;
}

const std::vector<AddedObject>& addedObjects()
{
    static const std::vector<AddedObject> all = defineAddedObjects();
    return all;
}

const Table* find(const QString& tableName)
{
    for (const Table& t : tables())
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString createTableSql(const Table& table, store::Engine engine)
{
    QStringList defs;
    if (engine == store::Engine::PostgreSQL) {
        // Names unquoted, so that PostgreSQL keeps them as it keeps the names in statements;
        // a server has no typeless column, and text keeps numbers exactly as written.
        for (const Column& c : table.columns)
            defs << c.name + QStringLiteral(" TEXT");
        defs << QStringLiteral("rowid BIGSERIAL PRIMARY KEY");
        return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, defs.join(u", "));
    }
    for (const Column& c : table.columns)
        defs << (c.type.isEmpty() ? quoted(c.name) : quoted(c.name) + u' ' + c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), defs.join(u", "));
}

QString createSql(const AddedObject& object, store::Engine engine)
{
    if (object.fileOnly && engine != store::Engine::SQLite)
        return {};
    if (engine == store::Engine::SQLite || object.createSql.isEmpty())
        return engine == store::Engine::SQLite ? object.createSql : object.serverSql;
    if (!object.serverSql.isEmpty())
        return object.serverSql;
    // A key the embedded engine numbers itself is a sequence on a server.
    static const QRegularExpression ownKey(
        QStringLiteral("\\bINTEGER\\s+PRIMARY\\s+KEY(\\s+AUTOINCREMENT)?"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql = object.createSql;
    sql.replace(ownKey, QStringLiteral("BIGSERIAL PRIMARY KEY"));
    return store::Dialect::forServer(sql);
}

QStringList serverPrelude()
{
    return {
        // Equal when they differ only in the case of letters, as the embedded NOCASE.
        QStringLiteral("CREATE COLLATION IF NOT EXISTS nocase (provider = icu, "
                       "locale = 'und-u-ks-level2', deterministic = false)"),
        // The kept report totals start over when a logged amount changes or an entry goes.
        QStringLiteral("CREATE OR REPLACE FUNCTION tesmar_restart_report_totals() RETURNS trigger "
                       "LANGUAGE plpgsql AS $$ BEGIN "
                       "INSERT INTO ReportTotals (Id, Generation, UpToEntry, Entries, Amount, "
                       "ServiceCharge, Vat, LastEntry) VALUES (1, 1, 0, 0, '0', '0', '0', NULL) "
                       "ON CONFLICT (Id) DO UPDATE SET Generation = ReportTotals.Generation + 1, "
                       "UpToEntry = 0, Entries = 0, Amount = '0', ServiceCharge = '0', Vat = '0', "
                       "LastEntry = NULL; RETURN NULL; END $$"),
        // The statistics' kept stay counts start over when a filed stay changes or goes.
        QStringLiteral("CREATE OR REPLACE FUNCTION tesmar_restart_stay_days() RETURNS trigger "
                       "LANGUAGE plpgsql AS $$ BEGIN DELETE FROM StatisticsStayDays; "
                       "INSERT INTO StatisticsKept (Id, UpToStay, Generation) VALUES (1, 0, 1) "
                       "ON CONFLICT (Id) DO UPDATE SET UpToStay = 0, "
                       "Generation = StatisticsKept.Generation + 1; RETURN NULL; END $$"),
        // Rows kept as written: the server refuses to change or remove them.
        QStringLiteral("CREATE OR REPLACE FUNCTION tesmar_kept_as_written() RETURNS trigger "
                       "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '% rows are kept as written', "
                       "TG_ARGV[0]; END $$"),
    };
}

QStringList objectNames(QSqlDatabase& db, store::Engine engine)
{
    QSqlQuery q(db);
    const bool ok = q.exec(
        engine == store::Engine::SQLite
            ? QStringLiteral(
                  "SELECT name FROM sqlite_master WHERE type IN ('table', 'index', 'trigger')")
            // Straight from the catalog: its views of tables and indexes join far more.
            : QStringLiteral(
                  "SELECT c.relname FROM pg_class c WHERE c.relnamespace = (SELECT oid FROM "
                  "pg_namespace WHERE nspname = current_schema()) AND c.relkind IN ('r', 'p', "
                  "'i', 'I') UNION ALL SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON "
                  "c.oid = t.tgrelid WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE "
                  "nspname = current_schema()) AND NOT t.tgisinternal"));
    QStringList names;
    while (ok && q.next())
        names << q.value(0).toString().toLower();
    return names;
}

void create(QSqlDatabase& db, const QString& file, store::Engine engine)
{
    QSqlQuery q(db);
    auto run = [&](const QString& sql) {
        if (!q.exec(sql))
            throw store::StoreError(file, q.lastError().text());
    };
    if (engine == store::Engine::PostgreSQL)
        for (const QString& sql : serverPrelude())
            run(sql);
    for (const Table& table : tables())
        run(createTableSql(table, engine));
    for (const AddedObject& object : addedObjects())
        if (const QString sql = createSql(object, engine); !sql.isEmpty())
            run(sql);
}

QString firstMismatch(QSqlDatabase& db, store::Engine engine)
{
    for (const Table& table : tables()) {
        QSqlQuery q(db);
        QStringList found;
        if (engine == store::Engine::SQLite) {
            if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table.name))))
                return q.lastError().text();
            while (q.next())
                found << q.value(1).toString();
        } else {
            q.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                     "WHERE table_schema = current_schema() AND table_name = ? "
                                     "ORDER BY ordinal_position"));
            q.addBindValue(table.name.toLower());
            if (!q.exec())
                return q.lastError().text();
            while (q.next())
                found << q.value(0).toString();
            // The server's own row numbers; names as the server keeps them.
            if (!found.isEmpty() && found.last() == QLatin1String("rowid"))
                found.removeLast();
            const QStringList defined = table.columnNames();
            for (qsizetype i = 0; i < found.size() && i < defined.size(); ++i)
                if (found[i].compare(defined[i], Qt::CaseInsensitive) == 0)
                    found[i] = defined[i];
        }
        if (found.isEmpty())
            return QStringLiteral("the table \"%1\" is missing").arg(table.name);
        if (found != table.columnNames())
            return QStringLiteral("the table \"%1\" has the columns %2 instead of %3")
                .arg(table.name, found.join(u", "), table.columnNames().join(u", "));
    }
    return {};
}

} // namespace Schema
