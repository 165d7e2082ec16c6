/*
 * Feeds a table view from an open query, one page at a time. show starts the query and reads the
 * first page; the view then drives canFetchMore and fetchMore, which append pages until nextPage
 * reaches the end and drops the query, so a null m_query means nothing is left to read. forEachRow
 * and writeCsv leave the held rows alone and run the listing again on the same connection.
 */
#include "payments/rules/ReportModel.h"

#include "payments/rules/ReportExport.h"
#include "reports/rules/Csv.h"
#include "store/Connection.h"
#include "store/RowStream.h"

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

ReportModel::~ReportModel()
{
    m_query.reset(); // before the connection it runs on
}

void ReportModel::show(DailyReport::Listing listing, std::shared_ptr<store::Connection> connection)
{
    beginResetModel();
    // The old query goes before m_connection is replaced, since it runs on that connection.
    m_query.reset();
    m_rows = {};
    m_listing = std::move(listing);
    m_connection = std::move(connection);
    m_query = std::make_unique<store::RowStream>(m_connection, m_listing.sql(), m_listing.values);
    m_rows = nextPage();
    // Raised before endResetModel, whose signal can make a view ask for more rows at once.
    m_changing = true;
    endResetModel();
    m_changing = false;
}

void ReportModel::clear()
{
    beginResetModel();
    m_query.reset();
    m_connection.reset();
    m_listing = {};
    m_rows = {}; // gives the memory back, as clear() would not
    m_changing = true;
    endResetModel();
    m_changing = false;
}

std::vector<DailyReport::Row> ReportModel::nextPage()
{
    std::vector<DailyReport::Row> page;
    if (!m_query)
        return page;
    page.reserve(PageSize);
    // Rows that keep refuses do not count, so a filtered page may read far more than PageSize
    // records.
    while (page.size() < PageSize && m_query->next()) {
        DailyReport::Row row = DailyReport::rowFromQuery(m_listing, m_query->row());
        if (!m_listing.keep || m_listing.keep(row))
            page.push_back(std::move(row));
    }
    // With 130 rows the pages hold 64, 64 and 2, and the short one ends the query; with 128 the
    // second is full, so a third, empty page ends it.
    if (page.size() < PageSize)
        m_query.reset(); // at the end: the engine's statement goes now
    return page;
}

void ReportModel::forEachRow(const std::function<bool(const DailyReport::Row&)>& each) const
{
    if (!m_connection)
        return;
    QSqlQuery rows = m_connection->selectPinned(m_listing.sql(), m_listing.values);
    while (rows.next()) {
        const DailyReport::Row row = DailyReport::rowFromQuery(m_listing, rows);
        // keep is tested first, so a refused row neither reaches each nor stops the loop.
        if ((!m_listing.keep || m_listing.keep(row)) && !each(row))
            return;
    }
}

bool ReportModel::writeCsv(QIODevice& device) const
{
    if (!m_connection) {
        Csv::Writer csv(device, DailyReport::csvHeadings());
        return csv.ok();
    }
    return ReportExport::writeCsv(m_listing, *m_connection, device);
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
    // Ensures the row lies within m_rows, which the access below does not check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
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

bool ReportModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_query != nullptr && !m_changing;
}

void ReportModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<DailyReport::Row> page = nextPage();
    if (page.empty())
        return; // the end came with the last page; nothing more to insert
    const int first = static_cast<int>(m_rows.size());
    m_changing = true;
    // Both ends are inclusive: 64 rows held and a page of 64 give 64 to 127.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(m_rows));
    endInsertRows();
    m_changing = false;
}
