// The each-deal window of the Qt door: a resizable dialog holding a coloured quick browse over
// the rows, until the user closes it or presses Esc.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>

#include "platform/kit/each_deal_layout.h"
#include "platform/kit/qt/array_data_source.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/xbp_colored_quick_browse.h"
#include "platform/kit/qt/y_up_rect.h"
#include "platform/kit/small_dialog_geometry.h"

namespace kit {
namespace {

// The standard dialog: refits its browse (RESIZE) whenever its drawing area changes size.
class EachDealDialog : public QDialog {
 public:
  EachDealDialog() {
    setObjectName(QStringLiteral("XSTM503"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
  }

  void setBrowse(XbpColoredQuickBrowse* browse) { m_browse = browse; }

  // Fits the browse to a drawing area of `area` pixels and makes the data source's page size
  // the browse's row count.
  void fitBrowse(QSize area) {
    if (m_browse == nullptr) {
      return;
    }
    Rect rect =
        dealBrowseRect({static_cast<double>(area.width()), static_cast<double>(area.height())});
    QRect placed = toQtRect(rect, area.height());
    m_browse->setGeometry(placed);
    int rows = m_browse->rowCountFor(placed.height());
    ArrayDataSource* source = m_browse->dataSource();
    source->setPageSize(rows);
    source->loadAtLeast(m_browse->firstRow() + rows);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    fitBrowse(event->size());
  }

 private:
  XbpColoredQuickBrowse* m_browse = nullptr;
};

}  // namespace

void QtUi::dealWindow(const DealRequest& request) {
  ArrayDataSource source(request.rows, request.headings);  // outlives the browse
  EachDealDialog dialog;
  dialog.setWindowTitle(toQtText(request.title).remove(QLatin1Char('&')));
  CompoundFont compound = stdDialogFont(request.fontOffset);
  QFont font(QString::fromStdString(compound.face), compound.points);
  font.setStyleHint(QFont::TypeWriter);
  dialog.setFont(font);

  // The desktop is the dialog's parent: centred on it as on a drawing area.
  QRect desktop = QGuiApplication::primaryScreen()->geometry();
  Size desktopSize{static_cast<double>(desktop.width()), static_cast<double>(desktop.height())};
  Point pos = centerPos(kStdDialogSize, desktopSize);
  dialog.setGeometry(
      toQtRect({pos, kStdDialogSize}, desktop.height()).translated(desktop.topLeft()));

  auto* browse = new XbpColoredQuickBrowse(&dialog);
  browse->setDataSource(&source);
  dialog.setBrowse(browse);
  dialog.fitBrowse(dialog.size());
  browse->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  browse->goTop();

  browse->setFocus();
  // Esc reaches the dialog from the browse and rejects it; the close button rejects it too.
  dialog.exec();
}

}  // namespace kit
