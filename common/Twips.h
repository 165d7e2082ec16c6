#pragma once

class QWidget;

// Positions and sizes given in twips (1/1440 inch): 15 twips to a pixel at 96 dpi,
// scaled with the screen's logical dpi.
namespace Twips {

int toPixels(int twips, const QWidget* widget = nullptr);
int fromPixels(int pixels, const QWidget* widget = nullptr);

// Where most work screens place themselves as they load: Top 3000, Left 3000 in the parent.
void placeWorkScreen(QWidget* screen);

} // namespace Twips
