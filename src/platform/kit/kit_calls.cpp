/*
 * Carries out the kit's named calls by handing them to the current Ui or Context, and fetches
 * titles, captions and kit words through the program's hooks, with each unset hook giving an empty
 * text.
 */
#include "platform/kit/kit_calls.h"

#include "platform/kit/context.h"
#include "platform/kit/ui.h"

namespace kit {
namespace {

std::string msg1(int id) {
  return hooks().stdMsg1 ? hooks().stdMsg1(id) : std::string();
}
std::string msg(int id) {
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}

// The one button of the error and warning boxes, in the program's language.
std::string okButton() {
  // An unset or empty word would leave the only button blank, hence the fixed "OK".
  std::string word = kitWord(KitWord::kOk);
  return word.empty() ? std::string("OK") : word;
}

}  // namespace

Hooks& hooks() {
  // A function-local static: one Hooks for the whole program, built on first use whatever the
  // order of static initialisation.
  static Hooks h;
  return h;
}

std::string kitWord(KitWord word) {
  return hooks().word ? hooks().word(word) : std::string();
}

int DFALERT(const std::string& text, const std::vector<std::string>& buttons, int preset) {
  return ui().box(BoxKind::kAlert, msg1(kMsgTitleRequest), text, buttons, preset);
}

bool DFYESNO(const std::string& text, bool preset) {
  // Yes is button 1 and No is button 2; any other answer, 0 included, counts as No.
  return ui().box(BoxKind::kQuestion, msg1(kMsgTitleRequest), text, {msg(kMsgYes), msg(kMsgNo)},
                  preset ? 1 : 2) == 1;
}

void DBMSGW(const std::string& text) {
  ui().box(BoxKind::kWarning, msg1(kMsgTitleWarning), text, {okButton()}, 1);
}

void DBMSGERR(const std::string& text) {
  ui().box(BoxKind::kError, msg1(kMsgTitleError), text, {okButton()}, 1);
}

int DFINKEY(double seconds) {
  // A key already in the context's buffer is returned without consulting the Ui.
  if (auto key = Context::current().takeKey()) {
    return *key;
  }
  return ui().waitKey(seconds);
}

void DBMSGON(const std::string& text) {
  ui().messageOn(text);
}
void DBMSGUPD(const std::string& text) {
  ui().messageUpdate(text);
}
void DBMSGOFF() {
  ui().messageOff();
}
void TONE(double frequency, double duration) {
  ui().tone(frequency, duration);
}
void DFTVIEW(const std::string& path, const std::string& title) {
  ui().showTextFile(path, title);
}
void DBACT2KBD(const std::string& act) {
  Context::current().postAction(act);
}

}  // namespace kit
