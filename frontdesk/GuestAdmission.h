#pragma once

#include "frontdesk/rules/GuestIds.h"

#include <QDateTime>
#include <QObject>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;

// The work of the check-in and reservation screens, which differ only in their captions, the
// guest-ID prefix and the user-log text. It drives the screen's controls by their names.
class GuestAdmission : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuestAdmission)

public:
    // The screen's load: date and time of the opening, the room types, the store reopened,
    // the first guest ID on show.
    GuestAdmission(QDialog* screen, GuestIds::Series series);

private:
    void chooseRoomType(int index);
    void chooseRoomNo(int index);
    void add();
    // On the reservation screen, whether a later date typed in its date boxes (which are not
    // stored) is what the clerk meant: asked, No by default.
    bool reservationDateAccepted() const;
    // Shown again after being hidden: the next guest ID and the free rooms as the file is now.
    void reload();
    void blank();

    QDialog* m_screen;
    GuestIds::Series m_series;
    QLabel* m_date;
    QLabel* m_time;
    QLabel* m_guestId;
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLineEdit* m_city;
    QLineEdit* m_state;
    QLineEdit* m_country;
    QLineEdit* m_company;
    QLineEdit* m_designation;
    QLineEdit* m_telephone;
    QLineEdit* m_advance;
    QComboBox* m_roomType;
    QComboBox* m_roomNo;
    QDateTime m_opened; // the moment the screen was opened
    GuestIds::Sequence m_ids;
};
