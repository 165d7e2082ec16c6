#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>

// The seven colour schemes of Settings > Application Skin. A scheme sets four colours: the
// menu background, the button face (also the background of dialog windows), the button
// shadow and the button highlight; they are applied to the application's own palette.
namespace ModSkin {

struct Scheme {
    const char* caption; // menu text
    QColor menu;
    QColor buttonFace;
    QColor buttonShadow;
    QColor buttonHighlight;
};

// Indexed by scheme number 0 to 6.
const std::array<Scheme, 7>& schemes();
// The numbers in the order the submenu lists them.
const std::array<int, 7>& menuOrder();

// Applies scheme 0 to 6; any other number does nothing.
void ApplySkin(int scheme);

// The menu colour now in force (the main window's background follows it).
QColor menuColour();

// Tells windows that draw in the scheme's colours themselves that a scheme was applied.
class Notifier : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Notifier)

public:
    Notifier() = default;

signals:
    void applied();
};
Notifier& notifier();

} // namespace ModSkin
