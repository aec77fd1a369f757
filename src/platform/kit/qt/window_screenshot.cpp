// Pictures of the shown kit windows, for review.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "platform/kit/qt/qt_window_host.h"

namespace kit {

// Renders the window's widget as it stands now and saves it; returns false when the window has no
// widget or the image cannot be saved.
bool saveScreenshot(Window& window, const QString& path) {
  QWidget* w = widgetOf(window);
  return w != nullptr && w->grab().save(path);
}

namespace {

// Finds the first action whose data equals `code` (the position code set on menu-tree actions), or
// null.
QAction* actionWithCode(const QList<QAction*>& actions, const QString& code) {
  for (QAction* a : actions) {
    if (a->data().toString() == code) {
      return a;
    }
  }
  return nullptr;
}

}  // namespace

// Each prefix of `code` names one menu level: for "12", item "1" on the bar, then item "12" in its
// pull-down. Returns false without a menu bar, for an empty code, or when a prefix names no item.
bool saveScreenshotWithMenu(Window& window, const std::string& code, const QString& path) {
  QWidget* w = widgetOf(window);
  auto* bar = w != nullptr ? w->findChild<QMenuBar*>(QStringLiteral("menuBar")) : nullptr;
  if (bar == nullptr || code.empty()) {
    return false;
  }
  // Handles pending events so the window is laid out and painted before it is grabbed.
  QApplication::processEvents();
  QPixmap base = w->grab();
  // Each pull-down is drawn where it would open: below its item on the bar, then beside its
  // item in the pull-down above.
  std::vector<std::pair<QPoint, QPixmap>> layers;
  QPoint at;
  QMenu* open = nullptr;
  for (size_t n = 1; n <= code.size(); ++n) {
    QString prefix = QString::fromStdString(code.substr(0, n));
    QList<QAction*> actions = open == nullptr ? bar->actions() : open->actions();
    QAction* a = actionWithCode(actions, prefix);
    if (a == nullptr) {
      return false;
    }
    if (open == nullptr) {
      bar->setActiveAction(a);
      at = bar->mapTo(w, bar->actionGeometry(a).bottomLeft());
    } else {
      open->setActiveAction(a);
      layers.emplace_back(at, open->grab());
      // The next pull-down opens beside the highlighted item, offset from this pull-down's own
      // position.
      at += open->actionGeometry(a).topRight();
    }
    // A leaf item ends the walk, and any later characters of `code` are ignored.
    if (a->menu() == nullptr) {
      open = nullptr;
      break;
    }
    open = a->menu();
    // Polishes and sizes a pull-down that was never shown, so it grabs at its real size.
    open->ensurePolished();
    open->adjustSize();
  }
  if (open != nullptr) {
    open->setActiveAction(nullptr);
    layers.emplace_back(at, open->grab());
  }
  base = w->grab();  // the bar with its item highlighted
  // The canvas grows to hold pull-downs that reach past the window, with white behind them.
  QRect all = base.rect();
  for (const auto& [point, picture] : layers) {
    all = all.united(QRect(point, picture.size()));
  }
  QImage canvas(all.size(), QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.drawPixmap(0, 0, base);
  for (const auto& [point, picture] : layers) {
    painter.drawPixmap(point, picture);
  }
  painter.end();
  bar->setActiveAction(nullptr);
  return canvas.save(path);
}

}  // namespace kit
