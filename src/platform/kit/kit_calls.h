#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// Texts the kit does not keep itself: it asks the program for them by number (the program's
// message tables). Unset hooks give "".
// The kit's own words, which the program words in its languages.
enum class KitWord {
  kOutput,             // the print menu's group of output devices
  kPrinter,            // device: the printer
  kPreview,            // device: the preview window
  kFile,               // device: a text file
  kNoPrinter,          // note shown when no printer is installed
  kFileName,           // the file's name
  kLinesPerPage,       // lines per page
  kPrint,              // the print menu's accept button
  kCancel,             // the print menu's cancel button
  kPreviousPage,       // the preview's page back
  kNextPage,           // the preview's page on
  kClose,              // the preview's close button
  kFileOutputRefused,  // warning: the report may not go to a file
  kInvalidDate,        // error: a date field holds a text that is no real date
  kOk,                 // the button of the error and warning boxes
};

struct Hooks {
  std::function<std::string(double id)> stdMsg;   // message table 1
  std::function<std::string(double id)> stdMsg1;  // message table 2
  std::function<std::string()> language;          // the current language code ("ENG", "CHI")
  // The functions the kit calls by name for its standard actions: the help action ("hlp") of
  // forms and the print-window action ("prw") of browses. Unset: the action does nothing.
  std::function<void()> help;                // DFHLP
  std::function<void()> printWindow;         // TBPRNWIN
  std::function<std::string(KitWord)> word;  // the kit's own words
};
Hooks& hooks();

// The word in the current language, Big5 with "^" before a hot key; "" when no hook is set.
std::string kitWord(KitWord word);

// Numbers of the texts the kit asks for.
inline constexpr int kMsgYes = 3;             // table 1: yes button of the question window
inline constexpr int kMsgNo = 4;              // table 1: no button
inline constexpr int kMsgTitleError = 230;    // table 2: title of the error box
inline constexpr int kMsgTitleWarning = 240;  // table 2: title of the warning box
inline constexpr int kMsgTitleRequest = 250;  // table 2: title of the question window

// The kit's calls, as the system's functions name them. Texts are Big5.
// DFALERT: a question with its buttons; the 1-based number of the button chosen (0: none).
// `preset`: the 1-based number of the preset button (0: none, see Ui::box).
int DFALERT(const std::string& text, const std::vector<std::string>& buttons, int preset = 0);
// DFYESNO: the yes/no question window, with the preset answer (false: No) that has the focus,
// that Enter gives and that a run without a person takes; true for yes.
bool DFYESNO(const std::string& text, bool preset = false);
// DBMSGW: the modal warning box. DBMSGERR: the modal error box.
void DBMSGW(const std::string& text);
void DBMSGERR(const std::string& text);
// DFINKEY: the next key of the current context's keyboard buffer, else waits for a key up to
// `seconds` (0: no time limit). 0 when no key came.
int DFINKEY(double seconds);
// The message window: open with a text (on top of any open one), replace its text, close it.
void DBMSGON(const std::string& text);
void DBMSGUPD(const std::string& text);
void DBMSGOFF();
// The platform's tone call.
void TONE(double frequency, double duration);
// DFTVIEW: shows a text file read-only under a title.
void DFTVIEW(const std::string& path, const std::string& title);
// DBACT2KBD: posts an action to the current context's window.
void DBACT2KBD(const std::string& act);

}  // namespace kit
