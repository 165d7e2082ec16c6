#pragma once

#include "payments/rules/CreditNotes.h"
#include "payments/rules/Invoices.h"
#include "payments/rules/Receipts.h"

#include <QString>

class QPrinter;

// The printed forms of an invoice and a receipt. Each is laid out from the stored document
// alone, so printing it again gives the same pages.
namespace FolioDocuments {

QString invoiceTitle(const Invoices::Invoice& invoice);       // "Invoice 12"
QString receiptTitle(const Receipts::Receipt& receipt);       // "Receipt 7"
QString creditNoteTitle(const CreditNotes::CreditNote& note); // "Credit Note 3"

// The document as rich text (HTML), with the hotel's heading.
QString invoiceHtml(const Invoices::Invoice& invoice);
QString receiptHtml(const Receipts::Receipt& receipt);
QString creditNoteHtml(const CreditNotes::CreditNote& note);

// Prints the document on `printer` (a printer, or a PDF file when its output file is set).
void print(const QString& html, const QString& title, QPrinter& printer);

// Writes the document as a PDF file, whole or not at all (SavedBeside); false, with the reason
// naming the file in `error`, when it cannot be written. An earlier file of that name is then
// kept as it was.
bool savePdf(const QString& html, const QString& title, const QString& file, QString* error);

} // namespace FolioDocuments
