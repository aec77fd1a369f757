#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/app_state.h"
#include "devtools/devtool_tables.h"
#include "devtools/stm520.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/dbf_file.h"
#include "utilities/utilities_fixture.h"

namespace devtools {
namespace {

using namespace kit::literals;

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
  // Outside the table folder, named from the current one (the table folder) so that the name
  // fits its field wherever the temporary folders lie.
  testing_support::TempDir outside;
  const std::string file =
      (std::filesystem::relative(outside.path(), folder()) / "links.txt").string();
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

// The output file may be none of the program's own: one in the table folder (named by a way
// round through its parent, or from the current folder) or one the program holds open elsewhere.
// Nothing is written and the file stays as it was.
TEST_F(LinkListTest, RefusesAnOutputFileOfTheProgram) {
  testing_support::TempDir elsewhere;
  auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0}}).value();
  ASSERT_TRUE(xbase::DbfFile::create(elsewhere.file("TRMAST.DBF"), schema).ok());
  ASSERT_TRUE(
      context_.workspace().open(elsewhere.file("TRMAST.DBF"), xbase::ShareMode::kShared).ok());
  const std::string held =
      (std::filesystem::relative(elsewhere.path(), folder()) / "TRMAST.DBF").string();
  struct Case {
    const char* lang;
    std::string file;
    std::string box;
  };
  const std::string stmast =
      (".." / std::filesystem::path(folder()).filename() / "STMAST.DBF").string();
  const Case cases[] = {
      {"ENG", stmast, "Output file may not be in the table folder: " + stmast},
      {"CHI", "STMAST1.NTX", "輸出檔不可放在資料表的資料夾: "_b5 + "STMAST1.NTX"},
      {"ENG", held, "Output file is in use by the program: " + held},
      {"CHI", held, "輸出檔正被程式使用中: "_b5 + held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    common::app().pSysLang = c.lang;
    const auto before = std::filesystem::file_size(c.file);
    ui_->boxes.clear();
    kit::TestDriver driver;
    driver.script.type("sOutFile", c.file);
    driver.script.act("wri");
    XSTM520();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(std::filesystem::file_size(c.file), before);
  }
  common::app().pSysLang = "ENG";
  EXPECT_EQ(rows("STMAST", "STMAST1").size(), 3u);
}

}  // namespace
}  // namespace devtools
