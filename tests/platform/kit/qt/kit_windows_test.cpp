// Forms and browses of the kit in their real (offscreen) Qt windows under posted keys and clicks:
// fields take no more than their pictures hold, a value its field refuses is not saved, and a
// browse that fills the desktop shows the rows that fit it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "platform/kit/browse.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "table_folder_fixture.h"

namespace kit {
namespace {

using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;
using testing_support::UserSteps;

// The field must be writable as well as focused: a read-only QLineEdit ignores typed text, so keys
// posted before the edit opens it would be lost.
UserSteps::Ready typingIn(const QString& id) {
  return [id](QWidget* w) {
    auto* line = w->findChild<QLineEdit*>(id);
    return line != nullptr && !line->isReadOnly() && line->hasFocus();
  };
}

// Builds an edit control bound to *var through get/set lambdas that capture the pointer, so the
// Value must outlive the control; the bound variable's name equals the id, and the column is
// always 2.
Control editField(const std::string& id, const std::string& picture, xbase::Value* var, int row) {
  Control c;
  c.kind = ControlKind::kEdit;
  c.id = id;
  c.variable = id;
  c.row = row;
  c.col = 2;
  c.picture = picture;
  c.get = [var] { return *var; };
  c.set = [var](const xbase::Value& v) { *var = v; };
  return c;
}

class KitWindowsTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    TableFolderFixture::SetUp();
    useQtWindows();
  }
  void TearDown() override {
    setHostFactory({});
    TableFolderFixture::TearDown();
  }

  // The table TQTY, one field QTY N(3,0), with a record for each of `quantities`.
  void makeQuantities(const std::vector<int>& quantities) {
    // The declaration, the table file, and one appended record per quantity are committed together
    // at the end; an ASSERT failure here only returns from this helper, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(
        declared_
            .add(xbase::TableDecl{"TQTY", "TQTY", {{"QTY", xbase::FieldType::kNumeric, 3, 0}}, {}})
            .ok());
    ASSERT_TRUE(dd.create(folder(), "TQTY").ok());
    auto a = xbase::WorkArea::open(dir_.file("TQTY"), xbase::ShareMode::kShared).value();
    for (int q : quantities) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("QTY", q).ok());
    }
    ASSERT_TRUE(a->commit().ok());
  }
};

TEST_F(KitWindowsTest, FieldsRefuseKeysBeyondTheirPictures) {
  struct Field {
    const char* id;
    const char* picture;
    xbase::Value start;
    const char* typed;
    const char* shown;  // what the field holds once typed
    xbase::Value stored;
  };
  // Each row traces a picture's limit: twelve letters into eleven X's keep eleven; "!" uppercases
  // "ab12x" and drops the fifth key; "1.5" under "999" loses the point and gives 15; "12.345"
  // under "99.99" keeps two decimals; "-123" under "999" gives "-12", since the minus takes one of
  // the three places.
  std::vector<Field> fields = {
      {"Code", "XXXXXXXXXXX", xbase::Value(std::string(11, ' ')), "ABCDEFGHIJKL", "ABCDEFGHIJK",
       xbase::Value("ABCDEFGHIJK")},
      {"Upper", "!!!!", xbase::Value("    "), "ab12x", "AB12", xbase::Value("AB12")},
      {"Name", "", xbase::Value(std::string(6, ' ')), "abcdefg", "abcdef", xbase::Value("abcdef")},
      {"Days", "999", xbase::Value(0), "1234", "123", xbase::Value(123)},
      {"Whole", "999", xbase::Value(0), "1.5", "15", xbase::Value(15)},
      {"Price", "99.99", xbase::Value(0), "12.345", "12.34", xbase::Value(12.34)},
      {"Loss", "99.99", xbase::Value(0), "-1.5", "-1.5", xbase::Value(-1.5)},
      {"Signed", "999", xbase::Value(0), "-123", "-12", xbase::Value(-12)},
  };
  // Every value is pushed before any control is built, because editField keeps &vars[i]; growing
  // the vector after that could move the values and leave the controls pointing at freed memory.
  std::vector<xbase::Value> vars;
  for (const Field& f : fields) {
    vars.push_back(f.start);
  }
  // A final field after "Signed", so the last Tab has somewhere to land and Ctrl+W can end the
  // edit there.
  xbase::Value last(std::string(4, ' '));
  auto w = TBBRWNEW(GridRect{1, 1, 20, 40}, WindowType::kForm);
  w->W_TITLE = "Pictures";
  for (size_t i = 0; i < fields.size(); ++i) {
    w->W_CONTROL.push_back(editField(fields[i].id, fields[i].picture, &vars[i], int(i) + 1));
  }
  w->W_CONTROL.push_back(editField("Last", "XXXX", &last, 15));
  TBCONFIG(*w);
  w->host()->show();

  std::vector<std::string> shown(fields.size());
  Window* window = w.get();
  UserSteps steps([window] { WaitLevel::finishAll(*window, "esc"); });
  // Two steps per field: the first waits until the field is writable and focused, then selects all
  // with Ctrl+A so the typing replaces the start value; the second reads what the field shows
  // before Tab moves on.
  for (size_t i = 0; i < fields.size(); ++i) {
    QString id = QString::fromLatin1(fields[i].id);
    steps
        .then(fields[i].id, typingIn(id),
              [&fields, i](QWidget* w) {
                postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
                postText(w, QString::fromLatin1(fields[i].typed));
              })
        .then(
            "typed", [](QWidget*) { return true; },
            [&shown, id, i](QWidget* w) {
              shown[i] = w->findChild<QLineEdit*>(id)->text().trimmed().toStdString();
              postKey(w, Qt::Key_Tab);
            });
  }
  steps.then("last", typingIn("Last"),
             [](QWidget* w) { postKey(w, Qt::Key_W, {}, Qt::ControlModifier); });
  steps.start();
  EXPECT_TRUE(TBGET(*w, {}, "m"));
  EXPECT_TRUE(steps.done());
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].id);
    EXPECT_EQ(shown[i], fields[i].shown);
    // Texts are compared only up to the expected length because the stored value may keep the
    // field's padding. Numbers are compared as doubles because 12.34 has no exact binary form.
    if (fields[i].stored.isText()) {
      EXPECT_EQ(vars[i].text().substr(0, fields[i].stored.text().size()), fields[i].stored.text());
    } else {
      EXPECT_DOUBLE_EQ(vars[i].number(), fields[i].stored.number());
    }
  }
  TBEND(*w, "r");
}

// A form over the table TQTY whose quantity field, N(3,0), is edited under a wider picture.
class QuantityForm : public FormScreen {
 public:
  QuantityForm() : FormScreen("TESTQTY") {}
  std::string table() const override { return "TQTY"; }
  xbase::Value Qty{0};
  // Starts true, so the EXPECT_FALSE on it after the run shows that GET really returned false.
  bool lastEdit = true;

 protected:
  std::unique_ptr<Window> build() override {
    auto w = TBBRWNEW(GridRect{2, 2, 10, 40}, WindowType::kForm, table());
    w->W_TITLE = "Quantity";
    auto state = stateBlock();
    DFMENUADD(*w, menuExit(state, [this] { lBreak = true; }));
    DFMENUADD(*w, menuSave(state));
    // The picture allows five digits while QTY is N(3,0), so the field accepts a value that the
    // table refuses. The field is active only outside state "i", and the Modify button only in it,
    // so pressing Modify is the way into editing.
    Control qty = editField("Qty", "99999", &Qty, 1);
    qty.alias = table();
    qty.active = [state] { return state() != "i"; };
    w->W_CONTROL.push_back(qty);
    Control modify;
    modify.kind = ControlKind::kButton;
    modify.id = "modify";
    modify.text = "Modify";
    modify.row = 3;
    modify.col = 2;
    modify.bottom = 3;
    modify.right = 12;
    modify.active = [state] { return state() == "i"; };
    modify.run = [this] { lastEdit = GET("m"); };
    w->W_CONTROL.push_back(modify);
    return w;
  }
};

// Trace: the record holds 7; Modify; 12345 typed and saved with Ctrl+W; the save is refused with
// one box naming QTY, while the field still shows 12345; Escape leaves the edit; Escape again
// leaves the view. The table still holds 7 and GET returned false.
TEST_F(KitWindowsTest, AValueItsFieldRefusesIsShownAndNotSaved) {
  ASSERT_NO_FATAL_FAILURE(makeQuantities({7}));
  auto stored = [this] {
    auto a = xbase::WorkArea::open(dir_.file("TQTY"), xbase::ShareMode::kShared).value();
    return a->field("QTY")->number();
  };
  QuantityForm form;
  // False before the window exists (oWin is empty) and once its innermost wait level has finished,
  // so a step cannot fire between two waits.
  auto waiting = [&form] {
    WaitLevel* level = form.oWin ? WaitLevel::innermost(*form.oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
  auto modifyOffered = [waiting](QWidget* w) {
    return waiting() && w->findChild<QPushButton*>("modify")->isEnabled();
  };
  // Sets lBreak before finishing the waits, so the form's own loop stops as well.
  UserSteps steps([&form] {
    form.lBreak = true;
    WaitLevel::finishAll(*form.oWin, "esc");
  });
  steps
      .then("view", modifyOffered,
            [](QWidget* w) { postClick(w->findChild<QPushButton*>("modify")); })
      .then("edit", typingIn("Qty"),
            [](QWidget* w) {
              postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
              postText(w, "12345");
              postKey(w, Qt::Key_W, {}, Qt::ControlModifier);
            })
      .then(
          "refused", [this, waiting](QWidget*) { return waiting() && !ui_->boxes.empty(); },
          [](QWidget* w) {
            // The edit goes on with what was typed.
            EXPECT_EQ(w->findChild<QLineEdit*>("Qty")->text().trimmed().toStdString(), "12345");
            postKey(w, Qt::Key_Escape);
          })
      .then("view again", modifyOffered, [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  steps.start();
  EXPECT_TRUE(form.EXE());
  EXPECT_TRUE(steps.done());
  EXPECT_FALSE(form.lastEdit);
  ASSERT_EQ(ui_->boxes.size(), 1U);
  EXPECT_NE(ui_->boxes[0].text.find("QTY"), std::string::npos) << ui_->boxes[0].text;
  EXPECT_EQ(stored(), 7);
  form.oWin.reset();
}

// A browse of TQTY that fills the desktop.
class QuantityList : public ListScreen {
 public:
  QuantityList() : ListScreen("TESTQTYL") {}
  std::string table() const override { return "TQTY"; }

 protected:
  std::unique_ptr<Window> build() override {
    auto w = TBBRWNEW(GridRect{0, 0, 23, 79}, WindowType::kList, table());
    w->W_TITLE = "Quantities";
    w->lFullScreen = true;
    TBADDCOLUMN(*w, Column{fieldBlock(table(), "QTY"), 3, "QTY", "Qty", "999"});
    DFMENUADD(*w, menuExit(stateBlock(), [this] { lBreak = true; }));
    return w;
  }
};

TEST_F(KitWindowsTest, FullScreenBrowseShowsTheRowsThatFitTheDesktop) {
  // 200 records, more than the table can show at once, so the row count is set by what fits on
  // screen and not by the data.
  std::vector<int> quantities(200);
  for (size_t i = 0; i < quantities.size(); ++i) {
    quantities[i] = static_cast<int>(i);
  }
  ASSERT_NO_FATAL_FAILURE(makeQuantities(quantities));
  QuantityList list;
  QRect window;
  QRect desktop;
  int rows = 0;
  int fit = 0;
  UserSteps steps([&list] {
    list.lBreak = true;
    WaitLevel::finishAll(*list.oWin, "esc");
  });
  steps.then(
      "browse", [&list](QWidget*) { return list.oWin && WaitLevel::innermost(*list.oWin); },
      [&](QWidget* w) {
        window = w->frameGeometry();
        desktop = w->screen()->availableGeometry();
        auto* table = w->findChild<QTableWidget*>();
        rows = table->rowCount();
        // Integer division counts only whole rows: for example, a 700-pixel viewport with 30-pixel
        // rows fits 23. rowHeight(0) needs at least one row, which the 200 records give.
        fit = table->viewport()->height() / table->rowHeight(0);
        postKey(w, Qt::Key_Escape);
      });
  steps.start();
  EXPECT_TRUE(list.EXE());
  EXPECT_TRUE(steps.done());
  // With lFullScreen set, the frame, title bar included, is expected to match the screen's
  // available geometry exactly.
  EXPECT_EQ(window, desktop);
  // More rows than the window's 24 grid rows hold, and no more than the table shows whole.
  EXPECT_GT(rows, 24);
  EXPECT_LE(rows, fit);
  list.oWin.reset();
}

}  // namespace
}  // namespace kit
