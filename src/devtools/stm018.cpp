/*
 * Runs the Search and Extract tool. XSTM018 shows the STM018F form with its variables bound by
 * name, keeps what was typed in a static for the next use, then opens the input file and up to ten
 * output files and copies each capitalized line piece to every row whose keywords it holds.
 * readPiece cuts the input at CR LF or at kLinePiece bytes, so a longer line is matched piece by
 * piece. big5Upper and containsChars step over two-byte Big5 characters so that neither
 * capitalizing nor matching starts on a trail byte. Stm018f checks its fields at moments 2 and 3
 * and lays out the screen.
 */
#include "devtools/stm018.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"

namespace devtools {
namespace {

using namespace kit::literals;

// The inputs kept from one use of the tool to the next, for the program's run.
struct Kept {
  xbase::Value inFile;
  xbase::Value outDir;
  // Row i of the form uses outF[i] for its file name and keyA[i], keyB[i] for its two keywords.
  std::array<xbase::Value, 10> outF;
  std::array<xbase::Value, 10> keyA;
  std::array<xbase::Value, 10> keyB;
};
// A function-local static: empty until the first use of the tool, then set after each use and read
// at the next, so the inputs last for the program's run.
std::optional<Kept>& kept() {
  static std::optional<Kept> inputs;
  return inputs;
}

// A byte from 0x81 to 0xFE starts a two-byte Big5 character; the byte after it is its trail byte
// whatever its value.
bool isLead(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

// A value that is not text, such as a field never set, reads as an empty string.
std::string textOf(const xbase::Value& v) {
  return v.isText() ? v.text() : std::string();
}

bool isFile(const std::string& path) {
  std::error_code ec;
  // With an error code, a path that cannot be checked counts as no file instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

// An output file is named by its name alone: the output folder is the form's other field.
bool hasFolderPart(const std::string& name) {
  return name.find_first_of("/\\") != std::string::npos;
}

// The output folder as typed, with its closing '/' (blank: the current folder).
std::string folderOf(const xbase::Value& outDir) {
  std::string folder = xbase::allTrim(textOf(outDir));
  // A folder typed with its own closing '/' keeps just that one; SOUTDIR refuses such an entry at
  // moments 2 and 3.
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

// Reads the next line of at most kLinePiece bytes, its CR LF included when it has one.
bool readPiece(std::istream& in, std::string* piece) {
  piece->clear();
  char c;
  // The piece stops at kLinePiece bytes even inside a line: a 2000-byte line comes as 1900 bytes,
  // then 100 plus its CR LF. A CR LF split at the limit stays split: the CR ends one piece and the
  // LF starts the next.
  while (piece->size() < kLinePiece && in.get(c)) {
    piece->push_back(c);
    if (piece->size() >= 2 && piece->compare(piece->size() - 2, 2, "\r\n") == 0) {
      break;
    }
  }
  // False only when nothing was read, at the end of the input; a last line without CR LF still
  // comes back.
  return !piece->empty();
}

}  // namespace

std::string big5Upper(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // A lead byte at the very end has no trail byte and is taken as a single byte; it is not a
    // Latin letter, so it stays.
    if (isLead(c) && i + 1 < out.size()) {
      ++i;  // the trail byte stays as it is
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

bool containsChars(std::string_view line, std::string_view key) {
  for (size_t i = 0; i < line.size();) {
    if (line.compare(i, key.size(), key) == 0) {
      return true;
    }
    // Stepping two bytes over a Big5 character means a match is tried only where a character
    // starts. An empty key matches at 0 of any non-empty line; an empty line matches nothing.
    i += isLead(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
  }
  return false;
}

bool KEYWORDFIND(std::string_view keyA, std::string_view keyB, std::string_view line) {
  // An empty keyword A makes the row match no line, even when keyword B is given.
  if (keyA.empty()) {
    return false;
  }
  return containsChars(line, keyA) && (keyB.empty() || containsChars(line, keyB));
}

void XSTM018() {
  Stm018f& form = STM018F();
  xbase::Value xRet(false);
  // Defaults: a 40-space input and folder, 12-space file names, empty keywords; all replaced by
  // the kept inputs when there are any.
  Kept x{std::string(40, ' '), std::string(40, ' '), {}, {}, {}};
  x.outF.fill(xbase::Value(std::string(12, ' ')));
  x.keyA.fill(xbase::Value(std::string()));
  x.keyB.fill(xbase::Value(std::string()));
  if (kept()) {
    x = *kept();
  }
  {
    // The form finds its fields' variables by these names; each scope must outlive form.EXE.
    kit::PrivateScope scope{{"xRet", &xRet}, {"xInFile", &x.inFile}, {"xOutDir", &x.outDir}};
    // The rows' variables, declared one scope each so that the form finds them by name.
    std::vector<std::unique_ptr<kit::PrivateScope>> rows;
    for (size_t i = 0; i < 10; ++i) {
      const std::string n = std::to_string(i + 1);
      rows.push_back(std::make_unique<kit::PrivateScope>(
          std::initializer_list<std::pair<std::string, xbase::Value*>>{
              {"xOutF" + n, &x.outF[i]},
              {"xFilter" + n, &x.keyA[i]},
              {"xFilterB" + n, &x.keyB[i]}}));
    }
    form.EXE("a");
    // Dropped here, before the outer scope ends, so the rows' names go before xRet and the others.
    while (!rows.empty()) {
      rows.pop_back();  // newest scope first
    }
  }
  // Kept even when xRet is false, so the next use shows what was typed.
  kept() = x;
  // When xRet is not true after the form, nothing is read or written.
  if (!xRet.logical()) {
    return;
  }
  const std::string folder = folderOf(x.outDir);
  // Only trailing blanks are cut, so leading spaces stay part of the path.
  const std::string inFile = xbase::rTrim(textOf(x.inFile));
  if (!isFile(inFile)) {
    kit::DBMSGERR(common::engChi("In file not found !", "找不到輸入檔 !"_b5));
    return;
  }
  std::ifstream in(inFile, std::ios::binary);
  if (!in) {
    kit::DBMSGERR(common::engChi("Cannot open ", "不能開啟 "_b5) + textOf(x.inFile));
    return;
  }
  std::array<std::string, 10> keyA;
  std::array<std::string, 10> keyB;
  // Rows naming one file share its one stream, so their lines follow each other in it.
  std::array<std::shared_ptr<std::ofstream>, 10> out;
  std::array<std::string, 10> names;
  bool created = true;
  for (size_t i = 0; i < 10; ++i) {
    // Keywords are trimmed and capitalized like the lines, which makes the match ignore Latin
    // case.
    keyA[i] = big5Upper(xbase::allTrim(textOf(x.keyA[i])));
    keyB[i] = big5Upper(xbase::allTrim(textOf(x.keyB[i])));
    const std::string name = xbase::rTrim(textOf(x.outF[i]));
    // A row without a file name gets no stream and is skipped while copying, whatever its
    // keywords.
    if (xbase::allTrim(name).empty()) {
      continue;
    }
    // The flag stops the run only after every row is checked, so each refused name is told.
    if (hasFolderPart(name)) {
      kit::DBMSGERR(common::engChi("Cannot create ", "不能產生 "_b5) + folder + name);
      created = false;
      continue;
    }
    names[i] = name;
    // Only rows before i are searched, so the first row with the name is found. With rows 2 and 5
    // both A.TXT, row 5 takes row 2's stream: the file is emptied once and gets both rows' lines
    // in input order.
    const auto same =
        std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name);
    if (same != names.begin() + static_cast<std::ptrdiff_t>(i)) {
      out[i] = out[static_cast<size_t>(same - names.begin())];
      continue;
    }
    // trunc empties an existing file; binary keeps the CR LF bytes as they are read.
    out[i] = std::make_shared<std::ofstream>(folder + name, std::ios::binary | std::ios::trunc);
    if (!*out[i]) {
      kit::DBMSGERR(common::engChi("Cannot create ", "不能產生 "_b5) + folder + name);
      // When one file cannot be made, files already opened stay created and emptied, but nothing
      // is written to them.
      created = false;
    }
  }
  if (!created) {
    return;
  }
  kit::DBMSGON("STM018 " + common::engChi("Processing", "工作中"_b5));
  long count = 0;
  // Each piece is written in capitals with its own CR LF when it had one; nothing is added.
  for (std::string piece; readPiece(in, &piece);) {
    const std::string line = big5Upper(piece);
    // The progress line changes every 4321st piece, which is not always every 4321st line.
    if (++count % 4321 == 0) {
      kit::DBMSGUPD("Completed line:" + std::to_string(count));
    }
    for (size_t i = 0; i < 10; ++i) {
      // A piece matching several rows is written once per row, so rows sharing a stream write it
      // to that file more than once.
      if (out[i] && KEYWORDFIND(keyA[i], keyB[i], line)) {
        *out[i] << line;
      }
    }
  }
  // The streams and the input close when they go out of scope at the return.
  kit::DBMSGOFF();
}

Stm018f& STM018F() {
  return kit::screenObject<Stm018f>();
}

Stm018f::Stm018f() : ParamForm("STM018F") {
  // The blanks have the widths of the edit masks in build(): 12 for names, 24 for keywords.
  sOutF.fill(xbase::Value(std::string(12, ' ')));
  sFilter.fill(xbase::Value(std::string(24, ' ')));
  sFilterB.fill(xbase::Value(std::string(24, ' ')));
}

bool Stm018f::SINFILE(int moment) {
  // Only moments 2 and 3 are checked; at any other moment the field passes.
  if ((moment == 2 || moment == 3) && !isFile(xbase::rTrim(textOf(sInFile)))) {
    kit::DBMSGERR(common::engChi("File not found !", "找不到檔案 !"_b5));
    return false;
  }
  return true;
}

bool Stm018f::SOUTDIR(int moment) {
  const std::string folder = xbase::allTrim(textOf(sOutDir));
  // The folder must be typed without a closing '/', since folderOf adds one.
  if ((moment == 2 || moment == 3) && !folder.empty() && folder.back() == '/') {
    kit::DBMSGERR("Do not add \"/\" in the path !");
    return false;
  }
  return true;
}

bool Stm018f::SOUTF(size_t row, int moment) {
  const std::string name = xbase::rTrim(textOf(sOutF[row]));
  if ((moment == 2 || moment == 3) && hasFolderPart(name)) {
    kit::DBMSGERR(common::engChi("File name only, no folder !", "只可輸入檔名, 不可有資料夾 !"_b5));
    return false;
  }
  // An existing file in the output folder is refused, as the run would empty it.
  if ((moment == 2 || moment == 3) && !xbase::allTrim(name).empty() &&
      isFile(folderOf(sOutDir) + name)) {
    kit::DBMSGERR(common::engChi("File already exist !", "檔案已存在 !"_b5));
    return false;
  }
  return true;
}

bool Stm018f::SFILTERB(size_t row, int moment) {
  // Returns false only at moment 1 while keyword A of the same row is blank; at other moments it
  // passes.
  return moment != 1 || !xbase::allTrim(textOf(sFilter[row])).empty();
}

std::vector<kit::ParamForm::Param> Stm018f::params() {
  // Each param is a name, its form variable and its default; the row names are numbered 1 to 10.
  std::vector<Param> list = {{"InFile", &sInFile, std::string(40, ' ')},
                             {"OutDir", &sOutDir, std::string(40, ' ')}};
  for (size_t i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i + 1);
    list.push_back({"OutF" + n, &sOutF[i], std::string(12, ' ')});
    list.push_back({"Filter" + n, &sFilter[i], std::string(24, ' ')});
    list.push_back({"FilterB" + n, &sFilterB[i], std::string(24, ' ')});
  }
  return list;
}

std::unique_ptr<kit::Window> Stm018f::build() {
  // A grid from (0,0) to (23,79), shown full screen, titled by a keyed text.
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, texts::GETMG("Search And Extract"));
  w->lFullScreen = true;
  std::vector<kit::Control>& cs = w->W_CONTROL;
  // The labels and the usage lines are the same in both languages.
  cs.push_back(text("say0003", 1, 1, "Input Full Path File  :"));
  cs.push_back(text("say0004", 2, 1, "Output Directory      :"));
  cs.push_back(text("say0033", 3, 1, "(without '/')"));
  cs.push_back(text("say0056", 5, 1, "Usage :"));
  cs.push_back(text("say0057", 5, 9, "If input line contain keyword A and keyword B,"));
  cs.push_back(text("say0058", 6, 9, "then write to output file. Keyword is Case Ignore."));
  cs.push_back(text("say0005", 8, 1, "Output File"));
  cs.push_back(text("say0006", 8, 18, "Keyword A"));
  cs.push_back(text("say0044", 8, 44, "Keyword B"));
  cs.push_back(okButton(texts::GETMG("Ok"), 19, 2, 21, 12));
  cs.push_back(cancelButton(texts::GETMG("Cancel"), 19, 16, 21, 25));
  cs.push_back(edit(
      "InFile", &sInFile, 1, 25, std::string(40, 'X'), [this](int m) { return SINFILE(m); },
      "input file"));
  cs.push_back(edit(
      "OutDir", &sOutDir, 2, 25, std::string(40, 'X'), [this](int m) { return SOUTDIR(m); },
      "output path"));
  for (size_t i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i + 1);
    const int row = 9 + static_cast<int>(i);
    cs.push_back(edit(
        "OutF" + n, &sOutF[i], row, 1, std::string(12, 'X'),
        [this, i](int m) { return SOUTF(i, m); }, "output file"));
    cs.push_back(edit("Filter" + n, &sFilter[i], row, 18, std::string(24, 'X'), {}, "keyword A"));
    cs.push_back(edit(
        "FilterB" + n, &sFilterB[i], row, 44, std::string(24, 'X'),
        [this, i](int m) { return SFILTERB(i, m); }, "keyword B"));
  }
  return w;
}

}  // namespace devtools
