/*
 * Drives the exchange address screen STM204 through a TestDriver script. Actions, typed fields and
 * button presses are queued first, then STM204EXE plays them. The test then reads back the
 * refusals, message boxes, window snapshots and the stored HKEXURL record. The cases cover
 * upper-casing of format words, refusal of any other format word, the 66-character limit of the
 * sample line, and cancelling or editing an empty table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm204.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/blanks.h"

namespace params {
namespace {

class ExchangeAddressTest : public ParamsFixture {
 protected:
  // The table is reopened on every call, so the value read is what the screen committed.
  std::string stored(const char* field) { return open("HKEXURL")->field(field)->text(); }
};

TEST_F(ExchangeAddressTest, ModifyTakesFormatWordsInCapitalsAndShowsTheSamples) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Pressed before mod, so the Ok button is refused in view mode; this is the first refusal
  // expected.
  s.press("but0001");  // Ok is not available in view
  s.act("mod");
  // Surrounding blanks are typed on purpose; the stored left part matches once trimmed.
  s.type("MUrlLeft", "  http://host/d  ");
  s.type("MUrlFmt", "yyyymmdd");
  s.type("MUrlRight", " e.htm ");
  // A format already in capitals with trailing blanks is stored unchanged, padded to the field
  // width.
  s.type("GUrlFmt", "YYMMDD  ");
  s.press("but0001");
  s.act("esc");
  EXPECT_TRUE(STM204EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"but0001:not available"}));
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(stored("MUrlFmt"), "YYYYMMDD");
  EXPECT_EQ(stored("GUrlFmt"), "YYMMDD  ");
  EXPECT_EQ(xbase::allTrim(stored("MUrlLeft")), "http://host/d");
  const kit::WindowSnapshot& shown = s.snapshots.back();
  // The sample joins the left part, the format word and the right part with their blanks dropped.
  EXPECT_EQ(xbase::allTrim(shown.control("exp0013")), "http://host/dYYYYMMDDe.htm");
  EXPECT_EQ(xbase::allTrim(shown.control("exp0014")),
            "http://www.hkgem.com/statistics/daily/tc_GYYMMDD.htm");
  // The lock can be taken only if the screen released the record after writing it.
  EXPECT_TRUE(open("HKEXURL")->lockRecord(1).ok());  // released after the edit
}

TEST_F(ExchangeAddressTest, AFormatWordOtherThanTheTwoIsRefusedWithTheMessageOfItsBoard) {
  struct Case {
    const char* lang;
    const char* main;
    const char* gem;
  };
  const std::vector<Case> cases = {
      {"ENG", "Only YYMMDD or YYYYMMDD allow !", "Only YYMMDD or YYYYMMDD allow !"},
      {"CHI", "只接受 YYMMDD 或 YYYYMMDD !", "只接受 YYMMDD or YYYYMMDD allow !"},
  };
  // Each language sets pSysLang and clears the boxes, so each pass checks only its own messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    common::app().pSysLang = c.lang;
    ui_->boxes.clear();
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.act("mod");
    // DDMMYY and YYMMDE are each refused on leaving the field with code 2 and a box, and YYMMDD is
    // then accepted. The empty GUrlFmt is refused twice: once on leaving, and once more on the
    // write.
    s.type("MUrlFmt", "DDMMYY");
    s.type("MUrlFmt", "YYMMDE");
    s.type("MUrlFmt", "YYMMDD");
    s.type("GUrlFmt", "");
    s.act("wri");  // refused on leaving the field, the edit goes on
    s.act("esc");
    s.act("esc");
    EXPECT_TRUE(STM204EXE());
    EXPECT_EQ(s.refusals,
              (std::vector<std::string>{"MUrlFmt:2", "MUrlFmt:2", "GUrlFmt:2", "GUrlFmt:2"}));
    const std::string main = kit::utf8ToBig5(c.main);
    const std::string gem = kit::utf8ToBig5(c.gem);
    // Each message is converted to Big5 before comparison, and each board uses its own wording.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{main, main, gem, gem}));
    // The stored main format is still the padded value from before the edit, so no part of the
    // refused edit was written.
    EXPECT_EQ(stored("MUrlFmt"), "YYMMDD  ");  // nothing stored
  }
}

TEST_F(ExchangeAddressTest, SampleLineShowsAtMostSixtySixCharacters) {
  {
    auto a = open("HKEXURL");
    // The left part is 8 + 60 + 2 = 70 characters, longer than the sample can show.
    ASSERT_TRUE(a->replace("MUrlLeft", "https://" + std::string(60, 'a') + "/d").ok());
    ASSERT_TRUE(a->commit().ok());
  }
  kit::TestDriver driver;
  driver.script.act("esc");
  EXPECT_TRUE(STM204EXE());
  std::string sample = driver.script.snapshots.back().control("exp0013");
  EXPECT_EQ(sample, "https://" + std::string(58, 'a'));
  // The full sample is 70 for the left part, 6 for the stored format and 5 for the right part
  // (c.htm), giving 81.
  EXPECT_EQ(STM204().mainSample().size(), 8u + 60 + 2 + 6 + 5);
}

TEST_F(ExchangeAddressTest, CancelAndAnEmptyTableLeaveTheRecordAsItWas) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mod");
  s.type("MUrlRight", "x.htm");
  // Cancel throws away the typed right part, and the samples again show the stored parts.
  s.press("but0002");  // Cancel the edit
  s.act("esc");
  EXPECT_TRUE(STM204EXE());
  EXPECT_EQ(xbase::allTrim(stored("MUrlRight")), "c.htm");
  // The samples show the stored parts again after the cancel.
  EXPECT_EQ(xbase::allTrim(s.snapshots.back().control("exp0013")),
            "https://www.hkex.com.hk/chi/stat/smstat/dayquot/dYYMMDDc.htm");

  // With no record, mod does not start an edit. The typed field is refused as "not in an edit"
  // with no box, and nothing is appended.
  empty("HKEXURL");
  kit::TestDriver again;
  again.script.act("mod");
  again.script.type("MUrlFmt", "YYMMDD");
  again.script.act("esc");
  EXPECT_TRUE(STM204EXE());
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(again.script.refusals, (std::vector<std::string>{"MUrlFmt:not in an edit"}));
  EXPECT_EQ(open("HKEXURL")->recCount().value(), 0u);
}

}  // namespace
}  // namespace params
