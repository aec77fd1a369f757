// The System Parameter form in real (offscreen) Qt windows, driven by a script, with pictures
// saved for review in both languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "params/params_fixture.h"
#include "params/stm200.h"
#include "params/stm204.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/test_driver.h"

namespace params {
namespace {

class ParamScreensQtTest : public ParamsFixture {
 protected:
  // Each test runs on Qt windows and writes its pictures into the screenshot folder, which is made
  // here if missing.
  void SetUp() override {
    ParamsFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    // The windows go with their Qt widgets while the application is still there.
    STM200().oWin.reset();
    STM204().oWin.reset();
    kit::setHostFactory({});
    ParamsFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
};

TEST_F(ParamScreensQtTest, SystemParameterFormInBothLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    // The language code picks the picture suffix, so each language writes its own pair of files.
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    kit::Script script;
    kit::ScriptScope scope(script);
    script.screenshot(shot("system_parameter_" + suffix + ".png"));
    // Modify, then a blank into the check box and Y into the radio choice, make an edit. The first
    // of the two presses below cancels it and the second closes the form.
    script.press("but0053");
    script.type("ckb0082", " ");
    script.type("rdb0046", "Y");
    script.screenshot(shot("system_parameter_modify_" + suffix + ".png"));
    script.press("but0015");
    script.press("but0015");
    EXPECT_TRUE(STM200EXE());
    EXPECT_EQ(open("STPARAM")->field("Ta2Chart")->text(), "Y");  // cancelled
    ASSERT_FALSE(script.shownScreens.empty());
    EXPECT_EQ(script.shownScreens[0], testing_support::shippedText("System Parameter"));
    // Both pictures must load as images wider than 600 pixels.
    for (const char* picture : {"system_parameter_", "system_parameter_modify_"}) {
      QImage image(QString::fromStdString(shot(picture + suffix + ".png")));
      EXPECT_FALSE(image.isNull()) << picture << suffix;
      EXPECT_GT(image.width(), 600);
    }
  }
}

TEST_F(ParamScreensQtTest, ExchangeAddressForm) {
  kit::Script script;
  kit::ScriptScope scope(script);
  script.screenshot(shot("hkex_url_format_en.png"));
  // Esc alone ends the form, so only its own screen is listed as shown.
  script.act("esc");
  EXPECT_TRUE(STM204EXE());
  QImage image(QString::fromStdString(shot("hkex_url_format_en.png")));
  EXPECT_FALSE(image.isNull());
  EXPECT_EQ(script.shownScreens, (std::vector<std::string>{"HKEX Url Format"}));
}

}  // namespace
}  // namespace params
