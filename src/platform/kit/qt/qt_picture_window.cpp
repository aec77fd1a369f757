#include "platform/kit/qt/qt_picture_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <deque>

#include "platform/kit/picture_window.h"
#include "platform/kit/qt/key_codes.h"
#include "platform/kit/qt/qt_ui.h"

namespace kit {
namespace {

QPointer<QWidget>& lastWindow() {
  static QPointer<QWidget> window;
  return window;
}

// The picture: paints the image it was given and turns the user's actions into events.
class PictureWidget : public QWidget {
 public:
  PictureWidget(std::deque<PictureEvent>& queue, QEventLoop*& loop) : m_queue(queue), m_loop(loop) {
    setObjectName(QStringLiteral("picture"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void setImage(QImage image) {
    m_image = std::move(image);
    setFixedSize(m_image.size());
    update();
  }
  void queue(const PictureEvent& event) {
    m_queue.push_back(event);
    if (m_loop != nullptr) {
      m_loop->quit();
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int code = keyCode(*event);
    if (code != 0) {
      queue({PictureEvent::Kind::kKey, code, 0, 0});
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      m_pressAt = event->position().toPoint();
      queue(at(PictureEvent::Kind::kButtonDown, event));
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      queue(at(PictureEvent::Kind::kButtonUp, event));
      if ((event->position().toPoint() - m_pressAt).manhattanLength() <=
          QApplication::startDragDistance()) {
        queue(at(PictureEvent::Kind::kClick, event));
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    queue(at(PictureEvent::Kind::kMotion, event));
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    queue({PictureEvent::Kind::kActivate, 0, 0, 0});
  }

 private:
  PictureEvent at(PictureEvent::Kind kind, QMouseEvent* event) const {
    QPoint p = event->position().toPoint();
    return {kind, 0, p.x(), m_image.height() - 1 - p.y()};
  }

  std::deque<PictureEvent>& m_queue;
  QEventLoop*& m_loop;
  QImage m_image;
  QPoint m_pressAt;
};

// The top-level window: the picture in a scroll area; closing it queues the close event.
class PictureFrame : public QScrollArea {
 public:
  PictureFrame(std::deque<PictureEvent>& queue, PictureWidget* picture)
      : m_queue(queue), m_picture(picture) {
    setObjectName(QStringLiteral("pictureWindow"));
    setWidget(picture);
    setFocusProxy(picture);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // the owner ends the window when it has read the close
    m_picture->queue({PictureEvent::Kind::kClose, 0, 0, 0});
  }

 private:
  std::deque<PictureEvent>& m_queue;
  PictureWidget* m_picture;
};

class QtPictureWindow : public PictureWindow {
 public:
  explicit QtPictureWindow(const PictureWindowSpec& spec) {
    m_picture = new PictureWidget(m_queue, m_loop);
    m_frame = std::make_unique<PictureFrame>(m_queue, m_picture);
    m_frame->setWindowTitle(toQtText(spec.title));
    QImage blank(spec.width, spec.height, QImage::Format_RGB32);
    blank.fill(Qt::black);
    m_picture->setImage(std::move(blank));
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    m_frame->resize(std::min(spec.width + 2, room.width()),
                    std::min(spec.height + 2, room.height()));
    lastWindow() = m_frame.get();
  }
  ~QtPictureWindow() override {
    if (m_loop != nullptr) {
      m_loop->quit();
    }
  }

  void present(const PicturePixels& pixels) override {
    QImage image(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine,
                 QImage::Format_RGB32);
    m_picture->setImage(image.copy());
    if (!m_frame->isVisible()) {
      m_frame->show();
      m_frame->activateWindow();
      m_picture->setFocus();
    }
  }

  PictureEvent next() override {
    while (m_queue.empty()) {
      QEventLoop loop;
      m_loop = &loop;
      loop.exec();
      m_loop = nullptr;
    }
    PictureEvent event = m_queue.front();
    m_queue.pop_front();
    return event;
  }

  void post(const PictureEvent& event) override { m_picture->queue(event); }

  void setTitle(const std::string& title) override { m_frame->setWindowTitle(toQtText(title)); }

 private:
  std::deque<PictureEvent> m_queue;
  QEventLoop* m_loop = nullptr;
  PictureWidget* m_picture = nullptr;
  std::unique_ptr<PictureFrame> m_frame;
};

class QtPictureDisplay : public PictureDisplay {
 public:
  int desktopWidth() const override { return room().width(); }
  int desktopHeight() const override { return room().height(); }
  std::unique_ptr<PictureWindow> open(const PictureWindowSpec& spec) override {
    return std::make_unique<QtPictureWindow>(spec);
  }

 private:
  static QSize room() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
  }
};

}  // namespace

void useQtPictureWindows() {
  setPictureDisplay(std::make_unique<QtPictureDisplay>());
}

QWidget* lastPictureWindow() {
  return lastWindow().data();
}

}  // namespace kit
