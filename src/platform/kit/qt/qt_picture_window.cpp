/*
 * Implements the kit's picture windows on Qt: an image shown in a scrolling top-level frame, where
 * keys, mouse actions, window state changes and native controls become PictureEvents on a queue.
 * QtPictureWindow owns that queue, and PictureWidget appends to it. Each append quits the nested
 * QEventLoop that next() may be waiting in and, once deliverTo has set a handler, schedules
 * deliverQueued through a zero-delay timer. The shared m_alive flag lets those scheduled calls and
 * a running delivery loop notice that a handler destroyed the window. QtPictureDisplay opens the
 * windows and reports the screen's available size.
 */
#include "platform/kit/qt/qt_picture_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <deque>
#include <map>

#include "platform/kit/picture_window.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/key_codes.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/screen_fit.h"

namespace kit {
namespace {

// Holds the frame opened last; the QPointer turns null when that frame is deleted.
QPointer<QWidget>& lastWindow() {
  static QPointer<QWidget> window;
  return window;
}

// The picture: paints the image it was given and turns the user's actions into events.
class PictureWidget : public QWidget {
 public:
  // The widget keeps references to the window's queue and loop pointer, so each event it queues
  // reaches whichever loop the window is waiting in at that moment.
  PictureWidget(std::deque<PictureEvent>& queue, QEventLoop*& loop) : m_queue(queue), m_loop(loop) {
    setObjectName(QStringLiteral("picture"));
    // Strong focus brings key presses here; mouse tracking yields kMotion even with no button
    // held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The image covers the whole widget, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void setImage(QImage image) {
    m_image = std::move(image);
    // The widget is exactly the image's size, so the scroll area scrolls whenever the image is
    // larger than the window.
    setFixedSize(m_image.size());
    update();
  }
  void queue(const PictureEvent& event) {
    // The event is pushed before the loop is woken and the delivery scheduled, so both find it in
    // the queue.
    m_queue.push_back(event);
    if (m_loop != nullptr) {
      m_loop->quit();
    }
    if (m_queued) {
      m_queued();
    }
  }
  std::function<void()> m_queued;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int code = keyCode(*event);
    // Keys with code 0, such as a lone Shift, give no event.
    if (code != 0) {
      queue({PictureEvent::Kind::kKey, code, 0, 0});
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      // The press point is kept so the release can tell a click from a drag.
      m_pressAt = event->position().toPoint();
      queue(at(PictureEvent::Kind::kButtonDown, event));
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      queue(at(PictureEvent::Kind::kButtonUp, event));
      // A release close to its press also counts as a click, queued after kButtonUp: a press at
      // (10,10) and release at (12,11) are 3 apart, a click whenever the drag distance is 3 or
      // more.
      if ((event->position().toPoint() - m_pressAt).manhattanLength() <=
          QApplication::startDragDistance()) {
        queue(at(PictureEvent::Kind::kClick, event));
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Every move is queued, with or without a button held.
    queue(at(PictureEvent::Kind::kMotion, event));
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    queue({PictureEvent::Kind::kActivate, 0, 0, 0});
  }

 private:
  PictureEvent at(PictureEvent::Kind kind, QMouseEvent* event) const {
    QPoint p = event->position().toPoint();
    // y is flipped so that 0 is the bottom row: in an image 480 high, a press on the top row gives
    // 479.
    return {kind, 0, p.x(), m_image.height() - 1 - p.y()};
  }

  std::deque<PictureEvent>& m_queue;
  QEventLoop*& m_loop;
  QImage m_image;
  QPoint m_pressAt;
};

// The columns at the right edge of a picture as wide as the desktop that hold nothing: the
// window frame's borders may cover them without a scroll bar.
constexpr int kBlankRightEdge = 15;

// The top-level window: the picture in a scroll area; closing it queues the close event.
class PictureFrame : public QScrollArea {
 public:
  PictureFrame(PictureWidget* picture, QWidget* owner) : QScrollArea(owner), m_picture(picture) {
    // The Window flag makes the scroll area a top-level window of its own that still belongs to
    // `owner`.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("pictureWindow"));
    setFrameShape(QFrame::NoFrame);  // the picture fills the window to its edges
    setWidget(picture);
    // Focusing the frame focuses the picture, so key presses reach PictureWidget.
    setFocusProxy(picture);
  }

 protected:
  // Back from minimised: the owner repaints.
  void changeEvent(QEvent* event) override {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
      auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
        // Only the change out of the minimised state queues kExpose; other state changes pass by.
        m_picture->queue({PictureEvent::Kind::kExpose, 0, 0, 0});
      }
    }
  }
  // A picture as wide as the desktop is a few columns wider than the window that holds it
  // between its borders: those columns are blank, and no scroll bar is drawn for them.
  void resizeEvent(QResizeEvent* event) override {
    // With a 1280-wide picture, a 1270-wide window hides 10 columns, within kBlankRightEdge, so
    // the bar is turned off; at 1200 wide 80 are hidden and the bar shows as needed. The policy is
    // set before the base class lays out the new size.
    const int hidden = m_picture->width() - width();
    setHorizontalScrollBarPolicy(hidden > 0 && hidden <= kBlankRightEdge ? Qt::ScrollBarAlwaysOff
                                                                         : Qt::ScrollBarAsNeeded);
    QScrollArea::resizeEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // the owner ends the window when it has read the close
    m_picture->queue({PictureEvent::Kind::kClose, 0, 0, 0});
  }

 private:
  PictureWidget* m_picture;
};

class QtPictureWindow : public PictureWindow {
 public:
  explicit QtPictureWindow(const PictureWindowSpec& spec) {
    m_picture = new PictureWidget(m_queue, m_loop);
    // A window beside the others belongs to the window in front, so that window's modality
    // does not block it.
    QWidget* owner = spec.modal ? nullptr : QApplication::activeModalWidget();
    m_frame = new PictureFrame(m_picture, owner);
    if (spec.modal) {
      // Application modality blocks input to every other window while this one is open.
      m_frame->setWindowModality(Qt::ApplicationModal);
    }
    m_frame->setWindowTitle(toQtText(spec.title));
    QImage blank(spec.width, spec.height, QImage::Format_RGB32);
    blank.fill(Qt::black);
    m_picture->setImage(std::move(blank));
    m_pictureHeight = spec.height;
    m_maximised = spec.maximised;
    // The frame starts no larger than the picture and no larger than the room: a 1600 by 1200
    // picture with room of 1280 by 984 gives a 1280 by 984 frame.
    const QSize room = clientRoom(m_frame);
    m_frame->resize(std::min(spec.width, room.width()), std::min(spec.height, room.height()));
    lastWindow() = m_frame.data();
  }
  ~QtPictureWindow() override {
    *m_alive = false;
    // Deleting the frame also deletes the picture widget and its controls, which it holds as
    // children.
    delete m_frame.data();  // unless its owner went first
    if (m_loop != nullptr) {
      // A next() still waiting in its loop is woken.
      m_loop->quit();
    }
  }

  void deliverTo(std::function<void(const PictureEvent&)> handler) override {
    m_handler = std::move(handler);
    // Each queued event schedules one zero-delay call with the frame as context, so the call is
    // dropped if the frame is deleted first, and the copy of m_alive skips it if this window is
    // gone.
    m_picture->m_queued = [this] {
      std::shared_ptr<bool> alive = m_alive;
      QTimer::singleShot(0, m_frame.data(), [this, alive] {
        if (*alive) {
          deliverQueued();
        }
      });
    };
    // Events queued before a handler existed are delivered too.
    if (!m_queue.empty()) {
      m_picture->m_queued();
    }
  }

  void present(const PicturePixels& pixels) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    // This QImage only wraps the caller's pixels; copy() gives the widget its own data, so the
    // buffer may change or go away after present returns.
    QImage image(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine,
                 QImage::Format_RGB32);
    m_picture->setImage(image.copy());
    // The first present shows the window and gives it the focus; later ones only replace the
    // image.
    if (!m_frame->isVisible()) {
      m_maximised ? m_frame->showMaximized() : m_frame->show();
      keepOnDesktop(m_frame);
      m_frame->activateWindow();
      m_picture->setFocus();
    }
  }

  PictureEvent next() override {
    if (!m_frame) {
      return {PictureEvent::Kind::kClose, 0, 0, 0};
    }
    // A fresh loop is run each time so that m_loop only ever points at a live loop; queue() quits
    // it, and the check repeats in case the loop ended while the queue was still empty.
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

  void post(const PictureEvent& event) override {
    if (m_frame) {
      m_picture->queue(event);
    }
  }

  // Hands the waiting events to the handler; the handler may end this window.
  void deliverQueued() {
    // A handler that runs a nested event loop may fire another scheduled delivery; that call
    // returns at once and this loop picks the new events up.
    if (m_delivering) {
      return;
    }
    m_delivering = true;
    std::shared_ptr<bool> alive = m_alive;
    while (*alive && !m_queue.empty()) {
      PictureEvent event = m_queue.front();
      m_queue.pop_front();
      // The handler is copied so it stays alive for the call even if it replaces m_handler or
      // destroys this window.
      std::function<void(const PictureEvent&)> handler = m_handler;
      handler(event);
    }
    // After the window was destroyed nothing of it is touched again, m_delivering included.
    if (*alive) {
      m_delivering = false;
    }
  }

  void setTitle(const std::string& title) override {
    if (m_frame) {
      m_frame->setWindowTitle(toQtText(title));
    }
  }

  void setBusy(bool busy) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    if (busy) {
      m_frame->setCursor(Qt::WaitCursor);
    } else {
      m_frame->unsetCursor();
    }
  }

  void addControl(const PictureControl& c) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    QWidget* w = nullptr;
    std::string id = c.id;
    // The id is captured by value, so the callbacks stay valid after `c` is gone.
    auto sendValue = [this, id](int value) {
      m_picture->queue({PictureEvent::Kind::kControl, value, 0, 0, id});
    };
    switch (c.kind) {
      case PictureControl::Kind::kButton: {
        auto* b = new QPushButton(toQtText(c.caption), m_picture);
        QObject::connect(b, &QPushButton::clicked, [sendValue] { sendValue(0); });
        w = b;
        break;
      }
      case PictureControl::Kind::kCheck: {
        auto* b = new QCheckBox(toQtText(c.caption), m_picture);
        b->setChecked(c.value != 0);
        QObject::connect(b, &QCheckBox::clicked, [sendValue](bool on) { sendValue(on ? 1 : 0); });
        w = b;
        break;
      }
      case PictureControl::Kind::kRadio: {
        auto* b = new QRadioButton(toQtText(c.caption), m_picture);
        // All controls share the picture as parent, so Qt's own exclusiveness would tie every
        // radio button together; groups are kept by hand in m_radioGroups by group name.
        b->setAutoExclusive(false);
        b->setChecked(c.value != 0);
        std::string group = c.group;
        // A click clears the other buttons of the same group, keeps this one checked even when it
        // already was, and always sends 1.
        QObject::connect(b, &QRadioButton::clicked, [this, b, group, sendValue] {
          for (auto& [other, otherGroup] : m_radioGroups) {
            if (otherGroup == group && other != b) {
              other->setChecked(false);
            }
          }
          b->setChecked(true);
          sendValue(1);
        });
        m_radioGroups.emplace_back(b, c.group);
        w = b;
        break;
      }
      case PictureControl::Kind::kPickList: {
        auto* box = new QComboBox(m_picture);
        for (const std::string& item : c.items) {
          box->addItem(toQtText(item));
        }
        box->setCurrentIndex(c.value);
        // activated fires only on the user's choice, not on setCurrentIndex, so setControlValue
        // raises no event.
        QObject::connect(box, &QComboBox::activated, [sendValue](int index) { sendValue(index); });
        w = box;
        break;
      }
      case PictureControl::Kind::kSpin: {
        auto* spin = new QSpinBox(m_picture);
        spin->setRange(c.minimum, c.maximum);
        spin->setValue(c.value);
        // valueChanged fires on setValue too, so changes made by setControlValue are held back
        // through m_setting.
        QObject::connect(spin, &QSpinBox::valueChanged, [this, sendValue](int value) {
          if (!m_setting) {
            sendValue(value);
          }
        });
        w = spin;
        break;
      }
      case PictureControl::Kind::kFrame: {
        auto* frame = new QFrame(m_picture);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // Mouse events pass through the frame to the picture beneath it.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = frame;
        break;
      }
    }
    w->setObjectName(QString::fromStdString(c.id));
    // No control takes the focus, so keys keep going to the picture and stay events.
    w->setFocusPolicy(Qt::NoFocus);
    w->setAutoFillBackground(true);  // its caption stays readable on any picture
    applyFont(w, c.fontFamily, c.fontPoints);
    // Control coordinates count from the bottom: in a picture 480 high, a control at y 10 and 30
    // high gets top 480 - 10 - 30 = 440.
    int top = m_pictureHeight - c.y - c.height;
    w->setGeometry(c.x, top, c.width, c.height);
    w->show();
    // A second control with the same id replaces the map entry; the earlier widget stays shown but
    // can no longer be reached by id.
    m_controls[c.id] = w;
  }

  void setControlValue(const std::string& id, int value) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    // An unknown id gives null, and every cast below fails on null, so nothing changes.
    QWidget* w = control(id);
    // m_setting stays true around the setters so the spin box's valueChanged queues no kControl
    // event.
    m_setting = true;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setChecked(value != 0);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
      box->setCurrentIndex(value);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      spin->setValue(value);
    }
    m_setting = false;
  }
  void setControlCaption(const std::string& id, const std::string& caption) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    if (auto* b = qobject_cast<QAbstractButton*>(control(id))) {
      b->setText(toQtText(caption));
    }
  }
  void setControlEnabled(const std::string& id, bool enabled) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    if (QWidget* w = control(id)) {
      w->setEnabled(enabled);
    }
  }

  void setControlFont(const std::string& id, const std::string& family, int points) override {
    if (!m_frame) {
      return;  // its owner closed it
    }
    if (QWidget* w = control(id)) {
      applyFont(w, family, points);
    }
  }

 private:
  static void applyFont(QWidget* w, const std::string& family, int points) {
    // A family and a positive size win; otherwise combo and spin boxes take their role fonts from
    // GridStyle, and other controls get a default QFont.
    if (!family.empty() && points > 0) {
      w->setFont(QFont(QString::fromStdString(family), points));
    } else if (qobject_cast<QComboBox*>(w) != nullptr) {
      w->setFont(GridStyle::get().roleFont(FontRole::kComboBox));
    } else if (qobject_cast<QAbstractSpinBox*>(w) != nullptr) {
      w->setFont(GridStyle::get().roleFont(FontRole::kSpinButton));
    } else {
      w->setFont(QFont());
    }
  }

  std::deque<PictureEvent> m_queue;
  QEventLoop* m_loop = nullptr;
  PictureWidget* m_picture = nullptr;
  QPointer<PictureFrame> m_frame;
  // Shared with every scheduled delivery; set false only by the destructor.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::function<void(const PictureEvent&)> m_handler;
  // True while deliverQueued runs its loop.
  bool m_delivering = false;
  int m_pictureHeight = 0;
  bool m_maximised = false;
  std::map<std::string, QWidget*> m_controls;
  // Each radio button with its group name, searched on every click to clear the button's group
  // mates.
  std::vector<std::pair<QAbstractButton*, std::string>> m_radioGroups;
  // True while setControlValue changes a control, to hold back the events that change would raise.
  bool m_setting = false;

  QWidget* control(const std::string& id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
  }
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
    // Without a screen, 1024 by 768 is assumed.
    return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
  }
};

}  // namespace

void useQtPictureWindows() {
  setPictureDisplay(std::make_unique<QtPictureDisplay>());
}

QWidget* lastPictureWindow() {
  // Null once the last opened frame has been deleted, or before any was opened.
  return lastWindow().data();
}

}  // namespace kit
