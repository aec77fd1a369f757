#include "platform/kit/qt/host_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>

namespace kit {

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
  child->installEventFilter(this);
}

bool HostWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && onChildClicked) {
    onChildClicked(static_cast<QWidget*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kit
