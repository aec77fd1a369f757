#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "platform/kit/picklist_dialog_model.h"
#include "platform/kit/qt/group_widgets.h"

class QPushButton;
class QResizeEvent;

namespace kit {

class XbpPickList;

// The two-list picker's dialog: the pick list above a centred row of "Ok" and "Cancel", laid out
// by a PicklistDialogModel for the drawing area's size whenever the size changes. "Ok" takes the
// right list's values as selectedItems() and closes; "Cancel" empties them and closes; closing
// the window otherwise leaves them as they were (empty unless "Ok" filled them).
class XbpPicklistDialog : public QDialog {
  Q_OBJECT

 public:
  // A dialog of the default size over `owner` (none: a window of its own), its drawing area no
  // smaller than the model's minimum, in the 8-point Helvetica of the picker.
  explicit XbpPicklistDialog(QWidget* owner = nullptr, const QString& okCaption = "Ok",
                             const QString& cancelCaption = "Cancel");

  XbpPickList* pickList() const { return m_pickList; }
  const std::vector<std::string>& selectedItems() const { return m_model.selectedItems; }
  const PicklistDialogModel& model() const { return m_model; }
  // The button of part PicklistDialogModel::kOk or kCancel.
  QPushButton* button(int part) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();

  PicklistDialogModel m_model;
  GroupWidgets m_groupMgr;
  XbpPickList* m_pickList = nullptr;
};

// Moves `dialog` so that it stands centred on its parent window (on the screen without one).
void moveToOwner(QWidget& dialog);

}  // namespace kit
