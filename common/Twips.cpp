/*
 * Converts between twips and pixels by the horizontal logical dpi, for both directions alike, and
 * places screens with the result.
 */
#include "common/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Twips {

namespace {
double logicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}
} // namespace

int toPixels(int twips, const QWidget* widget)
{
    return static_cast<int>(std::lround(twips * logicalDpi(widget) / 1440.0));
}

int fromPixels(int pixels, const QWidget* widget)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi(widget)));
}

void placeWorkScreen(QWidget* screen)
{
    // At 96 dpi this is 3000 × 96 / 1440 = 200 pixels.
    const int offset = toPixels(3000, screen);
    QPoint origin(offset, offset);
    // A window moves in screen coordinates, so the offset inside the parent is mapped to them.
    if (const QWidget* parent = screen->parentWidget())
        origin = parent->mapToGlobal(origin);
    screen->move(origin);
}

} // namespace Twips
