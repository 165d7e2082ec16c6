#pragma once

#include <QDateTime>
#include <QString>

class QPainter;
class QRectF;

// What every printed report carries on each of its pages: the hotel's name and address, the
// report's title, who printed it and when, and what it was narrowed to; and, at the foot of
// the page, "Page n of m".
namespace ReportFrame {

struct Heading {
    QString hotelName;
    QString hotelAddress;
    QString title;
    QString userName;
    QDateTime printedAt;
    QString criterion; // "All entries", "Name beginning with ...", a range of dates
};

// The height the heading takes on a page drawn with `painter`'s font.
double headingHeight(const QPainter& painter);
double footerHeight(const QPainter& painter);

// Draws the heading at the top of `page` (the printable area); returns where the page's body
// begins.
double drawHeading(QPainter& painter, const QRectF& page, const Heading& heading);
// Draws "Page n of m" at the foot of `page`.
void drawFooter(QPainter& painter, const QRectF& page, int pageNumber, int pageCount);

// The text of the printing moment as the heading shows it: the short date and the time.
QString printedText(const QDateTime& moment);

} // namespace ReportFrame
