/*
 * Implements the quick browse as a QTableView that keeps, in m_top, the data row shown at the top,
 * taken from the vertical scroll bar's value, and feeds the row distance of each scroll to an
 * AlternateRowShading. A delegate asks rowPainted about each cell's screen position and fills
 * painted rows with the alternate row colour. Setting a source, refreshAll, goTop and goBottom
 * reset the shading. Ctrl with Home or PageUp goes to goTop, Ctrl with End or PageDown goes to
 * goBottom, and every other key goes to the table view.
 */
#include "platform/kit/qt/xbp_colored_quick_browse.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cstdlib>

#include "platform/kit/each_deal_layout.h"
#include "platform/kit/qt/array_data_source.h"

namespace kit {
namespace {

// Gives the cells of the painted rows their background; the text colour stays.
class ShadingDelegate : public QStyledItemDelegate {
 public:
  explicit ShadingDelegate(XbpColoredQuickBrowse* browse)
      : QStyledItemDelegate(browse), m_browse(browse) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Screen positions count from 1 at the top visible row: with firstRow 10, model row 12 gives
    // 12 - 10 + 1 = 3.
    int position = index.row() - m_browse->firstRow() + 1;
    // Only the background brush is replaced, so the text colour chosen by the base option stays.
    if (m_browse->rowPainted(position)) {
      option->backgroundBrush =
          QColor(kAlternateRowColour.red, kAlternateRowColour.green, kAlternateRowColour.blue);
    }
  }

 private:
  XbpColoredQuickBrowse* m_browse;
};

}  // namespace

XbpColoredQuickBrowse::XbpColoredQuickBrowse(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("XbpColoredQuickBrowse"));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With per-item scrolling the scroll bar value is the index of the first visible row, which is
  // what m_top holds.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  verticalHeader()->hide();
  // The delegate is parented to the browse, so Qt deletes it with the widget.
  setItemDelegate(new ShadingDelegate(this));
  fitRowHeight();
  // Every change of the value passes through firstRowChanged, whether it comes from keys, the
  // wheel, dragging or scrollDown and scrollUp.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          &XbpColoredQuickBrowse::firstRowChanged);
}

void XbpColoredQuickBrowse::setDataSource(ArrayDataSource* source) {
  m_source = source;
  setModel(source);
  // Takes the current scroll value as the top row without counting it as a scroll.
  m_top = verticalScrollBar()->value();
  m_shading.reset();
}

bool XbpColoredQuickBrowse::rowPainted(int position) const {
  // The data row under the position: with m_top 10, position 3 is row 12. Rows past loadedRows
  // count as having no data.
  int row = m_top + position - 1;
  bool hasData = m_source != nullptr && position >= 1 && row < m_source->loadedRows();
  return m_shading.painted(position, hasData);
}

int XbpColoredQuickBrowse::rowCountFor(int height) const {
  // Pixels that cannot hold rows: the heading's height plus the frame at the top and at the
  // bottom.
  int fixed = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
  return visibleRowCount(height, fixed, verticalHeader()->defaultSectionSize());
}

void XbpColoredQuickBrowse::firstRowChanged(int top) {
  // Only the distance is passed, not the direction: a move from 10 to 7 counts as 3. m_top is
  // updated afterwards, so the next distance is measured from here.
  m_shading.scrolled(std::abs(top - m_top));
  m_top = top;
}

void XbpColoredQuickBrowse::scrollDown(int rows) {
  // QScrollBar clamps the value to its range, so a scroll past the end stops at the last page.
  verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

void XbpColoredQuickBrowse::scrollUp(int rows) {
  verticalScrollBar()->setValue(verticalScrollBar()->value() - rows);
}

void XbpColoredQuickBrowse::refreshAll() {
  m_shading.reset();
  viewport()->update();
}

void XbpColoredQuickBrowse::goTop() {
  if (m_source != nullptr && m_source->loadedRows() > 0) {
    setCurrentIndex(m_source->index(0, 0));
  }
  scrollToTop();
  // The reset comes after the scroll, so the shading starts from the new top row and does not
  // count the jump.
  refreshAll();
}

void XbpColoredQuickBrowse::goBottom() {
  if (m_source != nullptr) {
    // Loads rows up to totalRows first, so the last row exists in the model before it is selected.
    m_source->loadAtLeast(m_source->totalRows());
    if (m_source->loadedRows() > 0) {
      setCurrentIndex(m_source->index(m_source->loadedRows() - 1, 0));
    }
  }
  scrollToBottom();
  refreshAll();
}

void XbpColoredQuickBrowse::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // A new font changes the line height, so the row height is fitted again.
    fitRowHeight();
  }
}

// One line of the browse's font and a little air: the row height follows the font size.
void XbpColoredQuickBrowse::fitRowHeight() {
  // A minimum of 1 lets the font-based height below take effect even when it is smaller than the
  // header's usual minimum.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void XbpColoredQuickBrowse::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl combinations are taken here. Other Ctrl keys and plain keys fall through to the
  // table view.
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Home:
      case Qt::Key_PageUp:
        goTop();
        return;
      case Qt::Key_End:
      case Qt::Key_PageDown:
        goBottom();
        return;
      default:
        break;
    }
  }
  QTableView::keyPressEvent(event);
}

}  // namespace kit
