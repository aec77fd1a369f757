// The report engine's Qt devices: the printer (a PDF file here), the page pictures, the print
// menu and the preview window, with pictures saved for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <regex>

#include "common/language.h"
#include "modal_window_helpers.h"
#include "pdf_facts.h"
#include "platform/kit/qt/qt_page_printer.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/report_painter.h"
#include "platform/kit/report_fixture.h"
#include "scripted_session.h"

namespace kit {
namespace {

using testing_support::whenModalWindow;

// Creates the screenshot directory on every call, which also succeeds when it already exists, and
// returns the path of `name` inside it, so a caller can save straight away.
std::string shot(const std::string& name) {
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

using testing_support::PdfFacts;
using testing_support::pdfInfo;

// Dark pixels of an image: its ink.
int inkOf(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A pixel counts as ink when its gray value, 0 to 255, lies below the midpoint 128. A white
      // page therefore counts 0.
      ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  return ink;
}

// Each test runs with a Qt page printer that writes PDF only. SetUp keeps whichever printer was
// installed before, and TearDown puts it back.
class ReportPrintTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // setPagePrinter hands back the printer it replaces. That printer is held in previous_ until
    // TearDown.
    previous_ = setPagePrinter(std::make_unique<QtPagePrinter>(/*pdfOnly=*/true));
  }
  void TearDown() override {
    // The printer is restored before the base TearDown, in the reverse order of SetUp.
    setPagePrinter(std::move(previous_));
    ReportFixture::TearDown();
  }

  // The job of a report run to the preview.
  PrintJob previewed(TradeReport& report) {
    // The scripted session answers the print menu with the preview, so the run records its job in
    // `previews` instead of opening a window. Exactly one job is expected.
    testing_support::ScriptedSession<> session;
    session.ui()->answerPrintMenus({PrintDevice::kPreview});
    EXPECT_TRUE(report.EXE());
    EXPECT_EQ(session.ui()->previews.size(), 1u);
    // If no preview was recorded, an empty job is returned. The caller's page-count asserts then
    // fail instead of reading past an empty vector.
    return session.ui()->previews.empty() ? PrintJob{} : session.ui()->previews[0];
  }

  std::unique_ptr<PagePrinter> previous_;
};

TEST_F(ReportPrintTest, PrinterWritesOnePdfPagePerReportPageWideReportsLandscape) {
  addTrades();
  struct Case {
    const char* name;
    int lines;
    bool wide;
    int pages;
    bool landscape;
  };
  // The cases differ in what setUp gets and whether the report is wide. The expected page count
  // and orientation are read back from the written PDF.
  const Case cases[] = {
      {"NarrowOnThreePages", 9, false, 3, false},
      {"WideOnOnePage", 60, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own id, so the cases write separate files, named after the id with ".PDF".
    std::string id = std::string("PDF") + c.name;
    setUp(id, c.lines);
    testing_support::ScriptedSession<> session;
    session.ui()->answerPrintMenus({PrintDevice::kPrinter});
    TradeReport report(id, false, c.wide);
    EXPECT_TRUE(report.EXE());
    // A run that prints without trouble shows no box to the user.
    EXPECT_TRUE(session.ui()->boxes.empty());
    PdfFacts pdf = pdfInfo(dir_.file(id + ".PDF"));
    EXPECT_EQ(pdf.pages, c.pages);
    // Orientation comes from the PDF page size: landscape when a page is wider than it is tall.
    EXPECT_EQ(pdf.width > pdf.height, c.landscape);
  }
}

TEST_F(ReportPrintTest, PagesRenderedToPictures) {
  addTrades();
  setUp("PNGNARROW", 9);
  TradeReport narrow("PNGNARROW");
  PrintJob job = previewed(narrow);
  // The same setUp value as the narrow PDF case gives the same 3 pages here.
  ASSERT_EQ(job.pages.size(), 3u);
  QImage first = renderReportPage(job, 0, 150);
  EXPECT_LT(first.width(), first.height());
  // More than 1000 dark pixels shows that text was drawn and the page is not blank.
  EXPECT_GT(inkOf(first), 1000);
  EXPECT_TRUE(first.save(QString::fromStdString(shot("report_page1.png"))));
  // The empty part of a page stays white: the last page holds less ink than the first.
  EXPECT_LT(inkOf(renderReportPage(job, 2, 150)), inkOf(first));

  setUp("PNGWIDE", 60);
  TradeReport wide("PNGWIDE", false, true);
  PrintJob wideJob = previewed(wide);
  EXPECT_EQ(wideJob.columns, 153);
  QImage landscape = renderReportPage(wideJob, 0, 150);
  EXPECT_GT(landscape.width(), landscape.height());
  EXPECT_TRUE(landscape.save(QString::fromStdString(shot("report_wide_page1.png"))));
}

// The job is captured through the scripted session, then shown by a real QtUi preview. The
// callback runs inside the preview's modal loop.
TEST_F(ReportPrintTest, PreviewStepsThroughThePages) {
  addTrades();
  setUp("PREVIEW", 9);
  TradeReport report("PREVIEW");
  PrintJob job = previewed(report);
  ASSERT_EQ(job.pages.size(), 3u);
  testing_support::ScriptedSession<QtUi> qt;
  std::vector<QString> numbers;
  // The page counter is read on page 1 and after each Next. Previous must be disabled on the first
  // page and Next on the last. Close ends the modal loop, so previewReport returns.
  whenModalWindow([&](QWidget* preview) {
    auto* number = preview->findChild<QLabel*>("kitPreviewNumber");
    auto* next = preview->findChild<QPushButton*>("kitPreviewNext");
    numbers.push_back(number->text());
    EXPECT_FALSE(preview->findChild<QPushButton*>("kitPreviewPrevious")->isEnabled());
    next->click();
    numbers.push_back(number->text());
    preview->grab().save(QString::fromStdString(shot("report_preview.png")));
    next->click();
    numbers.push_back(number->text());
    EXPECT_FALSE(next->isEnabled());
    preview->findChild<QPushButton*>("kitPreviewClose")->click();
  });
  qt.ui()->previewReport(job);
  EXPECT_EQ(numbers, (std::vector<QString>{"1 / 3", "2 / 3", "3 / 3"}));
}

// The real Qt print menu, opened with configured_ as the setup it starts from.
class QtPrintMenuTest : public ::testing::Test {
 protected:
  Context context_;
  ContextScope scope_{context_};
  testing_support::ScriptedSession<QtUi> session_;
  PrintSetup configured_{PrintDevice::kPrinter, "/tmp/STM110R.TXT", "/tmp/STM110R.PDF", 60};
};

TEST_F(QtPrintMenuTest, ChoosesTheDeviceOrCancels) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
    std::optional<PrintSetup> expected;
  };
  // The expected setups copy configured_ and change only the fields the user edits, so every other
  // field must come back unchanged.
  PrintSetup toFile = configured_;
  toFile.device = PrintDevice::kFile;
  toFile.fileName = "/tmp/listing.txt";
  toFile.pageLines = 50;
  PrintSetup toPreview = configured_;
  toPreview.device = PrintDevice::kPreview;
  const Case cases[] = {
      {"File",
       [](QWidget* menu) {
         menu->findChild<QRadioButton*>("kitPrintFile")->click();
         auto* name = menu->findChild<QLineEdit*>("kitPrintFileName");
         name->clear();
         // The file needs a name before it can print.
         EXPECT_FALSE(menu->findChild<QPushButton*>("kitPrintOk")->isEnabled());
         name->setText("/tmp/listing.txt");
         menu->findChild<QSpinBox*>("kitPrintPageLines")->setValue(50);
         menu->grab().save(QString::fromStdString(shot("report_print_menu.png")));
         menu->findChild<QPushButton*>("kitPrintOk")->click();
       },
       toFile},
      {"Preview",
       [](QWidget* menu) {
         // The file name is asked only for the file.
         EXPECT_FALSE(menu->findChild<QLineEdit*>("kitPrintFileName")->isEnabled());
         menu->findChild<QRadioButton*>("kitPrintPreview")->click();
         menu->findChild<QPushButton*>("kitPrintOk")->click();
       },
       toPreview},
      {"Cancel", [](QWidget* menu) { menu->findChild<QPushButton*>("kitPrintCancel")->click(); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString title;
    // The callback is set up before printMenu, because printMenu does not return until the menu
    // closes.
    whenModalWindow([&](QWidget* menu) {
      title = menu->windowTitle();
      c.act(menu);
    });
    // Cancel gives nullopt; otherwise the setup the user chose is returned.
    std::optional<PrintSetup> chosen = session_.ui()->printMenu("HSI Listing", configured_);
    EXPECT_EQ(title, QStringLiteral("HSI Listing"));
    EXPECT_EQ(chosen, c.expected);
  }
}

// The menu's words come from the program's texts, in the language of the moment it opens.
TEST_F(QtPrintMenuTest, WordsInBothLanguages) {
  // The language and the hooks are shared by the whole process. They are saved here and restored
  // after the cases.
  const std::string savedLang = common::app().pSysLang;
  const kit::Hooks savedHooks = hooks();
  // The word hook is pointed at the program's text lookup, so the menu's words come from the
  // program's texts.
  hooks().word = common::kitWordText;
  struct Case {
    const char* lang;
    std::vector<QString> words;  // the three devices, then the two buttons
  };
  const Case cases[] = {
      {"ENG", {"&Printer", "Pre&view", "&File", "Print", "Cancel"}},
      {"CHI", {"打印機(&P)", "預覽(&V)", "檔案(&F)", "列印", "取消"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // The language is set before printMenu, because the words are looked up when the menu opens.
    common::app().pSysLang = c.lang;
    std::vector<QString> seen;
    whenModalWindow([&](QWidget* menu) {
      for (const char* name : {"kitPrintPrinter", "kitPrintPreview", "kitPrintFile"}) {
        seen.push_back(menu->findChild<QRadioButton*>(name)->text());
      }
      for (const char* name : {"kitPrintOk", "kitPrintCancel"}) {
        seen.push_back(menu->findChild<QPushButton*>(name)->text());
      }
      menu->findChild<QPushButton*>("kitPrintCancel")->click();
    });
    EXPECT_EQ(session_.ui()->printMenu("HSI Listing", configured_), std::nullopt);
    EXPECT_EQ(seen, c.words);
  }
  hooks() = savedHooks;
  common::app().pSysLang = savedLang;
}

}  // namespace
}  // namespace kit
