#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/kit/ui.h"

namespace kit {

// The sink of the test driver: answers boxes and key waits from a script and records everything
// the program showed, so that tests can read it back. Never blocks: with the script used up, a
// box gets its last button and a wait gets no key.
class ScriptedUi : public Ui {
 public:
  struct Shown {
    BoxKind kind;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    int preset = 0;
  };

  // A box answer that is the Enter key: the preset answer (the first button when none).
  static constexpr int kEnter = -1;

  // Script: the button numbers (or kEnter) for the next boxes, the keys for the next waits (0:
  // no key).
  void answerBoxes(std::initializer_list<int> buttons) {
    boxAnswers_.insert(boxAnswers_.end(), buttons);
  }
  void answerWaits(std::initializer_list<int> keys) { waitKeys_.insert(waitKeys_.end(), keys); }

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
  std::optional<std::string> inputLine(const InputRequest& request) override;
  void showText(const std::string& title, const std::string& text) override;
  std::vector<std::string> pickList(const PickRequest& request) override;
  void dealWindow(const DealRequest& request) override;
  std::optional<std::string> openFile(const OpenFileRequest& request) override;

  // Script for the small dialogs: the next answers (nothing = cancelled).
  void answerInputs(std::initializer_list<std::optional<std::string>> answers) {
    inputAnswers_.insert(inputAnswers_.end(), answers);
  }
  void answerOpenFiles(std::initializer_list<std::optional<std::string>> answers) {
    openFileAnswers_.insert(openFileAnswers_.end(), answers);
  }
  void answerPicks(std::initializer_list<std::vector<std::string>> answers) {
    pickAnswers_.insert(pickAnswers_.end(), answers);
  }
  // Script for print menus: the next devices chosen (nothing = cancelled); with the script used
  // up a print menu is cancelled.
  void answerPrintMenus(std::initializer_list<std::optional<PrintDevice>> answers) {
    printAnswers_.insert(printAnswers_.end(), answers);
  }
  std::optional<PrintSetup> printMenu(const std::string& title,
                                      const PrintSetup& configured) override;
  void previewReport(const PrintJob& job) override;
  std::vector<std::pair<std::string, PrintSetup>> printMenus;  // title, configured setup
  std::vector<PrintJob> previews;

  // Script for the print dialogs of pictures: the next choices (nothing = cancelled); with the
  // script used up a print dialog is cancelled.
  void answerPrinters(std::initializer_list<std::optional<PrinterChoice>> answers) {
    printerAnswers_.insert(printerAnswers_.end(), answers);
  }
  std::optional<PrinterChoice> choosePrinter(const PrinterRequest& request) override;
  std::vector<PrinterRequest> printerRequests;

  std::vector<InputRequest> inputs;
  std::vector<std::pair<std::string, std::string>> texts;  // title, text
  std::vector<PickRequest> picks;
  std::vector<OpenFileRequest> openFiles;
  std::vector<std::vector<std::vector<std::string>>> dealWindows;

  // What was shown, in order.
  std::vector<Shown> boxes;
  std::vector<double> waits;          // seconds of each key wait
  std::vector<std::string> messages;  // every text the message window showed
  int openMessages = 0;               // message windows open now
  int tones = 0;
  std::vector<double> pauses;  // seconds of each pause between two lock tries
  std::vector<std::string> viewedFiles;

 private:
  std::deque<int> boxAnswers_;
  std::deque<int> waitKeys_;
  std::deque<std::optional<std::string>> inputAnswers_;
  std::deque<std::vector<std::string>> pickAnswers_;
  std::deque<std::optional<std::string>> openFileAnswers_;
  std::deque<std::optional<PrintDevice>> printAnswers_;
  std::deque<std::optional<PrinterChoice>> printerAnswers_;
};

}  // namespace kit
