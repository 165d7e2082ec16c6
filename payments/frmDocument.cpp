/*
 * Opens a stored invoice, receipt or credit note in its own window, from which it can be
 * previewed, printed or saved as PDF. The static functions look the number up, turn the document
 * into a title and HTML, and give both to the window. Preview, print and PDF are made from these
 * two kept texts, not from the text box, so they show the document as it was when the window
 * opened.
 */
#include "payments/frmDocument.h"

#include "common/FilePicker.h"
#include "common/KeepOnScreen.h"
#include "common/Messages.h"
#include "common/ScreenKeys.h"
#include "payments/FolioDocuments.h"
#include "ui_frmDocument.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

frmDocument* frmDocument::showInvoice(qint64 number, QWidget* parent)
{
    const auto invoice = Invoices::find(number);
    // An unknown number gives null after the user has been told, so a caller must check before
    // using the window.
    return invoice ? showDocument(FolioDocuments::invoiceTitle(*invoice),
                                  FolioDocuments::invoiceHtml(*invoice), parent)
                   : showNone(tr("There is no invoice number %1.").arg(number));
}

frmDocument* frmDocument::showReceipt(qint64 number, QWidget* parent)
{
    const auto receipt = Receipts::find(number);
    return receipt ? showDocument(FolioDocuments::receiptTitle(*receipt),
                                  FolioDocuments::receiptHtml(*receipt), parent)
                   : showNone(tr("There is no receipt number %1.").arg(number));
}

frmDocument* frmDocument::showCreditNote(qint64 number, QWidget* parent)
{
    const auto note = CreditNotes::find(number);
    return note ? showDocument(FolioDocuments::creditNoteTitle(*note),
                               FolioDocuments::creditNoteHtml(*note), parent)
                : showNone(tr("There is no credit note number %1.").arg(number));
}

frmDocument* frmDocument::showDocument(const QString& title, const QString& html, QWidget* parent)
{
    auto* window = new frmDocument(title, html, parent);
    window->show();
    return window;
}

frmDocument* frmDocument::showNone(const QString& text)
{
    Messages::show(text, Messages::ApplicationTitle, QMessageBox::Information);
    return nullptr;
}

frmDocument::frmDocument(const QString& title, const QString& html, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmDocument>()), m_title(title), m_html(html)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmDocument"));
    // The window deletes itself when closed, so the pointer returned by the static functions must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_ui->txtDocument->setHtml(html);
    connect(m_ui->cmdPreview, &QPushButton::clicked, this, &frmDocument::preview);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &frmDocument::print);
    connect(m_ui->cmdSavePdf, &QPushButton::clicked, this, &frmDocument::savePdf);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Opened from the folio and invoice screens rather than the menus: its keys and its place
    // on the screen are set here, as the menus' screens have them.
    ScreenKeys::prepare(this);
    KeepOnScreen::watch(this);
}

frmDocument::~frmDocument() = default;

void frmDocument::preview()
{
    // open() returns at once, so the printer has to outlive this method and is made on the heap.
    // The dialog does not own it; the dialog's destroyed signal is what deletes it.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    auto* dialog = new QPrintPreviewDialog(printer, this);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, [printer] { delete printer; });
    // Sent again when the preview has to be redrawn, for instance after a change of paper, so the
    // pages are laid out anew each time on the printer handed over.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { FolioDocuments::print(m_html, m_title, *target); });
    dialog->open();
}

void frmDocument::print()
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer, this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, [printer] { delete printer; });
    // accepted has a second form without a printer, so qOverload picks the one that passes the
    // printer with the user's choices.
    connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this,
            [this](QPrinter* chosen) { FolioDocuments::print(m_html, m_title, *chosen); });
    dialog->open();
}

void frmDocument::savePdf()
{
    // A title of "Invoice 12" suggests "Invoice 12.pdf" in the user's documents folder.
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(m_title + QStringLiteral(".pdf"));
    const QString file =
        FilePicker::saveFile(this, tr("Save as PDF"), suggested, tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    QString error;
    if (!FolioDocuments::savePdf(m_html, m_title, file, &error)) {
        Messages::show(error, tr("Save as PDF"), QMessageBox::Critical);
        return;
    }
    Messages::show(tr("%1 was saved as %2.").arg(m_title, QDir::toNativeSeparators(file)),
                   tr("Save as PDF"), QMessageBox::Information);
}
