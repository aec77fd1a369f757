// The System Parameter form in its real (offscreen) Qt window, driven by posted mouse clicks and
// keys inside the nested event loops of its wait and of its edit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "params/params_fixture.h"
#include "params/stm200.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/xbase/blanks.h"

namespace params {
namespace {

using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;
using testing_support::UserSteps;

template <class W>
W* child(QWidget* window, const char* id) {
  W* w = window->findChild<W*>(QString::fromLatin1(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

bool enabled(QWidget* window, const char* id) {
  auto* w = window->findChild<QWidget*>(QString::fromLatin1(id));
  return w != nullptr && w->isEnabled();
}

// The form waits for the user (a user's clicks and keys come while it waits).
bool waiting() {
  kit::WaitLevel* level = STM200().oWin ? kit::WaitLevel::innermost(*STM200().oWin) : nullptr;
  return level != nullptr && !level->finished();
}
// The form waits in view: Modify is offered.
bool viewing(QWidget* w) {
  return waiting() && enabled(w, "but0053");
}
// The form's edit waits: Modify is gone, the choices may be changed.
bool editing(QWidget* w) {
  return waiting() && !enabled(w, "but0053") && enabled(w, "ckb0082");
}
// Field `id` takes typing.
UserSteps::Ready typingIn(const char* id) {
  return [id](QWidget* w) {
    auto* line = w->findChild<QLineEdit*>(QString::fromLatin1(id));
    return line != nullptr && !line->isReadOnly() && line->hasFocus();
  };
}

class SystemParameterWindowTest : public ParamsFixture {
 protected:
  void SetUp() override {
    ParamsFixture::SetUp();
    kit::useQtWindows();
  }
  void TearDown() override {
    STM200().oWin.reset();
    kit::setHostFactory({});
    ParamsFixture::TearDown();
  }

  // Should a step never come, the form is ended so that the test reports instead of hanging.
  std::function<void()> rescue() {
    return [] {
      STM200().lBreak = true;
      if (STM200().oWin) {
        kit::WaitLevel::finishAll(*STM200().oWin, "esc");
      }
    };
  }

  // Clicks Modify, then into field `id` (or with `tabs` Tab keys from the first choice to it),
  // and types `text` over what it holds.
  void modifyAndType(UserSteps& steps, const char* id, const QString& text, int tabs = 0) {
    steps.then("view", viewing, [](QWidget* w) { postClick(child<QPushButton>(w, "but0053")); })
        .then("edit", editing,
              [id, tabs](QWidget* w) {
                if (tabs == 0) {
                  postClick(child<QLineEdit>(w, id));
                }
                for (int i = 0; i < tabs; ++i) {
                  postKey(w, Qt::Key_Tab);
                }
              })
        .then("typing", typingIn(id), [text](QWidget* w) {
          postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
          postText(w, text);
        });
  }

  std::string stored(const char* field) { return open("STPARAM")->field(field)->text(); }
  double storedNumber(const char* field) { return open("STPARAM")->field(field)->number(); }
};

TEST_F(SystemParameterWindowTest, ModifyThenOkCancelOrEscEndsTheEditAndTheFormCloses) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> endEdit;
    double stored;  // TotPassDy1 afterwards (20 before)
    int tabs;       // Tab keys from the first choice to the field, or a click into it
  };
  const Case cases[] = {
      {"OK", [](QWidget* w) { postClick(child<QPushButton>(w, "but0014")); }, 45, 0},
      {"Cancel", [](QWidget* w) { postClick(child<QPushButton>(w, "but0015")); }, 20, 0},
      {"Esc", [](QWidget* w) { postKey(w, Qt::Key_Escape); }, 20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto a = open("STPARAM");
      ASSERT_TRUE(a->replace("TotPassDy1", 20).ok());
      ASSERT_TRUE(a->commit().ok());
    }
    UserSteps steps(rescue());
    QString shownAfter;
    modifyAndType(steps, "TotPassDy1", "45", c.tabs);
    steps
        .then(
            "typed", [](QWidget* w) { return child<QLineEdit>(w, "TotPassDy1")->text() == "45"; },
            c.endEdit)
        .then("view again", viewing, [&shownAfter, &c](QWidget* w) {
          shownAfter = child<QLineEdit>(w, "TotPassDy1")->text().trimmed();
          // The form closes as in view: Cancel, or Esc in the Esc case.
          if (std::string(c.name) == "Esc") {
            postKey(w, Qt::Key_Escape);
          } else {
            postClick(child<QPushButton>(w, "but0015"));
          }
        });
    steps.start();
    EXPECT_TRUE(STM200EXE());
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(storedNumber("TotPassDy1"), c.stored);
    // Back in view the form shows the record as stored.
    EXPECT_EQ(shownAfter.toStdString(), std::to_string(static_cast<int>(c.stored)));
    EXPECT_EQ(STM200().cState, "i");
    EXPECT_EQ(kit::widgetOf(*STM200().oWin), nullptr);  // the window is ended
    // The record lock of the edit is gone.
    EXPECT_TRUE(open("STPARAM")->lockRecord(1).ok());
  }
}

TEST_F(SystemParameterWindowTest, TitleBarCloseDuringAnEditCancelsItAndEndsTheForm) {
  UserSteps steps(rescue());
  QWidget* window = nullptr;
  modifyAndType(steps, "TotPassDy1", "77");
  steps.then(
      "typed", [](QWidget* w) { return child<QLineEdit>(w, "TotPassDy1")->text() == "77"; },
      [&window](QWidget* w) {
        window = w;
        QCloseEvent close;
        QApplication::sendEvent(w, &close);
      });
  steps.start();
  EXPECT_TRUE(STM200EXE());
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(storedNumber("TotPassDy1"), 20);  // cancelled
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(STM200().cState, "i");
}

TEST_F(SystemParameterWindowTest, ClickingAChoiceKeepsWhatIsBeingTypedInAField) {
  UserSteps steps(rescue());
  modifyAndType(steps, "RawHtmPath", "/data/pages");
  steps
      .then(
          "typed",
          [](QWidget* w) { return child<QLineEdit>(w, "RawHtmPath")->text() == "/data/pages"; },
          [](QWidget* w) {
            postClick(child<QCheckBox>(w, "ckb0082"));  // Two TA chart: on to off
            postClick(child<QAbstractButton>(w, "rdb0046"));
          })
      .then(
          "chosen", [](QWidget* w) { return !child<QCheckBox>(w, "ckb0082")->isChecked(); },
          [](QWidget* w) {
            auto* line = child<QLineEdit>(w, "RawHtmPath");
            EXPECT_EQ(line->text().toStdString(), "/data/pages");
            EXPECT_FALSE(line->isReadOnly());
            postText(w, "2");  // the field still takes typing
            postClick(child<QPushButton>(w, "but0014"));
          })
      .then("view again", viewing, [](QWidget* w) { postClick(child<QPushButton>(w, "but0015")); });
  steps.start();
  EXPECT_TRUE(STM200EXE());
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(xbase::allTrim(stored("RawHtmPath")), "/data/pages2/");
  EXPECT_EQ(stored("Ta2Chart"), " ");
  EXPECT_EQ(stored("BatRunBack"), "Y");
}

}  // namespace
}  // namespace params
