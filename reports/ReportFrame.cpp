/*
 * Measures and draws the frame of a printed page. Heights come from the painter's current font on
 * its device, so a caller sets the body font first and keeps it while laying out the page.
 * drawHeading() changes the font for the hotel name and the title but puts the body font back, and
 * returns where the body begins.
 */
#include "reports/ReportFrame.h"

#include "core/DateText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace ReportFrame {

namespace {

// Lines of the heading: hotel name (large), address, title (bold), user and date, criterion,
// and a gap before the body.
constexpr double NameScale = 1.5;
constexpr double HeadingLines = 6.0;

double lineOf(const QPainter& painter)
{
    return QFontMetricsF(painter.font(), painter.device()).lineSpacing();
}

void centred(QPainter& painter, const QRectF& page, double top, const QString& text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, page.width());
    painter.drawText(QPointF(page.left() + (page.width() - metrics.horizontalAdvance(shown)) / 2,
                             top + metrics.ascent()),
                     shown);
}

} // namespace

QString printedText(const QDateTime& moment)
{
    return DateText::shortDate(moment.date()) + QLatin1Char(' ') + DateText::time(moment.time());
}

double headingHeight(const QPainter& painter)
{
    return lineOf(painter) * (HeadingLines + NameScale);
}

double footerHeight(const QPainter& painter)
{
    return lineOf(painter) * 2;
}

double drawHeading(QPainter& painter, const QRectF& page, const Heading& heading)
{
    const QFont body = painter.font();
    const double line = lineOf(painter);
    double top = page.top();

    QFont large = body;
    large.setBold(true);
    // The size is read in points, so the painter's font must have been set in points: pointSizeF()
    // is -1 for a font set in pixels.
    large.setPointSizeF(body.pointSizeF() * NameScale);
    painter.setFont(large);
    centred(painter, page, top, heading.hotelName.toUpper());
    top += lineOf(painter);
    painter.setFont(body);
    QString address = heading.hotelAddress;
    // Text drawn at a point stays on one line, so line breaks in the address become commas.
    address.replace(QLatin1Char('\n'), QStringLiteral(", "));
    centred(painter, page, top, address);
    top += line;

    QFont bold = body;
    bold.setBold(true);
    painter.setFont(bold);
    centred(painter, page, top, heading.title.toUpper());
    painter.setFont(body);
    top += line * 1.5;

    const QFontMetricsF metrics(body, painter.device());
    const QString user =
        QCoreApplication::translate("ReportFrame", "User Name: ") + heading.userName.toUpper();
    const QString date =
        QCoreApplication::translate("ReportFrame", "Date: ") + printedText(heading.printedAt);
    painter.drawText(QPointF(page.left(), top + metrics.ascent()), user);
    painter.drawText(
        QPointF(page.right() - metrics.horizontalAdvance(date), top + metrics.ascent()), date);
    top += line;
    if (!heading.criterion.isEmpty())
        painter.drawText(QPointF(page.left(), top + metrics.ascent()),
                         metrics.elidedText(heading.criterion, Qt::ElideRight, page.width()));
    top += line * 1.5;
    // The body font is back, so headingHeight() gives the same 7.5 lines the caller reckoned with.
    // The steps above add up to about 6.5; the rest is the gap before the body.
    return std::max(top, page.top() + headingHeight(painter));
}

void drawFooter(QPainter& painter, const QRectF& page, int pageNumber, int pageCount)
{
    // Of the two lines footerHeight() reserves, the text takes the lower and the upper stays
    // blank.
    const double line = lineOf(painter);
    centred(
        painter, page, page.bottom() - line,
        QCoreApplication::translate("ReportFrame", "Page %1 of %2").arg(pageNumber).arg(pageCount));
}

} // namespace ReportFrame
