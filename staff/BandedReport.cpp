/*
 * Places a report's bands on pages in twips, then draws the result on a printer in its own pixels.
 * layOut works without a printer and returns texts in page order; print measures the printable
 * area, calls layOut and walks that list once, starting pages as the page numbers rise. With a
 * frame, the bands get a smaller area and are shifted down below the heading.
 */
#include "staff/BandedReport.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace BandedReport {

namespace {

constexpr double TwipsPerInch = 1440.0;

// A field the row lacks gives an empty text but still an entry. The page bands are placed with an
// empty row, so only captions can show in them.
void place(Layout& layout, const Band& band, const Row& row, int page, int top)
{
    for (const Control& c : band.controls) {
        const QString text = c.field.isEmpty() ? c.caption : row.value(c.field);
        layout.texts.push_back(
            {page, band.name, c.name, QRect(c.left, top + c.top, c.width, c.height), text});
    }
}

} // namespace

int bandArea(int areaHeight)
{
    return areaHeight - FrameHeadingHeight - FrameFooterHeight;
}

Layout layOut(const Definition& report, const QList<Row>& rows, int areaHeight, const Row& footer)
{
    Layout layout;
    const Row none;
    const int footerTop = areaHeight - report.pageFooter.height;
    int page = 0;
    int y = 0;
    int bodyTop = 0;

    auto startPage = [&] {
        place(layout, report.pageHeader, none, page, y);
        y += report.pageHeader.height;
        bodyTop = y;
    };
    auto endPage = [&] { place(layout, report.pageFooter, none, page, footerTop); };
    // With footerTop at 4640 and y at 3600, a band of 1440 would end at 5040, so it starts the
    // next page. The y > bodyTop test keeps a band taller than a page from starting new pages in
    // vain; it runs past the footer's top instead.
    auto room = [&](int height) {
        // A band that does not fit goes to the next page, unless the page holds nothing yet.
        if (y + height > footerTop && y > bodyTop) {
            endPage();
            ++page;
            y = 0;
            startPage();
        }
    };

    place(layout, report.reportHeader, none, page, y);
    y += report.reportHeader.height;
    startPage();
    for (const Row& row : rows) {
        room(report.detail.height);
        place(layout, report.detail, row, page, y);
        y += report.detail.height;
    }
    room(report.reportFooter.height);
    place(layout, report.reportFooter, footer, page, y);
    endPage();
    layout.pages = page + 1;
    return layout;
}

void preparePrinter(const Definition& report, QPrinter& printer)
{
    printer.setPageMargins(
        QMarginsF(report.leftMargin / TwipsPerInch, report.topMargin / TwipsPerInch,
                  report.rightMargin / TwipsPerInch, report.bottomMargin / TwipsPerInch),
        QPageLayout::Inch);
}

bool print(const Definition& report, const QList<Row>& rows, QPrinter& printer, const Frame* frame)
{
    const double pixelsPerTwip = printer.resolution() / TwipsPerInch;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const int areaHeight = static_cast<int>(area.height() / pixelsPerTwip);
    const Layout layout = frame ? layOut(report, rows, bandArea(areaHeight), frame->footer)
                                : layOut(report, rows, areaHeight);
    const double bandsTop = frame ? FrameHeadingHeight * pixelsPerTwip : 0;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(report.fontFamily);
    font.setPointSizeF(report.fontPointSize);
    painter.setFont(font);
    // The painter's origin is already the corner inside the margins, so the box starts at 0,0 and
    // not at area's own offset.
    const QRectF page(0, 0, area.width(), area.height());
    int page_ = -1;
    auto startPage = [&] {
        if (page_ >= 0)
            printer.newPage();
        ++page_;
        if (frame) {
            ReportFrame::drawHeading(painter, page, frame->heading);
            ReportFrame::drawFooter(painter, page, page_ + 1, layout.pages);
        }
    };
    startPage();
    for (const PlacedText& t : layout.texts) {
        // A loop, since a page whose bands hold no controls adds no text and would otherwise be
        // skipped. This relies on texts never going back to an earlier page.
        while (page_ < t.page)
            startPage();
        const QRectF box(t.box.left() * pixelsPerTwip, bandsTop + t.box.top() * pixelsPerTwip,
                         t.box.width() * pixelsPerTwip, t.box.height() * pixelsPerTwip);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
    }
    while (page_ + 1 < layout.pages)
        startPage();
    return painter.end();
}

} // namespace BandedReport
