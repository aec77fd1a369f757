#pragma once

#include <QWidget>
#include <functional>

class QCloseEvent;
class QKeyEvent;
class QMenuBar;
class QResizeEvent;

namespace kit {

// The top-level widget of one kit window. Keys its children leave unhandled, the moves of the
// focus (Tab, Backtab), the close of the window (its title-bar button) and mouse presses on the
// children it watches (watchClicks) go to the host.
class HostWidget : public QWidget {
 public:
  std::function<bool(QKeyEvent*)> onKey;  // true when the key was taken
  // The user closes the window; true when the host takes that as an action, and the window
  // stays until the program ends it.
  std::function<bool()> onClose;
  std::function<bool(bool next)> onFocusStep;  // true when the host moved the focus
  std::function<void(QWidget* child)> onChildClicked;
  std::function<void()> onResized;

  // Reports mouse presses on `child` to onChildClicked before the child sees them.
  void watchClicks(QWidget* child);
  // Gives the arrow keys pressed on `child` (a check box or radio button, which would move the
  // focus with them) to onKey first; the child sees those onKey does not take.
  void watchArrowKeys(QWidget* child);
  // The window's menu bar keeps the keyboard after one of its pull-downs was closed with Esc.
  // From then on Esc on it leaves the bar and goes to onKey, as do the other keys once nothing
  // on the bar is highlighted; a mouse press on a watched child (watchClicks, watchPresses)
  // leaves the bar too, so that the window's keys work again.
  void watchMenuBar(QMenuBar* bar);
  // A mouse press on `child` (a list's rows) takes the keyboard back from the menu bar.
  void watchPresses(QWidget* child);

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The menu bar, when it holds the keyboard and no pull-down is open, lets it go.
  void leaveMenuBar();

  QMenuBar* m_bar = nullptr;
};

}  // namespace kit
