#include "platform/kit/table_window.h"

#include <map>

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"

namespace kit {
namespace {

std::map<std::string, LookupEntry>& lookups() {
  static std::map<std::string, LookupEntry> m;
  return m;
}

std::string stdMsg(int id) {
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}

const xbase::TableDecl* declOf(const std::string& alias) {
  for (const xbase::TableDecl* t : xbase::DataDictionary::global().tables()) {
    if (xbase::equalsIgnoreCase(t->alias, alias) || xbase::equalsIgnoreCase(t->fileName, alias)) {
      return t;
    }
  }
  return nullptr;
}

// The kit's own table window: every field of the table as a column, Exit, Erase and Accept.
class TableWindow : public ListScreen {
 public:
  explicit TableWindow(std::string alias) : ListScreen("DDWIN"), alias_(std::move(alias)) {}
  std::string table() const override { return alias_; }

 protected:
  std::vector<std::pair<std::string, int>> tables() const override { return {}; }
  std::unique_ptr<Window> build() override {
    auto w = TBBRWNEW(GridRect{3, 5, 21, 74}, WindowType::kList, alias_);
    w->W_TITLE = stdMsg(347);  // "Window on LookUp file"
    w->W_MENUHIDDEN = true;
    if (xbase::WorkArea* a = xbase::Workspace::active().find(alias_)) {
      for (int i = 0; i < a->schema().fieldCount(); ++i) {
        const xbase::FieldDescriptor& f = a->schema().field(i);
        if (f.type == xbase::FieldType::kMemo) {
          continue;
        }
        std::string alias = alias_;
        TBADDCOLUMN(*w, Column{[alias, i] {
                                 xbase::WorkArea* area = xbase::Workspace::active().find(alias);
                                 return area != nullptr ? area->fieldAt(i) : xbase::Value();
                               },
                               std::max<int>(f.width, static_cast<int>(f.name.size())), f.name,
                               f.name, ""});
      }
    }
    auto state = stateBlock();
    DFMENUADD(*w, menuEntry(
                      "13", stdMsg(335), "ecr", [this] { erase(); }, "", "", state));
    DFMENUADD(*w, menuEntry(
                      "14", "OK", "ret", [this] { lBreak = true; }, "", "", state));
    DFMENUADD(*w, menuExit(state, [this] { lBreak = true; }));
    return w;
  }

 private:
  // DDWINETR: refused on an empty table; asks; deletes through the table's routine when it has
  // one (else by itself); refreshes only when something was deleted.
  void erase() {
    xbase::WorkArea* a = area();
    if (a == nullptr || a->eof() || oWin->browse()->empty()) {
      DBMSGERR(stdMsg(141));  // "Nothing to delete !"
      return;
    }
    if (!DFYESNO(stdMsg(1000))) {
      return;
    }
    xbase::Workspace& ws = xbase::Workspace::active();
    xbase::WorkArea* selected = ws.current();
    bool deleted = false;
    if (const DeleteRoutine* routine = findDeleteRoutine(xbase::toUpperAscii(alias_))) {
      deleted = (*routine)(true);
    } else {
      // The window's table is open while the window is: selecting it does not fail.
      (void)ws.select(alias_);
      if (a->lockRecord().ok()) {
        deleted = a->deleteRecord().ok() && a->commit().ok();
        a->unlockAll();
      }
    }
    if (selected != nullptr) {
      // The caller's table again; one closed meanwhile leaves nothing to give back.
      (void)ws.select(selected->alias());
    }
    if (deleted) {
      TBETR(*oWin);
    }
  }

  std::string alias_;
};

}  // namespace

void registerLookupWindow(const std::string& name, LookupEntry entry) {
  lookups()[xbase::toUpperAscii(name)] = std::move(entry);
}

const LookupEntry* findLookupWindow(const std::string& name) {
  auto it = lookups().find(xbase::toUpperAscii(name));
  return it == lookups().end() ? nullptr : &it->second;
}

bool DDKEY(const std::string& alias) {
  xbase::WorkArea* a = xbase::Workspace::active().find(alias);
  if (a == nullptr || a->order() == 0) {
    DBMSGERR(stdMsg(341) + alias + stdMsg(342));
    return false;
  }
  int width = a->index(a->order()).keySize();
  Ui::InputRequest request{stdMsg(303), stdMsg(349), std::string(static_cast<size_t>(width), ' '),
                           width, ""};
  auto typed = ui().inputLine(request);
  if (!typed) {
    return false;
  }
  std::string key = *typed;
  while (!key.empty() && key.back() == ' ') {
    key.pop_back();
  }
  if (key.empty()) {
    return false;
  }
  // A soft seek: the row at or after the key is wanted, whether the key is found or not.
  (void)a->seek(key, /*soft=*/true);
  return true;
}

void DDWIN(const std::string& alias) {
  // The form without a result: the window itself tells the user what went wrong.
  (void)DDWIN(alias, 0, {}, {}, {});
}

bool DDWIN(const std::string& alias, int order, KeyBlock key, CondBlock filter,
           CondBlock breakCond) {
  xbase::WorkArea* a = xbase::Workspace::active().find(alias);
  if (a == nullptr) {
    return false;
  }
  if (order <= 0) {
    order = a->order();
  }
  if (const xbase::TableDecl* decl = declOf(alias)) {
    if (order >= 1 && order <= static_cast<int>(decl->indexes.size())) {
      const std::string& name = decl->indexes[static_cast<size_t>(order - 1)].lookupWindow;
      if (const LookupEntry* entry = name.empty() ? nullptr : findLookupWindow(name)) {
        return (*entry)(order, std::move(key), std::move(filter), std::move(breakCond));
      }
    }
  }
  static std::map<std::string, std::unique_ptr<TableWindow>> windows;
  auto& window = windows[xbase::toUpperAscii(alias)];
  if (!window) {
    window = std::make_unique<TableWindow>(alias);
  }
  return window->EXE(order, std::move(key), std::move(filter), std::move(breakCond));
}

}  // namespace kit
