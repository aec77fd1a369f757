#include "texts/keyed_texts.h"

#include <optional>
#include <set>
#include <utility>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"

namespace texts {
namespace {

using namespace kit::literals;

constexpr const char* kTable = "STLANG";
constexpr const char* kOrder = "STLANG1";
constexpr const char* kKeyField = "LangKey";
constexpr const char* kEngField = "LangEng";
constexpr const char* kChiField = "LangChi";

// ASCII letters in capitals; the second byte of a Big5 character is left alone, since it can
// fall in the range of the small letters.
std::string upper(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (kit::isBig5Lead(c)) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      text[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

// The LangKey value of a key already in capitals: blank-padded to the field's width. Empty when
// the key does not fit the field.
std::string storedKey(const std::string& upperKey) {
  std::string key = xbase::rTrim(upperKey);
  if (key.size() > static_cast<size_t>(kLangKeyWidth)) {
    return {};
  }
  key.resize(static_cast<size_t>(kLangKeyWidth), ' ');
  return key;
}

std::string textField(xbase::WorkArea& area, const char* name) {
  auto value = area.field(name);
  return value.ok() && value->isText() ? xbase::allTrim(value->text()) : std::string();
}

// Puts the work area under STLANG1 for its lifetime, then gives it back its order and its
// record (EOF stays EOF, even when a row was added meanwhile).
class KeepPosition {
 public:
  explicit KeepPosition(xbase::WorkArea& area)
      : area_(area), order_(area.order()), recno_(area.recno()), eof_(area.eof()) {
    ready_ = area_.setOrder(std::string_view(kOrder)).ok();
  }
  ~KeepPosition() {
    // The order and record of before; GETMG shows no message, and a read error shows at the
    // caller's next read.
    (void)area_.setOrder(order_);
    (void)area_.goTo(eof_ ? 0 : recno_);
  }
  KeepPosition(const KeepPosition&) = delete;
  KeepPosition& operator=(const KeepPosition&) = delete;

  // True when STLANG1 is open and controlling.
  bool ready() const { return ready_; }

 private:
  xbase::WorkArea& area_;
  int order_;
  uint32_t recno_;
  bool eof_;
  bool ready_ = false;
};

// A file lock of the table for the object's lifetime, taken without waiting; the record locks
// the caller holds on the table stay held. An exclusive open, or a file lock already held, needs
// nothing.
class FileLock {
 public:
  explicit FileLock(xbase::WorkArea& area) : area_(area) {
    xbase::DbfFile& table = area_.table();
    if (table.exclusive() || table.isFileLocked()) {
      held_ = true;
      return;
    }
    status_ = area_.lockFile();
    held_ = status_.ok();
    release_ = held_;
  }
  ~FileLock() {
    if (release_) {
      area_.unlockFile();
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  const xbase::Status& status() const { return status_; }

 private:
  xbase::WorkArea& area_;
  xbase::Status status_;
  bool held_ = false;
  bool release_ = false;
};

// Seeks a stored key under the controlling order: true only for a row whose key is the whole
// key (the sought text is as wide as the index key). A failed seek counts as not found.
std::optional<bool> seekKey(xbase::WorkArea& area, const std::string& key) {
  if (!area.seek(key).ok()) {
    return std::nullopt;
  }
  return area.found();
}

// Adds the row of a missing key under the file lock; nothing when the lock is held elsewhere or
// another copy added the key before the lock was had.
void addMissingKey(xbase::WorkArea& stlang, const std::string& key) {
  FileLock lock(stlang);
  if (!lock.held()) {
    return;
  }
  auto found = seekKey(stlang, key);
  if (!found || *found) {
    return;
  }
  if (!stlang.append().ok()) {
    return;
  }
  if (!stlang.replace(kKeyField, key).ok()) {
    // A row without its key would only be a blank row at the top of the index.
    (void)stlang.deleteRecord();
  }
  // GETMG shows no message; a row that is not written is added by the next look-up of its key.
  (void)xbase::Workspace::active().commitAll();
}

xbase::FieldDescriptor field(const char* name, int width) {
  xbase::FieldDescriptor f;
  f.name = name;
  f.type = xbase::FieldType::kCharacter;
  f.width = width;
  return f;
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  xbase::TableDecl stlang;
  stlang.fileName = kTable;
  stlang.alias = "StLang";
  stlang.fields = {field(kKeyField, kLangKeyWidth), field(kEngField, kLangTextWidth),
                   field(kChiField, kLangTextWidth)};
  stlang.indexes = {{kOrder, kKeyField, false, ""}};
  return dictionary.addMissing({std::move(stlang)});
}

std::string GETMG(const std::string& key) {
  const std::string upperKey = upper(key);
  const std::string missing = xbase::allTrim(upperKey) + "??";
  xbase::WorkArea* stlang = xbase::Workspace::active().find(kTable);
  const std::string stored = storedKey(upperKey);
  if (stlang == nullptr || stored.empty()) {
    return missing;
  }
  std::string text;
  {
    KeepPosition keep(*stlang);
    if (!keep.ready()) {
      return missing;
    }
    auto found = seekKey(*stlang, stored);
    if (found && *found) {
      switch (common::keyedColumn()) {
        case common::KeyedColumn::kEnglish:
          text = textField(*stlang, kEngField);
          break;
        case common::KeyedColumn::kChinese:
          text = textField(*stlang, kChiField);
          break;
        case common::KeyedColumn::kNone:
          break;
      }
    } else if (found) {
      addMissingKey(*stlang, stored);
    }
  }
  return text.empty() ? missing : text;
}

KeyedTextRegistry& KeyedTextRegistry::global() {
  static KeyedTextRegistry registry;
  return registry;
}

xbase::Status KeyedTextRegistry::addMissing(const std::vector<KeyedText>& rows) {
  for (const KeyedText& row : rows) {
    auto held = keys_.find(xbase::rTrim(upper(row.key)));
    if (held == keys_.end()) {
      if (xbase::Status s = add({row}); !s.ok()) {
        return s;
      }
      continue;
    }
    const KeyedText& first = rows_[held->second];
    if (first.english != row.english || first.chinese != row.chinese) {
      return xbase::Status::InvalidArgument("keyed text '" + row.key +
                                            "': registered before with other texts ('" +
                                            first.english + "')");
    }
  }
  return xbase::Status::Ok();
}

xbase::Status KeyedTextRegistry::add(std::initializer_list<KeyedText> rows) {
  std::set<std::string> added;
  for (const KeyedText& row : rows) {
    std::string key = xbase::rTrim(upper(row.key));
    auto refuse = [&row](const std::string& why) {
      return xbase::Status::InvalidArgument("keyed text '" + row.key + "': " + why);
    };
    if (key.empty()) {
      return refuse("blank key");
    }
    if (key.size() > static_cast<size_t>(kLangKeyWidth)) {
      return refuse("key longer than " + std::to_string(kLangKeyWidth) + " characters");
    }
    if (row.english.size() > static_cast<size_t>(kLangTextWidth) ||
        row.chinese.size() > static_cast<size_t>(kLangTextWidth)) {
      return refuse("text wider than " + std::to_string(kLangTextWidth) + " bytes");
    }
    if (keys_.count(key) > 0 || !added.insert(key).second) {
      return refuse("key already registered");
    }
  }
  for (const KeyedText& row : rows) {
    keys_.emplace(xbase::rTrim(upper(row.key)), rows_.size());
    rows_.push_back(row);
  }
  return xbase::Status::Ok();
}

xbase::Status registerKeyedTexts(KeyedTextRegistry& registry) {
  // Many of these texts are labels with a ":" a fixed number of columns after them, so an
  // English text stays within the key's length or close to it.
  return registry.add({
      // Shared by the screens of many subsystems.
      {"Today", "Today", "今日"_b5},
      {"File", "File", "檔案"_b5},
      {"Insert", "Insert", "新增"_b5},
      {"Modify", "Modify", "修改"_b5},
      {"Delete", "Delete", "刪除"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"English", "English", "英文"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Date", "Date", "日期"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"High", "High", "最高價"_b5},
      {"Low", "Low", "最低價"_b5},
      {"Bid Close", "Bid Close", "收市買入價"_b5},
      {"Ask Close", "Ask Close", "收市賣出價"_b5},
      {"Prev Close", "Prev Close", "前收市價"_b5},
      {"Turnover", "Turnover", "成交金額"_b5},
      {"Price", "Price", "價格"_b5},
      {"Record Duplicate", "Record Duplicate !", "記錄重複 !"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Description", "Description", "說明"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Total Days", "Total Days", "總日數"_b5},
      {"OK", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      // The look-up windows of the common services.
      {"Monitor Level", "Monitor Level", "監察級別"_b5},
      {"Int_Announce", "Int. Announce", "中期業績公佈"_b5},
      {"Accept", "Accept", "接受"_b5},
  });
}

xbase::Status seedKeyedTexts(xbase::WorkArea& stlang, const KeyedTextRegistry& registry) {
  KeepPosition keep(stlang);
  if (!keep.ready()) {
    return xbase::Status::NotFound(stlang.alias() + ": index " + kOrder + " is not open");
  }
  FileLock lock(stlang);
  if (!lock.held()) {
    return lock.status();
  }
  for (const KeyedText& row : registry.rows()) {
    std::string key = storedKey(upper(row.key));
    if (xbase::Status s = stlang.seek(key); !s.ok()) {
      return s;
    }
    const bool isNew = !stlang.found();
    if (isNew) {
      if (xbase::Status s = stlang.append(); !s.ok()) {
        return s;
      }
      if (xbase::Status s = stlang.replace(kKeyField, key); !s.ok()) {
        return s;
      }
    }
    const std::pair<const char*, const std::string*> texts[] = {{kEngField, &row.english},
                                                                {kChiField, &row.chinese}};
    for (const auto& [name, text] : texts) {
      if (isNew || textField(stlang, name).empty()) {
        if (xbase::Status s = stlang.replace(name, *text); !s.ok()) {
          return s;
        }
      }
    }
  }
  return stlang.commit();
}

xbase::Status seedKeyedTexts(xbase::WorkArea& stlang) {
  return seedKeyedTexts(stlang, KeyedTextRegistry::global());
}

}  // namespace texts
