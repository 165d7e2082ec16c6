#include "payments/rules/ReportModel.h"

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportModel::setRows(std::vector<DailyReport::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReportModel::clear()
{
    setRows({});
}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : DailyReport::ColumnCount;
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return DailyReport::cellText(m_rows[static_cast<size_t>(index.row())], index.column(),
                                     index.row() + 1);
    if (role == Qt::TextAlignmentRole && index.column() >= DailyReport::Amount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < DailyReport::ColumnCount)
        return DailyReport::headings().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
