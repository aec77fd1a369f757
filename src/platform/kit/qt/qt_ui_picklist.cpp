// The two-list picker of the Qt door.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include "platform/kit/qt/qt_language.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/xbp_pick_list.h"
#include "platform/kit/qt/xbp_picklist_dialog.h"
#include "platform/text/big5.h"

namespace kit {

namespace {

QString fromBig5(const std::string& text) {
  return QString::fromStdString(big5ToUtf8(text));
}

}  // namespace

// A new dialog for each run, application-modal over the active window, with the keyboard focus
// in the left list; afterwards the focus goes back to where it was.
std::vector<std::string> QtUi::pickList(const PickRequest& request) {
  XbpPicklistDialog dialog(QApplication::activeWindow(), fromBig5(request.okCaption),
                           fromBig5(request.cancelCaption));
  dialog.setWindowTitle(fromBig5(request.title));
  dialog.pickList()->leftText->setText(fromBig5(request.leftCaption));
  dialog.pickList()->rightText->setText(fromBig5(request.rightCaption));
  dialog.pickList()->setData(request.items);
  moveToOwner(dialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  QPointer<QWidget> focus = QApplication::focusWidget();
  dialog.pickList()->leftListBox->setFocus();
  dialog.exec();
  if (focus) {
    focus->setFocus();
  }
  return dialog.selectedItems();
}

// The platform's file dialog (the widget form, the same on every platform), application-modal
// over the active window, listing the files that match the pattern in any case.
std::optional<std::string> QtUi::openFile(const OpenFileRequest& request) {
  followLanguage();  // the dialog's own labels and buttons in the program's language
  // Without a folder of its own the dialog starts in the current folder, never in the one an
  // earlier dialog of the run was left in.
  QFileDialog dialog(
      QApplication::activeWindow(), fromBig5(request.title),
      request.folder.empty() ? QDir::currentPath() : QString::fromStdString(request.folder));
  dialog.setObjectName(QStringLiteral("kitOpenFile"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(QString::fromStdString(request.pattern));
  // Without QDir::CaseSensitive the pattern matches ignoring case ("*.CSV" lists a.csv too).
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace kit
