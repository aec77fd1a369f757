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
  };

  // Script: the button numbers for the next boxes, the keys for the next waits (0: no key).
  void answerBoxes(std::initializer_list<int> buttons) {
    boxAnswers_.insert(boxAnswers_.end(), buttons);
  }
  void answerWaits(std::initializer_list<int> keys) { waitKeys_.insert(waitKeys_.end(), keys); }

  int box(BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons) override;
  int waitKey(double seconds) override;
  void messageOn(const std::string& text) override;
  void messageUpdate(const std::string& text) override;
  void messageOff() override;
  void tone(double frequency, double duration) override;
  void showTextFile(const std::string& path, const std::string& title) override;
  bool interactive() const override { return true; }

  // What was shown, in order.
  std::vector<Shown> boxes;
  std::vector<double> waits;          // seconds of each key wait
  std::vector<std::string> messages;  // every text the message window showed
  int openMessages = 0;               // message windows open now
  int tones = 0;
  std::vector<std::string> viewedFiles;

 private:
  std::deque<int> boxAnswers_;
  std::deque<int> waitKeys_;
};

}  // namespace kit
