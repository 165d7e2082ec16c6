#include "store/Database.h"

#include "core/ProgramFolder.h"
#include "store/ChangeNotifier.h"
#include "store/HotelDateForm.h"
#include "store/Columns.h"
#include "store/Schema.h"
#include "store/ServerWatch.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace Database {

std::shared_ptr<store::Connection> cnHotel;

RecordsetPtr rsRate, rsPassword, rsEmployee1, rsCheckIn1, rsSingleRoom, rsDoubleRoom, rsSuiteRoom,
    rsDeluxeSuite, rsCheckIn2, rsCheckOut, rsDeletedEmp, rsEmployee2, rsEmployee3, rsCheckIn3,
    rsCheckIn4, rsCompany, rsUserLog, rsPayment, rsPayroll, rsDrinkPrice, rsPaymentLog, rsDrinks,
    rsReservation, rsPayrollLog, rsTicker;

QString HotelName;
QString HotelAddress;

const std::array<SnapshotSlot, 25>& snapshotSlots()
{
    static const std::array<SnapshotSlot, 25> table{{
        {"rsRate", "Rate_Table", &rsRate},
        {"rsPassword", "Password_Table", &rsPassword},
        {"rsEmployee1", "PresentEmp_Table", &rsEmployee1},
        {"rsCheckIn1", "CheckIn_Table", &rsCheckIn1},
        {"rsSingleRoom", "SingleRoom_Table", &rsSingleRoom},
        {"rsDoubleRoom", "DoubleRoom_Table", &rsDoubleRoom},
        {"rsSuiteRoom", "SuiteRoom_Table", &rsSuiteRoom},
        {"rsDeluxeSuite", "DeluxeSuite_Table", &rsDeluxeSuite},
        {"rsCheckIn2", "CheckIn_Table", &rsCheckIn2},
        {"rsCheckOut", "CheckOut_Table", &rsCheckOut},
        {"rsDeletedEmp", "DeletedEmp_Table", &rsDeletedEmp},
        {"rsEmployee2", "PresentEmp_Table", &rsEmployee2},
        {"rsEmployee3", "PresentEmp_Table", &rsEmployee3},
        {"rsCheckIn3", "CheckIn_Table", &rsCheckIn3},
        {"rsCheckIn4", "CheckIn_Table", &rsCheckIn4},
        {"rsCompany", "Company_Table", &rsCompany},
        {"rsUserLog", "userlog_Table", &rsUserLog},
        {"rsPayment", "Payment_Table", &rsPayment},
        {"rsPayroll", "Payroll_Table", &rsPayroll},
        {"rsDrinkPrice", "Drink_price", &rsDrinkPrice},
        {"rsPaymentLog", "Payment_log", &rsPaymentLog},
        {"rsDrinks", "Drinks", &rsDrinks},
        {"rsReservation", "Reservation_Table", &rsReservation},
        {"rsPayrollLog", "Payroll_log", &rsPayrollLog},
        {"rsTicker", "Ticker", &rsTicker},
    }};
    return table;
}

namespace {

// Gives a file of an earlier version the indexes and tables it lacks; true when it did.
bool addMissingObjects(store::Connection& connection)
{
    if (connection.schemaChecked())
        return false;
    QSqlDatabase db = connection.writerDatabase();
    const QStringList present = Schema::objectNames(db, connection.engine());
    const QSet<QString> names(present.begin(), present.end());
    bool added = false;
    for (const Schema::AddedObject& object : Schema::addedObjects()) {
        const QString sql = Schema::createSql(object, connection.engine());
        if (sql.isEmpty() || names.contains(object.name.toLower()))
            continue;
        if (!added) {
            connection.beginTransaction();
            if (connection.onServer()) {
                try {
                    for (const QString& sql : Schema::serverPrelude())
                        connection.execute(sql);
                } catch (...) {
                    connection.rollback();
                    throw;
                }
            }
        }
        added = true;
        try {
            connection.execute(sql);
        } catch (...) {
            connection.rollback();
            throw;
        }
    }
    if (added)
        connection.commit();
    connection.setSchemaChecked();
    return added;
}

} // namespace

void OpenDatabase()
{
    const store::Location location = store::hotelLocation();
    const QString file = location.label();
    // The previous set is let go before the new one opens. Every connection pins a read view,
    // and while any view is pinned the write-ahead log can never start over; when nothing else
    // holds the previous set, its connections close here, the log is written back into the
    // file and the new view starts from the file alone, so the log stays small all day.
    // On a server the previous set is held until the new one is open, so that the new one
    // shares its writer's connection: a new server connection costs a server process and its
    // catalog reads, on every screen that opens. (The server has no log to let go of.)
    const std::shared_ptr<store::Connection> previous = location.onServer() ? cnHotel : nullptr;
    CloseDatabase();
    auto connection = store::Connection::open(location);
    for (const Schema::Table& table : Schema::tables()) {
        if (!connection->tableNames().contains(table.name, Qt::CaseInsensitive))
            throw store::StoreError(
                file,
                QCoreApplication::translate("Store", "The table \"%1\" is missing.")
                    .arg(table.name),
                true);
    }
    if (addMissingObjects(*connection)) {
        connection.reset(); // a view pinned before the new tables cannot read them
        connection = store::Connection::open(location);
    }
    std::array<RecordsetPtr, 25> opened;
    for (size_t i = 0; i < opened.size(); ++i)
        opened[i] =
            store::Recordset::openTable(connection, QString::fromLatin1(snapshotSlots()[i].table));

    // The company row is read before the new set is published, so a failure leaves the
    // shared values empty rather than half renewed.
    const RecordsetPtr& company = opened[15];
    QString name;
    QString address;
    if (!company->eof()) {
        name = company->text(Columns::at(Columns::Company::HotelName));
        address = company->text(Columns::at(Columns::Company::Address));
    }

    cnHotel = connection;
    for (size_t i = 0; i < opened.size(); ++i)
        *snapshotSlots()[i].snapshot = opened[i];
    HotelName = name;
    HotelAddress = address;
    HotelDateForm::settle();
    store::ChangeNotifier::instance().listen(location);
    store::ServerWatch::instance().watch(location);
}

void CloseDatabase()
{
    for (const SnapshotSlot& slot : snapshotSlots())
        slot.snapshot->reset();
    cnHotel.reset();
    HotelDateForm::forget();
}

} // namespace Database
