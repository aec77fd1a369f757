// The CSV import as a user meets it in real (offscreen) Qt windows: the open-file dialog lists
// a file whose extension is in small letters, and the error window of a file with forty bad
// lines keeps its size, stays on the screen and scrolls down to its total.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <fstream>
#include <memory>
#include <string>

#include "import/csv_import.h"
#include "import/import_fixture.h"
#include "import/import_forms.h"
#include "import/news_import.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"

namespace import {
namespace {

using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;

// What the error window showed.
struct ErrorWindow {
  QSize size;
  QRect field;
  bool onScreen = false;
  bool scrollBar = false;
  bool readOnly = false;
  QString text;
  QString lastLineInView;  // with the text scrolled to its end
};

// The kit's list window, read: its size, its text field, whether it lies on the screen, and the
// last line in view once the text is scrolled to its end (Ctrl+End, as a user does).
ErrorWindow readErrorWindow(QWidget* w) {
  ErrorWindow shown;
  auto* field = w->findChild<QPlainTextEdit*>(QStringLiteral("kitTextField"));
  if (field == nullptr) {
    return shown;
  }
  shown.size = w->size();
  shown.field = field->geometry();
  shown.onScreen = w->screen()->availableGeometry().contains(w->frameGeometry());
  shown.scrollBar = field->verticalScrollBar()->isVisible();
  shown.readOnly = field->isReadOnly();
  shown.text = field->toPlainText();
  field->moveCursor(QTextCursor::End);
  field->ensureCursorVisible();
  QTextCursor bottom = field->cursorForPosition(QPoint(2, field->viewport()->height() - 4));
  shown.lastLineInView = bottom.block().text();
  return shown;
}

class ImportWindowsQtTest : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    openTexts();
    kit::useQtWindows();
    addRow("STMAST", {"STMAST1"}, {{"StCode", 5}, {"StEngName", "HSBC"}});
    previous_ = kit::setUi(std::make_unique<kit::QtUi>());
  }
  void TearDown() override {
    kit::setUi(std::move(previous_));
    for (kit::GeneratedScreen* form :
         std::initializer_list<kit::GeneratedScreen*>{&STM108F(), &STM106F()}) {
      form->oWin.reset();
    }
    kit::setHostFactory({});
    ImportFixture::TearDown();
  }
  static bool isWindow(QWidget* w, const char* name) {
    return w->objectName() == QLatin1String(name);
  }
  static bool isFormReady(QWidget* w) {
    auto* ok = w->findChild<QPushButton*>("but0020");
    return ok != nullptr && ok->isEnabled();
  }
  std::unique_ptr<kit::Ui> previous_;
};

// The price import of "00005.csv" with forty Saturday lines: the file dialog lists the file
// beside one in capitals (and no other kind); the check lists forty lines in a window of
// 400 x 400 on the screen whose scrolling text ends in "TotalError:40"; Esc closes it.
TEST_F(ImportWindowsQtTest, CsvImportListsSmallLetterFilesAndScrollsFortyErrors) {
  const std::string csvFolder = folder() + "csv/";
  std::filesystem::create_directories(csvFolder);
  std::string text = "Date,Open,High,Low,Close,Volume,Adj\r\n";
  for (int i = 0; i < 40; ++i) {
    text += "2024-03-09,1,11,9,10,1000,x\r\n";  // a Saturday
  }
  std::ofstream(csvFolder + "00005.csv", std::ios::binary) << text;
  std::ofstream(csvFolder + "00006.CSV", std::ios::binary) << text;
  std::ofstream(csvFolder + "notes.txt", std::ios::binary) << "x";

  QStringList listed;
  ErrorWindow shown;
  testing_support::UserSteps user(leaveWindows);
  user.then(
      "file dialog: both CSV files listed",
      [](QWidget* w) {
        auto* list = w->findChild<QListView*>(QStringLiteral("listView"));
        return isWindow(w, "kitOpenFile") && list != nullptr &&
               list->model()->rowCount(list->rootIndex()) >= 2;
      },
      [&](QWidget* w) {
        auto* list = w->findChild<QListView*>(QStringLiteral("listView"));
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
          listed << list->model()->index(r, 0, list->rootIndex()).data().toString();
        }
        // The name typed, then a click on Open.
        w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("00005.csv");
        auto* buttons = w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        postClick(buttons->button(QDialogButtonBox::Open));
      });
  user.then("form: Ok with Check Only", isFormReady,
            [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0020")); });
  user.then(
      "error window: read it, Esc", [](QWidget* w) { return isWindow(w, "kitText"); },
      [&](QWidget* w) {
        shown = readErrorWindow(w);
        postKey(w, Qt::Key_Escape);
      });
  user.start();
  // The dialog starts in the current folder: that of the files; the run goes back to the
  // program's folder for its tables.
  std::filesystem::current_path(csvFolder);
  XSTM108();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder()).parent_path());
  EXPECT_TRUE(user.done());

  listed.sort();
  EXPECT_EQ(listed, (QStringList{QStringLiteral("00005.csv"), QStringLiteral("00006.CSV")}));
  EXPECT_EQ(shown.size, QSize(400, 400));
  EXPECT_EQ(shown.field, QRect(10, 40, 370, 350));
  EXPECT_TRUE(shown.onScreen);
  EXPECT_TRUE(shown.scrollBar);
  EXPECT_TRUE(shown.readOnly);
  EXPECT_EQ(shown.text.count(QStringLiteral("Not a trade day on line ")), 40);
  EXPECT_TRUE(shown.text.endsWith(QStringLiteral("Not a trade day on line 41\nTotalError:40")))
      << shown.text.right(80).toStdString();
  EXPECT_EQ(shown.lastLineInView, QStringLiteral("TotalError:40"));
  EXPECT_EQ(rowCount("DLYSUMY"), 0u);
}

// The news form's file name field shows 40 places and scrolls: a name of 70 characters typed
// into it is handed back whole, its letters as typed.
TEST_F(ImportWindowsQtTest, NewsFormTakesANameLongerThanItsField) {
  xbase::Value xRet{false}, xInFile{std::string()}, xCheckOnly{true}, xIsReplace{false};
  kit::PrivateScope privates{{"xRet", &xRet},
                             {"xInFile", &xInFile},
                             {"xCheckOnly", &xCheckOnly},
                             {"xIsReplace", &xIsReplace}};
  const QString name =
      QStringLiteral("news_files_of_the_whole_year/march/Daily_News_2024-03-04.txt");
  ASSERT_GT(name.size(), 40);
  int shownWidth = 0;
  int fieldWidth = 0;
  testing_support::UserSteps user(leaveWindows);
  user.then(
      "form: the name typed", [](QWidget*) { return testing_support::editingField("sInFile"); },
      [&](QWidget* w) { postText(w, name); });
  user.then(
      "form: Ok",
      [&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("sInFile"));
        return field != nullptr && field->text().trimmed() == name;
      },
      [&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("sInFile"));
        fieldWidth = field->width();
        shownWidth = field->fontMetrics().horizontalAdvance(name);
        postClick(w->findChild<QPushButton*>("but0020"));
      });
  user.start();
  EXPECT_TRUE(STM106F().EXE("a"));
  EXPECT_TRUE(user.done());
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xbase::allTrim(xInFile.text()), name.toStdString());
  EXPECT_LT(fieldWidth, shownWidth);  // the field is narrower than the name: it scrolls
}

}  // namespace
}  // namespace import
