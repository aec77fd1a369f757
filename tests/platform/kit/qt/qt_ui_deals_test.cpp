/*
 * Drives the deal window that QtUi::dealWindow and common::XSTM503 open, inspecting it as a real
 * modal dialog. Each test builds its rows, schedules a whenModalWindow callback and then makes the
 * blocking call. The callback takes all readings while the dialog is open and closes it so the
 * call returns to the assertions. Alternate-row shading is checked by grabbing the browse's
 * viewport and sampling one pixel per visible row, mapping screen positions to data rows through
 * firstRow().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "common/app_state.h"
#include "common/each_deal_window.h"
#include "modal_window_helpers.h"
#include "platform/kit/qt/array_data_source.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/xbp_colored_quick_browse.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace kit {
namespace {

using namespace kit::literals;
using testing_support::whenModalWindow;

// Shaded rows are expected to have exactly this background; background() pixels are compared to it
// for equality, so a change to the painted colour must be made here too.
const QColor kShade(201, 222, 245);

// `deals` deal rows, then the separator, one sum row and the average row, as texts.
std::vector<std::vector<std::string>> dealRows(int deals) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= deals; ++i) {
    rows.push_back({"    5", "15/05/2024", std::to_string(i), "          1,000", "    12.500",
                    "$         12,500", "    AM", "    A"});
  }
  // Every list gets three trailing rows, so dealRows(200) yields 203 rows and dealRows(0) yields
  // 3; later tests rely on these counts.
  rows.push_back({"====", "==========", "0", "==============", "     0.000",
                  "===============", "======", "====="});
  rows.push_back(
      {"    5", "Sum", "0", "         1,000", "    12.500", "$         12,500", " ", " "});
  rows.push_back(
      {"    5", "Avg", "0", "         1,000", "    12.500", "$         12,500", " ", " "});
  return rows;
}

// Fields follow Ui::DealRequest's order: window title, the eight column headings, the rows, then
// the font offset that FontIsCourierNewScaledByTheOffset checks.
Ui::DealRequest request(int deals, int fontOffset = 0) {
  return {"Each Deal    Today: (Wed) 15/05/2024",
          {"Code", "Date", "Seq", "Share", "Price", "Turnover", "AmPm", "Type"},
          dealRows(deals),
          fontOffset};
}

// Finds the browse by object name, so the name given in the window code must match this string.
XbpColoredQuickBrowse* browseOf(QWidget* dialog) {
  return dialog->findChild<XbpColoredQuickBrowse*>(QStringLiteral("XbpColoredQuickBrowse"));
}

// The background of the data row at screen position `position`, read from the painted browse
// at the left edge of its last cell, where no text is drawn.
QColor background(XbpColoredQuickBrowse* browse, int position) {
  QImage image = browse->viewport()->grab().toImage();
  // Positions are 1-based on screen while model rows are 0-based: with firstRow() 3, position 1 is
  // row 3 and position 2 is row 4.
  int row = browse->firstRow() + position - 1;
  // Column 7 is the eighth and last column, Type.
  QRect cell = browse->visualRect(browse->model()->index(row, 7));
  // One pixel right of the cell's left edge, at mid-height, taken from the grabbed viewport image.
  return image.pixelColor(cell.left() + 1, cell.center().y());
}

// The screen positions painted among the visible full rows, the cursor's row left out (the
// cursor's own colour covers it). 0 stands for the cursor's row.
std::vector<int> paintedPositions(XbpColoredQuickBrowse* browse) {
  std::vector<int> painted;
  // The page size is taken as the number of full rows the viewport holds, so only those positions
  // are sampled.
  int visible = browse->dataSource()->pageSize();
  for (int position = 1; position <= visible; ++position) {
    int row = browse->firstRow() + position - 1;
    // On a list shorter than a page the loop stops after the last row, so the empty space below it
    // is never sampled here.
    if (row >= browse->model()->rowCount()) {
      break;
    }
    if (row == browse->currentIndex().row()) {
      continue;
    }
    if (background(browse, position) == kShade) {
      painted.push_back(position);
    }
  }
  return painted;
}

// Every second position from first up to visible inclusive: positions(2, 7) is {2, 4, 6} and
// positions(1, 7) is {1, 3, 5, 7}.
std::vector<int> positions(int first, int visible) {
  std::vector<int> p;
  for (int i = first; i <= visible; i += 2) {
    p.push_back(i);
  }
  return p;
}

// The painted data rows (0-based) are the odd ones: the pattern stayed with the data.
bool followsTheData(XbpColoredQuickBrowse* browse) {
  for (int position : paintedPositions(browse)) {
    // Painted data rows must be odd: with firstRow() 1, position 1 maps to row 1 and passes, while
    // with firstRow() 0 it would map to row 0 and fail.
    if ((browse->firstRow() + position - 1) % 2 != 1) {
      return false;
    }
  }
  // An empty set gives false, so a browse that paints nothing cannot pass; this call grabs the
  // viewport a second time.
  return !paintedPositions(browse).empty();
}

class QtDealWindowTest : public ::testing::Test {
 protected:
  testing_support::ScriptedSession<QtUi> session_;
  // ui_ refers into the session, so session_ must stay declared first to be built before the
  // reference is taken.
  QtUi& ui_ = *session_.ui();
};

TEST_F(QtDealWindowTest, OpensCentredWithTheBrowseBelowAStripAndLoadsAPage) {
  QString title;
  QSize size;
  QRect browseRect;
  QPoint centre;
  int pageSize = 0;
  int rowsThatFit = 0;
  int loaded = 0;
  QStringList headings;
  whenModalWindow([&](QWidget* dialog) {
    title = dialog->windowTitle();
    size = dialog->size();
    centre = dialog->geometry().center();
    XbpColoredQuickBrowse* browse = browseOf(dialog);
    browseRect = browse->geometry();
    pageSize = browse->dataSource()->pageSize();
    rowsThatFit = browse->viewport()->height() / browse->rowHeight(0);
    loaded = browse->dataSource()->loadedRows();
    for (int i = 0; i < browse->model()->columnCount(); ++i) {
      headings << browse->model()->headerData(i, Qt::Horizontal).toString();
    }
    dialog->close();
  });
  ui_.dealWindow(request(200));
  EXPECT_EQ(title, "Each Deal    Today: (Wed) 15/05/2024");
  EXPECT_EQ(size, QSize(790, 500));
  EXPECT_LE((centre - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 2);
  // The browse fills the window below a 24-pixel strip: the 500-pixel height minus 24 leaves the
  // 476-pixel browse.
  EXPECT_EQ(browseRect, QRect(0, 24, 790, 476));
  EXPECT_GT(pageSize, 5);
  EXPECT_EQ(pageSize, rowsThatFit);
  // One page at a time: the view has read what it shows, not the whole list.
  EXPECT_GE(loaded, pageSize);
  // 200 deals plus the separator, sum and average rows make 203 rows; loading fewer shows the view
  // reads by page rather than the whole list.
  EXPECT_LT(loaded, 203);
  EXPECT_EQ(headings,
            QStringList({"Code", "Date", "Seq", "Share", "Price", "Turnover", "AmPm", "Type"}));
}

TEST_F(QtDealWindowTest, PaintsEveryOtherRowAndKeepsThePatternOnTheDataWhileScrolling) {
  std::vector<int> atOpen, down1, down2, up1, pageDown, refreshed, bottom, top;
  int visible = 0;
  bool pageDownFollows = false;
  bool scrollsFollow = false;
  whenModalWindow([&](QWidget* dialog) {
    XbpColoredQuickBrowse* browse = browseOf(dialog);
    visible = browse->dataSource()->pageSize();
    atOpen = paintedPositions(browse);
    // One row down moves odd data row 1 to position 1, so the odd positions become the painted
    // ones.
    browse->scrollDown(1);
    down1 = paintedPositions(browse);
    scrollsFollow = followsTheData(browse);
    // Two more rows, three in all, put data row 3 at the top, which keeps the odd positions
    // painted.
    browse->scrollDown(2);
    down2 = paintedPositions(browse);
    scrollsFollow = scrollsFollow && followsTheData(browse);
    // One row back up puts row 3 at position 2, so the even positions are painted again.
    browse->scrollUp(1);
    up1 = paintedPositions(browse);
    scrollsFollow = scrollsFollow && followsTheData(browse);
    // Page Down goes through the browse's own key handling; only the parity against the data is
    // checked, since the new top row depends on the page size.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(browse, &key);
    pageDown = paintedPositions(browse);
    pageDownFollows = followsTheData(browse);
    browse->scrollDown(1);
    // The expectation below requires the shading to sit on the even positions once refreshAll has
    // repainted the view after this further scroll.
    browse->refreshAll();
    refreshed = paintedPositions(browse);
    // Ctrl+End and Ctrl+Home go to the last and the first row of the list.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(browse, &end);
    bottom = paintedPositions(browse);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(browse, &home);
    top = paintedPositions(browse);
    dialog->close();
  });
  ui_.dealWindow(request(100));
  ASSERT_GT(visible, 5);
  EXPECT_EQ(atOpen, positions(2, visible));  // the second, fourth, sixth ... rows
  EXPECT_EQ(down1, positions(1, visible));   // the same data rows, one position up
  EXPECT_EQ(down2, positions(1, visible));   // an even scroll keeps the parity
  EXPECT_EQ(up1, positions(2, visible));
  EXPECT_TRUE(scrollsFollow);
  EXPECT_TRUE(pageDownFollows);
  EXPECT_EQ(refreshed, positions(2, visible));
  EXPECT_EQ(top, positions(2, visible));
  // At the bottom the cursor sits on the last row; every other even position is painted.
  std::vector<int> evenBottom = positions(2, visible);
  // With visible 20, positions(2, 20) ends in 20, the cursor's position, which paintedPositions
  // skips, so it is dropped from the expectation.
  if (!evenBottom.empty() && evenBottom.back() == visible) {
    evenBottom.pop_back();
  }
  EXPECT_EQ(bottom, evenBottom);
}

TEST_F(QtDealWindowTest, RowsBelowAShortListStayUnpainted) {
  QColor second;
  QColor below;
  whenModalWindow([&](QWidget* dialog) {
    XbpColoredQuickBrowse* browse = browseOf(dialog);
    second = background(browse, 2);
    QImage image = browse->viewport()->grab().toImage();
    // Row 2 is the average row, the last of three; one row height below its bottom is where a
    // fourth row would be drawn, data row 3 at position 4, which would be shaded if it existed.
    QRect last = browse->visualRect(browse->model()->index(2, 7));
    below = image.pixelColor(last.left() + 1, last.bottom() + browse->rowHeight(0));
    dialog->close();
  });
  ui_.dealWindow(request(0));  // separator, sum and average: three rows
  EXPECT_EQ(second, kShade);
  EXPECT_NE(below, kShade);
}

TEST_F(QtDealWindowTest, ResizingRefitsTheBrowseAndGrowsThePage) {
  int before = 0;
  int after = 0;
  int rowsThatFit = 0;
  int loaded = 0;
  QRect browseRect;
  whenModalWindow([&](QWidget* dialog) {
    XbpColoredQuickBrowse* browse = browseOf(dialog);
    before = browse->dataSource()->pageSize();
    // Resizing inside the callback lets the browse refit before the readings; 900 high minus the
    // 24-pixel strip gives the 876 expected below.
    dialog->resize(790, 900);
    browseRect = browse->geometry();
    after = browse->dataSource()->pageSize();
    rowsThatFit = browse->viewport()->height() / browse->rowHeight(0);
    loaded = browse->dataSource()->loadedRows();
    dialog->close();
  });
  ui_.dealWindow(request(200));
  EXPECT_EQ(browseRect, QRect(0, 24, 790, 876));
  EXPECT_GT(after, before);
  EXPECT_EQ(after, rowsThatFit);
  // Growing the page must also load the extra rows, so the loaded count keeps up with the new page
  // size.
  EXPECT_GE(loaded, after);
}

TEST_F(QtDealWindowTest, FontIsCourierNewScaledByTheOffset) {
  for (int offset : {-4, 0, 4}) {
    SCOPED_TRACE(offset);
    QFont font;
    whenModalWindow([&](QWidget* dialog) {
      font = browseOf(dialog)->font();
      dialog->close();
    });
    ui_.dealWindow(request(3, offset));
    EXPECT_EQ(font.family(), "Courier New");
    // The offset adds to a base of 9 points: -4 gives 5 and 4 gives 13.
    EXPECT_EQ(font.pointSize(), 9 + offset);
  }
}

TEST_F(QtDealWindowTest, EscInTheBrowseClosesTheWindow) {
  bool closedByEsc = false;
  whenModalWindow([&](QWidget* dialog) {
    // Guarded pointer so the dialog can still be inspected after the Esc key has been handled.
    QPointer<QWidget> window(dialog);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(browseOf(dialog), &esc);
    closedByEsc = !window->isVisible();
    // Closing it by hand if Esc left it open lets dealWindow return, so the test fails instead of
    // waiting.
    if (!closedByEsc) {
      window->close();
    }
  });
  ui_.dealWindow(request(3));
  EXPECT_TRUE(closedByEsc);
}

TEST_F(QtDealWindowTest, Screenshots) {
  struct Case {
    const char* language;
    const char* file;
    std::string sum;
    std::string avg;
  };
  const Case cases[] = {{"ENG", "/deals_en.png", "Sum", "Avg"},
                        {"CHI", "/deals_zh.png", "總共"_b5, "平均"_b5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is set before each window opens, so each screenshot shows the sum and average
    // labels of its own case.
    common::app().pSysLang = c.language;
    std::vector<common::DealAryRow> rows;
    // The rows add up: shares total 10,000 and turnovers 124,940, so the average price is 124,940
    // / 10,000 = 12.494; the sum rows group by price, e.g. 12.48 takes 2,000 + 1,500 = 3,500
    // shares and 24,960 + 18,720 = 43,680.
    const double prices[] = {12.48, 12.5, 12.5, 12.52, 12.48, 12.5};
    const char* shares[] = {"          2,000", "          1,000", "          3,000",
                            "            500", "          1,500", "          2,000"};
    const char* turnovers[] = {"$         24,960", "$         12,500", "$         37,500",
                               "$          6,260", "$         18,720", "$         25,000"};
    for (int i = 0; i < 6; ++i) {
      // The first three deals are AM and the rest PM; even indexes carry the type A.
      rows.push_back({"    5", "15/05/2024", i + 1, shares[i], prices[i], turnovers[i],
                      i < 3 ? "    AM" : "    PM", i % 2 == 0 ? "    A" : "     "});
    }
    rows.push_back(
        {"====", "==========", 0, "==============", 0, "===============", "======", "====="});
    rows.push_back({"    5", c.sum, 0, "         3,500", 12.48, "$         43,680", " ", " "});
    rows.push_back({"    5", c.sum, 0, "         6,000", 12.5, "$         75,000", " ", " "});
    rows.push_back({"    5", c.sum, 0, "           500", 12.52, "$          6,260", " ", " "});
    rows.push_back({"    5", c.avg, 0, "        10,000", 12.494, "$        124,940", " ", " "});
    bool saved = false;
    whenModalWindow([&](QWidget* dialog) {
      QDir().mkpath(TOLVO_SCREENSHOT_DIR);
      saved = dialog->grab().save(QString(TOLVO_SCREENSHOT_DIR) + c.file);
      dialog->close();
    });
    // Opens the window modally from these rows; the callback saves the grab and then closes the
    // window so this call returns.
    common::XSTM503(rows, 0);
    EXPECT_TRUE(saved);
  }
}

}  // namespace
}  // namespace kit
