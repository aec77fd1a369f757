#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

namespace kit {

// An array of rows of Big5 texts served to a browse one page at a time: the view sees the rows
// loaded so far and asks for the next page when it reaches their end (fetchMore). The page size
// is the number of rows the browse can show; the browse sets it whenever its height changes.
class ArrayDataSource : public QAbstractTableModel {
  Q_OBJECT

 public:
  ArrayDataSource(std::vector<std::vector<std::string>> rows, std::vector<std::string> headings,
                  QObject* parent = nullptr);

  int pageSize() const { return m_pageSize; }
  void setPageSize(int rows);
  // Loads pages until at least `rows` rows are loaded (or all of them).
  void loadAtLeast(int rows);
  int loadedRows() const { return m_loaded; }
  int totalRows() const { return static_cast<int>(m_rows.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  std::vector<std::vector<std::string>> m_rows;
  QStringList m_headings;
  int m_columns = 0;
  int m_pageSize = 0;
  int m_loaded = 0;
};

}  // namespace kit
