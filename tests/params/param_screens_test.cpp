/*
 * Checks that the parameter group registers its screen ids in the global ScreenRegistry and its
 * keyed texts in a given registry. The keyed texts are registered twice, with one key already held
 * in a different case. The test then verifies that the key appears once and that every row has
 * English and Chinese texts surviving a Big5 round trip.
 */
#include "params/param_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"

namespace params {
namespace {

TEST(ParamScreensTest, RegistersTheEntriesOfTheConstantGroup) {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  registerScreens();
  for (const char* id : {"STM200", "STM104", "STM202", "STM107", "STM204"}) {
    EXPECT_TRUE(screens.has(id)) << id;
  }
}

TEST(ParamScreensTest, KeyedTextsSkipKeysAlreadyHeldAndConvertWhole) {
  texts::KeyedTextRegistry registry;
  // The key is pre-held as "Ok" while the group supplies it in another case. Comparing upper-cased
  // keys later shows it was not added a second time.
  ASSERT_TRUE(registry.add({{"Ok", "OK", kit::utf8ToBig5("確定")}})
                  .ok());  // held already with the same texts, in another spelling
  ASSERT_TRUE(params::registerKeyedTexts(registry).ok());
  ASSERT_TRUE(params::registerKeyedTexts(registry).ok());  // a second call adds nothing
  int ok = 0;
  bool sawTitle = false;
  for (const texts::KeyedText& row : registry.rows()) {
    std::string key = xbase::toUpperAscii(row.key);
    ok += key == "OK" ? 1 : 0;
    sawTitle = sawTitle || key == "SYSTEM PARAMETER";
    EXPECT_FALSE(row.english.empty()) << row.key;
    EXPECT_FALSE(row.chinese.empty()) << row.key;
    // Every Chinese text has its Big5 form (nothing became '?').
    EXPECT_EQ(row.chinese.find('?'), std::string::npos) << row.key;
    // Converting Big5 to UTF-8 and back must give the same bytes, so no character was lost in
    // either direction.
    EXPECT_EQ(kit::utf8ToBig5(kit::big5ToUtf8(row.chinese)), row.chinese) << row.key;
  }
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(sawTitle);
}

}  // namespace
}  // namespace params
