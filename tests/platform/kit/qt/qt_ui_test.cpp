/*
 * Checks QtUi's message box, key wait, stacked message windows and text file viewer directly,
 * mostly against real modal windows. whenModal polls every 10 ms and hands the first active modal
 * widget to its callback. The callback reads the widgets by object name, then clicks or closes so
 * that the blocking QtUi call returns.
 */
#include "platform/kit/qt/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "platform/text/big5.h"
#include "test_support.h"

namespace kit {
namespace {

using namespace kit::literals;

// Runs `act` on the modal window that the next event-loop turns bring up.
void whenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // Unlike whenModalWindow, this does not wait for the window to be shown and active, and it
    // keeps polling for as long as no modal widget appears.
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

TEST(QtUiTest, BoxShowsTitleTextAndButtonsAndReturnsTheChoice) {
  QtUi ui;
  struct Case {
    const char* name;
    int click;  // 1-based button, 0 = close the window
    int result;
  };
  // Click 0 closes the window and expects 0 back; otherwise the 1-based number of the clicked
  // button is returned.
  for (const Case& c : {Case{"First", 1, 1}, Case{"Second", 2, 2}, Case{"Closed", 0, 0}}) {
    SCOPED_TRACE(c.name);
    QString title;
    QString text;
    QString button2;
    whenModal([&](QWidget* w) {
      title = w->windowTitle();
      text = w->findChild<QLabel*>("kitBoxText")->text();
      button2 = w->findChild<QPushButton*>("kitBoxButton2")->text();
      if (c.click == 0) {
        w->close();
      } else {
        w->findChild<QPushButton*>(QString("kitBoxButton%1").arg(c.click))->click();
      }
    });
    // The // in the text is expected as a line break, and the ^ in a button label as Qt's &
    // mnemonic marker, so "^No" shows as "&No".
    int chosen =
        ui.box(BoxKind::kAlert, "Request", "檔案 X 使用中//再試"_b5, {" 是 "_b5, "^No"}, 0);
    EXPECT_EQ(chosen, c.result);
    EXPECT_EQ(title, "Request");
    EXPECT_EQ(text, QString::fromUtf8("檔案 X 使用中\n再試"));
    EXPECT_EQ(button2, "&No");
  }
}

TEST(QtUiTest, WaitKeyReturnsTheKeyOrNothingAfterTheTimeLimit) {
  QtUi ui;
  QWidget target;
  // The keys go to a shown widget while waitKey waits; each one is sent 20 ms in, well inside the
  // limit.
  target.show();
  QTimer::singleShot(20, [&target] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
  });
  // Escape comes back as 27 and a letter as its character code.
  EXPECT_EQ(ui.waitKey(5), 27);
  QTimer::singleShot(20, [&target] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&target, &press);
  });
  EXPECT_EQ(ui.waitKey(5), 'a');
  // With no key sent, the wait runs out and returns 0.
  EXPECT_EQ(ui.waitKey(0.05), 0);
}

TEST(QtUiTest, MessageWindowsStackAndTakeNewTexts) {
  QtUi ui;
  ui.messageOn("Reindex 1/3 STLANG1 0%");
  ui.messageOn("second");
  ASSERT_EQ(ui.messageWindows().size(), 2u);
  ui.messageUpdate("重整資料 1/3"_b5);
  EXPECT_EQ(static_cast<QLabel*>(ui.messageWindows().back().get())->text(),
            QString::fromUtf8("重整資料 1/3"));
  // messageOff removes the newest window, so the first one is on top again with its text
  // untouched.
  ui.messageOff();
  ASSERT_EQ(ui.messageWindows().size(), 1u);
  EXPECT_EQ(static_cast<QLabel*>(ui.messageWindows().back().get())->text(),
            "Reindex 1/3 STLANG1 0%");
  ui.messageOff();
  ui.messageOff();  // closing more than were opened is harmless
  EXPECT_TRUE(ui.messageWindows().empty());
}

TEST(QtUiTest, TextViewerShowsTheFileAsUnicode) {
  testing_support::TempDir dir;
  std::string path = dir.file("AllError.log");
  // The file is written in binary, byte for byte from the _b5 literal, with a CRLF ending; the
  // viewer must show the same text as Unicode.
  std::ofstream(path, std::ios::binary) << "07/03/2019 14:05:09 "
                                        << "錯誤"_b5
                                        << "\r\n";
  QString shown;
  QString title;
  whenModal([&](QWidget* w) {
    title = w->windowTitle();
    shown = w->findChild<QPlainTextEdit*>()->toPlainText();
    w->close();
  });
  QtUi ui;
  ui.showTextFile(path, path);
  EXPECT_EQ(title, QString::fromStdString(path));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("錯誤")));
}

}  // namespace
}  // namespace kit
