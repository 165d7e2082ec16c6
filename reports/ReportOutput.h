#pragma once

#include "reports/TablePrinter.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QBoxLayout;
class QIODevice;
class QPrinter;
class QPushButton;
class QWidget;

// The output buttons of a report screen, the same on every report: "Print Preview", "Print",
// "Save as PDF…" and "Export CSV…". The screen says how its report is drawn on a printer and
// written as CSV; this class asks for the printer or the file and shows what went wrong.
class ReportOutput : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportOutput)

public:
    struct Handlers {
        QString documentName;                                  // "Daily Evaluation Report"
        std::function<bool()> isEmpty;                         // nothing to print or export
        std::function<TablePrinter::Outcome(QPrinter&)> print; // draws every page and ends the job
        std::function<bool(QIODevice&)> writeCsv;              // false when a write failed
    };

    // Makes the buttons; `print` names the print button (a screen keeps its own name for it).
    ReportOutput(QWidget* screen, Handlers handlers,
                 const QString& printButtonName = QStringLiteral("cmdPrint"));
    ~ReportOutput() override;

    // Adds the four buttons to `layout`, in order.
    void addButtons(QBoxLayout* layout) const;

    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* csvButton() const { return m_csv; }

    void preview();
    void printOnPrinter();
    void saveAsPdf();
    void exportCsv();

    // Writes the report into a PDF file, whole or not at all (SavedBeside); false (with the
    // message shown) when it fails.
    bool writePdf(const QString& file);

    // Asks for a file to save `documentName` into ("Name.pdf" offered in the documents
    // folder) through the FilePicker; the suffix is added when the name lacks it. Empty when
    // the user cancels.
    static QString askSaveFile(QWidget* parent, const QString& documentName, const QString& caption,
                               const QString& suffix, const QString& filter);
    // Asks for a CSV file and writes it through `write`; a failure is shown. False when
    // nothing was written.
    static bool exportCsv(QWidget* parent, const QString& documentName,
                          const std::function<bool(QIODevice&)>& write);

private:
    // Shows that the report could not be `what` ("exported"), and why (naming the file).
    static void failed(const QString& documentName, const QString& what, const QString& problem);

    QWidget* m_screen;
    Handlers m_handlers;
    QPushButton* m_preview;
    QPushButton* m_print;
    QPushButton* m_pdf;
    QPushButton* m_csv;
    std::unique_ptr<QPrinter> m_printer; // the preview's, alive while it is shown
};
