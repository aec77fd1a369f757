// The daily row editors in real (offscreen) Qt windows, opened for an add as the stock master
// opens them and driven by real key events posted to the form that waits in its own nested
// loop; a picture of each form is saved in English and in Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/edbdetl.h"
#include "editors/edbsumy.h"
#include "editors/editors_fixture.h"
#include "editors/qt/form_steps.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "test_support.h"

namespace editors {
namespace {

using testing_support::postKey;
using testing_support::postText;
using testing_support::typeAndTab;
using testing_support::typingIn;

void leaveWindows() {
  if (QWidget* w = QApplication::activeModalWidget()) {
    postKey(w, Qt::Key_Escape);
  }
}

class DailyEditorsKeysQtTest : public EditorsFixture {
 protected:
  void SetUp() override {
    EditorsFixture::SetUp();
    kit::useQtWindows();
    previousUi_ = kit::setUi(std::make_unique<kit::QtUi>());
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    kit::setUi(std::move(previousUi_));
    EDBSUMY().oWin.reset();
    EDBDETL().oWin.reset();
    common::app().pSysLang = "ENG";
    kit::setHostFactory({});
    EditorsFixture::TearDown();
  }
  // Saves a picture of the form that waits as <name>_<language>.png. The window shows the
  // title of `titleKey` in the language of the program.
  static void picture(QWidget* w, const std::string& name, const std::string& lang,
                      const std::string& titleKey) {
    EXPECT_EQ(kit::utf8ToBig5(w->windowTitle().toStdString()),
              testing_support::shippedText(titleKey));
    EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/" +
                                                      name + "_" + lang + ".png")));
  }

  std::unique_ptr<kit::Ui> previousUi_;
};

TEST_F(DailyEditorsKeysQtTest, SummaryAddTypedWithKeysIsStoredUnderTheStock) {
  const std::vector<std::pair<std::string, QString>> runs = {{"en", "02/01/2026"},
                                                             {"zh", "05/01/2026"}};
  for (const auto& [lang, day] : runs) {
    common::app().pSysLang = lang == "en" ? "ENG" : "CHI";
    EDBSUMY().oWin.reset();  // the form is built again in the language
    testing_support::UserSteps keys(leaveWindows);
    keys.then("date", typingIn(EDBSUMY(), "TxDate"),
              [day = day, lang = lang](QWidget* w) {
                picture(w, "daily_summary", lang, "Daily Summary");
                typeAndTab(day);
              })
        .then("suspend", typingIn(EDBSUMY(), "IsSuspend"), [](QWidget*) { typeAndTab("y"); })
        .then("bid close", typingIn(EDBSUMY(), "BidClo"), [](QWidget*) { typeAndTab("1.23"); })
        .then("ask close: F10", typingIn(EDBSUMY(), "AskClo"),
              [](QWidget* w) { postKey(w, Qt::Key_F10); });
    keys.start();
    EXPECT_TRUE(EDBSUMYEXE("a", stock(5)));
    EXPECT_TRUE(keys.done()) << lang;
  }
  auto stored = rows("DLYSUMY", "DLYSUMY1");
  ASSERT_EQ(stored.size(), 2u);
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i][0], common::STENCODE(5));
    EXPECT_EQ(stored[i][1], i == 0 ? "20260105" : "20260102");
    EXPECT_EQ(stored[i][2], "Y");
    EXPECT_EQ(stored[i][3], "1.230");
  }
}

TEST_F(DailyEditorsKeysQtTest, DetailAddTypedWithKeysIsStoredUnderTheStock) {
  const std::vector<std::pair<std::string, QString>> runs = {{"en", "1"}, {"zh", "2"}};
  for (const auto& [lang, seq] : runs) {
    common::app().pSysLang = lang == "en" ? "ENG" : "CHI";
    EDBDETL().oWin.reset();  // the form is built again in the language
    testing_support::UserSteps keys(leaveWindows);
    keys.then("date", typingIn(EDBDETL(), "TxDate"), [](QWidget*) { typeAndTab("02/01/2026"); })
        .then("sequence", typingIn(EDBDETL(), "Seq2"), [seq = seq](QWidget*) { typeAndTab(seq); })
        .then("shares", typingIn(EDBDETL(), "ShaTrade"), [](QWidget*) { typeAndTab("1000"); })
        .then("price", typingIn(EDBDETL(), "StPrice"),
              [lang = lang](QWidget* w) {
                picture(w, "daily_detail", lang, "Daily Detail");
                typeAndTab("1.5");
              })
        .then("turnover: F10", typingIn(EDBDETL(), "TurnOver"),
              [](QWidget* w) { postKey(w, Qt::Key_F10); });
    keys.start();
    EXPECT_TRUE(EDBDETLEXE("a", stock(7)));
    EXPECT_TRUE(keys.done()) << lang;
  }
  EXPECT_EQ(rows("DLYDETL", "DLYDETL1"),
            (std::vector<std::vector<std::string>>{
                {common::STENCODE(7), "20260102", "1", "1000", "1.500", "0", "", ""},
                {common::STENCODE(7), "20260102", "2", "1000", "1.500", "0", "", ""}}));
}

}  // namespace
}  // namespace editors
