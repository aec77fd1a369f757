#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/ui.h"

class QString;
class QWidget;

namespace kit {

// The kit's boxes, waits, message windows and text viewer as Qt windows. Boxes and the text
// viewer are application-modal; a key wait runs a nested event loop until a key or the time
// limit; message windows stack, the newest on top. Texts arrive as Big5 and are shown through
// one conversion.
class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  int box(BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int preset) override;
  int waitKey(double seconds) override;
  void messageOn(const std::string& text) override;
  void messageUpdate(const std::string& text) override;
  void messageOff() override;
  void tone(double frequency, double duration) override;
  void pause(double seconds) override;
  void showTextFile(const std::string& path, const std::string& title) override;
  bool interactive() const override { return true; }
  // Small dialogs: one file each (qt_ui_input.cpp, qt_ui_picklist.cpp, qt_ui_deals.cpp).
  std::optional<std::string> inputLine(const InputRequest& request) override;
  InputAnswer inputLineAnswer(const InputRequest& request) override;
  void showText(const std::string& title, const std::string& text) override;
  void showTextList(const std::string& title, const std::string& text, int width) override;
  void showWideTextList(const std::string& title, const std::string& text) override;
  void showWrappedTextList(const std::string& title, const std::string& text) override;
  std::vector<std::string> pickList(const PickRequest& request) override;
  std::optional<std::string> openFile(const OpenFileRequest& request) override;
  void dealWindow(const DealRequest& request) override;
  // The print dialog of pictures (qt_ui_printer.cpp).
  std::optional<PrinterChoice> choosePrinter(const PrinterRequest& request) override;
  // The report engine's print menu and preview (qt_ui_print.cpp).
  std::optional<PrintSetup> printMenu(const std::string& title,
                                      const PrintSetup& configured) override;
  void previewReport(const PrintJob& job) override;

  // The message windows open now, newest last (for tests and the test driver).
  const std::vector<std::unique_ptr<QWidget>>& messageWindows() const { return messages_; }

 private:
  std::vector<std::unique_ptr<QWidget>> messages_;
};

// A kit text ("^Yes", with "//" line breaks) as a Qt text ("&Yes", new lines).
QString toQtText(const std::string& big5);

}  // namespace kit
