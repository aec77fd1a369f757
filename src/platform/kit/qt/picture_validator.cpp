/*
 * Checks each change to an edit field by converting the text to Big5 and asking
 * FormEdit::typedFits whether the control can hold it. Text that fits is accepted, and for a text
 * variable the input picture is applied so that its capitals show as soon as they are typed.
 */
#include "platform/kit/qt/picture_validator.h"

#include "platform/kit/form_edit.h"
#include "platform/kit/input_picture.h"
#include "platform/kit/window.h"
#include "platform/text/big5.h"

namespace kit {

PictureValidator::PictureValidator(const Window& window, int index, QObject* parent)
    : QValidator(parent), m_window(window), m_index(index) {}

QValidator::State PictureValidator::validate(QString& input, int& pos) const {
  const Control& control = m_window.W_CONTROL[static_cast<size_t>(m_index)];
  std::string typed = utf8ToBig5(input.toStdString());
  if (!FormEdit::typedFits(control, typed)) {
    return Invalid;
  }
  if (control.get && control.get().isText()) {
    // Capitals show as they are typed where the picture asks for them.
    std::string shown = applyInputPicture(parseInputPicture(control.picture), typed);
    // The text is replaced only when the picture changes letters but keeps the length, so the
    // cursor position still points at the same character.
    if (shown.size() == typed.size() && shown != typed) {
      input = QString::fromStdString(big5ToUtf8(shown));
      pos = std::min(pos, static_cast<int>(input.size()));
    }
  }
  return Acceptable;
}

}  // namespace kit
