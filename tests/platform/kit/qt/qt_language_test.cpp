// Qt's own texts in the program's language: the button of the kit's error and warning boxes and
// the labels and buttons of the file dialog, in English and in Chinese, whichever was chosen
// last, in real (offscreen) windows answered with posted keys.
#include "platform/kit/qt/qt_language.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/qt/modal_window_helpers.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/ui.h"
#include "test_support.h"

namespace kit {
namespace {

using testing_support::postKey;
using testing_support::whenModalWindow;

// What the file dialog shows, read from its widgets.
struct FileDialogTexts {
  QString lookIn;
  QString fileName;
  QString fileType;
  QString cancel;
  bool widgetDialog = false;  // Qt's own dialog, not one of the desktop's
};

FileDialogTexts readFileDialog(QWidget* w) {
  FileDialogTexts t;
  auto* dialog = qobject_cast<QFileDialog*>(w);
  t.widgetDialog = dialog != nullptr && dialog->testOption(QFileDialog::DontUseNativeDialog);
  auto label = [w](const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l != nullptr ? l->text().remove(QLatin1Char('&')) : QStringLiteral("<none>");
  };
  t.lookIn = label("lookInLabel");
  t.fileName = label("fileNameLabel");
  t.fileType = label("fileTypeLabel");
  if (auto* box = w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
      t.cancel = cancel->text();
    }
  }
  return t;
}

class QtLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = setUi(std::make_unique<QtUi>()); }
  void TearDown() override {
    setUi(std::move(previous_));
    common::app().pSysLang = "ENG";
    followLanguage();  // Qt's texts back in English for the tests that follow
  }
  std::unique_ptr<Ui> previous_;
};

TEST_F(QtLanguageTest, BoxButtonsAndTheFileDialogFollowTheLanguageChosenLast) {
  testing_support::TempDir dir;
  struct Case {
    const char* lang;
    QString ok;
    FileDialogTexts file;
  };
  const FileDialogTexts english{"Look in:", "File name:", "Files of type:", "Cancel", true};
  const FileDialogTexts chinese{"尋找於：", "檔名(N)：", "檔案型態：", "取消", true};
  // English first, then Chinese, then back: each dialog in the language chosen before it opens.
  const std::vector<Case> cases = {{"ENG", "OK", english},
                                   {"CHI", "確定", chinese},
                                   {"ENG", "OK", english},
                                   {"CHI", "確定", chinese}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    common::app().pSysLang = c.lang;
    std::vector<QString> okButtons;
    for (auto show : {DBMSGERR, DBMSGW}) {
      QString ok = "<no box>";
      whenModalWindow([&ok](QWidget* w) {
        if (auto* button = w->findChild<QPushButton*>(QStringLiteral("kitBoxButton1"))) {
          ok = button->text();
        }
        postKey(w, Qt::Key_Return);
      });
      show("Range error !");
      okButtons.push_back(ok);
    }
    EXPECT_EQ(okButtons, (std::vector<QString>{c.ok, c.ok}));

    FileDialogTexts shown;
    whenModalWindow([&shown](QWidget* w) {
      shown = readFileDialog(w);
      postKey(w, Qt::Key_Escape);
    });
    Ui::OpenFileRequest request;
    request.title = "Import";
    request.folder = dir.path().string();
    request.pattern = "*.CSV";
    EXPECT_EQ(ui().openFile(request), std::nullopt);
    EXPECT_EQ(shown.lookIn.toStdString(), c.file.lookIn.toStdString());
    EXPECT_EQ(shown.fileName.toStdString(), c.file.fileName.toStdString());
    EXPECT_EQ(shown.fileType.toStdString(), c.file.fileType.toStdString());
    EXPECT_EQ(shown.cancel.toStdString(), c.file.cancel.toStdString());
    EXPECT_TRUE(shown.widgetDialog);
  }
}

}  // namespace
}  // namespace kit
