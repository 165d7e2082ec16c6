#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class frmDocument;
}

// Shows an issued invoice, receipt or credit note as it prints, with print preview, print and save
// as PDF.
class frmDocument : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDocument)

public:
    // Opens the stored invoice or receipt in a new window over `parent`; nullptr, after a
    // message, when there is none with the number.
    static frmDocument* showInvoice(qint64 number, QWidget* parent);
    static frmDocument* showReceipt(qint64 number, QWidget* parent);
    static frmDocument* showCreditNote(qint64 number, QWidget* parent);

    QString html() const { return m_html; }
    ~frmDocument() override;

private:
    frmDocument(const QString& title, const QString& html, QWidget* parent);
    static frmDocument* showDocument(const QString& title, const QString& html, QWidget* parent);
    static frmDocument* showNone(const QString& text);
    void preview();
    void print();
    void savePdf();

    std::unique_ptr<Ui::frmDocument> m_ui;
    QString m_title;
    QString m_html;
};
