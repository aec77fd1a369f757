/*
 * Exercises QtUi's line and text input windows as real modal dialogs. Each test schedules a
 * whenModalWindow callback that reads the dialog and ends it with synthesized keys or a close. It
 * then calls the blocking input function and checks both what came back and what the callback saw.
 * press and type deliver key events straight to the widget, so each key is handled in order before
 * the callback moves on. The fixture's Context collects the action that a confirmed entry posts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "common/app_state.h"
#include "common/small_dialogs.h"
#include "modal_window_helpers.h"
#include "platform/kit/context.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace kit {
namespace {

using namespace kit::literals;
using testing_support::whenModalWindow;

void press(QWidget* target, int key, const QString& text = {}) {
  // sendEvent delivers synchronously, so the target has handled the key by the time this returns.
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &event);
}

void type(QWidget* target, const QString& text) {
  for (QChar c : text) {
    // Qt key codes for Latin letters equal their upper-case code points, so 'x' is sent as
    // Qt::Key_X carrying the text "x".
    press(target, c.toUpper().unicode(), QString(c));
  }
}

QLineEdit* fieldOf(QWidget* dialog) {
  return dialog->findChild<QLineEdit*>(QStringLiteral("kitInputField"));
}

class QtInputTest : public ::testing::Test {
 protected:
  Context context_;
  // Declared after context_, so it is built on an already constructed context and destroyed before
  // it.
  ContextScope scope_{context_};
  testing_support::ScriptedSession<QtUi> session_;  // the Qt door in force
};

TEST_F(QtInputTest, GetongetEndsWithEnterEscOrTheCloseButton) {
  struct Case {
    const char* name;
    std::function<void(QWidget*, QLineEdit*)> end;
    std::string result;
    bool ret;
  };
  // The dialog shows the value trimmed. Enter returns the edited text and posts "ret". Esc returns
  // the argument untouched, spaces included. Closing drops the typing but returns the trimmed
  // value. Neither Esc nor closing posts anything.
  const Case cases[] = {
      {"EnterAfterTyping",
       [](QWidget*, QLineEdit* field) {
         type(field, "xy");
         press(field, Qt::Key_Return);
       },
       "abcxy", true},
      {"Esc", [](QWidget*, QLineEdit* field) { press(field, Qt::Key_Escape); }, "  abc  ", false},
      {"CloseButtonAfterTyping",
       [](QWidget* dialog, QLineEdit* field) {
         type(field, "xy");
         dialog->close();
       },
       "abc", false},
  };
  common::app().pSysLang = "ENG";
  context_.Act = "Ada";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString shown;
    QString title;
    whenModalWindow([&](QWidget* dialog) {
      title = dialog->windowTitle();
      shown = fieldOf(dialog)->text();
      c.end(dialog, fieldOf(dialog));
    });
    EXPECT_EQ(common::GETONGET("  abc  "), c.result);
    EXPECT_EQ(title, "Please Input");
    EXPECT_EQ(shown, "abc");
    std::optional<std::string> posted = context_.takeAction();
    EXPECT_EQ(posted.has_value(), c.ret);
    if (c.ret) {
      EXPECT_EQ(*posted, "ret");
    }
  }
}

TEST_F(QtInputTest, GetongetWindowIsCentredWithAVerticallyCentredField) {
  context_.Act = "Ada";
  QSize size;
  QRect field;
  QPoint centre;
  bool focused = false;
  whenModalWindow([&](QWidget* dialog) {
    size = dialog->size();
    field = fieldOf(dialog)->geometry();
    centre = dialog->geometry().center();
    focused = fieldOf(dialog)->hasFocus();
    press(fieldOf(dialog), Qt::Key_Escape);
  });
  common::GETONGET("abc");
  // The field spans the width less 12-pixel margins on each side (240 - 24 = 216), and its middle,
  // 80 + 10 = 90, is the window's vertical centre, 180 / 2.
  EXPECT_EQ(size, QSize(240, 180));
  EXPECT_EQ(field, QRect(12, 80, 216, 20));
  EXPECT_TRUE(focused);
  QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

TEST_F(QtInputTest, GetongetTakesAtMost36Characters) {
  context_.Act = "Ada";
  whenModalWindow([](QWidget* dialog) {
    // Forty characters are typed, but only the first 36 are expected to remain in the field.
    type(fieldOf(dialog), QString(40, QLatin1Char('x')));
    press(fieldOf(dialog), Qt::Key_Return);
  });
  EXPECT_EQ(common::GETONGET(""), std::string(36, 'x'));
}

TEST_F(QtInputTest, PictureCapitalsAndClearOnTheFirstEditingKey) {
  struct Case {
    const char* name;
    std::string picture;
    std::function<void(QLineEdit*)> keys;
    std::optional<std::string> result;
  };
  // The cases below expect ! to upper-case each character and @K to clear the offered value on the
  // first editing key.
  const std::string search = "@K " + std::string(40, '!');
  // Traces: Left moves before C, so d lands as ABDC; once x has cleared the field, Home and then y
  // give YX; with the four-character picture "!!!!", ABC leaves room for only the X of xyz.
  const Case cases[] = {
      {"CharacterClears", search, [](QLineEdit* f) { type(f, "xy"); }, "XY"},
      {"BackspaceClears", search, [](QLineEdit* f) { press(f, Qt::Key_Backspace); }, ""},
      {"CursorKeyKeeps", search,
       [](QLineEdit* f) {
         press(f, Qt::Key_Left);
         type(f, "d");
       },
       "ABDC"},
      {"EnterAcceptsTheOffer", search, [](QLineEdit*) {}, "ABC"},
      {"OnlyTheFirstKeyClears", search,
       [](QLineEdit* f) {
         type(f, "x");
         press(f, Qt::Key_Home);
         type(f, "y");
       },
       "YX"},
      {"WithoutKNothingClears", std::string(40, '!'), [](QLineEdit* f) { type(f, "d"); }, "ABCD"},
      {"TemplateWidth", "!!!!", [](QLineEdit* f) { type(f, "xyz"); }, "ABCX"},
  };
  QtUi& ui = *session_.ui();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString prompt;
    bool promptBeforeField = false;
    whenModalWindow([&](QWidget* dialog) {
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("kitInputPrompt"));
      QLineEdit* field = fieldOf(dialog);
      if (label != nullptr) {
        prompt = label->text();
        promptBeforeField = label->geometry().right() < field->geometry().left() &&
                            label->geometry().top() == field->geometry().top();
      }
      c.keys(field);
      press(field, Qt::Key_Return);
    });
    Ui::InputRequest request{"Search", "Enter Search Key :", "abc", 0, c.picture};
    // An accepted entry returns its text; the optional is empty only when the window is cancelled.
    EXPECT_EQ(ui.inputLine(request), c.result);
    EXPECT_EQ(prompt, "Enter Search Key :");
    EXPECT_TRUE(promptBeforeField);
  }
}

// A width asked for widens the window and its field; a colour asked for fills the window's
// drawing area, so that the user sees what the value is for.
TEST_F(QtInputTest, AskedWidthAndColourShapeTheWindow) {
  QSize size;
  QRect field;
  QColor corner;
  whenModalWindow([&](QWidget* dialog) {
    size = dialog->size();
    field = fieldOf(dialog)->geometry();
    // Pixel (2, 2) lies inside the window but outside the field at (12, 80), so it shows the
    // window's own background.
    corner = dialog->grab().toImage().pixelColor(2, 2);
    press(fieldOf(dialog), Qt::Key_Escape);
  });
  Ui::InputRequest request;
  request.title = "News";
  request.width = 500;
  request.background = 0xff00ff00;
  EXPECT_EQ(session_.ui()->inputLine(request), std::nullopt);
  EXPECT_EQ(size, QSize(500, 180));
  // 500 wide less the same two 12-pixel margins leaves a 476-pixel field.
  EXPECT_EQ(field, QRect(12, 80, 476, 20));
  EXPECT_EQ(corner.rgb(), 0xff00ff00u);
}

TEST_F(QtInputTest, InputLineEscCancels) {
  whenModalWindow([](QWidget* dialog) { press(fieldOf(dialog), Qt::Key_Escape); });
  // Both Esc and closing the window cancel, returning an empty optional.
  EXPECT_EQ(session_.ui()->inputLine({"Seek", "", "abc", 0, ""}), std::nullopt);
  whenModalWindow([](QWidget* dialog) { dialog->close(); });
  EXPECT_EQ(session_.ui()->inputLine({"Seek", "", "abc", 0, ""}), std::nullopt);
}

TEST_F(QtInputTest, Graprompt2WindowIsTheTextLengthPlus600WideAndOnlyEscClosesIt) {
  common::app().pSysLang = "ENG";
  // A 1000-character text makes the window 1000 + 600 = 1600 pixels wide.
  const std::string text(1000, 'x');
  QSize size;
  QString title;
  QRect fieldRect;
  bool readOnly = false;
  bool noWrap = false;
  bool noScrollBars = false;
  QString shown;
  bool openAfterEnter = false;
  whenModalWindow([&](QWidget* dialog) {
    size = dialog->size();
    title = dialog->windowTitle();
    auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("kitTextField"));
    fieldRect = field->geometry();
    readOnly = field->isReadOnly();
    noWrap = field->lineWrapMode() == QPlainTextEdit::NoWrap;
    noScrollBars = field->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                   field->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    shown = field->toPlainText();
    // Enter is expected to leave the window open; only the Esc that follows ends GRAPROMPT2.
    press(field, Qt::Key_Return);
    openAfterEnter = dialog->isVisible();
    press(field, Qt::Key_Escape);
  });
  common::GRAPROMPT2(text);
  EXPECT_EQ(size, QSize(1600, 100));
  EXPECT_EQ(title, "Prompt ");
  EXPECT_EQ(fieldRect, QRect(10, 40, 1570, 50));
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(noWrap);
  EXPECT_TRUE(noScrollBars);
  EXPECT_EQ(shown.toStdString(), text);
  EXPECT_TRUE(openAfterEnter);
}

TEST_F(QtInputTest, ChineseInputScreenshot) {
  common::app().pSysLang = "CHI";
  context_.Act = "Ada";
  QFont previous = QApplication::font();
  // A font with Chinese glyphs so the screenshot shows the text; the previous font is restored
  // once the call has returned.
  QApplication::setFont(QFont(QStringLiteral("AR PL UMing TW"), 11));
  QString title;
  QString shown;
  bool saved = false;
  whenModalWindow([&](QWidget* dialog) {
    title = dialog->windowTitle();
    shown = fieldOf(dialog)->text();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    saved = dialog->grab().save(QString(TOLVO_SCREENSHOT_DIR) + "/input_zh.png");
    press(fieldOf(dialog), Qt::Key_Escape);
  });
  // Esc hands back the argument unchanged, spaces and encoding included, while the field showed it
  // trimmed and as Unicode.
  EXPECT_EQ(common::GETONGET(" 長江實業 "_b5), " 長江實業 "_b5);
  QApplication::setFont(previous);
  EXPECT_EQ(title, QString::fromUtf8("請輸入"));
  EXPECT_EQ(shown, QString::fromUtf8("長江實業"));
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace kit
