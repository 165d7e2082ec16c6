/*
 * Makes a ready-to-use hotel, either as a new SQLite file under the folder or in the PostgreSQL
 * database its settings name. create checks the administrator and the location, then takes one of
 * the two ways. Both build the schema and call the same fill for the starting rows inside one
 * transaction, so a failure leaves no half-made hotel. The tips file is written last, once the
 * database is complete. Errors inside travel as store::StoreError and leave as text, where an
 * empty text means success.
 */
#include "tools/NewHotel.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "store/Connection.h"
#include "store/HotelDateForm.h"
#include "store/Location.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace NewHotel {

namespace {

// The position is the room type index that roomNumbers takes: index 2 pairs SuiteRoom_Table with
// rooms 501 to 510. Reordering this list alone would put rooms into the wrong tables.
const char* const roomTables[] = {"SingleRoom_Table", "DoubleRoom_Table", "SuiteRoom_Table",
                                  "DeluxeSuite_Table"};

struct Drink {
    const char* name;
    const char* category;
};

const Drink drinks[] = {
    {"Coca-Cola", "Soft Drinks"},
    {"Sprite", "Soft Drinks"},
    {"Fanta Orange", "Soft Drinks"},
    {"Tonic Water", "Soft Drinks"},
    {"Soda Water", "Soft Drinks"},
    {"Mineral Water", "Soft Drinks"},
    {"Lager", "Beer"},
    {"Stout", "Beer"},
    {"Pilsner", "Beer"},
    {"Wheat Beer", "Beer"},
    {"Orange Juice", "Juice"},
    {"Apple Juice", "Juice"},
    {"Mango Juice", "Juice"},
    {"Pineapple Juice", "Juice"},
    {"Red Wine", "Wine"},
    {"White Wine", "Wine"},
    {"Rose Wine", "Wine"},
    {"Sparkling Wine", "Wine"},
};

const char* const tickerMessages[][2] = {
    {"Welcome", "Welcome to the front desk. Greet every guest by name."},
    {"Check-out", "Check-out time is 12:00 noon; late check-out on request at the desk."},
    {"Bar", "The bar is open from 5 pm to midnight. Ask about tonight's special."},
};

const char* const tips[] = {
    "Press the first letter of a guest's name in the guest search to list every guest whose name begins with it.",
    "Check-out shows the bill, the amount paid and the balance before it files the stay.",
    "The hotel status screen shows how many rooms of each type are free right now.",
    "Make a backup of the database at the end of every day from Administrator > Backup Database.",
    "A guest can pay several times; each payment is kept in the payment log.",
    "Use Guests > Edit Entry (F7) to correct a guest's details or move the guest to another room.",
    "The daily evaluation report lists every payment with its service charge and VAT.",
    "Change the room rates from Administrator > Change Charges; the change is logged.",
    "Administrators add user accounts; every user can change their own password.",
    "Process each employee's pay once a month from the payroll screen.",
    "Reset a month's payroll to file its rows and process the month again.",
    "Colour schemes are under Settings > Application Skin; pick the one that is easiest on your eyes.",
    "Every task works from the keyboard: F2 checks a guest in, F4 takes a payment, F9 goes to the side bar.",
};

void exec(QSqlQuery& q, const QString& sql, const QVariantList& values, const QString& file)
{
    store::runPrepared(q, sql, values, file);
}

// Writes the starting rows through one reused query. It neither opens nor ends a transaction; the
// caller does both, and learns of a failure only by a store::StoreError. Apart from the room and
// settings rows, the inserts name no columns, so their values must stay in the order the schema
// declares.
void fill(QSqlDatabase& db, const QString& file, const Administrator& administrator)
{
    QSqlQuery q(db);
    exec(q, QStringLiteral("INSERT INTO Rate_Table VALUES (?, ?, ?, ?)"), {1500, 2500, 4000, 6500},
         file);
    // Four types, one for each entry of roomTables. Together they give 40 + 40 + 10 + 10 = 100
    // rooms, each row setting only its number.
    for (int type = 0; type < 4; ++type)
        for (const QString& room : roomNumbers(type))
            exec(q,
                 QStringLiteral("INSERT INTO %1 (RoomNo) VALUES (?)")
                     .arg(QString::fromLatin1(roomTables[type])),
                 {room}, file);
    exec(q, QStringLiteral("INSERT INTO Company_Table VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("Quorvel Tesmar Hotel"), QStringLiteral("12 Harbour Road, Port Tesmar"),
          QStringLiteral("+1 555 0100"), QStringLiteral("desk@tesmar-hotel.example"),
          QStringLiteral("www.tesmar-hotel.example"), QString(),
          DateText::storedDate(Clock::today())},
         file);
    for (const Drink& d : drinks)
        exec(q, QStringLiteral("INSERT INTO Drinks VALUES (?, ?)"),
             {QString::fromUtf8(d.name), QString::fromUtf8(d.category)}, file);
    for (const auto& message : tickerMessages)
        exec(q, QStringLiteral("INSERT INTO Ticker VALUES (?, ?)"),
             {QString::fromUtf8(message[0]), QString::fromUtf8(message[1])}, file);
    // Stay dates are kept in the form of the desk that makes the hotel, for every desk after it.
    exec(q, QStringLiteral("INSERT INTO HotelSettings (Name, Value) VALUES (?, ?)"),
         {HotelDateForm::SettingName, DateText::hotelFormOf(QLocale())}, file);
    exec(q, QStringLiteral("INSERT INTO Password_Table VALUES (?, ?, ?, ?)"),
         {QStringLiteral("Hotel Administrator"), administrator.userName, administrator.passwordHash,
          QStringLiteral("Administrator")},
         file);
}

QString writeTips(const QString& folder)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure part-way
    // leaves an earlier tips file untouched. The writes need no checks of their own, since
    // commit() fails after a failed write.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("TIPOFDAY.TXT")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return file.errorString();
    for (const char* tip : tips) {
        file.write(tip);
        file.write("\n");
    }
    return file.commit() ? QString() : file.errorString();
}

// Makes the hotel in the server's database (its schema on the search path), in one
// transaction, unless it holds one already.
QString createOnServer(const store::Location& location, const Administrator& administrator)
{
    const QString connectionName = QStringLiteral("tesmar-newhotel");
    const QString label = location.label();
    QString error;
    try {
        QSqlDatabase db = store::openServerDatabase(connectionName, location.server);
        const QStringList present = Schema::objectNames(db, store::Engine::PostgreSQL);
        bool holdsHotel = false;
        // Any one table of the schema counts as a hotel. The comparison is in lower case because
        // PostgreSQL folds unquoted names that way.
        for (const Schema::Table& table : Schema::tables())
            holdsHotel = holdsHotel || present.contains(table.name.toLower());
        if (holdsHotel) {
            error =
                QCoreApplication::translate(
                    "NewHotel", "The database of %1 already holds a hotel; it is left as it is.")
                    .arg(label);
        } else {
            QSqlQuery q(db);
            // PostgreSQL can roll back created tables as well as rows, so the schema belongs
            // inside the transaction with the data.
            exec(q, QStringLiteral("BEGIN"), {}, label);
            try {
                Schema::create(db, label, store::Engine::PostgreSQL);
                fill(db, label, administrator);
                exec(q, QStringLiteral("COMMIT"), {}, label);
            } catch (...) {
                // Undone here while the connection is still at hand; the rethrow then lets the
                // outer handler word the error. The result of ROLLBACK is not looked at, so the
                // first cause is the one reported.
                q.exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
    } catch (const store::StoreError& e) {
        error = QCoreApplication::translate("NewHotel", "The hotel cannot be made on %1: %2")
                    .arg(label, e.cause());
    }
    // Comes after the try block because db and its queries must be gone before Qt removes the
    // connection.
    QSqlDatabase::removeDatabase(connectionName);
    return error;
}

} // namespace

QStringList roomNumbers(int roomTypeIndex)
{
    // Singles on floors 1 and 2, doubles on 3 and 4, suites on 5, deluxe suites on 6.
    QStringList rooms;
    // Numbers a floor from 1 upwards: floor(3, 20) gives 3 * 100 + 1 = 301 up to 320. A count
    // above 99 would run into the next floor's numbers, as 1 * 100 + 100 is 200.
    auto floor = [&rooms](int number, int count) {
        for (int i = 1; i <= count; ++i)
            rooms << QString::number(number * 100 + i);
    };
    switch (roomTypeIndex) {
    case 0:
        floor(1, 20);
        floor(2, 20);
        break;
    case 1:
        floor(3, 20);
        floor(4, 20);
        break;
    case 2:
        floor(5, 10);
        break;
    case 3:
        floor(6, 10);
        break;
    // An index outside 0 to 3 gives an empty list, not an error.
    default:
        break;
    }
    return rooms;
}

QString create(const QString& folder, const Administrator& administrator)
{
    if (administrator.userName.trimmed().isEmpty())
        return QCoreApplication::translate("NewHotel", "The administrator's user name is empty.");
    // The command line passes the result of Security::EncodePassword on unchecked for a new hotel,
    // so an empty result is caught here, before anything is made.
    if (administrator.passwordHash.isEmpty())
        return QCoreApplication::translate("NewHotel",
                                           "The administrator's password could not be stored.");
    const QDir dir(folder);
    const store::Location location = store::hotelLocation(folder);
    if (!location.problem.isEmpty())
        return QStringLiteral("%1: %2").arg(location.label(), location.problem);
    // The server way returns here, so no Database folder or file is made for it.
    if (location.onServer()) {
        const QString error = createOnServer(location, administrator);
        return error.isEmpty() ? writeTips(folder) : error;
    }
    if (!dir.mkpath(QStringLiteral("Database")))
        return QCoreApplication::translate("NewHotel", "The folder %1 cannot be made.")
            .arg(dir.filePath(QStringLiteral("Database")));
    const QString file = dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
    if (QFile::exists(file))
        return QCoreApplication::translate("NewHotel",
                                           "A database already exists at %1; it is left as it is.")
            .arg(file);

    {
        // Made empty and private first, so no other user can ever read it.
        QFile empty(file);
        // NewOnly makes the open fail if the file has appeared since the check above, so a
        // database made in between is not overwritten. SQLite accepts the resulting file of zero
        // length as a new database.
        if (!empty.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            return QCoreApplication::translate("NewHotel", "%1 cannot be made: %2")
                .arg(file, empty.errorString());
        empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    const QString connectionName = QStringLiteral("tesmar-newhotel");
    QString error;
    {
        // The inner block ends the life of db before removeDatabase below, which expects no handle
        // to be left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        try {
            if (!db.open())
                throw store::StoreError(file, db.lastError().text());
            QSqlQuery q(db);
            // SQLite cannot switch to WAL inside a transaction, so this has to come before
            // db.transaction().
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA user_version=1"));
            db.transaction();
            Schema::create(db, file);
            fill(db, file, administrator);
            if (!db.commit())
                throw store::StoreError(file, db.lastError().text());
        } catch (const store::StoreError& e) {
            // The cause is kept rather than returned at once, because the connection must be
            // closed and removed before the file can be deleted.
            error = e.cause();
            db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!error.isEmpty()) {
        // Only a file made by this call can get here, since an existing one was refused earlier.
        // Left in place, it would make the next attempt stop at that same check.
        QFile::remove(file);
        return QCoreApplication::translate("NewHotel", "%1 cannot be made: %2").arg(file, error);
    }
    return writeTips(folder);
}

} // namespace NewHotel
