/*
 * Builds the picker widget: two captioned multi-select lists, and two arrow buttons made through a
 * GroupWidgets over the model's group. Every part is placed by the model's y-up layout turned into
 * Qt coordinates. The model owns the values and the marks. A move copies each list's selection
 * into its PickListBox, lets the model transfer the rows, then rebuilds both lists from the boxes
 * and sets which arrows are enabled.
 */
#include "platform/kit/qt/xbp_pick_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "platform/kit/picklist_model.h"
#include "platform/kit/qt/y_up_rect.h"
#include "platform/text/big5.h"

namespace kit {

namespace {

QLabel* makeCaption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain-text format keeps a caption from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QListWidget* makeList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  // Extended selection lets Shift and Ctrl mark several rows for one move.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setFocusPolicy(Qt::StrongFocus);
  return list;
}

}  // namespace

XbpPickList::XbpPickList(PickListModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_groupMgr(model.groupMgr, this) {
  leftText = makeCaption(QStringLiteral("Available items"), this);
  rightText = makeCaption(QStringLiteral("Selected items"), this);
  leftListBox = makeList(this);
  rightListBox = makeList(this);
  leftText->setObjectName(QStringLiteral("pickLeftText"));
  rightText->setObjectName(QStringLiteral("pickRightText"));
  leftListBox->setObjectName(QStringLiteral("pickLeftList"));
  rightListBox->setObjectName(QStringLiteral("pickRightList"));
  // A click on an arrow leaves the keyboard focus in the list.
  m_groupMgr.createButton(
      QStringLiteral("->"), [this] { transferItems(leftListBox, rightListBox); }, false, false);
  m_groupMgr.createButton(
      QStringLiteral("<-"), [this] { transferItems(rightListBox, leftListBox); }, false, false);
  // The buttons are found by the model's part numbers, kToRight and kToLeft.
  button(PickListModel::kToRight)->setObjectName(QStringLiteral("pickToRight"));
  button(PickListModel::kToLeft)->setObjectName(QStringLiteral("pickToLeft"));
  // Sets the arrows' enabled state before any data arrives.
  checkButtonState();
  placeParts();
}

void XbpPickList::placeParts() {
  // The model's rectangles are measured from the widget's bottom edge, so the current height is
  // needed to turn them. Call this again whenever the height changes.
  const int h = height();
  leftListBox->setGeometry(toQtRect(m_model.leftListBox.rect, h));
  leftText->setGeometry(toQtRect(m_model.leftText, h));
  rightListBox->setGeometry(toQtRect(m_model.rightListBox.rect, h));
  rightText->setGeometry(toQtRect(m_model.rightText, h));
  m_groupMgr.place();
}

void XbpPickList::setData(const std::vector<std::string>& values) {
  m_model.setData(values);
  // Both lists are rebuilt from the boxes the model has just filled.
  showRows(leftListBox, m_model.leftListBox);
  showRows(rightListBox, m_model.rightListBox);
  checkButtonState();
}

std::vector<std::string> XbpPickList::getData() const {
  return m_model.getData();
}

void XbpPickList::transferItems(QListWidget* source, QListWidget* target) {
  // The marks of both lists are refreshed, not only the source's, so the model sees the current
  // selection of each list.
  for (QListWidget* list : {source, target}) {
    PickListBox& box = boxOf(list);
    box.marked.clear();
    for (const QListWidgetItem* item : list->selectedItems()) {
      box.marked.push_back(list->row(item));
    }
    // selectedItems gives the items in selection order, so the marks are sorted ascending before
    // the model uses them.
    std::sort(box.marked.begin(), box.marked.end());
  }
  // The model moves the values and sets the new marks; the lists are then shown from its boxes.
  m_model.transferItems(boxOf(source), boxOf(target));
  showRows(source, boxOf(source));
  showRows(target, boxOf(target));
  checkButtonState();
}

QPushButton* XbpPickList::button(int part) const {
  return static_cast<QPushButton*>(m_groupMgr.part(part));
}

PickListBox& XbpPickList::boxOf(QListWidget* list) {
  // Any list other than leftListBox maps to the right box.
  return list == leftListBox ? m_model.leftListBox : m_model.rightListBox;
}

void XbpPickList::showRows(QListWidget* list, const PickListBox& box) {
  // Rebuilt from scratch: clear drops the old items and the old selection.
  list->clear();
  for (const std::string& value : box.values) {
    // Values are held as Big5 bytes and converted to UTF-8 for display.
    list->addItem(QString::fromStdString(big5ToUtf8(value)));
  }
  if (!box.marked.empty()) {
    // The last mark becomes the current row without changing the selection (NoUpdate). The loop
    // below then selects every mark.
    list->setCurrentRow(box.marked.back(), QItemSelectionModel::NoUpdate);
  }
  for (int row : box.marked) {
    list->item(row)->setSelected(true);
  }
}

void XbpPickList::checkButtonState() {
  // The model decides first; the buttons only mirror its enabled state.
  m_model.checkButtonState();
  button(PickListModel::kToRight)->setEnabled(m_model.buttonEnabled(PickListModel::kToRight));
  button(PickListModel::kToLeft)->setEnabled(m_model.buttonEnabled(PickListModel::kToLeft));
}

}  // namespace kit
