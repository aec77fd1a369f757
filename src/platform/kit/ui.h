#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/report_page.h"

namespace kit {

enum class BoxKind { kError, kWarning, kQuestion, kAlert, kInfo };

// The door through which the kit's boxes, waits, message windows and sounds reach the user.
// Texts are Big5. One implementation shows Qt windows; the headless sink answers without a
// display; the scripted sink answers tests from a script.
class Ui {
 public:
  virtual ~Ui() = default;

  // A modal box with a title, a text and buttons (at least one). `preset` is the 1-based number
  // of the preset answer: the button that has the focus and that Enter chooses, and the answer
  // of a sink without a person; 0 when the caller presets none (Enter then chooses the first
  // button, and a sink without a person answers with the last, which in every question of the
  // system is the answer that stops). Returns the 1-based number of the button chosen, or 0
  // when the box was closed without a choice.
  virtual int box(BoxKind kind, const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons, int preset) = 0;

  // Waits about `seconds` while the windows keep painting and no input reaches them: the pause
  // between two tries of a lock. The default sleeps (no windows to paint).
  virtual void pause(double seconds);

  // Waits up to `seconds` for a key (0: without a time limit) and returns its key code, or 0
  // when none came. The key is taken out of the keyboard buffer.
  virtual int waitKey(double seconds) = 0;

  // The message window: opened on top of any open one with a text, its text replaced, closed.
  virtual void messageOn(const std::string& text) = 0;
  virtual void messageUpdate(const std::string& text) = 0;
  virtual void messageOff() = 0;

  // A tone of `frequency` for `duration` in the platform's tone units (18.2 per second).
  virtual void tone(double frequency, double duration) = 0;

  // Shows a text file read-only in a window with a title, until the user closes it.
  virtual void showTextFile(const std::string& path, const std::string& title) = 0;

  // True when a person can answer (a display is there).
  virtual bool interactive() const = 0;

  // ---- Small dialogs. The defaults answer as a cancelled dialog would (for sinks without a
  // person); the Qt door and the scripted sink show or script them.

  // A one-line input: returns the text entered, or nothing when cancelled. `maxLength` limits
  // the characters that can be typed (0: no limit); `picture` is the kit picture of the field
  // ("@K !!!!" ...), applied while typing.
  // `width`: the width of the window's drawing area in pixels (0: the kit's own); `background`:
  // its colour as 0xffRRGGBB, which tells the user what the value is for (0: the platform's).
  struct InputRequest {
    std::string title;
    std::string prompt;
    std::string value;
    int maxLength = 0;
    std::string picture;
    int width = 0;
    unsigned background = 0;
    // Enter on a text of blanks alone does nothing: the window stays open as it is.
    bool refuseBlank = false;
  };
  virtual std::optional<std::string> inputLine(const InputRequest&) { return std::nullopt; }

  // The same input, telling how it ended, for callers that treat Enter, Esc and the window's
  // close button apart. The default asks inputLine: a text counts as Enter, nothing as Esc.
  struct InputAnswer {
    enum class Ending { kEnter, kEscape, kClose };
    Ending ending = Ending::kEscape;
    std::string text;  // the field's text at Enter; the offered value otherwise
  };
  virtual InputAnswer inputLineAnswer(const InputRequest& request) {
    std::optional<std::string> text = inputLine(request);
    return text ? InputAnswer{InputAnswer::Ending::kEnter, *text}
                : InputAnswer{InputAnswer::Ending::kEscape, request.value};
  }

  // A long text in a read-only window, until the user closes it.
  virtual void showText(const std::string& /*title*/, const std::string& /*text*/) {}

  // A list of lines in a read-only window of fixed size, `width` x 400 pixels (250 without a
  // width), with a vertical scroll bar, until the user presses Esc or closes it. Without its own
  // form it is shown as showText shows a text.
  void showTextList(const std::string& title, const std::string& text) {
    showTextList(title, text, kTextListWidth);
  }
  static constexpr int kTextListWidth = 250;
  virtual void showTextList(const std::string& title, const std::string& text, int /*width*/) {
    showText(title, text);
  }
  // The same for lines that may be long (file names, addresses): a wider window that also
  // scrolls sideways. Without its own form it is shown as showTextList shows a list.
  virtual void showWideTextList(const std::string& title, const std::string& text) {
    showTextList(title, text);
  }
  // The same wide window for lines that must be read whole (a run's account of its days): a line
  // longer than the window wraps at its width, so that nothing scrolls sideways. Without its own
  // form it is shown as showWideTextList shows a list.
  virtual void showWrappedTextList(const std::string& title, const std::string& text) {
    showWideTextList(title, text);
  }

  // The two-list picker: the texts chosen, in the order of the chosen list; empty when
  // cancelled or closed.
  struct PickRequest {
    std::string title;
    std::string leftCaption;
    std::string rightCaption;
    std::vector<std::string> items;
    std::string okCaption = "Ok";
    std::string cancelCaption = "Cancel";
  };
  virtual std::vector<std::string> pickList(const PickRequest&) { return {}; }

  // The open-file dialog: the full name of the file chosen, or nothing when cancelled. `pattern`
  // is a name pattern with the wildcards '*' and '?' ("*.CSV"), matched ignoring case; the dialog
  // starts in `folder` (empty: the current folder).
  struct OpenFileRequest {
    std::string title;
    std::string pattern;
    std::string folder;
  };
  virtual std::optional<std::string> openFile(const OpenFileRequest&) { return std::nullopt; }

  // The each-deal window: a title, the column headings and rows of texts, one per column, in a
  // monospaced font whose size is offset by `fontOffset` points; returns when it is closed.
  struct DealRequest {
    std::string title;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    int fontOffset = 0;
  };
  virtual void dealWindow(const DealRequest& /*request*/) {}

  // The print menu of a report titled `title`: the setup chosen (device, file, lines per page),
  // or nothing when cancelled. Without a person the report goes straight to the configured
  // output, so the default answers `configured`.
  virtual std::optional<PrintSetup> printMenu(const std::string& /*title*/,
                                              const PrintSetup& configured) {
    return configured;
  }

  // The preview of a report's pages, until the user closes it.
  virtual void previewReport(const PrintJob& /*job*/) {}

  // The print dialog of a picture, which does not offer printing to a file: the printer chosen,
  // or nothing when cancelled. Where no printer is installed the picture goes to a PDF file
  // instead, whose name the user confirms starting from `pdfPath`.
  struct PrinterRequest {
    std::string title;  // of the file dialog for the PDF file
    std::string pdfPath;
  };
  struct PrinterChoice {
    std::string printerName;  // empty: the PDF file
    std::string pdfPath;
    double paperWidth = 0;   // the paper chosen, in millimetres, shorter side first;
    double paperHeight = 0;  // 0: the printer's own
  };
  virtual std::optional<PrinterChoice> choosePrinter(const PrinterRequest& /*request*/) {
    return std::nullopt;
  }
};

// The Ui in force for the whole program; the headless sink until another is installed.
Ui& ui();
// Installs `next` and returns the one it replaces.
std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> next);

}  // namespace kit
