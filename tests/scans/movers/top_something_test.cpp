// Top Something over a small market worked out by hand: the four ways, the type and price
// filters, ties, the market-breadth statistics of a band run and the market-breadth batch.
#include <gtest/gtest.h>

#include "platform/kit/test_driver.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm603.h"

namespace scans::movers {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class TopSomethingTest : public MoversFixture {
 protected:
  const xbase::Date friday = day("05/01/2024");
  const xbase::Date thursday = day("04/01/2024");

  // Stocks 1 to 8 on Friday 05/01/2024, the latest trading day.
  void sampleMarket() {
    addTradingDays({thursday, friday});
    addStock(1, "RISER");
    addStock(2, "FALLER");
    addStock(3, "SMALL RISER");
    addStock(4, "NO PREVIOUS");
    addStock(6, "WARRANT", "WAR");
    addStock(7, "OLD ROW ONLY");
    addStock(8, "AT TOP OF BAND");
    addStock(9, "UNCHANGED");
    addDailies({
        {1, friday, 10, 11, 1000, 11000},      // +10.00 %
        {2, friday, 10, 9, 3000, 27000},       // -10.00 %
        {3, friday, 20, 21, 500, 10500},       // +5.00 %
        {4, friday, 0, 5, 200, 1000},          // no previous close: no percentage
        {6, friday, 1, 2, 9000, 18000},        // another type
        {7, thursday, 1, 2, 9000, 18000},      // no row for the day
        {8, friday, 900, 999.9, 9000, 99999},  // the upper bound is outside the band
        {9, friday, 8, 8, 100, 800},           // unchanged close
    });
  }
};

TEST_F(TopSomethingTest, EachWayKeepsItsLeadersInRankOrder) {
  sampleMarket();
  struct Case {
    int way;
    const char* table;
    Rows rows;  // StCode, Seq, Percent, ShaTrade, Descript
  };
  const Case cases[] = {
      {1,
       "PRN602A",
       {{"1", "1", "10.00", "1000", "Top Raise 99"}, {"3", "2", "5.00", "500", "Top Raise 99"}}},
      {2, "PRN602B", {{"2", "1", "10.00", "3000", "Top Decline 99"}}},
      {3,
       "PRN602C",
       {{"2", "1", "0.00", "3000", "Top Transaction 99"},
        {"1", "2", "0.00", "1000", "Top Transaction 99"},
        {"3", "3", "0.00", "500", "Top Transaction 99"},
        {"4", "4", "0.00", "200", "Top Transaction 99"},
        {"9", "5", "0.00", "100", "Top Transaction 99"}}},
      {4,
       "PRN602D",
       {{"2", "1", "0.00", "3000", "Top Turnover 99"},
        {"1", "2", "0.00", "1000", "Top Turnover 99"},
        {"3", "3", "0.00", "500", "Top Turnover 99"},
        {"4", "4", "0.00", "200", "Top Turnover 99"},
        {"9", "5", "0.00", "100", "Top Turnover 99"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_TRUE(XSTM602(c.way, true));
    EXPECT_EQ(result(c.table, {"StCode", "Seq", "Percent", "ShaTrade", "Descript"}), c.rows);
  }
  EXPECT_EQ(result("PRN602A", {"TxDate", "PreClo", "DlyClo", "TurnOver"})[0],
            (std::vector<std::string>{"20240105", "10.000", "11.000", "11000"}));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(TopSomethingTest, EqualKeysKeepTheStockMetFirst) {
  addTradingDays({friday});
  // Shares 5, 6, 5, 7 met in this order with N 2: the second 5 is not above the smallest kept.
  const double shares[] = {5, 6, 5, 7};
  for (int i = 0; i < 4; ++i) {
    addStock(i + 1, "S" + std::to_string(i + 1));
    addDaily({static_cast<double>(i + 1), friday, 1, 1, shares[i], 1});
  }
  EXPECT_TRUE(XSTM602(3, true, {}, {}, 2));
  EXPECT_EQ(result("PRN602C", {"StCode", "Seq", "ShaTrade"}),
            (Rows{{"4", "1", "7"}, {"2", "2", "6"}}));
  // N 3: of the two 5s the one met first stays.
  EXPECT_TRUE(XSTM602(3, true, {}, {}, 3));
  EXPECT_EQ(result("PRN602C", {"StCode"}), (Rows{{"4"}, {"2"}, {"1"}}));
}

TEST_F(TopSomethingTest, ProgressShowsWhenAttendedOrTheBatchRunsInTheForeground) {
  sampleMarket();
  EXPECT_TRUE(XSTM602(1, true));
  EXPECT_TRUE(ui_->messages.empty());
  setParams({{"BatRunBack", "N"}});
  EXPECT_TRUE(XSTM602(2, true));
  EXPECT_EQ(ui_->messages, std::vector<std::string>{"STM602- 2  $0.000-$999.900  05/01/2024"});
  EXPECT_EQ(ui_->openMessages, 0);
}

// An unreadable batch setting is neither foreground nor background: the unattended run goes on
// and shows no progress, after the one question the setting's reading asks.
TEST_F(TopSomethingTest, UnreadableBatchSettingShowsNoProgress) {
  sampleMarket();
  setParams({{"BatRunBack", "N"}});
  auto held = holdStparam();
  ui_->answerBoxes({2});  // " NO "
  EXPECT_TRUE(XSTM602(1, true));
  EXPECT_TRUE(ui_->messages.empty());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"File STPARAM in use, retry ?"});
  EXPECT_EQ(result("PRN602A", {"StCode"}), (Rows{{"1"}, {"3"}}));
}

TEST_F(TopSomethingTest, RunWithoutItsResultTableChangesNothing) {
  sampleMarket();
  ASSERT_TRUE(XSTM602(1, true));
  auto other = xbase::WorkArea::open(dir_.file("PRN602A"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  EXPECT_FALSE(XSTM602(1, true));
  EXPECT_EQ(result("PRN602A", {"StCode"}), (Rows{{"1"}, {"3"}}));
  // The tables of the failed run are closed again.
  EXPECT_EQ(context_.workspace().find("STMAST"), nullptr);
  EXPECT_EQ(context_.workspace().find("HSINDEX"), nullptr);
}

class MarketBreadthTest : public TopSomethingTest {
 protected:
  // Friday: band 3 (1 to 10) has four risers, one of them closing at 1 (in), and one faller;
  // 0.1 rises (band 2); 10 falls (band 4); band 1 has no stock.
  void breadth() {
    addTradingDays({thursday, friday});
    struct Stock {
      double code;
      double preClo;
      double dlyClo;
    };
    const Stock stocks[] = {{11, 0.9, 1}, {12, 2, 2.2},    {13, 5, 6},   {14, 9, 9.99},
                            {15, 8, 7},   {16, 0.09, 0.1}, {17, 11, 10}, {18, 3, 3}};
    for (const Stock& s : stocks) {
      addStock(s.code, "B" + std::to_string(static_cast<int>(s.code)));
      addDaily({s.code, friday, s.preClo, s.dlyClo, 100, 100});
    }
  }
};

TEST_F(MarketBreadthTest, BandRunsStoreCountsAndPercentages) {
  breadth();
  for (int way : {1, 2}) {
    for (const PriceBand& band : kBreadthBands) {
      EXPECT_TRUE(XSTM602(way, true, band.from, band.to, 9999, friday.dtos()));
    }
  }
  struct Field {
    const char* name;
    double value;
  };
  const Field expected[] = {
      {"Up01Tot", 0},
      {"Dn01Tot", 0},
      {"Up01Pcn", 0},
      {"Dn01Pcn", 0},  // no stock: 0 and
                       // 0
      {"Up02Tot", 1},
      {"Dn02Tot", 0},
      {"Up02Pcn", 100},
      {"Dn02Pcn", 0},
      {"Up03Tot", 4},
      {"Dn03Tot", 1},
      {"Up03Pcn", 80},
      {"Dn03Pcn", 20},
      {"Up04Tot", 0},
      {"Dn04Tot", 1},
      {"Up04Pcn", 0},
      {"Dn04Pcn", 100},
      {"Up05Tot", 0},
      {"Dn05Tot", 0},
      {"Up05Pcn", 0},
      {"Dn05Pcn", 0},
      {"UpAllPcn", 71.43},
      {"DnAllPcn", 28.57},
  };
  for (const Field& f : expected) {
    EXPECT_DOUBLE_EQ(hsindexField(friday, f.name), f.value) << f.name;
  }
  // The way tables hold the last band run of their way: the fallers of band 5, none.
  EXPECT_TRUE(result("PRN602B", {"StCode"}).empty());
  EXPECT_EQ(hsindexField(thursday, "Up03Tot"), 0);
}

TEST_F(MarketBreadthTest, UpRunAloneGivesTheBandAllOfItsShare) {
  breadth();
  EXPECT_TRUE(XSTM602(1, true, 1, 10, 9999, friday.dtos()));
  EXPECT_EQ(result("PRN602A", {"StCode", "Descript"}), (Rows{{"13", "Top Raise 9999"},
                                                             {"11", "Top Raise 9999"},
                                                             {"14", "Top Raise 9999"},
                                                             {"12", "Top Raise 9999"}}));
  EXPECT_DOUBLE_EQ(hsindexField(friday, "Up03Pcn"), 100);
  EXPECT_DOUBLE_EQ(hsindexField(friday, "Dn03Pcn"), 0);
  EXPECT_DOUBLE_EQ(hsindexField(friday, "UpAllPcn"), 100);
  EXPECT_DOUBLE_EQ(hsindexField(friday, "Dn02Pcn"), 0);
}

TEST_F(MarketBreadthTest, BoundsOfNoBandAreRefusedAndCountNothing) {
  breadth();
  EXPECT_TRUE(XSTM602(1, true, 1, 9, 9999, friday.dtos()));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"System error, out of case stm602 !"});
  EXPECT_EQ(hsindexField(friday, "Up03Tot"), 0);
  EXPECT_EQ(result("PRN602A", {"StCode"}), (Rows{{"13"}, {"11"}, {"12"}}));  // 9.99 is out
}

TEST_F(MarketBreadthTest, BatchRunsTheNewestDaysOldestFirst) {
  addTradingDays({day("02/01/2024"), day("03/01/2024"), thursday, friday});
  addStock(1, "ONE");
  // Each day the stock rises within band 3, except Thursday.
  addDailies({{1, day("02/01/2024"), 2, 3, 1, 1},
              {1, day("03/01/2024"), 3, 4, 1, 1},
              {1, thursday, 4, 4, 1, 1},
              {1, friday, 4, 5, 1, 1}});
  EXPECT_TRUE(XSTM603("3", 1, 3));
  EXPECT_EQ(hsindexField(day("02/01/2024"), "Up03Tot"), 0);  // not among the newest three
  EXPECT_EQ(hsindexField(day("03/01/2024"), "Up03Tot"), 1);
  EXPECT_EQ(hsindexField(thursday, "Up03Tot"), 0);
  EXPECT_EQ(hsindexField(friday, "Up03Tot"), 1);
  // The newest day ran last.
  EXPECT_EQ(result("PRN602A", {"TxDate"}), (Rows{{"20240105"}}));

  EXPECT_FALSE(XSTM603("30", 2, 1));
  EXPECT_FALSE(XSTM603("", 2, 1));
  EXPECT_FALSE(XSTM603("2", 1, 6));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Stm603 Only has 4 in HSI table, cannot continue !",
                                      "Stm603 Only has 4 in HSI table, cannot continue !",
                                      "System error, out of case in stm603 !"}));
}

}  // namespace
}  // namespace scans::movers
