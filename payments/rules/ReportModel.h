#pragma once

#include "payments/rules/DailyReport.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace store {
class Connection;
class RowStream;
} // namespace store

// A daily report list for a list view, read from the file a page at a time as the view
// scrolls to it (canFetchMore/fetchMore): opening a list costs the same however long the log
// has grown, and only the rows the user has scrolled past are held. Every page comes from
// the one read view the list was opened on, so the list is the file as it was then.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportModel)

public:
    static constexpr int PageSize = 64;

    explicit ReportModel(QObject* parent = nullptr);
    ~ReportModel() override;

    // Shows `listing` as `connection` sees the file; its first page is read now.
    void show(DailyReport::Listing listing, std::shared_ptr<store::Connection> connection);
    // Lets go of the rows, the query and the read view.
    void clear();

    // Every row of the list in order, read afresh from the same view (the rows held are not
    // enough once the list is longer than the user has scrolled); `each` returns false to
    // stop. Nothing happens for a cleared list.
    void forEachRow(const std::function<bool(const DailyReport::Row& row)>& each) const;
    // Writes the list as CSV (see ReportExport), read afresh from the same view. False when a
    // write failed; a cleared list writes its header row only.
    bool writeCsv(QIODevice& device) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Up to a page of the rows that follow; the query is let go at its end.
    std::vector<DailyReport::Row> nextPage();

    DailyReport::Listing m_listing;
    std::shared_ptr<store::Connection> m_connection; // outlives m_query
    std::unique_ptr<store::RowStream> m_query;       // the rows not read yet
    std::vector<DailyReport::Row> m_rows;
    // While the rows change and views are told: a view that asks for more then waits for the
    // next turn, so that no rows are inserted in the middle of another change.
    bool m_changing = false;
};
