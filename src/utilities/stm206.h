#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace utilities {

// Note editor: one note of NOTESTB, its date and time (the key; a date and time occur once, and
// they cannot change once saved), its description and its content.
class Stm206e : public kit::FormScreen {
 public:
  Stm206e() : FormScreen("STM206E") {}
  std::string table() const override { return "NotesTb"; }

  // Edit variables, named like the fields.
  xbase::Value NoteDate{xbase::Date()};
  xbase::Value NoteTime{std::string(8, ' ')};
  xbase::Value NoteDesc{std::string(60, ' ')};
  xbase::Value NoteRemark{std::string()};

  // Field checks (moment 1 before entry, 2 on leaving, 3 on confirm).
  bool NOTEDATE(int moment);
  bool NOTETIME(int moment);
  bool NOTEDESC(int moment);

 protected:
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
};

// Note: the list of the notes, newest first, with Insert, Modify and Delete.
class Stm206 : public kit::ListWithEditor<Stm206e> {
 public:
  Stm206() : ListWithEditor("STM206") {}
  std::string table() const override { return "NotesTb"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm206& STM206();
bool STM206EXE();
Stm206e& STM206E();

}  // namespace utilities
