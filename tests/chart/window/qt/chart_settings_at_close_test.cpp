// The chart's settings written at its close: the chart runs through its entry on a display
// without a screen (its drawing needs the fonts of the Qt binary), the kit's boxes scripted.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "chart/engine/chart_tables_fixture.h"
#include "chart/window/chart_window.h"
#include "chart/window/scripted_picture_display.h"
#include "common/chart_handover.h"
#include "other_copy.h"
#include "pdf_facts.h"
#include "platform/kit/picture_window.h"
#include "platform/xbase/blanks.h"

namespace chart {
namespace {

const char* kStored[] = {"ChartBgCol", "CkBox1Val",  "CkBox2Val",  "CkBox3Val",  "CkbTa1Val",
                         "CkbTa2Val",  "CkbTa3Val",  "CkbTa1ValB", "CkbTa2ValB", "CkbTa3ValB",
                         "ChartType",  "ChartScale", "HasHsi",     "LineType",   "IndLnType",
                         "IndLnTypeY", "ChartGrid",  "Ta2Chart",   "ChartFont",  "MthCutDay"};

class ChartSettingsAtCloseTest : public ChartTablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartTablesFixture::SetUp());
    addStock(5, "STOCK 5", 0);
    ASSERT_NO_FATAL_FAILURE(addDays(5, weekdays(xbase::Date::fromText("01/07/2019"), 40)));
    installChartWindow();
  }
  void TearDown() override {
    kit::setPictureDisplay(nullptr);
    common::chartWindowHook() = nullptr;
    ChartTablesFixture::TearDown();
  }

  std::map<std::string, std::string> stored() {
    std::map<std::string, std::string> out;
    auto p = open("STPARAM", "");
    EXPECT_TRUE(p->goTop().ok());
    for (const char* name : kStored) {
      xbase::Result<xbase::Value> v = p->field(name);
      out[name] = !v.ok()         ? "?"
                  : v->isNumber() ? std::to_string(static_cast<int>(v->number()))
                  : v->isText()   ? xbase::allTrim(v->text())
                                  : "other";
    }
    return out;
  }

  // Opens the chart on stock 5, changes the settings through its controls and closes it.
  void runChangingSettings() {
    auto display = std::make_unique<ScriptedPictureDisplay>(1024, 768);
    for (const char* id : {"oRdoScalL", "oRdoChatW", "oRdoLnLn", "oCkbHsi", "oCkbIndLnX",
                           "oRdoNewsPopup", "oCkbMa2"}) {
      display->use(id, 1);
    }
    display->use("oCboColor", 1);
    kit::setPictureDisplay(std::move(display));
    common::chartWindowHook()("    5");
  }
};

// Exactly the fields the window can change are written, with the window's values; the rest of
// the record stays as it was.
TEST_F(ChartSettingsAtCloseTest, TheChangedSettingsAreWrittenAndNothingElse) {
  std::map<std::string, std::string> before = stored();
  ASSERT_NO_FATAL_FAILURE(runChangingSettings());
  std::map<std::string, std::string> after = stored();
  std::map<std::string, std::string> expected = before;
  expected["ChartScale"] = "L";
  expected["ChartType"] = "W";
  expected["LineType"] = "L";
  expected["HasHsi"] = "Y";
  expected["IndLnType"] = "S";
  expected["ChartBgCol"] = "0";
  EXPECT_EQ(after, expected);
}

// While another copy holds the STPARAM record, the close writes nothing.
TEST_F(ChartSettingsAtCloseTest, ALockedRecordIsNotWritten) {
  std::map<std::string, std::string> before = stored();
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto p = open("STPARAM", "");
    line.say(p->goTop().ok() && p->lockRecord().ok() ? 'y' : 'n');
    line.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  ASSERT_NO_FATAL_FAILURE(runChangingSettings());
  other.say();
  EXPECT_EQ(stored(), before);
}

// The Print button prints the chart on one landscape page of the PDF file chosen when no
// printer is there.
TEST_F(ChartSettingsAtCloseTest, PrintPutsTheChartOnOneLandscapePage) {
  kit::Ui::PrinterChoice choice;
  choice.pdfPath = folder() + "/chart.pdf";
  ui_->answerPrinters({choice});
  auto display = std::make_unique<ScriptedPictureDisplay>(1280, 1024);
  ScriptedPictureDisplay* shown = display.get();
  shown->onEvent = [shown](int handedOut) {
    if (handedOut == 2) {
      shown->use("oPbPrint");
    }
  };
  kit::setPictureDisplay(std::move(display));
  common::chartWindowHook()("5");
  ASSERT_EQ(ui_->printerRequests.size(), 1u);
  testing_support::PdfFacts pdf = testing_support::pdfInfo(choice.pdfPath);
  EXPECT_EQ(pdf.pages, 1);
  EXPECT_GT(pdf.width, pdf.height);
  EXPECT_TRUE(boxTexts().empty());
}

}  // namespace
}  // namespace chart
