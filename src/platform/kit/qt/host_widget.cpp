#include "platform/kit/qt/host_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>

namespace kit {
namespace {

// The properties of a child whose mouse presses are reported, and of one whose arrow keys go to
// the host first.
constexpr const char* kClicks = "kitWatchClicks";
constexpr const char* kArrowKeys = "kitArrowKeys";

}  // namespace

bool HostWidget::focusNextPrevChild(bool next) {
  if (onFocusStep && onFocusStep(next)) {
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void HostWidget::keyPressEvent(QKeyEvent* event) {
  if (!onKey || !onKey(event)) {
    QWidget::keyPressEvent(event);
  }
}

void HostWidget::closeEvent(QCloseEvent* event) {
  if (onClose && onClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void HostWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) {
    onResized();
  }
}

void HostWidget::watchClicks(QWidget* child) {
  child->setProperty(kClicks, true);
  child->installEventFilter(this);
}

void HostWidget::watchArrowKeys(QWidget* child) {
  child->setProperty(kArrowKeys, true);
  child->installEventFilter(this);
}

bool HostWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->property(kClicks).toBool() &&
      onChildClicked) {
    onChildClicked(static_cast<QWidget*>(watched));
  }
  if (event->type() == QEvent::KeyPress && watched->property(kArrowKeys).toBool() && onKey) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if ((k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) &&
        onKey(key)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kit
