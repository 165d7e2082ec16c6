#pragma once

#include "payments/rules/DailyReport.h"

#include <QAbstractTableModel>

#include <vector>

// The daily report's rows for a list view: rows held once, cell texts made as they are shown.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportModel)

public:
    explicit ReportModel(QObject* parent = nullptr);

    void setRows(std::vector<DailyReport::Row> rows);
    void clear();
    const std::vector<DailyReport::Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<DailyReport::Row> m_rows;
};
