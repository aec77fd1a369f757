/*
 * Plays back queued answers, one queue for each kind of dialog, taking each from the front, and
 * logs every request in a public vector. When a queue is used up, the call returns a fixed default
 * without waiting.
 */
#include "platform/kit/scripted_ui.h"

#include "platform/kit/input_picture.h"

namespace kit {

int ScriptedUi::box(BoxKind kind, const std::string& title, const std::string& text,
                    const std::vector<std::string>& buttons, int preset) {
  boxes.push_back(Shown{kind, title, text, buttons, preset});
  // A preset counts only when it names an existing button, numbered from 1. For example, preset 3
  // with two buttons is ignored.
  bool hasPreset = preset > 0 && preset <= static_cast<int>(buttons.size());
  if (!boxAnswers_.empty()) {
    int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    if (answer == kEnter) {
      return hasPreset ? preset : 1;
    }
    // Any other scripted number is returned without checking it against the button count.
    return answer;
  }
  // With no script left, the call returns the valid preset, else the last button. An empty button
  // list gives 0.
  return hasPreset ? preset : static_cast<int>(buttons.size());
}

int ScriptedUi::waitKey(double seconds) {
  waits.push_back(seconds);
  if (waitKeys_.empty()) {
    // 0 stands for no key pressed.
    return 0;
  }
  int key = waitKeys_.front();
  waitKeys_.pop_front();
  return key;
}

void ScriptedUi::messageOn(const std::string& text) {
  ++openMessages;
  messages.push_back(text);
}

void ScriptedUi::messageUpdate(const std::string& text) {
  messages.push_back(text);
}

void ScriptedUi::messageOff() {
  // The count stops at zero, so an extra messageOff never makes it negative.
  if (openMessages > 0) {
    --openMessages;
  }
}

void ScriptedUi::tone(double, double) {
  ++tones;
}

void ScriptedUi::pause(double seconds) {
  pauses.push_back(seconds);
  // The base class pause still runs after the seconds are recorded.
  Ui::pause(seconds);
}

void ScriptedUi::showTextFile(const std::string& path, const std::string&) {
  viewedFiles.push_back(path);
}

std::optional<std::string> ScriptedUi::inputLine(const InputRequest& request) {
  inputs.push_back(request);
  if (inputAnswers_.empty()) {
    return std::nullopt;
  }
  std::optional<std::string> answer = inputAnswers_.front();
  inputAnswers_.pop_front();
  // The scripted text is what the user types: the picture applies as it does while typing.
  if (answer && !request.picture.empty()) {
    answer = applyInputPicture(parseInputPicture(request.picture), *answer);
  }
  return answer;
}

void ScriptedUi::showText(const std::string& title, const std::string& text) {
  texts.emplace_back(title, text);
}

std::vector<std::string> ScriptedUi::pickList(const PickRequest& request) {
  picks.push_back(request);
  if (pickAnswers_.empty()) {
    return {};
  }
  std::vector<std::string> answer = pickAnswers_.front();
  pickAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::openFile(const OpenFileRequest& request) {
  openFiles.push_back(request);
  if (openFileAnswers_.empty()) {
    return std::nullopt;
  }
  std::optional<std::string> answer = openFileAnswers_.front();
  openFileAnswers_.pop_front();
  return answer;
}

void ScriptedUi::dealWindow(const DealRequest& request) {
  // Only the rows of the request are kept.
  dealWindows.push_back(request.rows);
}

std::optional<PrintSetup> ScriptedUi::printMenu(const std::string& title,
                                                const PrintSetup& configured) {
  printMenus.emplace_back(title, configured);
  if (printAnswers_.empty()) {
    return std::nullopt;
  }
  std::optional<PrintDevice> device = printAnswers_.front();
  printAnswers_.pop_front();
  // A scripted empty answer cancels the menu, just as a used-up script does.
  if (!device) {
    return std::nullopt;
  }
  // Only the device comes from the script. The file names and page lines stay those of the
  // configured setup.
  PrintSetup chosen = configured;
  chosen.device = *device;
  return chosen;
}

void ScriptedUi::previewReport(const PrintJob& job) {
  previews.push_back(job);
}

std::optional<Ui::PrinterChoice> ScriptedUi::choosePrinter(const PrinterRequest& request) {
  printerRequests.push_back(request);
  if (printerAnswers_.empty()) {
    return std::nullopt;
  }
  std::optional<PrinterChoice> answer = printerAnswers_.front();
  printerAnswers_.pop_front();
  return answer;
}

}  // namespace kit
