/*
 * Declares STMAST, B4NAME and MONLEV and fills MONLEV with one row per monitor level. seedTables
 * registers the declarations in the global dictionary and creates MONLEV's file when it is
 * missing. It then opens the file shared with MONLEV1 and takes a file lock. Under that lock it
 * appends levels 0 to kTopLevel only when no undeleted row is found.
 */
#include "master/master_tables.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "master/table_fields.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"

namespace master {
namespace {

using xbase::FieldType;

// The highest monitor level; levels run from 0 (none) to it.
constexpr int kTopLevel = 9;

xbase::TableDecl stmast() {
  xbase::TableDecl t;
  t.fileName = "STMAST";
  t.alias = "StMast";
  t.fields = {
      field("StCode", FieldType::kNumeric, kStCodeWidth),
      field("StEngName", FieldType::kCharacter, kNameWidth),
      field("StChiName", FieldType::kCharacter, kNameWidth),
      field("Suggest", FieldType::kNumeric, 1),
      field("LotSize", FieldType::kNumeric, 6),
      field("TypeCode", FieldType::kCharacter, 3),
      dateField("NameStart"),
      dateField("WarExpiry"),
      field("IsSsps", FieldType::kCharacter, 1),
      dateField("IntAnnDate"),
      field("IntAnnDesc", FieldType::kCharacter, 46),
      field("NoteStr", FieldType::kCharacter, kNoteWidth),
  };
  // STMAST1 is the only order here with a look-up window, "StMWin".
  t.indexes = {
      {"STMAST1", "str(StCode,5,0)", false, "StMWin"},
      {"STMAST2", "upper(StEngName)", false, ""},
      {"STMAST3", "StChiName", false, ""},
  };
  return t;
}

xbase::TableDecl b4name() {
  xbase::TableDecl t;
  t.fileName = "B4NAME";
  t.alias = "B4Name";
  t.fields = {
      field("StCode", FieldType::kNumeric, kStCodeWidth),
      dateField("NameStart"),
      field("StEngName", FieldType::kCharacter, kNameWidth),
      field("StChiName", FieldType::kCharacter, kNameWidth),
  };
  // B4NAME1 keeps a stock's earlier names together, newest start date first. It begins with
  // str(StCode,5,0), the text the stock delete seeks in B4NAME.
  t.indexes = {{"B4NAME1", "str(StCode,5,0)+DESCEND(dtos(NameStart))", false, ""}};
  return t;
}

xbase::TableDecl monlev() {
  xbase::TableDecl t;
  t.fileName = "MONLEV";
  t.alias = "MonLev";
  t.fields = {field("Suggest", FieldType::kNumeric, 1)};
  t.indexes = {{"MONLEV1", "str(Suggest,1,0)", false, ""}};
  return t;
}

// True when the table has a row that is not marked deleted.
xbase::Result<bool> hasLiveRow(xbase::WorkArea& area) {
  // Walks from the top in whatever order is active. A table holding only deleted rows answers
  // false and is therefore seeded again.
  if (xbase::Status s = area.goTop(); !s.ok()) {
    return s;
  }
  while (!area.eof()) {
    if (!area.deleted()) {
      return true;
    }
    if (xbase::Status s = area.skip(1); !s.ok()) {
      return s;
    }
  }
  return false;
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing({stmast(), b4name(), monlev()});
}

xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted) {
  // An empty function seeds; a filter that rejects MONLEV makes the call do nothing and succeed.
  if (wanted && !wanted("MONLEV")) {
    return xbase::Status::Ok();
  }
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  // Registering first lets dictionary.create below find MONLEV's declaration.
  if (xbase::Status s = registerTables(dictionary); !s.ok()) {
    return s;
  }
  const std::string path = (std::filesystem::path(folder) / "MONLEV").string();
  // Only a missing file is created; an existing MONLEV keeps its rows.
  if (!std::filesystem::exists(xbase::resolveFileName(path, ".DBF"))) {
    if (xbase::Status s = dictionary.create(folder, "MONLEV"); !s.ok()) {
      return s;
    }
  }
  auto opened = xbase::WorkArea::open(path, xbase::ShareMode::kShared, false, "MonLev");
  if (!opened.ok()) {
    return opened.status();
  }
  xbase::WorkArea& area = **opened;
  // The index is attached before any append, so the seeded rows enter MONLEV1 too.
  if (xbase::Status s = area.addIndex("MONLEV1"); !s.ok()) {
    return s;
  }
  // The check for live rows and the appends happen under this lock. Two programs seeding at once
  // cannot both append the ten rows.
  if (xbase::Status s = area.lockFile(); !s.ok()) {
    return s;
  }
  xbase::Status result;
  auto live = hasLiveRow(area);
  if (!live.ok()) {
    result = live.status();
  } else if (!*live) {
    // With kTopLevel 9 this appends ten rows, Suggest 0 through 9. The loop stops at the first
    // failing append or replace, and commit is then not called.
    for (int level = 0; level <= kTopLevel && result.ok(); ++level) {
      result = area.append();
      if (result.ok()) {
        result = area.replace("Suggest", xbase::Value(level));
      }
    }
    if (result.ok()) {
      result = area.commit();
    }
  }
  // Reached on every path after the lock was taken; the first failure, if any, is returned.
  area.unlockFile();
  return result;
}

}  // namespace master
