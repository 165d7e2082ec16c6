/*
 * Adds two permanent labels to a status bar: where the hotel database is, read once when the panel
 * is made, and a warning that follows ServerWatch for as long as the bar lives.
 */
#include "shell/ServerPanels.h"

#include "store/Location.h"
#include "store/ServerWatch.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

namespace ServerPanels {

void addTo(QStatusBar* bar)
{
    const store::Location location = store::hotelLocation();
    auto* database = new QLabel(bar);
    database->setObjectName(QStringLiteral("lblHotelDatabase"));
    database->setFrameShape(QFrame::StyledPanel);
    database->setText(location.onServer() ? location.server : location.file);
    database->setToolTip(QCoreApplication::translate("ServerPanels", "Hotel database"));
    bar->addPermanentWidget(database);

    auto* state = new QLabel(
        QCoreApplication::translate("ServerPanels", "server unreachable, retrying"), bar);
    state->setObjectName(QStringLiteral("lblServerState"));
    state->setFrameShape(QFrame::StyledPanel);
    state->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b00020; }"));
    bar->addPermanentWidget(state);
    // The warning is the reverse of the signal's value: reachable hides it.
    const auto show = [state](bool reachable) { state->setVisible(!reachable); };
    // reachableChanged reports later changes, so the state at the start has to be asked for.
    show(store::ServerWatch::instance().reachable());
    // With the label as the receiver, the connection ends when the label is deleted and the lambda
    // never uses a dead pointer.
    QObject::connect(&store::ServerWatch::instance(), &store::ServerWatch::reachableChanged, state,
                     show);
}

} // namespace ServerPanels
