/*
 * Builds the full-screen browse of the language table and the two finders on its menu. XSTM512
 * moves the StLang work area to the first key at or after a typed key. XSTM513 walks forward from
 * the current row to the next row whose key or either text holds the search text. Both find StLang
 * by alias in the active workspace and do nothing when it is not open, and the search text stays
 * in the screen object's searchKey between calls.
 */
#include "texts/stm510.h"

#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/ui.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"

namespace texts {

Stm510& STM510() {
  return kit::screenObject<Stm510>();
}

bool STM510EXE() {
  return STM510().EXE();
}

void registerScreens() {
  kit::ScreenRegistry::global().add("STM510", [] { STM510EXE(); });
}

std::unique_ptr<kit::Window> Stm510::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = "Language Maintenance";
  w->lFullScreen = true;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->W_MENUHIDDEN = false;
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  kit::TBADDCOLUMN(
      *w, kit::Column{field("LangKey"), 40, "LangKey", "Language Key", std::string(40, '!')});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("LangEng"), 46, "LangEng", "English Language", std::string(46, 'X')});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("LangChi"), 46, "LangChi", "Chinese Language", std::string(46, 'X')});
  auto state = stateBlock();
  addTableMenu(*w, {"^File", "Actions on BROWSE file", "0132000439"},
               {"Insert", "Insert new row", "0132000440"}, {"Modify", "Modify row", "0132000441"},
               {"Delete", "Delete row", "0132000442"},
               {kit::menuEntry(
                    "14", "Seek", "win", [] { XSTM512(); }, "STM512", "0132000450", state),
                kit::menuEntry(
                    "15", "Search", "wis", [] { XSTM513(); }, "", "0132000500", state)});
  return w;
}

namespace {

bool contains(xbase::WorkArea& a, const char* field, const std::string& text) {
  auto v = a.field(field);
  // Both sides are compared in capitals, since the caller passes the key in capitals, so "hsi"
  // matches "HSI Index"; a field that cannot be read counts as no match.
  return v.ok() && xbase::toUpperAscii(v->text()).find(text) != std::string::npos;
}

}  // namespace

void XSTM512() {
  std::string xKey(40, ' ');
  kit::Ui::InputRequest request{"STM512", "Enter Seek Key :", xKey, 40, std::string(40, '!')};
  auto typed = kit::ui().inputLine(request);
  // A cancelled or blank entry leaves the work area where it was.
  std::string key = xbase::allTrim(typed ? *typed : std::string());
  if (key.empty()) {
    return;
  }
  // Keys are stored in capitals, so "today" is sought as "TODAY".
  if (xbase::WorkArea* a = xbase::Workspace::active().find("StLang")) {
    // A soft seek: the browse starts at or after the key, found or not.
    (void)a->seek(xbase::toUpperAscii(key), /*soft=*/true);
  }
}

void XSTM513() {
  Stm510& screen = STM510();
  kit::Ui::InputRequest request{"STM513", "Enter Search Key :", screen.searchKey, 40,
                                "@K " + std::string(40, '!')};
  auto typed = kit::ui().inputLine(request);
  // Cancelling keeps the previous search text, so the search runs again with it.
  screen.searchKey = xbase::allTrim(typed ? *typed : screen.searchKey);
  const std::string key = xbase::toUpperAscii(screen.searchKey);
  if (key.empty()) {
    return;
  }
  xbase::WorkArea* a = xbase::Workspace::active().find("StLang");
  if (a == nullptr) {
    return;
  }
  for (;;) {
    // Skipping before testing leaves the current row out, so a second search finds the next match;
    // at EOF the message shows and the work area stays where the skip left it.
    if (!a->skip(1).ok() || a->eof()) {
      kit::DBMSGW("EOF Reach !");
      return;
    }
    if (contains(*a, "LangKey", key) || contains(*a, "LangEng", key) ||
        contains(*a, "LangChi", key)) {
      return;
    }
  }
}

}  // namespace texts
