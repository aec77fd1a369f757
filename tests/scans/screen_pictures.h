#pragma once

// Pictures of scan screens in both languages, each taken by the window as it waits, then left
// with Esc: <name>_en.png and <name>_zh.png in TOLVO_SCREENSHOT_DIR. Each screen must show its
// title in the language of the picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/test_driver.h"

namespace testing_support {

struct ScreenPicture {
  const char* name;
  std::function<void()> open;
  const char* english;
  std::string chinese;  // Big5
};

// `beforeLanguage`, when given, runs after each language is set (to drop windows built in the
// other one).
inline void picturesInBothLanguages(const std::vector<ScreenPicture>& screens,
                                    const std::function<void()>& beforeLanguage = {}) {
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    if (beforeLanguage) {
      beforeLanguage();
    }
    const bool english = std::string(lang) == "ENG";
    for (const ScreenPicture& s : screens) {
      SCOPED_TRACE(std::string(lang) + " " + s.name);
      const std::string file =
          std::string(TOLVO_SCREENSHOT_DIR) + "/" + s.name + (english ? "_en" : "_zh") + ".png";
      kit::Script script;
      kit::ScriptScope scope(script);
      script.screenshot(file);
      script.act("esc");
      s.open();
      QImage image(QString::fromStdString(file));
      EXPECT_FALSE(image.isNull());
      EXPECT_GT(image.width(), 300);
      ASSERT_FALSE(script.shownScreens.empty());
      EXPECT_EQ(script.shownScreens.front(), english ? std::string(s.english) : s.chinese);
    }
  }
  common::app().pSysLang = "ENG";
}

}  // namespace testing_support
