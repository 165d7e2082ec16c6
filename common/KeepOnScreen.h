#pragma once

class QWidget;

namespace KeepOnScreen {

// Each time the window is shown, it is widened to show its title whole (TitleFit), and moved up and
// left as far as needed (and made no larger than the screen's free area) so that all of it is on
// the screen it opens on: a screen placed at its usual spot on a small display does not open partly
// below it.
void watch(QWidget* window);

// Where a window of this frame would sit on `area`: its own place where that fits, otherwise
// moved (and cut down) to fit.
struct Place {
    int x, y, width, height;
};
Place fit(int x, int y, int width, int height, int areaX, int areaY, int areaWidth, int areaHeight);

} // namespace KeepOnScreen
