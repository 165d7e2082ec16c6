/*
 * Turns four buttons into output: a preview, a print dialog, a PDF file or a CSV file. The drawing
 * and writing are done by the handlers the screen passes in; the button actions first ask isEmpty
 * and do nothing when it says so. Saving as PDF, printing through PrintHook and printing into a
 * PDF file meet in writePdf(), and both kinds of file go through SavedBeside. The object is a
 * child of the screen, which deletes it.
 */
#include "reports/ReportOutput.h"

#include "common/FilePicker.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/SavedBeside.h"
#include "reports/PrintHook.h"

#include <QBoxLayout>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QFile>
#include <QStandardPaths>

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QString& accessible)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    // A push button in a dialog is auto-default, so Enter could press it; with this off, Enter is
    // left to the screen's own default button.
    button->setAutoDefault(false);
    return button;
}

QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a folder that is not there; the home folder then stands in for it.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

} // namespace

ReportOutput::ReportOutput(QWidget* screen, Handlers handlers, const QString& printButtonName)
    : QObject(screen), m_screen(screen), m_handlers(std::move(handlers)),
      m_preview(makeButton(screen, QStringLiteral("cmdPreview"), tr("Print Pre&view"),
                           tr("Print preview"))),
      m_print(makeButton(screen, printButtonName, tr("&Print"), tr("Print"))),
      m_pdf(
          makeButton(screen, QStringLiteral("cmdSavePdf"), tr("Save as P&DF…"), tr("Save as PDF"))),
      m_csv(
          makeButton(screen, QStringLiteral("cmdExportCsv"), tr("E&xport CSV…"), tr("Export CSV")))
{
    connect(m_preview, &QPushButton::clicked, this, guarded(this, &ReportOutput::preview));
    connect(m_print, &QPushButton::clicked, this, guarded(this, &ReportOutput::printOnPrinter));
    connect(m_pdf, &QPushButton::clicked, this, guarded(this, &ReportOutput::saveAsPdf));
    // A static function with parameters is also called exportCsv; qOverload<>() picks the one
    // without.
    connect(m_csv, &QPushButton::clicked, this, qOverload<>(&ReportOutput::exportCsv));
}

ReportOutput::~ReportOutput() = default;

void ReportOutput::addButtons(QBoxLayout* layout) const
{
    for (QPushButton* button : {m_preview, m_print, m_pdf, m_csv})
        layout->addWidget(button);
}

QString ReportOutput::askSaveFile(QWidget* parent, const QString& documentName,
                                  const QString& caption, const QString& suffix,
                                  const QString& filter)
{
    QString file = FilePicker::saveFile(
        parent, caption, QDir(documentsFolder()).filePath(documentName + suffix), filter);
    // Compared without regard to case: "Report.PDF" stays as it is, "Report.v2" becomes
    // "Report.v2.pdf".
    if (!file.isEmpty() && !file.endsWith(suffix, Qt::CaseInsensitive))
        file += suffix;
    return file;
}

void ReportOutput::failed(const QString& documentName, const QString& what, const QString& problem)
{
    Messages::show(tr("The report could not be %1. %2").arg(what, problem), documentName,
                   QMessageBox::Critical);
}

bool ReportOutput::exportCsv(QWidget* parent, const QString& documentName,
                             const std::function<bool(QIODevice&)>& write)
{
    const QString file = askSaveFile(parent, documentName, tr("Export CSV"), QStringLiteral(".csv"),
                                     tr("CSV files (*.csv)"));
    if (file.isEmpty())
        return false;
    // Written beside the chosen name and moved over it at the end: a failed export leaves an
    // earlier file of that name as it was.
    const QString problem = SavedBeside::write(file, [&](const QString& path) {
        QFile out(path);
        // A full disk may show only when buffered data reaches it, so flush() and the error state
        // after close() count as much as the result of write().
        if (!out.open(QIODevice::WriteOnly) || !write(out) || !out.flush())
            return false;
        out.close();
        return out.error() == QFileDevice::NoError;
    });
    if (problem.isEmpty())
        return true;
    failed(documentName, tr("exported"), problem);
    return false;
}

void ReportOutput::preview()
{
    // Print handlers may rely on this check: the one of the statistics screen takes the first and
    // last day, which an empty list does not have.
    if (m_handlers.isEmpty())
        return;
    // The preview dialog does not own the printer it is given, so a member keeps it beyond this
    // call.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(m_handlers.documentName);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) { // printing from it makes a PDF
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(
            QDir(documentsFolder()).filePath(m_handlers.documentName + QStringLiteral(".pdf")));
    }
    auto* dialog = new QPrintPreviewDialog(m_printer.get(), m_screen);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(m_handlers.documentName);
    // Emitted whenever the dialog needs the pages, so the handler can run more than once for one
    // preview and has to draw the whole report each time.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            guarded(this, [this](QPrinter* printer) { m_handlers.print(*printer); }));
    dialog->open();
}

void ReportOutput::printOnPrinter()
{
    if (m_handlers.isEmpty())
        return;
    // Asked before a dialog is made, so a run with a handler gets its file without one.
    if (const QString file = PrintHook::fileFor(m_handlers.documentName); !file.isEmpty()) {
        writePdf(file);
        return;
    }
    // The function connected below holds a share of the printer, so it lives as long as that
    // connection and not just as long as this call.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(m_handlers.documentName);
    auto* dialog = new QPrintDialog(printer.get(), m_screen);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, guarded(this, [this, printer] {
                // Printing into a file is saving one: whole or not at all.
                if (printer->outputFormat() == QPrinter::PdfFormat &&
                    !printer->outputFileName().isEmpty()) {
                    writePdf(printer->outputFileName());
                    return;
                }
                const TablePrinter::Outcome outcome = m_handlers.print(*printer);
                // No pages without a cancellation means the painter could not begin on the
                // printer. A cancelled job is the user's own choice and gets no message.
                if (outcome.pages == 0 && !outcome.cancelled)
                    Messages::show(
                        tr("The report could not be printed: the printer or the file \"%1\" "
                           "could not be opened.")
                            .arg(printer->outputFileName()),
                        m_handlers.documentName, QMessageBox::Critical);
            }));
    dialog->open();
}

bool ReportOutput::writePdf(const QString& file)
{
    // Filled in by the function below and read after it: SavedBeside hears only success or
    // failure, while a cancellation has to be told apart from an error.
    TablePrinter::Outcome outcome;
    const QString problem = SavedBeside::writePdf(file, [&](const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(m_handlers.documentName);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        outcome = m_handlers.print(printer);
        return outcome.pages > 0 && !outcome.cancelled;
    });
    // Comes before the look at the problem: a cancelled job returned false above as well and would
    // otherwise be shown as a failure.
    if (outcome.cancelled)
        return false;
    if (!problem.isEmpty()) {
        failed(m_handlers.documentName, tr("saved as PDF"), problem);
        return false;
    }
    return true;
}

void ReportOutput::saveAsPdf()
{
    if (m_handlers.isEmpty())
        return;
    const QString file = askSaveFile(m_screen, m_handlers.documentName, tr("Save as PDF"),
                                     QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (!file.isEmpty())
        writePdf(file);
}

void ReportOutput::exportCsv()
{
    if (!m_handlers.isEmpty())
        exportCsv(m_screen, m_handlers.documentName, m_handlers.writeCsv);
}
