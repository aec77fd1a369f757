// The font settings file's sizes in the real (offscreen) Qt windows: the application group (the
// program's own font, combo boxes, the kit's boxes, the list window, the texts of forms) and the
// spin buttons each show the size the file gives their key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <fstream>

#include "platform/kit/context.h"
#include "platform/kit/font_settings.h"
#include "platform/kit/param_form_fixture.h"
#include "platform/kit/picture_window.h"
#include "platform/kit/qt/modal_window_helpers.h"
#include "platform/kit/qt/qt_application.h"
#include "platform/kit/qt/qt_picture_window.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/report_page.h"
#include "scripted_session.h"
#include "test_support.h"

namespace kit {
namespace {

// Every size differs from the defaults (11) and from the others.
const char* const kSettings =
    "[Fonts]\r\n"
    "AppFont=13.Monospace\r\n"
    "ComboFont=14.Monospace\r\n"
    "AlertFont=15.Monospace\r\n"
    "ArrayFont=9.Monospace\r\n"
    "ControlFont=12.Monospace\r\n"
    "GetFont=11.Monospace\r\n"
    "BrowseFont=11.Monospace\r\n"
    "RadioFont=11.Monospace\r\n"
    "ButtonFont=11.Monospace\r\n"
    "CheckFont=11.Monospace\r\n"
    "SpinFont=16.Monospace\r\n";

int points(QWidget* w) {
  return w != nullptr ? w->font().pointSize() : -1;
}

// The settings are read as at the program's start, with the handler its Qt session installs.
class KitFontsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useQtWindows();
    const std::string path = dir_.file(kFontSettingsFile);
    std::ofstream(path, std::ios::binary) << kSettings;
    setFontsLoadedHandler(applyApplicationFont);
    ASSERT_TRUE(loadFontSettings(path).ok());
  }
  void TearDown() override {
    setFontsLoadedHandler({});
    for (int i = 0; i < kFontRoles; ++i) {
      auto role = static_cast<FontRole>(i);
      setKitFont(role, defaultFont(role));
    }
    QApplication::setFont(applicationFont_);
    setHostFactory({});
  }

  const QFont applicationFont_ = QApplication::font();
  testing_support::TempDir dir_;
  Context context_;
  ContextScope scope_{context_};
  testing_support::ScriptedSession<QtUi> session_;
};

TEST_F(KitFontsQtTest, BoxesMessagesPrintMenuAndListWindowShowTheirSizes) {
  QtUi& ui = *session_.ui();
  EXPECT_EQ(QApplication::font().pointSize(), 13);
  // The message line takes the program's own font.
  ui.messageOn("Wait...");
  QLabel* message = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("kitMessage")) {
      message = qobject_cast<QLabel*>(w);
    }
  }
  EXPECT_EQ(points(message), 13);
  ui.messageOff();

  int boxText = 0;
  int boxButton = 0;
  testing_support::whenModalWindow([&](QWidget* w) {
    boxText = points(w->findChild<QLabel*>("kitBoxText"));
    auto* button = w->findChild<QPushButton*>("kitBoxButton1");
    boxButton = points(button);
    button->click();
  });
  EXPECT_EQ(ui.box(BoxKind::kError, "Error", "Cannot create x", {"Ok"}, 1), 1);
  EXPECT_EQ(boxText, 15);
  EXPECT_EQ(boxButton, 15);

  int spin = 0;
  int label = 0;
  testing_support::whenModalWindow([&](QWidget* w) {
    spin = points(w->findChild<QSpinBox*>("kitPrintPageLines"));
    label = points(w->findChild<QLabel*>());
    w->findChild<QPushButton*>("kitPrintCancel")->click();
  });
  EXPECT_FALSE(ui.printMenu("Report", PrintSetup{}).has_value());
  EXPECT_EQ(spin, 16);
  EXPECT_EQ(label, 13);

  int list = 0;
  testing_support::whenModalWindow([&](QWidget* w) {
    list = points(w->findChild<QPlainTextEdit*>("kitTextField"));
    w->close();
  });
  static_cast<Ui&>(ui).showTextList("Lose Data", "00005 01/02/2024\r\n");
  EXPECT_EQ(list, 9);
}

TEST_F(KitFontsQtTest, FormTextsShowTheControlSize) {
  xbase::Value xFmDate{xbase::Date::fromText("02/01/2024")};
  xbase::Value xToDate{xbase::Date::fromText("05/01/2024")};
  xbase::Value xLimit{5};
  xbase::Value xRet{false};
  PrivateScope privates{
      {"xFmDate", &xFmDate}, {"xToDate", &xToDate}, {"xLimit", &xLimit}, {"xRet", &xRet}};
  int text = 0;
  int field = 0;
  testing_support::whenModalWindow([&](QWidget* w) {
    text = points(w->findChild<QLabel*>("say0001"));
    field = points(w->findChild<QLineEdit*>("sFmDate"));
    w->findChild<QPushButton*>("but0002")->click();
  });
  RangeForm form;
  EXPECT_TRUE(form.EXE("a"));
  EXPECT_EQ(text, 12);
  EXPECT_EQ(field, 11);  // the input fields keep their own group's size
}

// A form of texts, dates, a number and buttons at the smallest, the usual and the largest size
// the program offers: every text whole in its widget, no two controls over each other.
TEST_F(KitFontsQtTest, FormShowsWholeAtEverySize) {
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  for (int size : {4, 11, 16}) {
    SCOPED_TRACE(size);
    testing_support::KitFontSizeScope fonts(size);
    xbase::Value xFmDate{xbase::Date::fromText("28/12/2024")};
    xbase::Value xToDate{xbase::Date::fromText("31/12/2024")};
    xbase::Value xLimit{5};
    xbase::Value xRet{false};
    PrivateScope privates{
        {"xFmDate", &xFmDate}, {"xToDate", &xToDate}, {"xLimit", &xLimit}, {"xRet", &xRet}};
    int looked = 0;
    int text = 0;
    int field = 0;
    testing_support::whenModalWindow([&](QWidget* w) {
      looked = testing_support::expectFormShownWhole(w);
      text = points(w->findChild<QLabel*>("say0001"));
      field = points(w->findChild<QLineEdit*>("sFmDate"));
      w->grab().save(QStringLiteral(TOLVO_SCREENSHOT_DIR "/form_at_%1_points.png").arg(size));
      w->findChild<QPushButton*>("but0002")->click();
    });
    RangeForm form;
    EXPECT_TRUE(form.EXE("a"));
    EXPECT_EQ(looked, 8);
    EXPECT_EQ(text, size);
    EXPECT_EQ(field, size);
  }
}

// A combo box and a spin button added without a font of their own take their groups' sizes; one
// given its own font keeps it.
TEST_F(KitFontsQtTest, PictureWindowCombosAndSpinsShowTheirSizes) {
  std::unique_ptr<PictureDisplay> previous = setPictureDisplay(nullptr);
  useQtPictureWindows();
  {
    std::unique_ptr<PictureWindow> window =
        pictureDisplay()->open(PictureWindowSpec{"Fonts", 200, 120, /*modal=*/false});
    PictureControl combo;
    combo.kind = PictureControl::Kind::kPickList;
    combo.id = "combo";
    combo.items = {"A", "B"};
    combo.width = 80;
    combo.height = 22;
    PictureControl spin = combo;
    spin.kind = PictureControl::Kind::kSpin;
    spin.id = "spin";
    spin.maximum = 9;
    spin.y = 30;
    PictureControl own = spin;
    own.id = "own";
    own.y = 60;
    own.fontFamily = "Monospace";
    own.fontPoints = 7;
    window->addControl(combo);
    window->addControl(spin);
    window->addControl(own);
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->findChild<QComboBox*>("combo") != nullptr) {
        shown = w;
      }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(points(shown->findChild<QComboBox*>("combo")), 14);
    EXPECT_EQ(points(shown->findChild<QSpinBox*>("spin")), 16);
    EXPECT_EQ(points(shown->findChild<QSpinBox*>("own")), 7);
  }
  setPictureDisplay(std::move(previous));
}

}  // namespace
}  // namespace kit
