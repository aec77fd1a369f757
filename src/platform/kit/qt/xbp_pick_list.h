#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/kit/qt/group_widgets.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kit {

class PickListModel;
struct PickListBox;

// The two lists of the picker with their captions and, between them, the buttons "->" and "<-"
// that move the marked rows across. The widget shows a PickListModel: the model holds the values,
// the marks and the layout; this copies the marks in before a move and shows the result.
class XbpPickList : public QWidget {
  Q_OBJECT

 public:
  // Shows `model`, which has been created and outlives this widget. The captions start as
  // "Available items" and "Selected items".
  XbpPickList(PickListModel& model, QWidget* parent);

  // Moves the parts to the model's layout for the widget's current height.
  void placeParts();
  // Offers `values` (Big5) in the left list and empties the right list.
  void setData(const std::vector<std::string>& values);
  // The right list's values in its order.
  std::vector<std::string> getData() const;
  // Moves the rows marked in `source` to `target`, one of the lists of this pick list each.
  void transferItems(QListWidget* source, QListWidget* target);
  // The button of part PickListModel::kToRight or kToLeft.
  QPushButton* button(int part) const;

  QLabel* leftText;
  QLabel* rightText;
  QListWidget* leftListBox;
  QListWidget* rightListBox;

 private:
  PickListBox& boxOf(QListWidget* list);
  void showRows(QListWidget* list, const PickListBox& box);
  void checkButtonState();

  PickListModel& m_model;
  GroupWidgets m_groupMgr;
};

}  // namespace kit
