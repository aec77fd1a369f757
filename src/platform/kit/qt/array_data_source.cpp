/*
 * Serves rows of Big5 texts to a Qt view one page at a time. rowCount reports only the rows loaded
 * so far. The view's calls to canFetchMore and fetchMore grow that count by one page and announce
 * the new rows through beginInsertRows and endInsertRows. Headings are converted from Big5 once,
 * at construction, and cell texts each time data asks for them.
 */
#include "platform/kit/qt/array_data_source.h"

#include <algorithm>

#include "platform/text/big5.h"

namespace kit {
namespace {

QString fromBig5(const std::string& text) {
  return QString::fromStdString(big5ToUtf8(text));
}

}  // namespace

ArrayDataSource::ArrayDataSource(std::vector<std::vector<std::string>> rows,
                                 std::vector<std::string> headings, QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)) {
  for (const std::string& heading : headings) {
    m_headings << fromBig5(heading);
  }
  // The column count is the largest of the headings and every row, so a short row shows blank
  // cells, because data returns an empty QVariant past a row's end.
  m_columns = static_cast<int>(headings.size());
  for (const auto& row : m_rows) {
    m_columns = std::max(m_columns, static_cast<int>(row.size()));
  }
}

void ArrayDataSource::setPageSize(int rows) {
  // A negative size is stored as 0, which fetchMore reads as one row per page.
  m_pageSize = std::max(0, rows);
}

void ArrayDataSource::loadAtLeast(int rows) {
  // Each fetchMore adds at least one row, so the loop ends once `rows` are loaded or every row is.
  while (m_loaded < rows && canFetchMore({})) {
    fetchMore({});
  }
}

int ArrayDataSource::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_loaded;
}

int ArrayDataSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant ArrayDataSource::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_loaded) {
    return {};
  }
  const auto& row = m_rows[static_cast<size_t>(index.row())];
  if (index.column() >= static_cast<int>(row.size())) {
    return {};
  }
  return fromBig5(row[static_cast<size_t>(index.column())]);
}

QVariant ArrayDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_headings.size()) {
    return m_headings[section];
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

bool ArrayDataSource::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && m_loaded < totalRows();
}

void ArrayDataSource::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) {
    return;
  }
  // Without a page size yet (before the browse is fitted) one row at a time.
  int next = std::min(totalRows(), m_loaded + std::max(1, m_pageSize));
  beginInsertRows({}, m_loaded, next - 1);
  m_loaded = next;
  endInsertRows();
}

}  // namespace kit
