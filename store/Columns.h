#pragma once

// The columns of the hotel database's tables in their stored order, one enumeration per
// table, for code that reads or writes a row by position. The order is that of the table
// definitions in Schema.cpp and is binding: files made by every version hold it.
// (The four room tables have one column, RoomNo, at position 0.)
namespace Columns {

enum class Password { FullName, UserName, Pass, AccessType, Count };

enum class UserLog { UserName, Activity, LogDate, LogTime, Status, Count };

enum class Company { HotelName, Address, Phone, Email, Website, Fax, DateModified, Count };

enum class Ticker { MsgTitle, MsgText, Count };

enum class Rate { SingleRoom, DoubleRoom, SuiteRoom, DeluxeSuite, Count };

enum class Room { RoomNo, Count };

enum class CheckIn {
    DOChk,
    GuID,
    Name,
    Address,
    City,
    State,
    Country,
    TOChk,
    Company,
    Designation,
    Phone,
    RoomType,
    RoomNo,
    Advance,
    Count
};

enum class CheckOut {
    DOChkOut,
    TOChkOut,
    GuID,
    Name,
    Address,
    City,
    State,
    Country,
    Company,
    Designation,
    Phone,
    RoomType,
    RoomNo,
    PrevPayment,
    DOChk,
    TOChk,
    Balance,
    TotalBill,
    Count
};

enum class Reservation { ResID, Name, RoomType, ArrivalDate, Count };

// Payment_Table; Payment_log shares its first ten columns.
enum class Payment {
    GuestID,
    Name,
    CheckInDate,
    PaymentType,
    RoomType,
    RoomNo,
    Advance,
    Payment,
    TotalPaid,
    TotalBill,
    DateCreated,
    DateModified,
    UserName,
    Count
};

enum class PaymentLog {
    GuestID,
    Name,
    CheckInDate,
    PaymentType,
    RoomType,
    RoomNo,
    Advance,
    Payment,
    TotalPaid,
    TotalBill,
    PaymentDate,
    UserName,
    Count
};

enum class Drinks { DrinkName, DrinkCategory, Count };

enum class DrinkPrice { DrinkName, DrinkCategory, Price, Count };

enum class PresentEmp {
    EmpID,
    Name,
    Address,
    City,
    State,
    Pin,
    Phone,
    DOJ,
    Education,
    Designation,
    Department,
    Exp,
    Count
};

enum class DeletedEmp {
    EmpID,
    Name,
    Address,
    City,
    State,
    Pin,
    Phone,
    Education,
    Designation,
    Department,
    Exp,
    DOJ,
    DOL,
    Count
};

// Payroll_Table; Payroll_log shares its first fourteen columns (up to NetPay).
enum class Payroll {
    EmpID,
    Name,
    Department,
    Designation,
    PayMonth,
    HoursWorked,
    HourlyRate,
    BasicSalary,
    TransportAllowance,
    MedicalAllowance,
    GrossPay,
    Tax,
    Pension,
    NetPay,
    DateProcessed,
    ProcessedBy,
    Count
};

enum class PayrollLog {
    EmpID,
    Name,
    Department,
    Designation,
    PayMonth,
    HoursWorked,
    HourlyRate,
    BasicSalary,
    TransportAllowance,
    MedicalAllowance,
    GrossPay,
    Tax,
    Pension,
    NetPay,
    ResetDate,
    ResetBy,
    Count
};

// A column's position, for the row readers that take one.
template <typename Column>
constexpr int at(Column column)
{
    return static_cast<int>(column);
}

} // namespace Columns
