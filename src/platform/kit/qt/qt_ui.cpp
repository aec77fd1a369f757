/*
 * Shows the kit's message boxes, timed pauses, key waits, stacked message windows and a text-file
 * viewer as Qt windows, turning each Big5 kit text into display text with toQtText. Boxes and the
 * file viewer block in their own modal exec and return once closed, while pause and waitKey run a
 * local QEventLoop that a timer or the KeyCatcher filter quits. Message windows live in messages_:
 * messageOn pushes a new one, messageUpdate rewrites the newest and messageOff pops it, which
 * destroys it.
 */
#include "platform/kit/qt/qt_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/key_codes.h"
#include "platform/kit/qt/qt_language.h"
#include "platform/text/big5.h"

namespace kit {

// The order matters: literal '&' is doubled before '^' becomes '&', so "^Yes & No" turns into
// "^Yes && No" and then "&Yes && No", a Yes mnemonic beside a shown ampersand.
QString toQtText(const std::string& big5) {
  QString text = QString::fromStdString(big5ToUtf8(big5));
  text.replace(QStringLiteral("//"), QStringLiteral("\n"));
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  text.replace(QLatin1Char('^'), QLatin1Char('&'));
  return text;
}

namespace {

// kAlert shares the question icon; kInfo, and any value the switch does not list, gets the
// information icon.
QStyle::StandardPixmap iconFor(BoxKind kind) {
  switch (kind) {
    case BoxKind::kError:
      return QStyle::SP_MessageBoxCritical;
    case BoxKind::kWarning:
      return QStyle::SP_MessageBoxWarning;
    case BoxKind::kQuestion:
    case BoxKind::kAlert:
      return QStyle::SP_MessageBoxQuestion;
    case BoxKind::kInfo:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// Ends a nested loop on the first key pressed anywhere in the program and keeps its code.
class KeyCatcher : public QObject {
 public:
  explicit KeyCatcher(QEventLoop& loop) : loop_(loop) {}
  int key() const { return key_; }

 protected:
  // The filter sits on the whole application, so it sees key presses for every widget; returning
  // true swallows the key so no widget acts on it, and keys whose keyCode is 0 pass on untouched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      int code = keyCode(*static_cast<QKeyEvent*>(event));
      if (code != 0) {
        key_ = code;
        loop_.quit();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
  int key_ = 0;
};

}  // namespace

QtUi::QtUi() = default;
QtUi::~QtUi() = default;

// Returns the 1-based number of the clicked button, or 0 when the dialog closes another way (Esc
// or the close button), because chosen is set only by a button's click.
int QtUi::box(BoxKind kind, const std::string& title, const std::string& text,
              const std::vector<std::string>& buttons, int preset) {
  followLanguage();
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("kitBox"));
  dialog.setFont(GridStyle::get().roleFont(FontRole::kAlertBox));
  dialog.setWindowTitle(toQtText(title).remove(QLatin1Char('&')));
  dialog.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&dialog);
  auto* row = new QHBoxLayout();
  auto* icon = new QLabel(&dialog);
  icon->setPixmap(dialog.style()->standardIcon(iconFor(kind)).pixmap(32, 32));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* label = new QLabel(toQtText(text).remove(QLatin1Char('&')), &dialog);
  label->setObjectName(QStringLiteral("kitBoxText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  row->addWidget(label, 1);
  layout->addLayout(row);
  auto* box = new QDialogButtonBox(&dialog);
  // The preset button has the focus and is the default: Enter chooses it.
  size_t presetIndex = preset > 0 && preset <= static_cast<int>(buttons.size())
                           ? static_cast<size_t>(preset - 1)
                           : 0;
  int chosen = 0;
  // A preset outside 1..buttons.size() falls back to the first button: with two buttons, preset 3
  // gives presetIndex 0.
  for (size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box->addButton(toQtText(buttons[i]), QDialogButtonBox::ActionRole);
    b->setObjectName(QStringLiteral("kitBoxButton%1").arg(i + 1));
    // Capturing dialog and chosen by reference holds because exec below blocks until the dialog
    // closes, inside this function.
    QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &chosen, i] {
      chosen = static_cast<int>(i) + 1;
      dialog.accept();
    });
    if (i == presetIndex) {
      b->setDefault(true);
      b->setFocus();
    }
  }
  layout->addWidget(box);
  dialog.exec();
  return chosen;
}

void QtUi::pause(double seconds) {
  // The windows repaint and timers run; keys and clicks wait until the pause is over.
  QEventLoop loop;
  // Milliseconds are truncated: 1.5 s waits 1500 ms, and anything under 1 ms quits as soon as the
  // loop starts.
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Returns the first key's code, or 0 when the time limit runs out; a limit of zero or less starts
// no timer and waits for a key alone.
int QtUi::waitKey(double seconds) {
  QEventLoop loop;
  KeyCatcher catcher(loop);
  qApp->installEventFilter(&catcher);
  QTimer timer;
  if (seconds > 0) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(seconds * 1000));
  }
  loop.exec();
  // The filter is removed before catcher goes out of scope, so the application never calls a
  // destroyed filter.
  qApp->removeEventFilter(&catcher);
  return catcher.key();
}

// The label has no parent and is owned only by messages_; unlike messageUpdate, the processEvents
// here also lets user input through.
void QtUi::messageOn(const std::string& text) {
  auto window = std::make_unique<QLabel>();
  window->setObjectName(QStringLiteral("kitMessage"));
  window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window->setFrameStyle(QFrame::Box | QFrame::Raised);
  window->setMargin(12);
  window->setMinimumWidth(360);
  window->setTextFormat(Qt::PlainText);
  window->setText(toQtText(text).remove(QLatin1Char('&')));
  window->show();
  window->raise();
  messages_.push_back(std::move(window));
  QApplication::processEvents();
}

void QtUi::messageUpdate(const std::string& text) {
  if (messages_.empty()) {
    messageOn(text);
    return;
  }
  // The cast holds because messageOn is the only place that pushes windows, and it pushes QLabels.
  static_cast<QLabel*>(messages_.back().get())->setText(toQtText(text).remove(QLatin1Char('&')));
  // Long work runs on this thread: let the window repaint now.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Popping destroys the newest window; with none open, the call does nothing.
void QtUi::messageOff() {
  if (!messages_.empty()) {
    messages_.pop_back();
  }
}

// Frequency and duration are ignored: each call gives one system beep.
void QtUi::tone(double, double) {
  QApplication::beep();
}

// The file is read whole and converted from Big5; if it cannot be opened, the viewer opens empty
// and no error is shown.
void QtUi::showTextFile(const std::string& path, const std::string& title) {
  followLanguage();
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("kitTextView"));
  dialog.setWindowTitle(toQtText(title).remove(QLatin1Char('&')));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.resize(800, 500);
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new QPlainTextEdit(&dialog);
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray bytes = file.readAll();
    view->setPlainText(QString::fromStdString(big5ToUtf8(bytes.toStdString())));
  }
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace kit
