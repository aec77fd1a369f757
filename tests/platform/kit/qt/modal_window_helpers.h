#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace testing_support {

// Runs `act` on the application-modal window that the next event-loop turns bring up, once it
// is shown, laid out and active (or after about five seconds, so a test cannot hang).
inline void whenModalWindow(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer();
  auto* ticks = new int(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
      return;
    }
    bool settled = w->isVisible() && w->windowHandle() != nullptr &&
                   w->windowHandle()->isExposed() && QApplication::activeWindow() == w;
    if (!settled && ++*ticks < 500) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete ticks;
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    act(w);
  });
  timer->start();
}

}  // namespace testing_support
