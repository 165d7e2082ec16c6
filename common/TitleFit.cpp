#include "common/TitleFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace TitleFit {

namespace {

// The widest a window may be made: the free width of its screen.
int screenWidth(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
}

} // namespace

int barItems(const QWidget* window)
{
    const Qt::WindowFlags flags = window ? window->windowFlags() : Qt::WindowFlags();
    int items = 1 + ((flags & Qt::WindowMinimizeButtonHint) ? 1 : 0) +
                ((flags & Qt::WindowMaximizeButtonHint) ? 1 : 0); // close and the others shown
    // The icon and the margins; a tool window's small bar has no icon.
    items += window && window->windowType() == Qt::Tool ? 1 : 2;
    return items;
}

int widthFor(const QString& title, const QWidget* window)
{
    if (title.isEmpty())
        return 0;
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QStyle* style = window ? window->style() : QApplication::style();
    // Each button of the bar is about as wide as the bar is high.
    const int bar = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), metrics.height() + 8);
    return metrics.horizontalAdvance(title) + barItems(window) * bar;
}

void fit(QWidget* window)
{
    const int wanted = std::min(widthFor(window->windowTitle(), window), screenWidth(window));
    if (window->width() >= wanted)
        return;
    if (window->minimumWidth() == window->maximumWidth()) { // a fixed size stays fixed
        window->setFixedWidth(wanted);
        return;
    }
    window->setMaximumWidth(std::max(window->maximumWidth(), wanted));
    window->resize(wanted, window->height());
}

void fit(QMessageBox& box)
{
    const int wanted = std::min(widthFor(box.windowTitle(), &box), screenWidth(&box) * 9 / 10);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The box sizes itself to its layout as it shows: a row as wide as the title holds it open.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace TitleFit
