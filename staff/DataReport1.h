#pragma once

#include "staff/BandedReport.h"

#include <QPrintPreviewDialog>

class QIODevice;

// The employee report: number, name and address, one block per employee, shown in a print
// preview from which it is printed or saved as PDF. Opened on its own it lists every
// employee; the chooser hands it the employees to print instead.
class DataReport1 : public QPrintPreviewDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataReport1)

public:
    // Every employee, in table order.
    explicit DataReport1(QWidget* parent = nullptr);
    // `criterion` says on the printed page which employees these are.
    DataReport1(QList<BandedReport::Row> rows, QWidget* parent,
                const QString& criterion = tr("Every employee"));
    ~DataReport1() override;

    // The report's layout of bands and controls.
    static const BandedReport::Definition& definition();

    // Replaces the rows printed and redraws the preview.
    void setDataSource(QList<BandedReport::Row> rows,
                       const QString& criterion = tr("Every employee"));
    const QList<BandedReport::Row>& dataSource() const { return m_rows; }

    // The texts as laid out on the pages of the report's printer.
    BandedReport::Layout layout() const;

    // Writes the report to a PDF file, whole or not at all (SavedBeside); false, with why in
    // `problem` (naming the file), when it could not.
    bool saveAsPdf(const QString& file, QString* problem = nullptr) const;
    // Writes the employees' number, name and address as CSV; false when a write failed.
    bool writeCsv(QIODevice& device) const;

private:
    void setUp();
    void saveAsPdfClicked();
    bool printOn(QPrinter& printer) const;
    BandedReport::Frame frame() const;

    QList<BandedReport::Row> m_rows;
    QString m_criterion;
};
