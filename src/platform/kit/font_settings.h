#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/xbase/status.h"

namespace kit {

// The kit's fonts, by the role of the widgets that use them, as the program's settings file
// gives them. The file is a text file of lines: "[Section]" lines, remark lines (first character
// after any blanks ';') and "key=value" lines; a font key's value is the size as a whole number,
// '.', and the face name (which may hold blanks), as "11.Monospace". Keys are found without
// regard to letter case and with the blanks around them and around '=' ignored; a key inside a
// remark is no key.
// The settings file's name in the program's folder.
inline constexpr const char* kFontSettingsFile = "fonts.ini";

enum class FontRole {
  kApplication,
  kComboBox,
  kAlertBox,
  kArrayWindow,
  kControl,
  kInputField,
  kBrowser,
  kRadioButton,
  kPushButton,
  kCheckBox,
  kSpinButton,
};
inline constexpr int kFontRoles = 11;

struct FontSpec {
  int size = 0;
  std::string face;
};

// The key of a role in the settings file ("AppFont", "GetFont", ...).
const char* fontKey(FontRole role);
// The font a role has when the file does not say otherwise.
FontSpec defaultFont(FontRole role);

// The fonts in use, by role: the defaults until loadFontSettings() reads the file.
const FontSpec& kitFont(FontRole role);
void setKitFont(FontRole role, FontSpec spec);

// "11.Monospace" -> {11, "Monospace"}: the size is the number before the first '.', the face
// what follows it without trailing blanks. False when the value has no '.' or no size.
bool parseFontValue(const std::string& value, FontSpec* spec);
std::string fontValue(const FontSpec& spec);

// The values of the font keys found in `lines` (a later line wins), by role.
std::map<FontRole, FontSpec> readFontKeys(const std::vector<std::string>& lines);

// Reads the settings file `path` into the fonts in use; a missing file is first written with a
// "[Fonts]" section of every key at its default. A file that cannot be read or written leaves the
// defaults and gives the error. The fonts-loaded handler runs after a successful read.
xbase::Status loadFontSettings(const std::string& path);

// Run by loadFontSettings() once the fonts in use are set: the window layer applies there the
// fonts that no widget takes as it is built (the program's own font). None by default.
void setFontsLoadedHandler(std::function<void()> handler);

// Rewrites the lines of the keys of `values` in `path` as "key=value", every other line kept
// byte for byte; a key the file lacks is not added (its role keeps the default at the next
// start). One write of a new copy that then takes the file's place, so the file is either
// wholly old or wholly new. The error when the file cannot be read or its copy cannot be made or
// put in place; the file is then unchanged.
xbase::Status rewriteFontKeys(const std::string& path, const std::map<FontRole, FontSpec>& values);

}  // namespace kit
