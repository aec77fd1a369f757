// The Language Maintenance browse and editor in real (offscreen) Qt windows, driven by a script,
// with pictures saved for review.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/test_driver.h"
#include "texts/stlang_fixture.h"
#include "texts/stm510.h"

namespace texts {
namespace {

class LanguageScreensTest : public StlangFixture {
 protected:
  // The fixture's setup runs first so STLANG is filled before any screen opens; the screenshot
  // folder is made here because the script only writes picture files into it.
  void SetUp() override {
    StlangFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  // The host factory is cleared before the fixture's own teardown, the reverse of SetUp's order,
  // so the Qt windows chosen in SetUp do not carry over.
  void TearDown() override {
    kit::setHostFactory({});
    StlangFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
};

TEST_F(LanguageScreensTest, BrowseAndEditorInBothLanguages) {
  addRow("TODAY", "Today", "今日"_b5);
  addRow("STOCK CODE", "Stock Code", "股票編號"_b5);
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    // The steps are only recorded here and STM510EXE plays them: a picture of the browse, the
    // editor opened and LangEng typed, its picture, then two escapes back out.
    kit::Script script;
    kit::ScriptScope scope(script);
    script.screenshot(shot("language_browse_" + suffix + ".png"));
    script.act("mcr");
    script.type("LangEng", "Stock code");
    script.screenshot(shot("language_editor_" + suffix + ".png"));
    script.act("esc");
    script.act("esc");
    EXPECT_TRUE(STM510EXE());
    // The develop screens keep their titles in both languages.
    EXPECT_EQ(script.shownScreens, (std::vector<std::string>{"Language Maintenance", "STM510E"}));
    // Each picture must exist, load as an image and be wider than 300 pixels.
    for (const char* picture : {"language_browse_", "language_editor_"}) {
      QImage image(QString::fromStdString(shot(picture + suffix + ".png")));
      EXPECT_FALSE(image.isNull()) << picture << suffix;
      EXPECT_GT(image.width(), 300);
    }
  }
}

}  // namespace
}  // namespace texts
