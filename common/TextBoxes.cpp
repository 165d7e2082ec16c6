#include "common/TextBoxes.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

namespace TextBoxes {

void acceptLongTexts(QWidget* screen)
{
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        box->setMaxLength(std::numeric_limits<int>::max());
}

int widthToShow(const QLineEdit* box, const QString& text)
{
    // The frame and the style's margins around the text area, measured on a box of a known
    // width; the line edit keeps two pixels more on each side, and one for the cursor.
    constexpr int Probe = 1000;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = QRect(0, 0, Probe, std::max(box->height(), box->sizeHint().height()));
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return QFontMetrics(box->font()).horizontalAdvance(text) + (Probe - contents.width()) +
           margins.left() + margins.right() + 2 * 2 + 1;
}

} // namespace TextBoxes
