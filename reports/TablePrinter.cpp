/*
 * Lays out a table on a printer and draws it as the rows arrive. print() begins a painter, sets
 * the font and builds a Sheet, which works out the column edges and the rows per page once. The
 * caller's rows function then pushes cells into the sheet, which starts a new page when one is
 * full, and the totals follow. The sheet keeps a top position that moves down with the lines
 * drawn, so the order of the drawing calls is the order on the page.
 */
#include "reports/TablePrinter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace TablePrinter {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double GapTwips = 90; // between a column's text and the next column

class Sheet {
public:
    Sheet(QPainter& painter, QPrinter& printer, const Report& report)
        : m_painter(painter), m_printer(printer), m_report(report),
          m_page(0, 0, printer.width(), printer.height()),
          m_metrics(painter.font(), painter.device()), m_line(m_metrics.lineSpacing())
    {
        // Twips become printer dots: at 1200 dots per inch a column of 1440 twips is 1200 dots
        // wide.
        const double perTwip = printer.logicalDpiX() / TwipsPerInch;
        double total = 0;
        for (const Column& c : report.columns)
            total += c.width * perTwip;
        // Columns of 9 inches on a page 6 inches wide are drawn at two thirds of their width; a
        // table narrower than the page is not stretched.
        const double scale = total > m_page.width() ? m_page.width() / total : 1.0;
        double left = 0;
        for (const Column& c : report.columns) {
            m_lefts << left;
            left += c.width * perTwip * scale;
        }
        // One edge more than there are columns, so that m_lefts[i + 1] also ends the last one;
        // min() takes off what rounding adds beyond the page.
        m_lefts << std::min(left, m_page.width());
        m_gap = GapTwips * perTwip * scale;
        // The 2 lines are the column headings and the rule under them.
        const double body = m_page.height() - ReportFrame::headingHeight(painter) - 2 * m_line -
                            ReportFrame::footerHeight(painter);
        m_perPage = std::max<qint64>(1, static_cast<qint64>(std::floor(body / m_line)));
        m_pages = pageCount(report.rowCount, m_perPage, totalLines());
    }

    // The rule above the totals takes a line too: 1 line of totals needs 2.
    qint64 totalLines() const { return m_report.totalLines > 0 ? m_report.totalLines + 1 : 0; }
    int pages() const { return m_pageNumber; }

    void startPage()
    {
        // The painter begins on the first page, so newPage() is called from the second on.
        if (m_pageNumber > 0)
            m_printer.newPage();
        ++m_pageNumber;
        m_top = ReportFrame::drawHeading(m_painter, m_page, m_report.heading);
        QFont bold = m_painter.font();
        const QFont body = bold;
        bold.setBold(true);
        m_painter.setFont(bold);
        QStringList headings;
        for (const Column& c : m_report.columns)
            headings << c.heading;
        cells(headings);
        m_painter.setFont(body);
        rule();
        // More rows may arrive than rowCount foretold; the page after the third of 3 then reads
        // "Page 4 of 4".
        ReportFrame::drawFooter(m_painter, m_page, m_pageNumber, std::max(m_pages, m_pageNumber));
        m_onPage = 0;
    }

    void row(const QStringList& texts)
    {
        if (m_pageNumber == 0 || m_onPage >= m_perPage)
            startPage();
        cells(texts);
        ++m_onPage;
    }

    void totals()
    {
        if (totalLines() == 0 || !m_report.totals)
            return;
        // The same test as in pageCount(): at 50 lines a page, 49 rows and 2 lines for the totals
        // make 51, so the totals move together to a new page.
        if (m_pageNumber == 0 || m_onPage + totalLines() > m_perPage)
            startPage();
        rule();
        QFont bold = m_painter.font();
        const QFont body = bold;
        bold.setBold(true);
        m_painter.setFont(bold);
        // Lines beyond totalLines are cut, as no room was reckoned for them.
        for (const QStringList& line : m_report.totals().mid(0, m_report.totalLines))
            cells(line);
        m_painter.setFont(body);
    }

private:
    void cells(const QStringList& texts)
    {
        // Measured from the current font, because headings and totals are bold while m_metrics
        // belongs to the body font.
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        for (qsizetype i = 0; i < m_report.columns.size() && i < texts.size(); ++i) {
            const double width = m_lefts[i + 1] - m_lefts[i] - m_gap;
            const QString shown =
                metrics.elidedText(texts[i], Qt::ElideRight, std::max(width, 1.0));
            const double x = m_report.columns[i].alignRight
                                 ? m_lefts[i] + width - metrics.horizontalAdvance(shown)
                                 : m_lefts[i];
            m_painter.drawText(QPointF(x, m_top + metrics.ascent()), shown);
        }
        m_top += m_line;
    }

    void rule()
    {
        const double y = m_top + m_line / 2;
        m_painter.drawLine(QPointF(0, y), QPointF(m_lefts.back(), y));
        m_top += m_line;
    }

    QPainter& m_painter;
    QPrinter& m_printer;
    const Report& m_report;
    QRectF m_page;
    QFontMetricsF m_metrics;
    double m_line;
    QList<double> m_lefts;
    double m_gap = 0;
    qint64 m_perPage = 1;
    int m_pages = 1;
    int m_pageNumber = 0;
    qint64 m_onPage = 0;
    double m_top = 0;
};

} // namespace

int pageCount(qint64 rows, qint64 perPage, qint64 totalLines)
{
    perPage = std::max<qint64>(perPage, 1);
    // At 50 to a page, 100 rows give 149 / 50 = 2 pages with 50 rows on the last; 2 lines of
    // totals no longer fit there and make it 3. Zero rows still take one page.
    const qint64 rowPages = std::max<qint64>(1, (rows + perPage - 1) / perPage);
    const qint64 onLast = rows - (rowPages - 1) * perPage;
    const qint64 pages = rowPages + (totalLines > 0 && onLast + totalLines > perPage ? 1 : 0);
    return static_cast<int>(std::min<qint64>(pages, INT_MAX));
}

Outcome print(QPrinter& printer, const Report& report, const Rows& rows, const Progress& progress)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return {};
    // Set before the Sheet is built, since its constructor measures with the painter's font.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(8);
    painter.setFont(font);
    Sheet sheet(painter, printer, report);

    Outcome outcome;
    qint64 printed = 0;
    rows([&](const QStringList& cells) {
        sheet.row(cells);
        outcome.cancelled = progress && !progress(++printed);
        return !outcome.cancelled;
    });
    if (outcome.cancelled) {
        printer.abort(); // a printer's job is withdrawn; a PDF file is removed below
        // Ends the painter first, so that the file is closed when it is removed.
        painter.end();
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return outcome;
    }
    if (printed == 0 && report.totalLines == 0)
        sheet.startPage(); // an empty report still has its page
    sheet.totals();
    outcome.pages = sheet.pages();
    painter.end();
    return outcome;
}

} // namespace TablePrinter
