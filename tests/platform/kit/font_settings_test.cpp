/*
 * Checks loading of a font settings file and the size-dot-face value format. A missing file is
 * written out with the defaults, while a present file sets the fonts in use for each role, so
 * TearDown puts every role back to its default and a font read in one test does not reach the
 * next.
 */
#include "platform/kit/font_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "test_support.h"

namespace kit {
namespace {

class FontSettingsTest : public ::testing::Test {
 protected:
  // Fonts in use are shared by all tests, so each role is reset here.
  void TearDown() override {
    for (int i = 0; i < kFontRoles; ++i) {
      auto role = static_cast<FontRole>(i);
      setKitFont(role, defaultFont(role));
    }
  }
  testing_support::TempDir dir_;
};

TEST_F(FontSettingsTest, MissingFileIsWrittenWithDefaultsAndAFileSetsTheFontsInUse) {
  const std::string path = dir_.file("fonts.ini");
  ASSERT_TRUE(loadFontSettings(path).ok());
  std::ifstream in(path, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(written.starts_with("[Fonts]\r\nAppFont=11.Monospace\r\n")) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 12);

  // The commented line is skipped, the key matches in any case and blanks around key and value are
  // dropped; GetFont=9 has no dot, so the input field keeps 11.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << "[Fonts]\r\n; ButtonFont=3.Remark\r\n  buttonfont = 14.Sans Mono \r\nGetFont=9\r\n";
  ASSERT_TRUE(loadFontSettings(path).ok());
  EXPECT_EQ(kitFont(FontRole::kPushButton).size, 14);
  EXPECT_EQ(kitFont(FontRole::kPushButton).face, "Sans Mono");
  EXPECT_EQ(kitFont(FontRole::kInputField).size, 11);  // no '.': not a font value
}

TEST(FontValueTest, SizeDotFace) {
  FontSpec spec;
  EXPECT_TRUE(parseFontValue("10.Courier New  ", &spec));
  EXPECT_EQ(spec.size, 10);
  EXPECT_EQ(spec.face, "Courier New");
  // A value needs a number before the dot: no dot, an empty size or a letter first is refused.
  EXPECT_FALSE(parseFontValue("Courier", &spec));
  EXPECT_FALSE(parseFontValue(".Courier", &spec));
  EXPECT_FALSE(parseFontValue("x1.Courier", &spec));
  EXPECT_EQ(fontValue({9, "Sans"}), "9.Sans");
}

}  // namespace
}  // namespace kit
