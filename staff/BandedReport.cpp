#include "staff/BandedReport.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace BandedReport {

namespace {

constexpr double TwipsPerInch = 1440.0;

void place(Layout& layout, const Band& band, const Row& row, int page, int top) {
    for (const Control& c : band.controls) {
        const QString text = c.field.isEmpty() ? c.caption : row.value(c.field);
        layout.texts.push_back(
            {page, band.name, c.name, QRect(c.left, top + c.top, c.width, c.height), text});
    }
}

} // namespace

Layout layOut(const Definition& report, const QList<Row>& rows, int areaHeight) {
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
    place(layout, report.reportFooter, none, page, y);
    endPage();
    layout.pages = page + 1;
    return layout;
}

void preparePrinter(const Definition& report, QPrinter& printer) {
    printer.setPageMargins(
        QMarginsF(report.leftMargin / TwipsPerInch, report.topMargin / TwipsPerInch,
                  report.rightMargin / TwipsPerInch, report.bottomMargin / TwipsPerInch),
        QPageLayout::Inch);
}

bool print(const Definition& report, const QList<Row>& rows, QPrinter& printer) {
    const double pixelsPerTwip = printer.resolution() / TwipsPerInch;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const Layout layout = layOut(report, rows, static_cast<int>(area.height() / pixelsPerTwip));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(report.fontFamily);
    font.setPointSizeF(report.fontPointSize);
    painter.setFont(font);
    int page = 0;
    for (const PlacedText& t : layout.texts) {
        while (page < t.page) {
            printer.newPage();
            ++page;
        }
        const QRectF box(t.box.left() * pixelsPerTwip, t.box.top() * pixelsPerTwip,
                         t.box.width() * pixelsPerTwip, t.box.height() * pixelsPerTwip);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
    }
    while (page + 1 < layout.pages) {
        printer.newPage();
        ++page;
    }
    return painter.end();
}

} // namespace BandedReport
