// Crossover Scanning: the twelve field checks of its entry form, the copy back to the caller's
// variables only on a confirmed edit, and its read-only browser.
#include <gtest/gtest.h>

#include <functional>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/param_form.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/ma_crossover/crossover_fixture.h"
#include "scans/ma_crossover/stm624f.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;

// Field checks run on the shared STM624F() object. ScanningFixture drops its window and resets the
// language after each test.
class CrossoverScanningTest : public ScanningFixture {
 protected:
  // A form whose every field passes its check.
  static void fillValid(Stm624f& f) {
    // A baseline where every check passes, so each case changes only what it tests.
    f.sTypeCode = xbase::Value("SEC");
    f.sFmDate = xbase::Value(xbase::Date::fromYmd(2019, 3, 1));
    f.sToDate = xbase::Value(xbase::Date::fromYmd(2019, 3, 1));
    f.sTolerance = xbase::Value(5.0);
    for (xbase::Value* v : {&f.sMacd1Val, &f.sMacd2Val, &f.sRsi1Val, &f.sRsi2Val, &f.sMa1Val,
                            &f.sMa2Val, &f.sMa3Val}) {
      *v = xbase::Value(20.0);
    }
    f.sMacd3Val = xbase::Value(9.0);
  }
};

// All cases reuse one form object; fillValid restores it before every case.
TEST_F(CrossoverScanningTest, FieldChecks) {
  Stm624f& f = STM624F();
  using Check = bool (Stm624f::*)(int);
  struct Case {
    const char* what;
    std::function<void(Stm624f&)> set;
    Check check;
    const char* refusal;  // empty: accepted
  };
  // From the cases: a blank of spaces counts as empty, To may equal From but not precede it, and
  // To is not compared against an empty From. Tolerance is accepted from 0.01 to 30 inclusive, and
  // each period field refuses 0 while MA3 accepts 1.
  const Case cases[] = {
      {"type blank", [](Stm624f& s) { s.sTypeCode = xbase::Value("   "); }, &Stm624f::STYPECODE,
       "Cannot empty ! "},
      {"type given", [](Stm624f&) {}, &Stm624f::STYPECODE, ""},
      {"from blank", [](Stm624f& s) { s.sFmDate = xbase::Value(xbase::Date()); }, &Stm624f::SFMDATE,
       "Cannot empty ! "},
      {"to blank", [](Stm624f& s) { s.sToDate = xbase::Value(xbase::Date()); }, &Stm624f::STODATE,
       "Cannot empty ! "},
      {"to equal to from", [](Stm624f&) {}, &Stm624f::STODATE, ""},
      {"to a day before from",
       [](Stm624f& s) { s.sToDate = xbase::Value(xbase::Date::fromYmd(2019, 2, 28)); },
       &Stm624f::STODATE, "Date error ! "},
      {"to with from blank", [](Stm624f& s) { s.sFmDate = xbase::Value(xbase::Date()); },
       &Stm624f::STODATE, ""},
      {"tolerance 0", [](Stm624f& s) { s.sTolerance = xbase::Value(0.0); }, &Stm624f::STOLERANCE,
       "Value error ! "},
      {"tolerance 0.01", [](Stm624f& s) { s.sTolerance = xbase::Value(0.01); },
       &Stm624f::STOLERANCE, ""},
      {"tolerance 30", [](Stm624f& s) { s.sTolerance = xbase::Value(30.0); }, &Stm624f::STOLERANCE,
       ""},
      {"tolerance 30.01", [](Stm624f& s) { s.sTolerance = xbase::Value(30.01); },
       &Stm624f::STOLERANCE, "Value error ! "},
      {"MACD 12/26/9",
       [](Stm624f& s) {
         // The usual 12/26/9 set is accepted.
         s.sMacd1Val = xbase::Value(12.0);
         s.sMacd2Val = xbase::Value(26.0);
         s.sMacd3Val = xbase::Value(9.0);
       },
       &Stm624f::SMACD3VAL, ""},
      {"MACD 12/26/12",
       [](Stm624f& s) {
         // A third value equal to the first is refused.
         s.sMacd1Val = xbase::Value(12.0);
         s.sMacd2Val = xbase::Value(26.0);
         s.sMacd3Val = xbase::Value(12.0);
       },
       &Stm624f::SMACD3VAL, "Value error ! "},
      {"MACD 26/12/12",
       [](Stm624f& s) {
         // With the first two swapped, a third value equal to the second is also refused.
         s.sMacd1Val = xbase::Value(26.0);
         s.sMacd2Val = xbase::Value(12.0);
         s.sMacd3Val = xbase::Value(12.0);
       },
       &Stm624f::SMACD3VAL, "Value error ! "},
      {"MACD third 0", [](Stm624f& s) { s.sMacd3Val = xbase::Value(0.0); }, &Stm624f::SMACD3VAL,
       "Value error ! "},
      {"MACD first 0", [](Stm624f& s) { s.sMacd1Val = xbase::Value(0.0); }, &Stm624f::SMACD1VAL,
       "Value error ! "},
      {"MACD second -1", [](Stm624f& s) { s.sMacd2Val = xbase::Value(-1.0); }, &Stm624f::SMACD2VAL,
       "Value error ! "},
      {"RSI first 0", [](Stm624f& s) { s.sRsi1Val = xbase::Value(0.0); }, &Stm624f::SRSI1VAL,
       "Value error ! "},
      {"RSI second 0", [](Stm624f& s) { s.sRsi2Val = xbase::Value(0.0); }, &Stm624f::SRSI2VAL,
       "Value error ! "},
      {"MA1 0", [](Stm624f& s) { s.sMa1Val = xbase::Value(0.0); }, &Stm624f::SMA1VAL,
       "Value error ! "},
      {"MA2 0", [](Stm624f& s) { s.sMa2Val = xbase::Value(0.0); }, &Stm624f::SMA2VAL,
       "Value error ! "},
      {"MA3 0", [](Stm624f& s) { s.sMa3Val = xbase::Value(0.0); }, &Stm624f::SMA3VAL,
       "Value error ! "},
      {"MA3 1", [](Stm624f& s) { s.sMa3Val = xbase::Value(1.0); }, &Stm624f::SMA3VAL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillValid(f);
    c.set(f);
    // Boxes accumulate over the whole test, so only those added in this case are counted.
    const size_t before = boxTexts().size();
    // Stage 1 always passes and shows no box, whatever the value.
    EXPECT_TRUE((f.*c.check)(1));  // before entry: nothing tested
    const bool accepted = std::string(c.refusal).empty();
    EXPECT_EQ((f.*c.check)(2), accepted);
    EXPECT_EQ((f.*c.check)(3), accepted);
    // A refusal shows a box at stage 2 and again at stage 3, hence two boxes.
    ASSERT_EQ(boxTexts().size() - before, accepted ? 0u : 2u);
    if (!accepted) {
      EXPECT_EQ(boxTexts().back(), c.refusal);
    }
  }
  // The box text follows pSysLang at the time of the check, so switching the language alone gives
  // the Chinese text.
  common::app().pSysLang = "CHI";
  f.sTolerance = xbase::Value(0.0);
  EXPECT_FALSE(f.STOLERANCE(2));
  EXPECT_EQ(boxTexts().back(), "數值錯誤 ! "_b5);
}

// The caller's variables change only on a confirmed edit: the default values (blank type, all
// values 0) are refused at OK, Cancel keeps everything; a full entry is given back with xRet.
TEST_F(CrossoverScanningTest, CallerValuesOnlyOnConfirm) {
  // The caller's defaults: a blank type, empty dates and every value 0, which the form refuses at
  // OK.
  xbase::Value xTypeCode("   "), xFmDate{xbase::Date()}, xToDate{xbase::Date()}, xTolerance(0.0),
      xCrossType("BOTH"), xCrossGrp("MACD"), xMacd1Val(0.0), xMacd2Val(0.0), xMacd3Val(0.0),
      xRsi1Val(0.0), xRsi2Val(0.0), xIsClosePr(false), xIsMaL1(false), xMa1Val(0.0), xIsMaL2(false),
      xMa2Val(0.0), xIsMaL3(false), xMa3Val(0.0), xRet(false);
  // Binds each name to its variable so STM624FEXE can find the caller's variables by name.
  kit::PrivateScope scope{{"xTypeCode", &xTypeCode},
                          {"xFmDate", &xFmDate},
                          {"xToDate", &xToDate},
                          {"xTolerance", &xTolerance},
                          {"xCrossType", &xCrossType},
                          {"xCrossGrp", &xCrossGrp},
                          {"xMacd1Val", &xMacd1Val},
                          {"xMacd2Val", &xMacd2Val},
                          {"xMacd3Val", &xMacd3Val},
                          {"xRsi1Val", &xRsi1Val},
                          {"xRsi2Val", &xRsi2Val},
                          {"xIsClosePr", &xIsClosePr},
                          {"xIsMaL1", &xIsMaL1},
                          {"xMa1Val", &xMa1Val},
                          {"xIsMaL2", &xIsMaL2},
                          {"xMa2Val", &xMa2Val},
                          {"xIsMaL3", &xIsMaL3},
                          {"xMa3Val", &xMa3Val},
                          {"xRet", &xRet}};
  {
    // This driver is scoped to the block, so its script ends before the second driver is made.
    kit::TestDriver driver;
    driver.script.type("sTypeCode", "abc");
    driver.script.type("rdb0052", "X");  // RSI
    driver.script.act("wri");            // refused: the blank dates and zero values
    driver.script.act("esc");
    // Passes whether the run reports failure or xRet stays false.
    EXPECT_FALSE(STM624FEXE("a") && xRet.logical());
  }
  // The typed type code and the RSI choice were not copied back, because the edit was never
  // confirmed.
  EXPECT_FALSE(xRet.logical());
  EXPECT_EQ(xTypeCode.text(), "   ");
  EXPECT_EQ(xCrossGrp.text(), "MACD");
  EXPECT_FALSE(boxTexts().empty());

  // A full entry is confirmed with "wri" alone; no Esc is queued, because the accepted OK ends the
  // form.
  kit::TestDriver driver;
  driver.script.type("sTypeCode", "abc");
  driver.script.type("sFmDate", "01/03/2019");
  driver.script.type("sToDate", "05/03/2019");
  driver.script.type("sTolerance", "2.5");
  driver.script.type("rdb0023", "X");  // Golden
  driver.script.type("rdb0050", "X");  // MA
  driver.script.type("ckb0053", "X");  // Closing Price
  const char* values[][2] = {{"sMacd1Val", "12"}, {"sMacd2Val", "26"}, {"sMacd3Val", "9"},
                             {"sRsi1Val", "6"},   {"sRsi2Val", "14"},  {"sMa1Val", "10"},
                             {"sMa2Val", "20"},   {"sMa3Val", "50"}};
  for (const auto& v : values) {
    driver.script.type(v[0], v[1]);
  }
  driver.script.act("wri");
  EXPECT_TRUE(STM624FEXE("a"));
  EXPECT_TRUE(xRet.logical());
  // The type code typed in lower case comes back in upper case.
  EXPECT_EQ(xTypeCode.text(), "ABC");
  EXPECT_EQ(xToDate.date(), xbase::Date::fromYmd(2019, 3, 5));
  EXPECT_DOUBLE_EQ(xTolerance.number(), 2.5);
  // rdb0023 comes back as GOLDEN and rdb0050 as MA.
  EXPECT_EQ(xCrossType.text(), "GOLDEN");
  EXPECT_EQ(xCrossGrp.text(), "MA");
  EXPECT_TRUE(xIsClosePr.logical());
  EXPECT_FALSE(xIsMaL1.logical());
  EXPECT_DOUBLE_EQ(xMacd3Val.number(), 9);
  EXPECT_DOUBLE_EQ(xMa3Val.number(), 50);
}

TEST_F(CrossoverScanningTest, BrowserShowsTheTableAndLeavesOnEsc) {
  // A single row, so the browser's first snapshot should show exactly one row.
  append("PRN625", {{"StCode", 5.0}, {"StName", std::string("HSBC")}, {"ShaTrade", 1234567.0}});
  std::vector<std::string> charted;
  common::chartWindowHook() = [&charted](const std::string& code) { charted.push_back(code); };
  kit::TestDriver driver;
  driver.script.act("new");  // no Chart here: nothing happens
  driver.script.act("esc");
  EXPECT_TRUE(STM625EXE());
  // ScanningFixture's TearDown does not clear the hook, and the lambda captures `charted` by
  // reference, so the hook is cleared here straight after the run.
  common::chartWindowHook() = nullptr;
  EXPECT_TRUE(charted.empty());
  ASSERT_FALSE(driver.script.snapshots.empty());
  EXPECT_EQ(driver.script.snapshots.front().rows.size(), 1u);
  EXPECT_EQ(driver.script.shownScreens.front(), "Crossover Browser");
}

}  // namespace
}  // namespace scans::ma_crossover
