#include "payments/ReportPrinter.h"

#include "core/DateText.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace ReportPrinter {

namespace {

// Printed columns: where each starts (twips), its heading and the list column it shows.
struct PrintedColumn {
    int x;
    const char* heading;
    int column;
};
const PrintedColumn printedColumns[] = {
    {200, "S/No", -1},
    {1000, "Payment Type", DailyReport::PaymentType},
    {2500, "Name", DailyReport::Name},
    {4500, "Room No.", DailyReport::RoomNo},
    {5500, "Payment Date", DailyReport::PaymentDate},
    {7000, "Amount", DailyReport::Amount},
    {8500, "Service Charge", DailyReport::ServiceCharge},
    {10000, "V.A.T", DailyReport::Vat},
};
constexpr int HeadingsTop = 1700;
constexpr int RowsTop = 2100;

class Page {
public:
    Page(QPainter& painter, const QPrinter& printer)
        : m_painter(painter), m_metrics(painter.font(), painter.device()),
          m_dpiX(printer.logicalDpiX()), m_dpiY(printer.logicalDpiY()),
          m_width(printer.width()), m_height(printer.height())
    {
    }

    double x(int twips) const { return twips * m_dpiX / 1440.0; }
    double y(int twips) const { return twips * m_dpiY / 1440.0; }
    double lineHeight() const { return m_metrics.lineSpacing(); }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double textWidth(const QString& text) const { return m_metrics.horizontalAdvance(text); }

    // Draws the text with its top at `top`, cut short with an ellipsis beyond `maxWidth`.
    void text(double left, double top, const QString& text, double maxWidth = -1)
    {
        const QString shown = maxWidth > 0
            ? m_metrics.elidedText(text, Qt::ElideRight, maxWidth) : text;
        m_painter.drawText(QPointF(left, top + m_metrics.ascent()), shown);
    }

    // A line of hyphens from the left edge: 196, or as many as the page is wide.
    void rule(double top)
    {
        const double hyphen = textWidth(QStringLiteral("-"));
        const int count = std::min(196, static_cast<int>(m_width / std::max(hyphen, 1.0)));
        text(0, top, QString(count, u'-'));
    }

private:
    QPainter& m_painter;
    QFontMetricsF m_metrics;
    double m_dpiX;
    double m_dpiY;
    double m_width;
    double m_height;
};

// The page heading; returns where the first row goes.
double printHeading(Page& page, const Heading& heading)
{
    double top = page.y(200);
    const double line = page.lineHeight();
    page.text(page.x(3000), top, heading.hotelName.toUpper());
    top += line;
    QString address = heading.hotelAddress;
    address.replace(QLatin1Char('\n'), QStringLiteral(", "));
    page.text(page.x(3200), top, address);
    top += 2 * line;

    const QString user = QStringLiteral("User Name:  ") + heading.userName.toUpper();
    const QString date = QStringLiteral("Date: ") + DateText::shortDate(heading.date);
    const QString userLine = user + QString(163, u' ') + date;
    if (page.x(200) + page.textWidth(userLine) <= page.width()) {
        page.text(page.x(200), top, userLine);
    } else { // the blanks would push the date off the page: put it at the right edge
        page.text(page.x(200), top, user);
        page.text(page.width() - page.textWidth(date), top, date);
    }
    top += 3 * line;

    const QString title = QStringLiteral("DAILY EVALUATION REPORT  ");
    const QString titleLine = QString(88, u' ') + title;
    if (page.x(100) + page.textWidth(titleLine) <= page.width())
        page.text(page.x(100), top, titleLine);
    else
        page.text((page.width() - page.textWidth(title)) / 2, top, title);
    top += line;
    page.rule(top);
    top += line;

    top = std::max(top, page.y(HeadingsTop));
    for (const PrintedColumn& c : printedColumns)
        page.text(page.x(c.x), top, QString::fromLatin1(c.heading));
    top += line;
    page.rule(top);
    top += line;
    return std::max(top, page.y(RowsTop));
}

void printRow(Page& page, double top, const DailyReport::Row& row, int serial)
{
    constexpr int count = static_cast<int>(std::size(printedColumns));
    for (int i = 0; i < count; ++i) {
        const PrintedColumn& c = printedColumns[i];
        const double left = page.x(c.x);
        const double right = i + 1 < count ? page.x(printedColumns[i + 1].x) : page.width();
        const QString text = c.column < 0 ? QString::number(serial)
                                          : DailyReport::cellText(row, c.column, serial);
        page.text(left, top, text, right - left - page.x(60));
    }
}

} // namespace

Outcome print(QPrinter& printer, const Heading& heading, const Rows& rows,
              const Progress& progress)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return {};
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    painter.setFont(font);
    Page page(painter, printer);

    Outcome outcome{1, false};
    double top = printHeading(page, heading);
    int serial = 0;
    rows([&](const DailyReport::Row& row) {
        if (top + page.lineHeight() > page.height()) {
            printer.newPage();
            ++outcome.pages;
            top = printHeading(page, heading);
        }
        printRow(page, top, row, ++serial);
        top += page.lineHeight();
        outcome.cancelled = progress && !progress(serial);
        return !outcome.cancelled;
    });
    if (outcome.cancelled) {
        printer.abort(); // a printer's job is withdrawn; a PDF file is removed below
        painter.end();
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return outcome;
    }
    painter.end();
    return outcome;
}

} // namespace ReportPrinter
