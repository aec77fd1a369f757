#pragma once

namespace kit {

// Qt's own texts (the buttons of its standard dialogs, the labels of the file dialog, the menus
// of its edit fields) follow the program's language: Chinese loads Qt's Traditional Chinese
// translation, English removes it. Called where a window or a dialog is about to be shown, so
// that it is built in the language chosen at that moment; does nothing when the language has
// not changed since the last call.
void followLanguage();

// True while Qt's Traditional Chinese translation is in use.
bool qtTextsInChinese();

}  // namespace kit
