/*
 * Holds the kit's fonts in a function-local array with one entry per FontRole, seeded from
 * defaultFont() on first use. loadFontSettings() writes a default settings file when none exists,
 * then reads its lines and parses each font key with keyLine() and parseFontValue(). It stores the
 * results and then runs the registered fonts-loaded handler. rewriteFontKeys() changes only the
 * key lines it is given and keeps every other line's bytes. It writes a copy beside the file and
 * renames it over the file.
 */
#include "platform/kit/font_settings.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/xbase/file_names.h"

namespace kit {
namespace {

// Indexed by the FontRole's numeric value, so this order must match the enum's declaration order.
constexpr std::array<const char*, kFontRoles> kKeys = {
    "AppFont",    "ComboFont", "AlertFont",  "ArrayFont", "ControlFont", "GetFont",
    "BrowseFont", "RadioFont", "ButtonFont", "CheckFont", "SpinFont",
};
constexpr int kDefaultSize = 11;
constexpr const char* kDefaultFace = "Monospace";

std::array<FontSpec, kFontRoles>& fonts() {
  // Initialised once on the first call, so every role starts at its default until a settings file
  // is read.
  static std::array<FontSpec, kFontRoles> all = [] {
    std::array<FontSpec, kFontRoles> a;
    for (int i = 0; i < kFontRoles; ++i) {
      a[static_cast<size_t>(i)] = defaultFont(static_cast<FontRole>(i));
    }
    return a;
  }();
  return all;
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) {
    return {};
  }
  // Trailing carriage returns are dropped as well, so CRLF lines give the same key and value as LF
  // lines.
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The role whose key the line sets, with its value; false for sections, remarks and others.
bool keyLine(const std::string& line, FontRole* role, std::string* value) {
  const std::string text = trimmed(line);
  // Blank lines, ';' remarks and '[Section]' headers are never keys.
  if (text.empty() || text[0] == ';' || text[0] == '[') {
    return false;
  }
  size_t eq = text.find('=');
  if (eq == std::string::npos) {
    return false;
  }
  // Both sides are upper-cased, so "appfont" and "APPFONT" both match AppFont.
  const std::string key = xbase::toUpperAscii(trimmed(text.substr(0, eq)));
  for (int i = 0; i < kFontRoles; ++i) {
    if (key == xbase::toUpperAscii(kKeys[static_cast<size_t>(i)])) {
      *role = static_cast<FontRole>(i);
      *value = trimmed(text.substr(eq + 1));
      return true;
    }
  }
  return false;
}

// The file's lines, each with its own line end kept.
xbase::Status readLines(const std::string& path, std::vector<std::string>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return xbase::Status::IoError("cannot read " + path);
  }
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    // Each line keeps its own '\n'; a last line without one runs to the end of the data. Example:
    // "a\r\nb" gives "a\r\n" and "b", and an empty file gives no lines.
    end = end == std::string::npos ? all.size() : end + 1;
    lines->push_back(all.substr(start, end - start));
    start = end;
  }
  return xbase::Status::Ok();
}

std::function<void()>& fontsLoaded() {
  static std::function<void()> handler;
  return handler;
}

std::string withoutLineEnd(const std::string& line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
    s.pop_back();
  }
  return s;
}

}  // namespace

const char* fontKey(FontRole role) {
  return kKeys[static_cast<size_t>(role)];
}

FontSpec defaultFont(FontRole /*role*/) {
  return {kDefaultSize, kDefaultFace};
}

const FontSpec& kitFont(FontRole role) {
  return fonts()[static_cast<size_t>(role)];
}

void setKitFont(FontRole role, FontSpec spec) {
  fonts()[static_cast<size_t>(role)] = std::move(spec);
}

bool parseFontValue(const std::string& value, FontSpec* spec) {
  size_t dot = value.find('.');
  if (dot == std::string::npos) {
    return false;
  }
  const std::string number = trimmed(value.substr(0, dot));
  // The size must be one to three digits after trimming blanks, which keeps std::stoi within int
  // range. "11.Monospace" gives 11, while "1000.X" and "1a.X" are refused.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
      number.size() > 3) {
    return false;
  }
  spec->size = std::stoi(number);
  // Everything after the first '.' is the face, so "9.Font.Bold" gives the face "Font.Bold";
  // blanks just after the '.' are kept.
  std::string face = value.substr(dot + 1);
  // An all-blank face becomes empty, because npos + 1 wraps to 0.
  face.erase(face.find_last_not_of(" \t\r") + 1);
  spec->face = face;
  return true;
}

std::string fontValue(const FontSpec& spec) {
  return std::to_string(spec.size) + "." + spec.face;
}

std::map<FontRole, FontSpec> readFontKeys(const std::vector<std::string>& lines) {
  std::map<FontRole, FontSpec> found;
  for (const std::string& line : lines) {
    FontRole role;
    std::string value;
    FontSpec spec;
    if (keyLine(withoutLineEnd(line), &role, &value) && parseFontValue(value, &spec)) {
      // A later line for the same role overwrites an earlier one. A line whose value does not
      // parse is skipped, so its role is absent from the result.
      found[role] = spec;
    }
  }
  return found;
}

xbase::Status loadFontSettings(const std::string& path) {
  std::error_code ec;
  // An error from exists() counts as absent, so the default file is written in that case too.
  if (!std::filesystem::exists(path, ec)) {
    std::map<FontRole, FontSpec> defaults;
    // The written file uses CRLF line ends, the same as lines rewritten by rewriteFontKeys().
    std::string text = "[Fonts]\r\n";
    for (int i = 0; i < kFontRoles; ++i) {
      auto role = static_cast<FontRole>(i);
      text += std::string(fontKey(role)) + "=" + fontValue(defaultFont(role)) + "\r\n";
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) {
      return xbase::Status::IoError("cannot write " + path);
    }
  }
  std::vector<std::string> lines;
  if (xbase::Status s = readLines(path, &lines); !s.ok()) {
    return s;
  }
  // Only roles found in the file change; every other role keeps what it already held.
  for (const auto& [role, spec] : readFontKeys(lines)) {
    setKitFont(role, spec);
  }
  // Reached only after a successful read; an empty handler is not called.
  if (fontsLoaded()) {
    fontsLoaded()();
  }
  return xbase::Status::Ok();
}

void setFontsLoadedHandler(std::function<void()> handler) {
  fontsLoaded() = std::move(handler);
}

xbase::Status rewriteFontKeys(const std::string& path, const std::map<FontRole, FontSpec>& values) {
  std::vector<std::string> lines;
  if (xbase::Status s = readLines(path, &lines); !s.ok()) {
    return s;
  }
  // A file its owner made read-only is not replaced behind the owner's back.
  if (::access(path.c_str(), W_OK) != 0) {
    return xbase::Status::IoError("cannot write " + path);
  }
  std::string text;
  for (const std::string& line : lines) {
    FontRole role;
    std::string value;
    // A line that is not a font key, or whose role is not in values, is copied with its own line
    // end. Every matching key line is rewritten, not just the last one, using the key's canonical
    // spelling and a CRLF end.
    auto wanted = keyLine(withoutLineEnd(line), &role, &value) ? values.find(role) : values.end();
    if (wanted == values.end()) {
      text += line;
      continue;
    }
    text += std::string(fontKey(role)) + "=" + fontValue(wanted->second) + "\r\n";
  }
  // The whole text goes to this copy first; only after it is flushed does a rename put it in the
  // file's place.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::error_code ec;
      // On a failed write the partial copy is removed, and the original file has not been touched.
      std::filesystem::remove(temporary, ec);
      return xbase::Status::IoError("cannot write " + temporary);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // On a failed rename the copy is removed, and the original file stays as it was.
    std::filesystem::remove(temporary, ec);
    return xbase::Status::IoError("cannot replace " + path);
  }
  return xbase::Status::Ok();
}

}  // namespace kit
