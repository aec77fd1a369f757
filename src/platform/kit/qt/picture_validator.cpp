#include "platform/kit/qt/picture_validator.h"

#include "platform/kit/big5.h"
#include "platform/kit/input_picture.h"
#include "platform/kit/window.h"

namespace kit {

PictureValidator::PictureValidator(const Window& window, int index, QObject* parent)
    : QValidator(parent), m_window(window), m_index(index) {}

QValidator::State PictureValidator::validate(QString& input, int& pos) const {
  const Control& control = m_window.W_CONTROL[static_cast<size_t>(m_index)];
  if (!control.get) {
    return Acceptable;
  }
  xbase::Value value = control.get();
  if (value.isNumber()) {
    return numberFitsPicture(control.picture, input.toStdString()) ? Acceptable : Invalid;
  }
  if (!value.isText()) {
    return Acceptable;
  }
  InputPicture picture = parseInputPicture(control.picture);
  if (picture.mask.empty()) {
    if (value.text().empty()) {
      return Acceptable;
    }
    picture.mask.assign(value.text().size(), 'X');
  }
  std::string typed = utf8ToBig5(input.toStdString());
  while (typed.size() > picture.mask.size() && typed.back() == ' ') {
    typed.pop_back();
  }
  std::string allowed = applyInputPicture(picture, typed);
  if (allowed.size() < typed.size()) {
    return Invalid;
  }
  QString shown = QString::fromStdString(big5ToUtf8(allowed));
  if (shown != input) {
    input = shown;
    pos = std::min(pos, static_cast<int>(input.size()));
  }
  return Acceptable;
}

}  // namespace kit
