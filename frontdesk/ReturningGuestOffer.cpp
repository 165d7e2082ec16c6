#include "frontdesk/ReturningGuestOffer.h"

#include "bookings/rules/ReturningGuests.h"
#include "common/Guarded.h"
#include "core/DateText.h"
#include "core/HotelDate.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// The box takes an entry's plain value (the name, or the telephone), never the line the list
// shows: the line edit writes the completer's completion role into itself when an entry is
// highlighted or chosen.
constexpr int PlainValueRole = Qt::UserRole + 1;

QStandardItemModel* offerModel(QCompleter* completer)
{
    return static_cast<QStandardItemModel*>(completer->model());
}

} // namespace

ReturningGuestOffer::ReturningGuestOffer(const Boxes& boxes, QObject* parent)
    : QObject(parent), m_boxes(boxes)
{
    for (QLineEdit* box : {m_boxes[0], m_boxes[7]}) {
        // The search is done in the file; the list shows what it found as it is.
        auto* completer = new QCompleter(box);
        completer->setModel(new QStandardItemModel(completer));
        completer->setCompletionRole(PlainValueRole);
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
            offerModel(box->completer())->clear();
    m_guests.clear();
    QStandardItemModel* model = offerModel(completer);
    model->clear();
    const bool byName = completer == m_boxes[0]->completer();
    for (const ReturningGuests::Found& found : ReturningGuests::find(text, 8)) {
        m_guests << found.guest;
        auto* entry =
            new QStandardItem(tr("%1 – %2 – %3 (%n stay(s), last left %4)", nullptr, found.stays)
                                  .arg(found.guest.name, found.guest.city, found.guest.phone,
                                       DateText::shownFromStored(found.lastCheckOut)));
        entry->setData(byName ? found.guest.name : found.guest.phone, PlainValueRole);
        entry->setEditable(false);
        model->appendRow(entry);
    }
    if (model->rowCount() > 0)
        completer->complete();
}

void ReturningGuestOffer::fill(const BookingGuest& guest)
{
    const QString details[] = {guest.name,    guest.address, guest.city,        guest.state,
                               guest.country, guest.company, guest.designation, guest.phone};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(details[i]);
}
