/*
 * A filter on the window waits for each show, fits the title at once, and leaves the placing to a
 * timer that fires when control is back in the event loop. Only what differs from the fitted place
 * is changed.
 */
#include "common/KeepOnScreen.h"

#include "common/TitleFit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace KeepOnScreen {

Place fit(int x, int y, int width, int height, int areaX, int areaY, int areaWidth, int areaHeight)
{
    // The size is cut first, since clamp() needs an upper bound no lower than the area's edge. In
    // an area from 0 to 1280, a window 400 wide at x 1200 moves to 880.
    Place place{x, y, std::min(width, areaWidth), std::min(height, areaHeight)};
    place.x = std::clamp(place.x, areaX, areaX + areaWidth - place.width);
    place.y = std::clamp(place.y, areaY, areaY + areaHeight - place.height);
    return place;
}

namespace {

void keep(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // resize() takes the size without the frame, whereas the fitted place includes it: a frame 416
    // wide around a window of 400 leaves 16 to take off.
    const int frameExtraWidth = frame.width() - window->width();
    const int frameExtraHeight = frame.height() - window->height();
    const Place place = fit(frame.x(), frame.y(), frame.width(), frame.height(), area.x(), area.y(),
                            area.width(), area.height());
    if (place.width != frame.width() || place.height != frame.height())
        window->resize(place.width - frameExtraWidth, place.height - frameExtraHeight);
    if (place.x != frame.x() || place.y != frame.y())
        window->move(place.x, place.y);
}

class Watcher : public QObject {
public:
    explicit Watcher(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The title is fitted as the window shows, the place after the show, when the window
        // has its frame.
        if (watched == m_window && event->type() == QEvent::Show) {
            TitleFit::fit(m_window);
            // With the window as context, the call is dropped if the window is destroyed first;
            // keep() itself passes over one hidden by then.
            QTimer::singleShot(0, m_window, [window = m_window] { keep(window); });
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void watch(QWidget* window)
{
    new Watcher(window);
}

} // namespace KeepOnScreen
