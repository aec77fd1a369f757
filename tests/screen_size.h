#pragma once

#include <QJsonObject>
#include <QSize>

namespace testing_support {

// Gives the offscreen platform's screen another size for the life of the object, and puts the
// size it had back at the end. Windows shown meanwhile see that desktop, as on a real one.
class ScreenSize {
 public:
  explicit ScreenSize(QSize size);
  ~ScreenSize();
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

 private:
  QJsonObject m_before;
};

}  // namespace testing_support
