// Every screen the program registers, opened the way the main menu opens it, in real (offscreen)
// Qt windows, in English and then in Chinese, on a program folder that the program set up and
// filled with its own texts. No title, label, caption, column heading, page tab or menu item may
// be empty or end in "??" (a key without a text), and in Chinese none may show the English text
// of a key that ships a Chinese one. Every window lies wholly on the desktop, on the smallest
// the screens are laid out for as on the usual one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/app_state.h"
#include "common/error_log.h"
#include "platform/kit/context.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/window.h"
#include "platform/kit/window_host.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "screen_size.h"
#include "shell/menu_entries.h"
#include "shell/shell_fixture.h"
#include "texts/keyed_texts.h"

namespace shell {
namespace {

using namespace kit::literals;

std::string capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

// The developer's screens whose titles, labels, headings and menus are the same English texts in
// both languages (only the kit's numbered messages follow the language there).
bool englishByDesign(const std::string& screen) {
  static const std::set<std::string> screens = {"STM505B", "STM510", "STM520",
                                                "STM522",  "STM902", "STM908"};
  return screens.count(screen) > 0;
}

// The About window has no title: its picture shows the product's name.
bool emptyByDesign(const std::string& screen, const std::string& where) {
  return screen == "ABOUT" && where == "title";
}

// Looks at the texts a window shows, as Qt shows them.
class TextInspector {
 public:
  explicit TextInspector(const texts::KeyedTextRegistry& shipped) {
    for (const texts::KeyedText& row : shipped.rows()) {
      if (!row.chinese.empty() && row.chinese != row.english) {
        englishOfKeys_.insert(capitals(xbase::allTrim(row.english)));
        englishOfKeys_.insert(capitals(xbase::allTrim(row.key)));
      }
    }
  }

  std::string screen;                         // the registry id being opened
  std::vector<std::string> problems;          // "<lang> <screen> <where>: <text>"
  std::map<std::string, std::string> titles;  // "<lang> <screen>": the first window's title
  std::set<std::string> screensShown;         // "<lang> <screen>"
  std::set<const kit::Window*> insertTried;   // windows whose Insert has been chosen once
  std::string pictures;  // when set, the first window of STM200 is saved as <pictures>.png

  void look(kit::Window& w) {
    const std::string lang = common::app().pSysLang;
    QWidget* top = kit::widgetOf(w);
    if (top == nullptr) {
      problems.push_back(lang + " " + screen + ": a window that is not shown");
      return;
    }
    const std::string shown = lang + " " + screen;
    screensShown.insert(shown);
    titles.emplace(shown, big5(top->windowTitle()));
    if (!pictures.empty() && screen == "STM200" && titles.count(shown) == 1) {
      top->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/" + pictures));
      pictures.clear();
    }
    // The whole window lies on the desktop, its frame included.
    const QRect frame = top->frameGeometry();
    const QRect desktop = top->screen()->availableGeometry();
    if (!desktop.contains(frame)) {
      problems.push_back(shown + ": window " + place(frame) + " off the desktop " + place(desktop));
    }
    check("title", top->windowTitle());
    for (const kit::Control& c : w.W_CONTROL) {
      if (!c.isShown()) {
        continue;
      }
      QWidget* widget = top->findChild<QWidget*>(QString::fromStdString(c.id));
      if (auto* label = qobject_cast<QLabel*>(widget); label && c.kind == kit::ControlKind::kText) {
        check("label " + c.id, label->text());
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A check box or radio button may stand without a caption of its own, its words in a
        // text beside it; a push button always has one.
        if (c.kind == kit::ControlKind::kButton || !xbase::allTrim(c.text).empty()) {
          check("caption " + c.id, button->text());
        }
      }
    }
    for (QTableWidget* table : top->findChildren<QTableWidget*>()) {
      if (table->horizontalHeader()->isHidden()) {
        continue;  // the footers under the columns
      }
      for (int i = 0; i < table->columnCount(); ++i) {
        if (!table->isColumnHidden(i) && table->horizontalHeaderItem(i) != nullptr) {
          check("column " + std::to_string(i + 1), table->horizontalHeaderItem(i)->text());
        }
      }
    }
    if (auto* pages = top->findChild<QTabBar*>(QStringLiteral("pages"))) {
      for (int i = 0; i < pages->count(); ++i) {
        check("page " + std::to_string(i + 1), pages->tabText(i));
      }
    }
    if (auto* bar = top->findChild<QMenuBar*>(QStringLiteral("menuBar"))) {
      checkMenu(bar->actions());
    }
  }

  void checkBox(const std::string& text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "??") == 0) {
      problems.push_back(common::app().pSysLang + " " + screen + " box: " + text);
    }
  }

 private:
  static std::string place(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
  }
  static std::string big5(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return xbase::allTrim(kit::utf8ToBig5(plain.toStdString()));
  }

  void checkMenu(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) {
        continue;
      }
      check("menu item", a->text());
      if (a->menu() != nullptr) {
        checkMenu(a->menu()->actions());
      }
    }
  }

  void check(const std::string& where, const QString& shownText) {
    const std::string lang = common::app().pSysLang;
    const std::string text = big5(shownText);
    const std::string place = lang + " " + screen + " " + where + ": ";
    if (text.empty()) {
      if (!emptyByDesign(screen, where)) {
        problems.push_back(place + "(empty)");
      }
    } else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "??") == 0) {
      problems.push_back(place + text);
    } else if (lang == "CHI" && englishOfKeys_.count(capitals(text)) > 0 &&
               !englishByDesign(screen)) {
      problems.push_back(place + text + " (English where a Chinese text is shipped)");
    }
  }

  std::set<std::string> englishOfKeys_;
};

// Shows each window as the Qt layer does and looks at it whenever it waits for the user; then
// leaves it as a user would with Esc. A list or view with an Insert chooses it once first, so
// that the editor behind it is looked at too; an edit is cancelled.
class InspectingHost : public kit::WindowHost {
 public:
  InspectingHost(std::unique_ptr<kit::WindowHost> shown, kit::Window& window,
                 std::shared_ptr<TextInspector> inspector)
      : shown_(std::move(shown)), window_(window), inspector_(std::move(inspector)) {}

  void show() override { shown_->show(); }
  void refresh() override { shown_->refresh(); }
  std::string waitAction() override {
    if (auto posted = kit::Context::current().takeAction()) {
      return *posted;
    }
    shown_->refresh();
    inspector_->look(window_);
    if (inspector_->insertTried.insert(&window_).second) {
      for (const kit::MenuItem& item : window_.W_MENUARRAY) {
        if ((item.action == "anr" || item.action == "add") && item.available() && item.run) {
          return item.action;
        }
      }
    }
    return "esc";
  }
  bool edit(kit::FormEdit&) override {
    shown_->refresh();
    inspector_->look(window_);
    kit::Context::current().Act = "esc";
    return false;
  }
  void end() override { shown_->end(); }

 private:
  std::unique_ptr<kit::WindowHost> shown_;
  kit::Window& window_;
  std::shared_ptr<TextInspector> inspector_;
};

// The features as the main menu opens them (the entry's arguments), and every other registered
// feature without arguments.
std::vector<std::pair<std::string, kit::ScreenArgs>> features() {
  std::vector<std::pair<std::string, kit::ScreenArgs>> out;
  std::set<std::string> fromMenu;
  for (const MenuEntry& e : menuEntries()) {
    if (!e.feature.empty() && kit::ScreenRegistry::global().has(e.feature)) {
      out.emplace_back(capitals(e.feature), e.arguments);
      fromMenu.insert(capitals(e.feature));
    }
  }
  for (const std::string& id : kit::ScreenRegistry::global().ids()) {
    if (fromMenu.count(id) == 0) {
      out.emplace_back(id, kit::ScreenArgs{});
    }
  }
  return out;
}

class ScreenTextsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    kit::useQtWindows();
  }
  void TearDown() override {
    kit::ScreenRegistry::global().add("SEEERRORLOG", [] { common::SEEERRORLOG(); });
    ShellFixture::TearDown();
    kit::setHostFactory({});
  }

  // Runs the program with the main menu's `choices`: each "9.See Error Log" opens every
  // feature in turn and has `inspector` look at each window it shows; returns the passes made.
  int openEveryScreen(const std::vector<std::string>& choices,
                      const std::shared_ptr<TextInspector>& inspector);
};

int ScreenTextsTest::openEveryScreen(const std::vector<std::string>& choices,
                                     const std::shared_ptr<TextInspector>& inspector) {
  const std::set<std::string> notOpened = {
      "SEEERRORLOG",  // the probe itself
      "CHANGELANG",   // the passes switch the language through the menu
  };
  int passes = 0;
  kit::ScreenRegistry::global().add("SEEERRORLOG", [&] {
    ++passes;
    kit::HostFactory qt = kit::setHostFactory({});
    kit::setHostFactory([&qt, inspector](kit::Window& w) -> std::unique_ptr<kit::WindowHost> {
      return std::make_unique<InspectingHost>(qt(w), w, inspector);
    });
    for (const auto& [id, args] : features()) {
      if (notOpened.count(id) > 0) {
        continue;
      }
      inspector->screen = id;
      const size_t boxes = ui_->boxes.size();
      kit::ScreenRegistry::global().run(id, args);
      for (size_t i = boxes; i < ui_->boxes.size(); ++i) {
        inspector->checkBox(ui_->boxes[i].text);
      }
    }
    kit::setHostFactory(std::move(qt));
  });
  for (const std::string& choice : choices) {
    script().act(kit::menuChoiceAction(choice));
  }
  EXPECT_EQ(start(), 0);
  return passes;
}

// Every problem found, one a line.
std::string listed(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) {
    all += kit::big5ToUtf8(p) + "\n";
  }
  return all;
}

TEST_F(ScreenTextsTest, EveryScreenShowsItsTextsInBothLanguages) {
  auto inspector = std::make_shared<TextInspector>(texts::KeyedTextRegistry::global());
  // The language is switched between the two passes by the menu, as the user does.
  ASSERT_EQ(openEveryScreen({"69", "75", "69"}, inspector), 2);

  EXPECT_TRUE(inspector->problems.empty()) << inspector->problems.size() << " problems:\n"
                                           << listed(inspector->problems);

  // The screens were really looked at: the checks' form and the search tool among them, each
  // titled in its language.
  const std::pair<const char*, std::pair<const char*, std::string>> titled[] = {
      {"STM502", {"Check Missing Daily Data", "檢查遺失每日數據"_b5}},
      {"STM018", {"Search And Extract", "搜尋及擷取"_b5}},
      {"STM620", {"Trade Type Entry", "交易類別輸入"_b5}},
  };
  for (const auto& [id, title] : titled) {
    EXPECT_EQ(inspector->titles[std::string("ENG ") + id], title.first) << id;
    EXPECT_EQ(inspector->titles[std::string("CHI ") + id], title.second) << id;
  }
  EXPECT_GT(inspector->screensShown.size(), 100u);
}

// On the smallest desktop the screens are laid out for and on the usual one, every window lies
// wholly on the desktop.
TEST_F(ScreenTextsTest, EveryScreenLiesOnTheSmallestAndOnTheUsualDesktop) {
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  for (QSize size : {QSize(800, 600), QSize(1280, 1024)}) {
    SCOPED_TRACE(size.width());
    testing_support::ScreenSize screen(size);
    auto inspector = std::make_shared<TextInspector>(texts::KeyedTextRegistry::global());
    inspector->pictures = "system_parameter_form_on_" + std::to_string(size.width()) + "x" +
                          std::to_string(size.height()) + ".png";
    ASSERT_EQ(openEveryScreen({"69"}, inspector), 1);
    EXPECT_TRUE(inspector->problems.empty()) << inspector->problems.size() << " problems:\n"
                                             << listed(inspector->problems);
    EXPECT_GT(inspector->screensShown.size(), 50u);
  }
}

}  // namespace
}  // namespace shell
