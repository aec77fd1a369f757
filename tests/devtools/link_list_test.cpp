#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "devtools/devtool_tables.h"
#include "devtools/stm520.h"
#include "platform/kit/test_driver.h"
#include "utilities/utilities_fixture.h"

namespace devtools {
namespace {

TEST(LinkLineTest, CodeAtTheChosenPlaces) {
  const std::array<std::string, 8> strings = {" http://x/ ", "a b", "", "", "", "", "", ".htm "};
  std::array<bool, 9> none{};
  std::array<bool, 9> second{};
  second[1] = true;
  std::array<bool, 9> all;
  all.fill(true);
  EXPECT_EQ(linkLine(strings, second, "00005"), "http://x/00005a b.htm");
  EXPECT_EQ(linkLine(strings, none, "00005"), "http://x/a b.htm");
  EXPECT_EQ(linkLine({}, all, "00005"), std::string("00005") + "00005" + "00005" + "00005" +
                                            "00005" + "00005" + "00005" + "00005" + "00005");
  EXPECT_EQ(linkLine({}, none, "00005"), "");
}

class LinkListTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    ASSERT_TRUE(registerTables(xbase::DataDictionary::global()).ok());
    ASSERT_TRUE(seedTables(folder()).ok());
    for (auto [code, type] : {std::pair{5, "SEC"}, std::pair{8, "GEM"}, std::pair{9, "WAR"}}) {
      addRow("STMAST", "STMAST1", {{"StCode", code}, {"TypeCode", type}});
    }
  }
  void TearDown() override {
    STM520F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
};

TEST_F(LinkListTest, WritesALinePerStockOfTheTypesAndKeepsTheInputs) {
  const std::string file = folder() + "/links.txt";
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sOutFile", file);
  s.type("sStr01", " http://q/");
  s.type("sStr02", ".htm");
  s.type("ckb0035", "x");  // place 2: after string 1
  s.press("but0022");      // the preview
  s.act("wri");
  XSTM520();
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "http://q/00005.htm\r\nhttp://q/00008.htm\r\n");
  ASSERT_EQ(ui_->texts.size(), 1u);
  EXPECT_EQ(ui_->texts[0].second, "http://q/00005.htm");
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Result is " + file}));
  // The next use shows the kept inputs; the types start again from SEC-GEM.
  s.act("esc");
  XSTM520();
  const kit::WindowSnapshot& form = s.snapshots.back();
  EXPECT_EQ(xbase::allTrim(form.control("sOutFile")).substr(0, 10), file.substr(0, 10));
  EXPECT_EQ(xbase::allTrim(form.control("sTypeCode")), "SEC-GEM");
  auto saved = rows("STM520", "");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0][1], "http://q/");
  EXPECT_EQ(saved[0][10], "T");
}

}  // namespace
}  // namespace devtools
