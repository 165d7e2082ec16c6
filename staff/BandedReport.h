#pragma once

#include "reports/ReportFrame.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include <vector>

class QPrinter;

// A small banded report: a report header, a page header, one detail band per data row, a
// page footer and a report footer, each a fixed height holding labels and fields placed in
// twips (1/1440 inch) from the band's top left corner inside the page margins.
namespace BandedReport {

// A label shows its caption; a field shows its column of the row being printed.
struct Control {
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;
    QString field;
};

struct Band {
    QString name;
    int height = 0;
    std::vector<Control> controls;
};

struct Definition {
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;
    QString fontFamily;
    double fontPointSize = 8.25;
    Band reportHeader;
    Band pageHeader;
    Band detail;
    Band pageFooter;
    Band reportFooter;
};

using Row = QHash<QString, QString>;

// A text as placed: its page (from 0), the band and control it comes from, and its box in
// twips from the top left corner of the printable area.
struct PlacedText {
    int page = 0;
    QString band;
    QString control;
    QRect box;
    QString text;
};

struct Layout {
    int pages = 1;
    std::vector<PlacedText> texts;
};

// Lays the rows out on pages whose printable area is `areaHeight` twips high. The fields of
// the report footer show `footer`'s values (a count of the rows).
Layout layOut(const Definition& report, const QList<Row>& rows, int areaHeight,
              const Row& footer = {});

// The shared frame of printed reports around the bands: the heading at the top of each page
// and "Page n of m" at its foot, in the room these keep free (twips).
struct Frame {
    ReportFrame::Heading heading;
    Row footer; // the report footer's values
};
constexpr int FrameHeadingHeight = 1900;
constexpr int FrameFooterHeight = 400;
// The height left to the bands of a printable area with the frame.
int bandArea(int areaHeight);

// Sets the printer's margins to the report's.
void preparePrinter(const Definition& report, QPrinter& printer);

// Prints the rows on the printer (or into a preview or PDF), converting twips for the
// printer's resolution; the printer's current margins decide the printable area. False when
// the printer cannot be drawn on (a PDF file that cannot be written).
bool print(const Definition& report, const QList<Row>& rows, QPrinter& printer,
           const Frame* frame = nullptr);

} // namespace BandedReport
