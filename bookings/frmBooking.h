#pragma once

#include "bookings/rules/Booking.h"
#include "bookings/rules/Bookings.h"
#include "store/Action.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// One booking: taken on the phone for later dates, opened again to change its dates, room or
// details, cancelled, marked as not come, or the guest checked in when they arrive. A returning
// guest's details are found by name or telephone from earlier stays.
class frmBooking : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmBooking)

public:
    explicit frmBooking(QWidget* parent = nullptr);

    // A new booking for the room (type and number may be empty) from `arrival` for one night.
    static frmBooking* openNew(QWidget* parent, const QString& roomType, const QString& roomNo,
                               const QDate& arrival);
    static frmBooking* openExisting(QWidget* parent, qint64 bookingId);

    void startNew(const QString& roomType, const QString& roomNo, const QDate& arrival);
    // Shows the booking as the file holds it now; false when there is no such booking.
    bool showBooking(qint64 bookingId);
    qint64 bookingId() const { return m_booking ? m_booking->id : 0; }

private:
    QLineEdit* box(const char* name, const QString& caption);
    void build();
    void chooseRoomType();
    void findReturning(const QString& text);
    void takeReturning(int row);
    void showGuest(const BookingGuest& guest);
    void updateNights();
    BookingEntry entry() const;
    void save();
    void cancelBooking();
    void noShow();
    void checkIn();
    void setEditable(bool editable);
    bool report(const store::ActionResult& result);
    store::ActionResult
    askingFirst(const std::function<store::ActionResult(const QString&)>& action);
    // Asks what becomes of the deposit the booking holds; false when the clerk stopped.
    bool askDepositOutcome(Bookings::DepositOutcome& outcome);
    void reportDeposit(const QString& done, const Bookings::DepositOutcome& outcome,
                       qint64 document);

    std::optional<Booking> m_booking;
    QList<BookingGuest> m_found;
    QLabel* m_number = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_find = nullptr;
    QListWidget* m_returning = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_state = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_company = nullptr;
    QLineEdit* m_designation = nullptr;
    QLineEdit* m_phone = nullptr;
    QComboBox* m_roomType = nullptr;
    QComboBox* m_roomNo = nullptr;
    QLineEdit* m_arrival = nullptr;
    QLineEdit* m_departure = nullptr;
    QLabel* m_nights = nullptr;
    QLabel* m_quote = nullptr;
    QLineEdit* m_guests = nullptr;
    QLineEdit* m_deposit = nullptr;
    QComboBox* m_depositMethod = nullptr;
    Money m_heldDeposit; // what the booking on show holds as deposit in the books
    QLineEdit* m_note = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_checkIn = nullptr;
    QPushButton* m_cancelBooking = nullptr;
    QPushButton* m_noShow = nullptr;
    QPushButton* m_close = nullptr;
};
