// Where the keyboard is in a form's real (offscreen) Qt window: the field being edited in the
// edit colours, the focused check box or radio button marked as the style marks it, each Tab a
// new picture; and an empty field, drawn as a field, taking a click and the typing after it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include "platform/kit/context.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/param_form.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "scripted_session.h"

namespace kit {
namespace {

using testing_support::leaveWindows;
using testing_support::postKey;
using testing_support::postText;
using testing_support::UserSteps;

// A form of a code, an amount that shows nothing while it is zero, a check box and two radio
// buttons.
class ChoicesForm : public ParamForm {
 public:
  ChoicesForm() : ParamForm("TSTCHOIF") {}

  xbase::Value sCode{0};
  xbase::Value sAmount{0};
  xbase::Value sSound{std::string("N")};
  xbase::Value sTree{std::string("H")};

 protected:
  std::vector<Param> params() override {
    return {{"Code", &sCode, 0},
            {"Amount", &sAmount, 0},
            {"Sound", &sSound, std::string("N")},
            {"Tree", &sTree, std::string("H")}};
  }
  std::unique_ptr<Window> build() override {
    auto w = paramWindow(GridRect{4, 10, 16, 60}, "Choices");
    auto state = stateBlock();
    w->W_CONTROL.push_back(text("say0001", 1, 3, "Code   :"));
    w->W_CONTROL.push_back(edit("Code", &sCode, 1, 12, "99999"));
    w->W_CONTROL.push_back(text("say0002", 2, 3, "Amount :"));
    w->W_CONTROL.push_back(edit("Amount", &sAmount, 2, 12, "@Z 999,999"));
    w->W_CONTROL.push_back(controls::check("ckb0001", 4, 3, "Need Sound", &sSound, std::string("Y"),
                                           std::string("N"), state));
    w->W_CONTROL.push_back(
        controls::radio("rdb0001", 5, 3, "Highest", &sTree, std::string("H"), state));
    w->W_CONTROL.push_back(
        controls::radio("rdb0002", 6, 3, "Lowest", &sTree, std::string("L"), state));
    w->W_CONTROL.push_back(okButton("OK", 8, 3, 8, 10));
    w->W_CONTROL.push_back(cancelButton("Cancel", 8, 14, 8, 23));
    return w;
  }
};

class FormFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override { setHostFactory({}); }

  xbase::Value xCode{5};
  xbase::Value xAmount{0};
  xbase::Value xSound{std::string("N")};
  xbase::Value xTree{std::string("H")};
  xbase::Value xRet{false};
  PrivateScope privates_{{"xCode", &xCode},
                         {"xAmount", &xAmount},
                         {"xSound", &xSound},
                         {"xTree", &xTree},
                         {"xRet", &xRet}};
  Context context_;
  ContextScope scope_{context_};
  testing_support::ScriptedSession<QtUi> session_;
  ChoicesForm form_;
};

QString focusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QString();
}

QImage picture(QWidget* w) {
  QApplication::processEvents();
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour of a field's background, a pixel in from its top left corner (left of its text).
QColor fieldColour(QWidget* window, const char* id) {
  auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(id));
  return picture(window).pixelColor(field->mapTo(window, QPoint(1, 1)));
}

// Four Tabs walk the code, the amount, the check box and the two radio buttons; each picture
// differs from the one before it, in the control the focus left and the one it came to.
TEST_F(FormFocusTest, EachTabShowsWhereTheFocusIs) {
  const QColor typing = GridStyle::colours("W+/BG").second;
  const QColor waiting = GridStyle::colours("N/W*").second;
  std::vector<QString> walked;
  std::vector<QImage> pictures;
  std::vector<QColor> codeColours;
  std::vector<QColor> amountColours;
  QRect checkBox;
  UserSteps keys(leaveWindows);
  const char* const kWalk[] = {"sCode", "sAmount", "ckb0001", "rdb0001", "rdb0002"};
  for (const char* id : kWalk) {
    keys.then(
        std::string("focus in ") + id,
        [id](QWidget*) {
          // A field takes the focus as the window shows, before the edit makes it writable.
          auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          return focusName() == id && (field == nullptr || !field->isReadOnly());
        },
        [&, id](QWidget* w) {
          walked.push_back(focusName());
          pictures.push_back(picture(w));
          pictures.back().save(QStringLiteral(TOLVO_SCREENSHOT_DIR "/form_focus_") +
                               QString::fromLatin1(id) + QStringLiteral(".png"));
          codeColours.push_back(fieldColour(w, "sCode"));
          amountColours.push_back(fieldColour(w, "sAmount"));
          QWidget* check = w->findChild<QWidget*>(QStringLiteral("ckb0001"));
          checkBox = QRect(check->mapTo(w, QPoint(0, 0)), check->size());
          postKey(w, std::string(id) == "rdb0002" ? Qt::Key_Escape : Qt::Key_Tab);
        });
  }
  keys.start();
  form_.EXE("a");
  ASSERT_TRUE(keys.done());
  EXPECT_EQ(walked, (std::vector<QString>{"sCode", "sAmount", "ckb0001", "rdb0001", "rdb0002"}));
  for (size_t i = 1; i < pictures.size(); ++i) {
    EXPECT_NE(pictures[i], pictures[i - 1]) << "Tab " << i;
  }
  // The field being edited in the edit colours, a field waiting in the field colours.
  EXPECT_EQ(codeColours, (std::vector<QColor>{typing, waiting, waiting, waiting, waiting}));
  EXPECT_EQ(amountColours, (std::vector<QColor>{waiting, typing, waiting, waiting, waiting}));
  // The check box is drawn otherwise while it holds the focus than before and after.
  EXPECT_NE(pictures[2].copy(checkBox), pictures[1].copy(checkBox));
  EXPECT_NE(pictures[2].copy(checkBox), pictures[3].copy(checkBox));
  EXPECT_EQ(pictures[1].copy(checkBox), pictures[3].copy(checkBox));
}

// The amount shows nothing while it is zero, yet is drawn as a field; a click in it (through the
// window, which finds the field under the pointer) edits it, and what is typed there is taken.
TEST_F(FormFocusTest, AClickInAnEmptyFieldEditsIt) {
  const QColor waiting = GridStyle::colours("N/W*").second;
  const QColor form = GridStyle::colours("N/G").second;
  QColor emptyField;
  QColor beside;
  UserSteps keys(leaveWindows);
  keys.then(
      "form: click the empty amount",
      [](QWidget*) { return testing_support::editingField("sCode"); },
      [&](QWidget* w) {
        auto* amount = w->findChild<QLineEdit*>(QStringLiteral("sAmount"));
        EXPECT_TRUE(amount->displayText().trimmed().isEmpty());
        emptyField = fieldColour(w, "sAmount");
        QImage shown = picture(w);
        beside = shown.pixelColor(amount->mapTo(w, QPoint(amount->width() + 4, 1)));
        testing_support::postWindowClick(amount);
      });
  keys.then(
      "amount: typed, Enter on OK",
      [](QWidget*) { return testing_support::editingField("sAmount"); },
      [](QWidget* w) {
        postText(w, QStringLiteral("1234"));
        picture(w).save(QStringLiteral(TOLVO_SCREENSHOT_DIR "/form_focus_clicked_amount.png"));
        postKey(w, Qt::Key_F10);
      });
  keys.start();
  EXPECT_TRUE(form_.EXE("a"));
  ASSERT_TRUE(keys.done());
  EXPECT_EQ(emptyField, waiting);
  EXPECT_EQ(beside, form);
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xAmount, xbase::Value(1234));
}

}  // namespace
}  // namespace kit
