// The one-line input and the long-text window of the Qt door. Both are application-modal
// windows of a fixed size, centred on the desktop, without minimise and maximise buttons.
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "platform/kit/input_picture.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/key_codes.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/y_up_rect.h"
#include "platform/kit/small_dialog_geometry.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

using Ending = Ui::InputAnswer::Ending;

QString fromBig5(const std::string& text) {
  return QString::fromStdString(big5ToUtf8(text));
}

std::string toBig5(const QString& text) {
  return utf8ToBig5(text.toStdString());
}

// A kit text for a title or a label, without mnemonic marks.
QString plainText(const std::string& text) {
  return toQtText(text).remove(QLatin1Char('&'));
}

void setWindowKind(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  dialog.setWindowModality(Qt::ApplicationModal);
}

// Gives the dialog the drawing area `size`, centred on the desktop, its parent.
void placeCentred(QDialog& dialog, Size size) {
  QRect desktop = QGuiApplication::primaryScreen()->geometry();
  Point pos = centerPos(
      size, {static_cast<double>(desktop.width()), static_cast<double>(desktop.height())});
  QRect placed = toQtRect({pos, size}, desktop.height()).translated(desktop.topLeft());
  dialog.setFixedSize(placed.size());
  dialog.setGeometry(placed);
}

// The one-line input. Enter and Esc end it with their own ending; the close button leaves the
// ending at kClose. The picture is applied to every edit; under "@K" the first key press that
// edits clears the offered text.
class InputLineDialog : public QDialog {
 public:
  explicit InputLineDialog(const Ui::InputRequest& request)
      : m_picture(parseInputPicture(request.picture)), m_refuseBlank(request.refuseBlank) {
    setObjectName(QStringLiteral("kitInputLine"));
    setWindowKind(*this);
    setWindowTitle(plainText(request.title));

    QLabel* prompt = nullptr;
    int promptWidth = 0;
    if (!request.prompt.empty()) {
      prompt = new QLabel(plainText(request.prompt), this);
      prompt->setObjectName(QStringLiteral("kitInputPrompt"));
      prompt->setTextFormat(Qt::PlainText);
      promptWidth = prompt->sizeHint().width();
    }
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("kitInputField"));
    int fieldWidth = 0;
    if (!m_picture.mask.empty()) {
      int chars = static_cast<int>(m_picture.mask.size()) + 1;
      fieldWidth = m_field->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars;
    }
    InputLineLayout layout = inputLineLayout(promptWidth, fieldWidth, request.width);
    placeCentred(*this, layout.window);
    if (request.background != 0) {
      QPalette colours = palette();
      colours.setColor(QPalette::Window, QColor::fromRgb(request.background));
      setPalette(colours);
      setAutoFillBackground(true);
    }
    if (prompt != nullptr) {
      prompt->setGeometry(toQtRect(layout.prompt, height()));
    }
    m_field->setGeometry(toQtRect(layout.field, height()));

    if (request.maxLength > 0) {
      m_field->setMaxLength(request.maxLength);
    }
    m_field->setText(fromBig5(applyInputPicture(m_picture, request.value)));
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, [this] { pictureApplied(); });
    m_field->setFocus();
  }

  Ending ending() const { return m_ending; }
  QString text() const { return m_field->text(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (m_refuseBlank && m_field->text().trimmed().isEmpty()) {
          return;
        }
        m_ending = Ending::kEnter;
        accept();
        return;
      case Qt::Key_Escape:
        m_ending = Ending::kEscape;
        reject();
        return;
      default:
        QDialog::keyPressEvent(event);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_field && event->type() == QEvent::FocusIn) {
      // The field takes the focus as the window opens, which Qt reports as a Tab and answers by
      // selecting the whole text; here the text stays unselected with the cursor at its end.
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(m_field, &plain);
        return true;
      }
    }
    if (watched == m_field && m_armed) {
      if (event->type() == QEvent::KeyPress) {
        int code = keyCode(*static_cast<QKeyEvent*>(event));
        if (code != 0) {
          m_armed = false;
          if (m_picture.clearsOnFirstKey && clearsOfferedText(code)) {
            m_field->clear();
          }
        }
      } else if (event->type() == QEvent::InputMethod) {
        // Text composed through an input method counts as a character typed.
        auto* composed = static_cast<QInputMethodEvent*>(event);
        if (!composed->commitString().isEmpty() || !composed->preeditString().isEmpty()) {
          m_armed = false;
          if (m_picture.clearsOnFirstKey) {
            m_field->clear();
          }
        }
      }
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  void pictureApplied() {
    std::string typed = toBig5(m_field->text());
    std::string allowed = applyInputPicture(m_picture, typed);
    if (allowed != typed) {
      int cursor = m_field->cursorPosition();
      m_field->setText(fromBig5(allowed));
      m_field->setCursorPosition(std::min(cursor, static_cast<int>(m_field->text().size())));
    }
  }

  InputPicture m_picture;
  QLineEdit* m_field = nullptr;
  Ending m_ending = Ending::kClose;
  bool m_refuseBlank = false;
  bool m_armed = true;  // no key pressed yet
};

}  // namespace

Ui::InputAnswer QtUi::inputLineAnswer(const InputRequest& request) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  InputLineDialog dialog(request);
  dialog.exec();
  InputAnswer answer{dialog.ending(), request.value};
  if (answer.ending == Ending::kEnter) {
    answer.text = toBig5(dialog.text());
  }
  if (focus) {
    focus->setFocus();
  }
  return answer;
}

std::optional<std::string> QtUi::inputLine(const InputRequest& request) {
  InputAnswer answer = inputLineAnswer(request);
  if (answer.ending != Ending::kEnter) {
    return std::nullopt;
  }
  return answer.text;
}

namespace {

// A read-only text in a dialog of `layout` until Esc or the close button; Enter has no default
// button to press and leaves it open.
void showReadOnlyText(const std::string& title, const std::string& text,
                      const TextWindowLayout& layout, Qt::ScrollBarPolicy vertical,
                      Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff,
                      const std::optional<QFont>& font = std::nullopt, bool wrap = false) {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("kitText"));
  setWindowKind(dialog);
  dialog.setWindowTitle(plainText(title));
  placeCentred(dialog, layout.window);
  auto* field = new QPlainTextEdit(&dialog);
  field->setObjectName(QStringLiteral("kitTextField"));
  if (font) {
    field->setFont(*font);
  }
  field->setGeometry(toQtRect(layout.field, dialog.height()));
  field->setReadOnly(true);
  field->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  if (wrap) {
    // A long file name or address breaks where it must.
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  field->setHorizontalScrollBarPolicy(horizontal);
  field->setVerticalScrollBarPolicy(vertical);
  field->setPlainText(fromBig5(text));
  field->setFocus();
  dialog.exec();
}

}  // namespace

void QtUi::showText(const std::string& title, const std::string& text) {
  showReadOnlyText(title, text, textWindowLayout(static_cast<int>(text.size())),
                   Qt::ScrollBarAlwaysOff);
}

void QtUi::showTextList(const std::string& title, const std::string& text, int width) {
  // A list of lines, the kit's array window: its lines in the array window font.
  showReadOnlyText(title, text, textListLayout(width), Qt::ScrollBarAlwaysOn,
                   Qt::ScrollBarAlwaysOff, GridStyle::get().roleFont(FontRole::kArrayWindow));
}

void QtUi::showWideTextList(const std::string& title, const std::string& text) {
  showReadOnlyText(title, text, wideTextListLayout(), Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded,
                   GridStyle::get().roleFont(FontRole::kArrayWindow));
}

void QtUi::showWrappedTextList(const std::string& title, const std::string& text) {
  showReadOnlyText(title, text, wideTextListLayout(), Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff,
                   GridStyle::get().roleFont(FontRole::kArrayWindow), /*wrap=*/true);
}

}  // namespace kit
