#pragma once

#include "store/Connection.h"
#include "store/Recordset.h"

#include <QString>

#include <array>
#include <memory>

// The shared connection and the table snapshots every screen works with.
//
// OpenDatabase() replaces them all with new ones that show the file as it is now; the
// previous ones are released, not closed, so a loop still walking an earlier snapshot
// finishes on it. Each snapshot fetches its rows the first time it is read, so opening costs
// the same however large the tables a screen does not read have grown.
namespace Database {

using RecordsetPtr = std::shared_ptr<store::Recordset>;

extern std::shared_ptr<store::Connection> cnHotel;

extern RecordsetPtr rsRate;
extern RecordsetPtr rsPassword;
extern RecordsetPtr rsEmployee1;
extern RecordsetPtr rsCheckIn1;
extern RecordsetPtr rsSingleRoom;
extern RecordsetPtr rsDoubleRoom;
extern RecordsetPtr rsSuiteRoom;
extern RecordsetPtr rsDeluxeSuite;
extern RecordsetPtr rsCheckIn2;
extern RecordsetPtr rsCheckOut;
extern RecordsetPtr rsDeletedEmp;
extern RecordsetPtr rsEmployee2;
extern RecordsetPtr rsEmployee3;
extern RecordsetPtr rsCheckIn3;
extern RecordsetPtr rsCheckIn4;
extern RecordsetPtr rsCompany;
extern RecordsetPtr rsUserLog;
extern RecordsetPtr rsPayment;
extern RecordsetPtr rsPayroll;
extern RecordsetPtr rsDrinkPrice;
extern RecordsetPtr rsPaymentLog;
extern RecordsetPtr rsDrinks;
extern RecordsetPtr rsReservation;
extern RecordsetPtr rsPayrollLog;
extern RecordsetPtr rsTicker;

// From the first Company_Table row, renewed by every OpenDatabase().
extern QString HotelName;
extern QString HotelAddress;

// Opens the database file of the program's folder afresh. Throws store::StoreError (naming
// the file and the cause) when the file is missing, unreadable, not a database, read-only
// or missing a table; the shared values are then left empty.
void OpenDatabase();

// Drops the module's references (end of the program, end of a test).
void CloseDatabase();

// The 25 snapshot names in the order OpenDatabase creates them, with their tables.
struct SnapshotSlot {
    const char* name;
    const char* table;
    RecordsetPtr* snapshot;
};
const std::array<SnapshotSlot, 25>& snapshotSlots();

} // namespace Database
