/*
 * Tests the Qt picklist dialog: two list boxes joined by arrow buttons, with Ok and Cancel below.
 * Its layout models place the parts with y growing upward, and that geometry is flipped into Qt's
 * y-down rectangles. A heap timer, whenModal, reaches into the modal loop that QtUi::pickList
 * runs; small helpers read and set list rows and their selection. The tests check the geometry at
 * one size, the layout after each resize, how the arrows move selected rows, what pickList returns
 * for Ok, Cancel and the close box, the empty offer, and screenshots in two languages.
 */
#include "platform/kit/qt/xbp_picklist_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/kit/picklist_dialog_model.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/xbp_pick_list.h"
#include "platform/kit/qt/y_up_rect.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

using namespace kit::literals;
using Values = std::vector<std::string>;

// Runs `act` on the modal window that the next event-loop turns bring up.
void whenModal(std::function<void(QWidget*)> act) {
  // The timer has no parent and polls every 10 ms from whatever event loop is running, including
  // the dialog's modal one. It deletes itself with deleteLater once a modal window appears.
  auto* timer = new QTimer();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // Until the dialog opens there is no modal widget, and the timer keeps ticking.
    if (QWidget* w = QApplication::activeModalWidget()) {
      // The timer stops before act runs. act can close the dialog and spin events, and a later
      // tick could otherwise run act a second time on another window.
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

// Resizes the dialog's drawing area and lets the resize reach it.
void resizeArea(XbpPicklistDialog& dialog, int width, int height) {
  dialog.resize(width, height);
  // processEvents delivers the resize, so the layout has run before any geometry is read.
  QApplication::processEvents();
}

QStringList rowsOf(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) {
    rows << list->item(i)->text();
  }
  return rows;
}

std::vector<int> selectedRowsOf(const QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) {
      rows.push_back(i);
    }
  }
  return rows;
}

void selectRows(QListWidget* list, std::initializer_list<int> rows) {
  list->clearSelection();
  for (int row : rows) {
    list->item(row)->setSelected(true);
  }
}

TEST(XbpPicklistDialogTest, PartsStandWhereTheLayoutPutsThemFlippedToQt) {
  XbpPicklistDialog dialog;
  dialog.show();
  resizeArea(dialog, 400, 390);
  ASSERT_EQ(dialog.size(), QSize(400, 390));
  XbpPickList* pickList = dialog.pickList();
  // Drawing area 400 x 390: the pick list is 376 x 330 at {12, 48} (y up), its lists 160 x 308,
  // "->" at y 170 above "<-" at y 118, the buttons at x 116 and 212, y 12.
  struct Case {
    const char* name;
    const QWidget* widget;
    QRect expected;
  };
  // Flip worked through: Qt y = parent height − model y − height. The pick list gives 390 − 48 −
  // 330 = 12. Inside the 330-high pick list, "->" gives 330 − 170 − 28 = 132 and "<-" gives 330 −
  // 118 − 28 = 184. The dialog buttons give 390 − 12 − 24 = 354.
  const Case cases[] = {
      {"PickList", pickList, {12, 12, 376, 330}},
      {"LeftList", pickList->leftListBox, {2, 20, 160, 308}},
      {"LeftCaption", pickList->leftText, {2, 2, 160, 16}},
      {"RightList", pickList->rightListBox, {214, 20, 160, 308}},
      {"RightCaption", pickList->rightText, {214, 2, 160, 16}},
      {"ToRight", pickList->button(PickListModel::kToRight), {174, 132, 28, 28}},
      {"ToLeft", pickList->button(PickListModel::kToLeft), {174, 184, 28, 28}},
      {"Ok", dialog.button(PicklistDialogModel::kOk), {116, 354, 72, 24}},
      {"Cancel", dialog.button(PicklistDialogModel::kCancel), {212, 354, 72, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.widget->geometry(), c.expected);
  }
}

TEST(XbpPicklistDialogTest, EveryResizeLaysTheContentsOutAgain) {
  XbpPicklistDialog dialog;
  dialog.show();
  EXPECT_EQ(dialog.minimumSize(), QSize(160, 136));
  struct Case {
    const char* name;
    QSize asked;
    QSize area;
  };
  // A request below the minimum ends at the 160 x 136 minimum. The odd sizes check the layout at
  // sizes that are neither round nor even.
  const Case cases[] = {
      {"Wide", {801, 500}, {801, 500}},
      {"OddSizes", {517, 403}, {517, 403}},
      {"Minimum", {160, 136}, {160, 136}},
      {"BelowTheMinimum", {100, 90}, {160, 136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resizeArea(dialog, c.asked.width(), c.asked.height());
    ASSERT_EQ(dialog.size(), c.area);
    const PicklistDialogModel& model = dialog.model();
    const PickListModel& list = model.pickList;
    // The pick list takes the area less 24 across and 60 down. For 400 x 390 that gives 376 x 330,
    // as in the previous test.
    EXPECT_EQ(list.currentSize(), (Size{c.area.width() - 24.0, c.area.height() - 60.0}));
    const int h = c.area.height();
    // The pick list's children flip within its own height lh. The pick list and the dialog buttons
    // flip within the dialog height h.
    const int lh = h - 60;
    XbpPickList* pickList = dialog.pickList();
    EXPECT_EQ(pickList->geometry(), toQtRect({list.currentPos(), list.currentSize()}, h));
    EXPECT_EQ(pickList->leftListBox->geometry(), toQtRect(list.leftListBox.rect, lh));
    EXPECT_EQ(pickList->rightListBox->geometry(), toQtRect(list.rightListBox.rect, lh));
    EXPECT_EQ(pickList->leftText->geometry(), toQtRect(list.leftText, lh));
    EXPECT_EQ(pickList->rightText->geometry(), toQtRect(list.rightText, lh));
    for (int part : {PickListModel::kToRight, PickListModel::kToLeft}) {
      EXPECT_EQ(pickList->button(part)->geometry(), toQtRect(list.groupMgr.part(part), lh));
    }
    for (int part : {PicklistDialogModel::kOk, PicklistDialogModel::kCancel}) {
      EXPECT_EQ(dialog.button(part)->geometry(), toQtRect(model.groupMgr.part(part), h));
    }
    // The captions sit right on top of their lists.
    EXPECT_EQ(pickList->leftText->geometry().bottom() + 3, pickList->leftListBox->y());
  }
}

TEST(XbpPicklistDialogTest, ArrowsMoveTheSelectedRowsAndFollowTheLists) {
  XbpPicklistDialog dialog;
  XbpPickList* pickList = dialog.pickList();
  QListWidget* left = pickList->leftListBox;
  QListWidget* right = pickList->rightListBox;
  QPushButton* toRight = pickList->button(PickListModel::kToRight);
  QPushButton* toLeft = pickList->button(PickListModel::kToLeft);
  EXPECT_EQ(toRight->text(), "->");
  EXPECT_EQ(toLeft->text(), "<-");
  EXPECT_EQ(toRight->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(left->selectionMode(), QAbstractItemView::ExtendedSelection);

  // setData fills only the left list. With the right list empty, "<-" starts disabled.
  pickList->setData({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(toRight->isEnabled());
  EXPECT_FALSE(toLeft->isEnabled());

  selectRows(left, {1, 3});
  toRight->click();
  EXPECT_EQ(rowsOf(left), QStringList({"a", "c", "e"}));
  EXPECT_EQ(selectedRowsOf(left), std::vector<int>{1});
  EXPECT_EQ(rowsOf(right), QStringList({"b", "d"}));
  // The moved rows keep their order at the end of the right list, and the selection there lands on
  // the last one moved, "d". In the left list the selection moves to row 1, now "c".
  EXPECT_EQ(selectedRowsOf(right), std::vector<int>{1});
  EXPECT_TRUE(toLeft->isEnabled());

  selectRows(left, {0});
  toRight->click();
  EXPECT_EQ(rowsOf(left), QStringList({"c", "e"}));
  EXPECT_EQ(rowsOf(right), QStringList({"b", "d", "a"}));
  EXPECT_EQ(selectedRowsOf(right), std::vector<int>{2});

  selectRows(right, {0, 2});
  toLeft->click();
  // Moving b and a back puts them after "c", not at the end, and the left selection lands on "a"
  // at index 2.
  EXPECT_EQ(rowsOf(left), QStringList({"c", "b", "a", "e"}));
  EXPECT_EQ(selectedRowsOf(left), std::vector<int>{2});
  EXPECT_EQ(rowsOf(right), QStringList({"d"}));
  EXPECT_EQ(selectedRowsOf(right), std::vector<int>{0});

  selectRows(left, {0, 1, 2, 3});
  toRight->click();
  EXPECT_EQ(left->count(), 0);
  EXPECT_FALSE(toRight->isEnabled());
  EXPECT_EQ(rowsOf(right), QStringList({"d", "c", "b", "a", "e"}));
  // getData returns the right list in its displayed order.
  EXPECT_EQ(pickList->getData(), (Values{"d", "c", "b", "a", "e"}));
}

TEST(XbpPicklistDialogTest, PickListReturnsTheRightListOnOkAndNothingOtherwise) {
  struct Case {
    const char* name;
    std::function<void(XbpPicklistDialog*)> end;
    Values result;
  };
  const Case cases[] = {
      {"Ok",
       [](XbpPicklistDialog* d) { d->button(PicklistDialogModel::kOk)->click(); },
       {"S060104.DAT", "S060102.DAT"}},
      {"Cancel",
       [](XbpPicklistDialog* d) { d->button(PicklistDialogModel::kCancel)->click(); },
       {}},
      {"CloseBox", [](XbpPicklistDialog* d) { d->close(); }, {}},
  };
  QtUi ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString title;
    QStringList captions;
    QStringList offered;
    bool focusInLeftList = false;
    whenModal([&](QWidget* w) {
      auto* dialog = qobject_cast<XbpPicklistDialog*>(w);
      if (dialog == nullptr) {
        ADD_FAILURE() << "the modal window is not the picker";
        w->close();
        return;
      }
      XbpPickList* pickList = dialog->pickList();
      title = dialog->windowTitle();
      captions = {pickList->leftText->text(), pickList->rightText->text()};
      offered = rowsOf(pickList->leftListBox);
      focusInLeftList = dialog->focusWidget() == pickList->leftListBox;
      // The offer is 101, 102, 103, 104. Row 3 moves S060104.DAT across, which leaves three rows,
      // so row 1 is then S060102.DAT. The right list is therefore 104 then 102, the result Ok
      // expects.
      selectRows(pickList->leftListBox, {3});
      pickList->button(PickListModel::kToRight)->click();
      selectRows(pickList->leftListBox, {1});
      pickList->button(PickListModel::kToRight)->click();
      c.end(dialog);
    });
    // The texts go in through the _b5 literal and are expected in the dialog as the same text read
    // as UTF-8.
    Values chosen = ui.pickList({"檔案列表 /data/DLYDAT/"_b5,
                                 "可選擇"_b5,
                                 "已選擇"_b5,
                                 {"S060101.DAT", "S060102.DAT", "S060103.DAT", "S060104.DAT"}});
    EXPECT_EQ(chosen, c.result);
    EXPECT_EQ(title, QString::fromUtf8("檔案列表 /data/DLYDAT/"));
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("可選擇"), QString::fromUtf8("已選擇")}));
    EXPECT_EQ(offered, QStringList({"S060101.DAT", "S060102.DAT", "S060103.DAT", "S060104.DAT"}));
    // The dialog opens with the keyboard focus in the left list.
    EXPECT_TRUE(focusInLeftList);
  }
}

TEST(XbpPicklistDialogTest, AnEmptyOfferDisablesBothArrowsAndOkGivesNothing) {
  QtUi ui;
  bool toRightEnabled = true;
  bool toLeftEnabled = true;
  whenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<XbpPicklistDialog*>(w);
    if (dialog == nullptr) {
      ADD_FAILURE() << "the modal window is not the picker";
      w->close();
      return;
    }
    toRightEnabled = dialog->pickList()->button(PickListModel::kToRight)->isEnabled();
    toLeftEnabled = dialog->pickList()->button(PickListModel::kToLeft)->isEnabled();
    dialog->button(PicklistDialogModel::kOk)->click();
  });
  // With nothing offered, neither arrow can act, and Ok returns an empty vector.
  EXPECT_TRUE(ui.pickList({"File List /nowhere/", "Available", "Selected", {}}).empty());
  EXPECT_FALSE(toRightEnabled);
  EXPECT_FALSE(toLeftEnabled);
}

// Screenshots for review: the default size with a few rows moved across.
TEST(XbpPicklistDialogTest, Screenshots) {
  struct Case {
    const char* file;
    const char* ok;
    const char* cancel;
    const char* title;
    const char* leftCaption;
    const char* rightCaption;
    Values items;
  };
  const Case cases[] = {
      {"picker_en.png",
       "Ok",
       "Cancel",
       "File List /data/DLYDAT/",
       "Available",
       "Selected",
       {"S060102.DAT", "S060103.DAT", "S060104.DAT", "S060105.DAT", "S060106.DAT"}},
      {"picker_zh.png",
       "確定",
       "取消",
       "選擇原始 HTM 檔案 /data/raw/",
       "可選擇",
       "已選擇",
       {"長和.htm"_b5, "騰訊控股.htm"_b5, "匯豐控股.htm"_b5, "中國移動.htm"_b5, "港交所.htm"_b5}},
  };
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The Ok and Cancel texts are given to the constructor.
    XbpPicklistDialog dialog(nullptr, QString::fromUtf8(c.ok), QString::fromUtf8(c.cancel));
    dialog.setWindowTitle(QString::fromUtf8(c.title));
    dialog.pickList()->leftText->setText(QString::fromUtf8(c.leftCaption));
    dialog.pickList()->rightText->setText(QString::fromUtf8(c.rightCaption));
    dialog.pickList()->setData(c.items);
    dialog.show();
    selectRows(dialog.pickList()->leftListBox, {1, 3});
    dialog.pickList()->button(PickListModel::kToRight)->click();
    // Rows 1 and 3 are moved so both lists show rows. processEvents lets the dialog repaint before
    // grab.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QString(TOLVO_SCREENSHOT_DIR) + "/" + c.file));
  }
}

}  // namespace
}  // namespace kit
