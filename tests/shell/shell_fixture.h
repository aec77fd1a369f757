#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "shell/about.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/reindex.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "test_support.h"

namespace shell {

// A whole run of the program in this process, on a fresh instance root: the windows are the test
// driver's, the boxes scripted; the PUBLIC variables, the current folder and the kit's settings
// come back as they were when the test ends.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = common::app();
    cwd_ = std::filesystem::current_path();
    ASSERT_TRUE(registerAll().ok());
  }
  void TearDown() override {
    context_.workspace().closeAll();
    for (kit::GeneratedScreen* screen : std::initializer_list<kit::GeneratedScreen*>{
             &menu(), &ABOUT(), &DISCLAIMER(), &STM450F()}) {
      screen->oWin.reset();
      screen->openStack.clear();
    }
    std::filesystem::current_path(cwd_);
    xbase::setDeletedHidden(false);
    kit::setTableFolder("");
    common::app() = saved_;
  }

  // Runs the program with `args` (the instance root given by --root); returns its exit status.
  int start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--root", root_->path().string()});
    return run(parseCommandLine(args));
  }

  // Starts again on a new, empty instance root.
  void freshRoot() { root_ = std::make_unique<testing_support::TempDir>(); }

  std::string root() const { return root_->path().string(); }
  std::string app() const { return root() + "/app/"; }
  std::string file(const std::string& name) const { return app() + name; }

  // A table of the program's folder opened on its own, with its indexes when named.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table,
                                        std::initializer_list<const char*> indexes = {}) {
    auto a = xbase::WorkArea::open(file(table), xbase::ShareMode::kShared);
    EXPECT_TRUE(a.ok()) << table << ": " << a.status().toString();
    if (!a.ok()) {
      return nullptr;
    }
    for (const char* index : indexes) {
      EXPECT_TRUE((*a)->addIndex(file(index)).ok()) << index;
    }
    return std::move(*a);
  }

  // The text of `field` on the first record of `table`, trailing blanks removed.
  std::string firstValue(const std::string& table, const char* field) {
    auto a = open(table);
    if (!a || a->eof()) {
      return "<no record>";
    }
    std::string text = a->field(field).value().text();
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  void setFirstValue(const std::string& table, const char* field, const std::string& value) {
    auto a = open(table);
    ASSERT_TRUE(a && !a->eof());
    ASSERT_TRUE(a->replace(field, value).ok());
    ASSERT_TRUE(a->commit().ok());
  }

  // Every file of the program's folder with its bytes.
  std::map<std::string, std::string> folderContents() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(app())) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }

  std::unique_ptr<testing_support::TempDir> root_ = std::make_unique<testing_support::TempDir>();
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
  std::unique_ptr<kit::TestDriver> driver_ = std::make_unique<kit::TestDriver>();

  // The script of the user's actions (while the test driver runs the windows).
  kit::Script& script() { return driver_->script; }

 private:
  common::AppState saved_;
  std::filesystem::path cwd_;
};

}  // namespace shell
