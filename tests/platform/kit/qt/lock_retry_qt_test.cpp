// The kit's lock retries on the Qt window layer: the windows keep painting while a lock held by
// another open is tried again, and a lock refused in the end is told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace kit {
namespace {

// The Qt door, with its boxes answered at once and recorded.
class RecordingQtUi : public QtUi {
 public:
  std::vector<std::string> texts;
  int box(BoxKind, const std::string&, const std::string& text, const std::vector<std::string>&,
          int) override {
    texts.push_back(text);
    return 1;
  }
};

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(LockRetryQtTest, WindowsPaintWhileALockIsTriedAgainAndTheRefusalIsTold) {
  testing_support::TempDir dir;
  auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0}}).value();
  ASSERT_TRUE(xbase::DbfFile::create(dir.file("T.DBF"), schema).ok());
  Context context;
  ContextScope scope(context);
  auto opened = context.workspace().open(dir.file("T"), xbase::ShareMode::kShared);
  ASSERT_TRUE(opened.ok());
  xbase::WorkArea* area = *opened;
  ASSERT_TRUE(area->append().ok());
  ASSERT_TRUE(area->commit().ok());
  area->unlockAll();
  // Another open holds the record (locks of two opens conflict as those of two copies do).
  auto holder = xbase::WorkArea::open(dir.file("T"), xbase::ShareMode::kShared);
  ASSERT_TRUE(holder.ok());
  ASSERT_TRUE((*holder)->goTop().ok());
  ASSERT_TRUE((*holder)->lockRecord().ok());

  const kit::Hooks savedHooks = hooks();
  hooks().stdMsg = [](double id) { return id == 192 ? std::string("Record locked:") : ""; };
  auto owned = std::make_unique<RecordingQtUi>();
  RecordingQtUi* ui = owned.get();
  auto previous = setUi(std::move(owned));
  double retry = lockRetrySeconds();
  setLockRetrySeconds(0.6);

  CountingWidget window;
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, [&window] { window.update(); });
  repaint.start(50);
  window.paints = 0;
  ASSERT_TRUE(area->goTop().ok());
  EXPECT_FALSE(DFNET("rec"));
  int paintsDuringRetry = window.paints;
  repaint.stop();

  setLockRetrySeconds(retry);
  std::unique_ptr<Ui> mine = setUi(std::move(previous));
  hooks() = savedHooks;
  EXPECT_GE(paintsDuringRetry, 3);
  EXPECT_EQ(ui->texts, std::vector<std::string>{"Record locked: 1"});
}

}  // namespace
}  // namespace kit
