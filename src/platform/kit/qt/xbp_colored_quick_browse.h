#pragma once

#include <QTableView>

#include "platform/kit/alternate_row_shading.h"

namespace kit {

class ArrayDataSource;

// A quick browse over an array of rows, one whole row the cursor, that paints every other
// visible row light blue and keeps the pattern on the same data rows while the list scrolls
// (see AlternateRowShading). Every change of the first visible row, by keys, wheel, scroll bar
// or the calls below, counts as a scroll by that many rows; Ctrl+Home and Ctrl+PgUp go to the
// top, Ctrl+End and Ctrl+PgDn to the bottom.
class XbpColoredQuickBrowse : public QTableView {
  Q_OBJECT

 public:
  explicit XbpColoredQuickBrowse(QWidget* parent = nullptr);

  // The browse reads its rows from `source` (not owned).
  void setDataSource(ArrayDataSource* source);
  ArrayDataSource* dataSource() const { return m_source; }

  bool evenRow() const { return m_shading.evenRow(); }
  // The data row (0-based) at screen position 1.
  int firstRow() const { return m_top; }
  // True when the row at screen position `position` (1 = top) is painted now.
  bool rowPainted(int position) const;

  // The whole rows a browse of this one's heading row and frame shows at `height` pixels.
  int rowCountFor(int height) const;

  void scrollDown(int rows);
  void scrollUp(int rows);
  void refreshAll();
  void goTop();
  void goBottom();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void firstRowChanged(int top);
  void fitRowHeight();

  ArrayDataSource* m_source = nullptr;
  AlternateRowShading m_shading;
  int m_top = 0;  // data row shown at screen position 1
};

}  // namespace kit
