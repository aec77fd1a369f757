#pragma once

#include <QValidator>

namespace kit {

class Window;

// Keeps the text of a form's edit field within what the control's picture and variable can
// hold, key by key: a text no wider than the picture's template (or the variable when the
// picture has none), with capitals where the picture asks for them; a number with no more
// digits or decimals than the template shows. A key that would overflow is refused, so nothing
// typed is cut later. Blanks beyond the width at the end of a text give way to what is typed.
class PictureValidator : public QValidator {
 public:
  // The validator of control `index` of `window`.
  PictureValidator(const Window& window, int index, QObject* parent);

  State validate(QString& input, int& pos) const override;

 private:
  const Window& m_window;
  int m_index;
};

}  // namespace kit
