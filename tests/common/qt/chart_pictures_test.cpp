#include "common/chart_pictures.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPrinterInfo>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "common/app_state.h"
#include "platform/gfx/palette.h"
#include "platform/kit/qt/modal_window_helpers.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using gfx::Bitmap;
using gfx::BoxFill;
using gfx::Point;
using gfx::PresentationSpace;
using gfx::Rect;
using gfx::Size;
using namespace kit::literals;

// The chart on a 1024 x 768 desktop: a surface of 1024 x 714 pixels, panels from xInnerX1 = 40
// to xInnerX2 = 880, xInnerY1 = 90 (bottom of the lowest panel) to xInnerY4 = 500 (top of the
// price panel), xInnerY5 = 605 (top of the chart).
constexpr Size kChart{1024, 714};
constexpr int kInnerX1 = 40;
constexpr int kInnerX2 = 880;
constexpr int kInnerY1 = 90;
constexpr int kInnerY3 = 180;
constexpr int kInnerY4 = 500;
constexpr int kInnerY5 = 605;

// The printed rectangle of the chart: from (0, xInnerY1 - 45), xInnerX2 + 5 wide and
// (xInnerY5 - xInnerY1) + 45 high.
constexpr Point kPrintCorner{0, kInnerY1 - 45};
constexpr Size kPrintSize{kInnerX2 + 5, (kInnerY5 - kInnerY1) + 45};

// A chart-like picture: a dark background, the panel frame, a price line, captions, and
// scattered dots in every palette colour so that any shift or flip of a copy shows.
PresentationSpace chartSurface() {
  PresentationSpace ps(kChart, 1);
  ps.setColor(5);
  ps.box({kInnerX1, kInnerY1, kInnerX2, kInnerY4}, BoxFill::kOutline);
  ps.setColor(15);
  ps.line({kInnerX1, kInnerY3}, {kInnerX2, kInnerY3});
  ps.setColor(6);
  Point previous{kInnerX1, 300};
  for (int x = kInnerX1 + 8; x <= kInnerX2; x += 8) {
    Point next{x, 320 + static_cast<int>(80 * std::sin(x / 90.0)) + (x * 37 % 29) - 14};
    ps.line(previous, next);
    previous = next;
  }
  ps.setColor(7);
  ps.setFont({"Courier New", 12});
  ps.text({kInnerX1, kInnerY1 - 40}, "5 " + "測試股票"_b5);
  ps.setFont({"Courier New", 8});
  ps.text({kInnerX2 - 172, kInnerY5 - 83}, "Today:(Mon) 16/12/2019");
  std::mt19937 random(1114);
  std::uniform_int_distribution<int> x(0, kChart.width - 1);
  std::uniform_int_distribution<int> y(0, kChart.height - 1);
  std::uniform_int_distribution<int> color(0, gfx::kPaletteSize - 1);
  for (int i = 0; i < 3000; ++i) {
    Point p{x(random), y(random)};
    ps.setColor(color(random));
    ps.line(p, p);
  }
  return ps;
}

// True when every pixel of `bitmap` equals the pixel of `ps` at the same place from `corner`.
::testing::AssertionResult holdsArea(const Bitmap& bitmap, const PresentationSpace& ps,
                                     Point corner) {
  for (int y = 0; y < bitmap.size().height; ++y) {
    for (int x = 0; x < bitmap.size().width; ++x) {
      if (bitmap.pixel({x, y}) != ps.pixel({corner.x + x, corner.y + y})) {
        return ::testing::AssertionFailure() << "pixel " << Point{x, y} << " differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ChartPicturesTest, SaveDrawOverRestoreGivesThePixelsBack) {
  PresentationSpace ps = chartSurface();
  const QImage before = ps.image().copy();
  Bitmap saved = GRASAVESCREEN(ps, kPrintCorner, kPrintSize);
  ASSERT_EQ(saved.size(), kPrintSize);
  EXPECT_TRUE(holdsArea(saved, ps, kPrintCorner));
  EXPECT_EQ(ps.image(), before);  // saving leaves the surface as it was

  ps.setColor(3);
  ps.box({10, 50, 700, 600}, BoxFill::kFilled);
  ps.setColor(0);
  ps.text({kInnerX1, kInnerY4}, "overlay");
  ASSERT_NE(ps.image(), before);
  GRARESTSCREEN(ps, kPrintCorner, saved);
  EXPECT_EQ(ps.image(), before);
}

TEST(ChartPicturesTest, SavedBitmapIsAnIndependentCopy) {
  PresentationSpace ps = chartSurface();
  Bitmap full = GRASAVESCREEN(ps, {0, 0}, kChart);
  const QImage kept = full.image().copy();
  ps.clear(0);
  ps.setColor(4);
  ps.line({0, 0}, {1023, 713});
  EXPECT_EQ(full.image(), kept);
}

TEST(ChartPicturesTest, BitmapDrawnBackTwiceIsUnchangedByTheFirstDrawing) {
  PresentationSpace ps = chartSurface();
  Bitmap area = GRASAVESCREEN(ps, {100, 120}, {140, 15});
  const QImage kept = area.image().copy();
  GRARESTSCREEN(ps, {300, 400}, area);
  EXPECT_EQ(area.image(), kept);
  GRARESTSCREEN(ps, {700, 20}, area);
  EXPECT_EQ(area.image(), kept);
  EXPECT_TRUE(holdsArea(area, ps, {300, 400}));
  EXPECT_TRUE(holdsArea(area, ps, {700, 20}));
}

// The cursor line: the chart removes the vertical line at bx by copying, from its saved picture
// of the whole chart, the rectangle {bx, xInnerY1, bx, xInnerY4} onto the same place, and then
// saves that column 1 pixel wide and xInnerY4 - xInnerY1 + 1 high.
TEST(ChartPicturesTest, CursorLineColumnComesBackAloneFromTheSavedChart) {
  const int bx = 412;
  PresentationSpace ps = chartSurface();
  Bitmap oScrFull = GRASAVESCREEN(ps, {0, 0}, kChart);
  ps.setColor(5);
  ps.line({bx, kInnerY1}, {bx, kInnerY4});
  // Drawing beside the column and just past its ends, which the copy must leave alone.
  ps.setColor(3);
  ps.line({bx - 1, 0}, {bx - 1, 713});
  ps.line({bx + 1, 0}, {bx + 1, 713});
  ps.line({bx, kInnerY1 - 1}, {bx, kInnerY1 - 1});
  ps.line({bx, kInnerY4 + 1}, {bx, kInnerY4 + 1});
  const QImage drawn = ps.image().copy();

  Rect column{bx, kInnerY1, bx, kInnerY4};
  GRARESTSCREEN2(ps, column, column, oScrFull);

  for (int y = 0; y < kChart.height; ++y) {
    for (int x = 0; x < kChart.width; ++x) {
      bool inColumn = x == bx && y >= kInnerY1 && y <= kInnerY4;
      QRgb expected = inColumn ? oScrFull.pixel({x, y}) : drawn.pixel(x, kChart.height - 1 - y);
      ASSERT_EQ(ps.pixel({x, y}), expected) << Point{x, y};
    }
  }
  Bitmap oScrIndLnV = GRASAVESCREEN(ps, {bx, kInnerY1}, {1, kInnerY4 - kInnerY1 + 1});
  EXPECT_EQ(oScrIndLnV.size(), (Size{1, 411}));
  EXPECT_TRUE(holdsArea(oScrIndLnV, ps, {bx, kInnerY1}));
}

TEST(ChartPicturesTest, PartCopyStretchesTheSourceIntoTheTargetKeepingItsWayUp) {
  PresentationSpace ps({200, 200}, 0);
  const int colors[2][2] = {{3, 2}, {5, 7}};  // [row from the bottom][column]
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      ps.setColor(colors[row][col]);
      ps.line({10 + col, 10 + row}, {10 + col, 10 + row});
    }
  }
  Bitmap saved = GRASAVESCREEN(ps, {0, 0}, {200, 200});
  // 2 x 2 source pixels into 4 x 4 target pixels: each becomes a 2 x 2 block.
  GRARESTSCREEN2(ps, {100, 100, 103, 103}, {10, 10, 11, 11}, saved);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(ps.pixel({100 + x, 100 + y}), gfx::paletteColor(colors[y / 2][x / 2]).rgb())
          << Point{x, y};
    }
  }
  EXPECT_EQ(ps.pixel({104, 100}), gfx::paletteColor(0).rgb());
  EXPECT_EQ(ps.pixel({100, 104}), gfx::paletteColor(0).rgb());
}

// ---- Printing

// An image read from a PPM file (P6, 8 bits).
struct Ppm {
  int width = 0;
  int height = 0;
  std::string data;
  QRgb at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(data[i + k]); };
    return qRgb(byte(0), byte(1), byte(2));
  }
};

Ppm readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Ppm ppm;
  in >> magic >> ppm.width >> ppm.height >> maxValue;
  in.get();
  ppm.data.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(ppm.data.size(), static_cast<size_t>(ppm.width) * ppm.height * 3);
  return ppm;
}

struct PdfInfo {
  int pages = 0;
  double width = 0;  // points
  double height = 0;
};

PdfInfo pdfInfo(const std::string& path) {
  std::string out;
  EXPECT_EQ(testing_support::runProgram({"pdfinfo", path}, &out), 0) << "pdfinfo " << path;
  PdfInfo info;
  std::smatch m;
  if (std::regex_search(out, m, std::regex(R"(Pages:\s+(\d+))"))) {
    info.pages = std::stoi(m[1]);
  }
  if (std::regex_search(out, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
    info.width = std::stod(m[1]);
    info.height = std::stod(m[2]);
  }
  return info;
}

class ChartPrintTest : public ::testing::Test {
 protected:
  ChartPrintTest() : savedExePath_(app().pExePath) { app().pExePath = dir_.path().string() + "/"; }
  ~ChartPrintTest() override { app().pExePath = savedExePath_; }

  kit::ScriptedUi& ui() { return *session_.ui(); }
  kit::Ui::PrinterChoice pdf(const std::string& name, double paperWidth = 210,
                             double paperHeight = 297) {
    kit::Ui::PrinterChoice choice;
    choice.pdfPath = dir_.file(name);
    choice.paperWidth = paperWidth;
    choice.paperHeight = paperHeight;
    return choice;
  }

  testing_support::TempDir dir_;
  testing_support::ScriptedSession<> session_;

 private:
  std::string savedExePath_;
};

TEST_F(ChartPrintTest, CancelledDialogPrintsNothingAndSaysNothing) {
  app().pSysLang = "ENG";
  PresentationSpace ps = chartSurface();
  Bitmap bitmap = GRASAVESCREEN(ps, kPrintCorner, kPrintSize);
  const QImage kept = bitmap.image().copy();
  ui().answerPrinters({std::nullopt});
  TOPRINTER(bitmap, kPrintSize.width, kPrintSize.height);
  TOPRINTER(bitmap, kPrintSize.width, kPrintSize.height);  // script used up: cancelled too

  ASSERT_EQ(ui().printerRequests.size(), 2u);
  EXPECT_EQ(ui().printerRequests[0].pdfPath, dir_.file("chart.pdf"));
  EXPECT_EQ(ui().printerRequests[0].title, "Print to PDF file");
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
  EXPECT_EQ(bitmap.image(), kept);
}

TEST_F(ChartPrintTest, PrintsOneLandscapePageOfThePaperChosen) {
  struct Case {
    const char* name;
    double paperWidth;
    double paperHeight;
    double pageWidth;  // points of the landscape page
    double pageHeight;
  };
  const Case cases[] = {
      {"A4", 210, 297, 841.9, 595.3},
      {"A5", 148, 210, 595.3, 419.5},
  };
  PresentationSpace ps = chartSurface();
  Bitmap bitmap = GRASAVESCREEN(ps, kPrintCorner, kPrintSize);
  const QImage kept = bitmap.image().copy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = std::string(c.name) + ".pdf";
    ui().answerPrinters({pdf(name, c.paperWidth, c.paperHeight)});
    TOPRINTER(bitmap, kPrintSize.width, kPrintSize.height);
    PdfInfo info = pdfInfo(dir_.file(name));
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.width, c.pageWidth, 1.0);
    EXPECT_NEAR(info.height, c.pageHeight, 1.0);
  }
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(bitmap.image(), kept);

  // For review: the printed page as a picture.
  std::filesystem::create_directories(TOLVO_SCREENSHOT_DIR);
  EXPECT_EQ(testing_support::runProgram({"pdftoppm", "-png", "-r", "72", "-singlefile",
                                         dir_.file("A4.pdf"),
                                         std::string(TOLVO_SCREENSHOT_DIR) + "/chart_printed"}),
            0);
}

// The page of (width + P3) x (height + P4) tenths of a millimetre fills the printable area; the
// picture takes its lower-left part with blank bands P3 wide at its right and P4 high above it.
// The PDF page of A4 paper has a printable area 10 points (3.53 mm) in from every edge, so P3
// and P4 are 35.3.
TEST_F(ChartPrintTest, PictureTakesThePrintableAreasLowerLeftStretchedToItsProportions) {
  struct Case {
    const char* name;
    Size picture;
  };
  const Case cases[] = {{"WiderThanHigh", {600, 300}}, {"HigherThanWide", {300, 600}}};
  const double kMargin = 25.4 * 10 / 72;  // mm
  const double kOffset = kMargin * 10;    // tenths of a millimetre
  const double kPrintableWidth = 297 - 2 * kMargin;
  const double kPrintableHeight = 210 - 2 * kMargin;
  const int kDpi = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Red, with the left fifth blue and the top fifth green, to show the picture's way up.
    PresentationSpace ps(c.picture, 3);
    ps.setColor(2);
    ps.box({0, 0, c.picture.width / 5 - 1, c.picture.height - 1}, BoxFill::kFilled);
    ps.setColor(5);
    ps.box({0, c.picture.height * 4 / 5, c.picture.width - 1, c.picture.height - 1},
           BoxFill::kFilled);
    Bitmap bitmap = GRASAVESCREEN(ps, {0, 0}, c.picture);
    std::string name = std::string(c.name) + ".pdf";
    ui().answerPrinters({pdf(name)});
    TOPRINTER(bitmap, c.picture.width, c.picture.height);
    std::string prefix = dir_.file(c.name);
    ASSERT_EQ(testing_support::runProgram(
                  {"pdftoppm", "-r", std::to_string(kDpi), "-singlefile", dir_.file(name), prefix}),
              0);
    Ppm page = readPpm(prefix + ".ppm");
    ASSERT_GT(page.width, page.height);

    // The picture on the paper, in mm from the paper's upper-left corner.
    double left = kMargin;
    double right = left + kPrintableWidth * c.picture.width / (c.picture.width + kOffset);
    double bottom = 210 - kMargin;
    double top = bottom - kPrintableHeight * c.picture.height / (c.picture.height + kOffset);
    double width = right - left;
    double height = bottom - top;
    auto at = [&](double xMm, double yMm) {
      return page.at(static_cast<int>(xMm * kDpi / 25.4), static_cast<int>(yMm * kDpi / 25.4));
    };
    auto isColor = [](QRgb rgb, QRgb expected) {
      return std::abs(qRed(rgb) - qRed(expected)) < 60 &&
             std::abs(qGreen(rgb) - qGreen(expected)) < 60 &&
             std::abs(qBlue(rgb) - qBlue(expected)) < 60;
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_TRUE(isColor(at(left + width * 0.6, top + height * 0.5), red));
    EXPECT_TRUE(isColor(at(left + width * 0.1, top + height * 0.5), blue));
    EXPECT_TRUE(isColor(at(left + width * 0.6, top + height * 0.1), green));
    // The picture starts at the printable area's left edge and reaches its bottom edge.
    EXPECT_TRUE(isColor(at(left + 1.5, top + height * 0.5), blue));
    EXPECT_TRUE(isColor(at(left + width * 0.6, bottom - 1.5), red));
    // The blank bands at the right and above.
    EXPECT_TRUE(isColor(at((right + 297 - kMargin) / 2, top + height * 0.5), white));
    EXPECT_TRUE(isColor(at(left + width * 0.6, (kMargin + top) / 2), white));
  }
}

TEST_F(ChartPrintTest, OutputThatCannotStartIsReportedInTheErrorBox) {
  app().pSysLang = "ENG";
  PresentationSpace ps = chartSurface();
  Bitmap bitmap = GRASAVESCREEN(ps, kPrintCorner, kPrintSize);
  kit::Ui::PrinterChoice choice = pdf("chart.pdf");
  choice.pdfPath = dir_.file("no-such-folder/chart.pdf");
  ui().answerPrinters({choice});
  TOPRINTER(bitmap, kPrintSize.width, kPrintSize.height);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].kind, kit::BoxKind::kError);
  EXPECT_NE(ui().boxes[0].text.find("Print failed"), std::string::npos) << ui().boxes[0].text;
  EXPECT_NE(ui().boxes[0].text.find("no-such-folder/chart.pdf"), std::string::npos);
}

// Without an installed printer the Qt door asks for the PDF file, offering chart.pdf in the
// program's folder.
TEST(ChartPrintQtTest, WithoutPrinterTheFileDialogOffersChartPdfInTheProgramFolder) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
    GTEST_SKIP() << "a printer is installed: the platform's print dialog is shown instead";
  }
  testing_support::TempDir dir;
  std::string savedExePath = app().pExePath;
  app().pExePath = dir.path().string() + "/";
  testing_support::ScriptedSession<kit::QtUi> session;
  app().pSysLang = "ENG";
  PresentationSpace ps = chartSurface();
  Bitmap bitmap = GRASAVESCREEN(ps, kPrintCorner, kPrintSize);

  struct Case {
    const char* name;
    bool accept;
  };
  for (const Case& c : {Case{"Cancel", false}, Case{"Accept", true}}) {
    SCOPED_TRACE(c.name);
    QString offered;
    QString title;
    testing_support::whenModalWindow([&](QWidget* window) {
      auto* dialog = qobject_cast<QFileDialog*>(window);
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      offered = dialog->selectedFiles().value(0);
      // Accepting is a protected slot of the dialog.
      if (c.accept) {
        QMetaObject::invokeMethod(dialog, "accept");
      } else {
        dialog->reject();
      }
    });
    TOPRINTER(bitmap, kPrintSize.width, kPrintSize.height);
    EXPECT_EQ(title, QStringLiteral("Print to PDF file"));
    EXPECT_EQ(offered, QString::fromStdString(dir.file("chart.pdf")));
    EXPECT_EQ(std::filesystem::exists(dir.file("chart.pdf")), c.accept);
  }
  EXPECT_EQ(pdfInfo(dir.file("chart.pdf")).pages, 1);
  app().pExePath = savedExePath;
}

}  // namespace
}  // namespace common
