// The news editor in real (offscreen) Qt windows: an add, its news text included, typed with real
// key events posted to the window that waits in its own nested loop, and pictures of the view in
// both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "editors/news_fixture.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"

namespace editors {
namespace {

using namespace kit::literals;
using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postKey;
using testing_support::postText;

// Fixture that runs the news editor in offscreen Qt windows; the editor's window is dropped before
// the host factory is emptied and the base fixture torn down.
class NewsEditorQtTest : public NewsFixture {
 protected:
  void SetUp() override {
    NewsFixture::SetUp();
    kit::useQtWindows();
    // mkpath also succeeds when the directory already exists, so each test can save its pictures
    // there.
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    EDBDLYN().oWin.reset();
    kit::setHostFactory({});
    NewsFixture::TearDown();
  }
  // For example, "news_editor_en.png" becomes "<screenshot dir>/news_editor_en.png".
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  // The editor waits for the user with the focus in the field `id`.
  static bool typingIn(QWidget*, const char* id) {
    // The widget argument is ignored: true only while the editor's innermost wait level is
    // unfinished and the application focus is a QLineEdit named `id`; false when the editor has no
    // window.
    kit::WaitLevel* level = EDBDLYN().oWin ? kit::WaitLevel::innermost(*EDBDLYN().oWin) : nullptr;
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return level != nullptr && !level->finished() && focus != nullptr &&
           focus->objectName() == QLatin1String(id);
  }
};

// Each step waits until its condition holds in the window, then posts its keys; the steps fire in
// the order they were added.
TEST_F(NewsEditorQtTest, AddTypedWithKeysRefusesASaturdayAndSavesTheItemWithItsText) {
  // The previous Ui is put back once the editor has returned.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  QString refusal;
  QPointer<QWidget> box;
  keys.then(
      "date: a Saturday, Enter", [](QWidget* w) { return typingIn(w, "TxDate"); },
      [](QWidget* w) {
        postText(w, "08/03/2025");
        postKey(w, Qt::Key_Return);
      });
  keys.then("error box: Enter", isKitBox, [&](QWidget* w) {
    // QPointer turns null when the box is destroyed, which the next step waits for.
    box = w;
    refusal = boxText(w);
    postKey(QApplication::activeModalWidget(), Qt::Key_Return);
  });
  keys.then(
      "date: a Tuesday, Enter", [&](QWidget* w) { return box.isNull() && typingIn(w, "TxDate"); },
      [](QWidget* w) {
        postText(w, "04/03/2025");
        postKey(w, Qt::Key_Return);
      });
  keys.then(
      "sequence: 09:15, F10", [](QWidget* w) { return typingIn(w, "NewsSeq"); },
      [](QWidget* w) {
        postText(w, "09:15");
        postKey(w, Qt::Key_Return);
      });
  keys.then(
      "to: Tab", [](QWidget* w) { return typingIn(w, "TxDateTo"); },
      [](QWidget* w) { postKey(w, Qt::Key_Tab); });
  // The news text takes its lines with Enter; F10 saves.
  keys.then(
      "text: two lines, F10",
      [](QWidget*) {
        // The news text is a QPlainTextEdit, so typingIn, which only accepts a QLineEdit, cannot
        // find it.
        auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
        return memo != nullptr && memo->objectName() == QStringLiteral("NewsDesc") &&
               !memo->isReadOnly();
      },
      [](QWidget* w) {
        postText(w, "Profit up");
        // Enter adds a line inside the memo; the stored text joins the lines with "\r\n".
        postKey(w, Qt::Key_Return);
        postText(w, "Dividend");
        postKey(w, Qt::Key_F10);
      });
  // The steps start before the editor runs, since they fire inside its nested loop.
  keys.start();
  EXPECT_TRUE(EDBDLYNEXE("a", 0, {}, {}, {}, "r", stock(5)));
  // done() reports whether every step ran.
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(refusal, QStringLiteral("Date cannot Saturday !"));
  EXPECT_EQ(news(), (std::vector<std::vector<std::string>>{
                        {"5", "04/03/2025", "09:15", "  /  /    ", "Profit up\r\nDividend"}}));
}

TEST_F(NewsEditorQtTest, ViewOfAnItemInBothLanguages) {
  addNews(5, "04/03/2025", "09:15", "Interim results: profit up 12%.\r\nDividend HK$0.10.");
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    // The language is set before the screen runs, so its title and window come up in that
    // language.
    common::app().pSysLang = lang;
    const std::string file =
        shot(std::string("news_editor_") + (std::string(lang) == "ENG" ? "en" : "zh") + ".png");
    kit::Script script;
    // The scope makes the script drive the editor: it saves a picture, then Esc ends the view.
    kit::ScriptScope scope(script);
    script.screenshot(file);
    script.act("esc");
    EXPECT_TRUE(EDBDLYNEXE());
    QImage image(QString::fromStdString(file));
    EXPECT_FALSE(image.isNull());
    // The saved picture must load and be wider than 600 pixels.
    EXPECT_GT(image.width(), 600);
    EXPECT_EQ(script.shownScreens.back(), std::string(lang) == "ENG" ? "News" : "新聞"_b5);
  }
}

}  // namespace
}  // namespace editors
