#include "frontdesk/ReturningGuestOffer.h"

#include "bookings/rules/ReturningGuests.h"
#include "common/Guarded.h"
#include "core/DateText.h"
#include "core/HotelDate.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

ReturningGuestOffer::ReturningGuestOffer(const Boxes& boxes, QObject* parent)
    : QObject(parent), m_boxes(boxes)
{
    for (QLineEdit* box : {m_boxes[0], m_boxes[7]}) {
        // The search is done in the file; the list shows what it found as it is.
        auto* completer = new QCompleter(box);
        completer->setModel(new QStringListModel(completer));
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setMaxVisibleItems(8);
        box->setCompleter(completer);
        completer->popup()->setAccessibleName(tr("Earlier guests found"));
        connect(box, &QLineEdit::textEdited, this,
                guarded(this, [this, completer](const QString& text) { search(completer, text); }));
        connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                guarded(this, [this](const QModelIndex& index) {
                    if (index.row() >= 0 && index.row() < m_guests.size())
                        fill(m_guests[index.row()]);
                }));
    }
}

void ReturningGuestOffer::search(QCompleter* completer, const QString& text)
{
    // One list of guests stands behind the offers: the other box's offer goes, so that no
    // list left from an earlier search can fill the form with a guest of this one.
    for (QLineEdit* box : {m_boxes[0], m_boxes[7]})
        if (box->completer() != completer)
            static_cast<QStringListModel*>(box->completer()->model())->setStringList({});
    m_guests.clear();
    QStringList shown;
    for (const ReturningGuests::Found& found : ReturningGuests::find(text, 8)) {
        m_guests << found.guest;
        shown << tr("%1 – %2 – %3 (%n stay(s), last left %4)", nullptr, found.stays)
                     .arg(found.guest.name, found.guest.city, found.guest.phone,
                          DateText::shownFromStored(found.lastCheckOut));
    }
    static_cast<QStringListModel*>(completer->model())->setStringList(shown);
    if (!shown.isEmpty())
        completer->complete();
}

void ReturningGuestOffer::fill(const BookingGuest& guest)
{
    const QString details[] = {guest.name,    guest.address, guest.city,        guest.state,
                               guest.country, guest.company, guest.designation, guest.phone};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(details[i]);
}
