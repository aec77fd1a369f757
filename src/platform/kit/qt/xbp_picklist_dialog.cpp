/*
 * Builds the picker dialog. The PicklistDialogModel is created for the default size, then the
 * XbpPickList over the model's pick list is made, and the Ok and Cancel buttons are made through
 * GroupWidgets. Every resize has the model lay out for the new size, then places the buttons, the
 * pick list and the pick list's parts from the model's y-up rectangles. Ok and Cancel tell the
 * model before the dialog accepts or rejects. moveToOwner centres a widget on its owner's window
 * frame, or on the primary screen when it has no owner.
 */
#include "platform/kit/qt/xbp_picklist_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>

#include "platform/kit/qt/xbp_pick_list.h"
#include "platform/kit/qt/y_up_rect.h"

namespace kit {

namespace {

QSize toQSize(Size size) {
  // Each side is rounded down: 400.7 by 300.2 becomes 400 by 300.
  return QSize(static_cast<int>(std::floor(size.width)), static_cast<int>(std::floor(size.height)));
}

}  // namespace

XbpPicklistDialog::XbpPicklistDialog(QWidget* owner, const QString& okCaption,
                                     const QString& cancelCaption)
    : QDialog(owner), m_groupMgr(m_model.groupMgr, this) {
  setObjectName(QStringLiteral("XbpPicklistDialog"));
  setFont(QFont(QStringLiteral("Helvetica"), 8));
  resize(toQSize(PicklistDialogModel::kDefaultSize));
  // The model is created after resize, so it starts from the size the dialog really has.
  m_model.create(Size{static_cast<double>(width()), static_cast<double>(height())});
  m_pickList = new XbpPickList(m_model.pickList, this);
  m_pickList->setObjectName(QStringLiteral("XbpPickList"));
  m_groupMgr.createButton(okCaption, [this] {
    // The model is told first, so selectedItems is filled before accept ends the dialog.
    m_model.okPressed();
    accept();
  });
  m_groupMgr.createButton(cancelCaption, [this] {
    m_model.cancelPressed();
    reject();
  });
  button(PicklistDialogModel::kOk)->setObjectName(QStringLiteral("pickOk"));
  button(PicklistDialogModel::kCancel)->setObjectName(QStringLiteral("pickCancel"));
  setMinimumSize(toQSize(m_model.minSize()));
  layOut();
}

QPushButton* XbpPicklistDialog::button(int part) const {
  return static_cast<QPushButton*>(m_groupMgr.part(part));
}

void XbpPicklistDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOut();
}

void XbpPicklistDialog::layOut() {
  if (m_pickList == nullptr) {
    return;  // still being made
  }
  // The model lays out for the drawing area's current size before any part is moved.
  m_model.resize(Size{static_cast<double>(width()), static_cast<double>(height())});
  m_groupMgr.place();
  const PickListModel& pickList = m_model.pickList;
  // The pick list's rectangle comes from the model in y-up form and is turned using the dialog's
  // height.
  m_pickList->setGeometry(toQtRect({pickList.currentPos(), pickList.currentSize()}, height()));
  // The pick list's own parts are then placed for its new height.
  m_pickList->placeParts();
}

void moveToOwner(QWidget& dialog) {
  QRect reference;
  if (QWidget* owner = dialog.parentWidget()) {
    // window() gives the owner's top-level widget, so the dialog centres on the whole window,
    // frame included.
    reference = owner->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    reference = screen->availableGeometry();
  } else {
    return;
  }
  const Size size{static_cast<double>(dialog.width()), static_cast<double>(dialog.height())};
  // The offset is y-up from the reference's lower-left corner. toQtRect turns it into an offset
  // from the top-left corner, which is added to the reference's own corner.
  const Point offset = CENTERPOS(
      size, {static_cast<double>(reference.width()), static_cast<double>(reference.height())});
  dialog.move(reference.topLeft() + toQtRect({offset, size}, reference.height()).topLeft());
}

}  // namespace kit
