#pragma once

#include "bookings/rules/Booking.h"
#include "frontdesk/GuestFields.h"
#include "frontdesk/rules/GuestIds.h"

#include <QDateTime>
#include <QList>
#include <QObject>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The work of the check-in and reservation screens, which differ only in their captions, the
// guest-ID prefix and the user-log text. It drives the controls the screen hands it.
class GuestAdmission : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuestAdmission)

public:
    struct Controls {
        QLabel* date;
        QLabel* time;
        QLabel* guestId;
        QLineEdit* name;
        QLineEdit* address;
        QLineEdit* city;
        QLineEdit* state;
        QLineEdit* country;
        QLineEdit* company;
        QLineEdit* designation;
        QLineEdit* telephone;
        QLineEdit* advance;
        QComboBox* roomType;
        QComboBox* roomNo;
        QPushButton* add;
        QSpinBox* nights;          // nights from today, one unless changed
        QLabel* departure;         // the morning the guest leaves, after those nights
        GuestFields::Binder boxes; // the guest's typed details and advance
        // Date boxes that are shown but not stored (the reservation's), in the order asked.
        QList<QLineEdit*> unstoredDates;

        // The controls of a check-in or reservation screen, whose layouts name them alike.
        template <typename Ui>
        static Controls of(const Ui& ui)
        {
            return {ui.lbldate,
                    ui.lbltime,
                    ui.lblGID,
                    ui.txtname,
                    ui.txtaddress,
                    ui.txtcity,
                    ui.txtState,
                    ui.txtCountry,
                    ui.txtcompany,
                    ui.txtdesignation,
                    ui.txttelephone,
                    ui.txtadvance,
                    ui.cboRoomType,
                    ui.cboRoomNo,
                    ui.cmdAdd,
                    ui.spnNights,
                    ui.lblDepartureDate,
                    GuestFields::personal(ui).with(GuestFields::advance(ui)),
                    {}};
        }
    };

    // The screen's load: date and time of the opening, the room types, the store reopened,
    // the first guest ID on show.
    GuestAdmission(QDialog* screen, Controls controls, GuestIds::Series series);

    // Fills the screen from a booking, whose check-in it then marks checked in.
    void fillFrom(const Booking& booking);

private:
    void chooseRoomType(int index);
    void chooseRoomNo(int index);
    void add();
    // The morning the guest leaves: the nights from the day the screen was opened.
    QDate departure() const;
    void showDeparture();
    // On the reservation screen, whether a later date typed in its date boxes (which are not
    // stored) is what the clerk meant: asked, No by default.
    bool reservationDateAccepted() const;
    // Shown again after being hidden: the next guest ID and the free rooms as the file is now.
    void reload();
    void blank();

    QDialog* m_screen;
    GuestIds::Series m_series;
    Controls m_c;
    QDateTime m_opened; // the moment the screen was opened
    GuestIds::Sequence m_ids;
    qint64 m_booking = 0; // the booking the screen was filled from, until it is checked in
};
