/*
 * Keeps Qt's Traditional Chinese translation installed exactly while the language hook reports
 * anything other than "ENG", and holds the translator in a static slot.
 */
#include "platform/kit/qt/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "platform/kit/kit_calls.h"

namespace kit {
namespace {

// The translation installed now; null while Qt speaks English.
std::unique_ptr<QTranslator>& installed() {
  // The slot is allocated once and never deleted, so no destructor runs for it at program exit.
  static auto* translator = new std::unique_ptr<QTranslator>;
  return *translator;
}

}  // namespace

void followLanguage() {
  if (QCoreApplication::instance() == nullptr) {
    return;
  }
  const bool chinese = hooks().language && hooks().language() != "ENG";
  // Nothing to do when the wanted state already matches whether a translator is held.
  if (chinese == (installed() != nullptr)) {
    return;
  }
  if (!chinese) {
    QCoreApplication::removeTranslator(installed().get());
    installed().reset();
    return;
  }
  auto translator = std::make_unique<QTranslator>();
  // If loading or installing fails, the translator is dropped and installed() stays null, so the
  // next call tries again.
  if (translator->load(QStringLiteral("qtbase_zh_TW"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get())) {
    installed() = std::move(translator);
  }
}

bool qtTextsInChinese() {
  return installed() != nullptr;
}

}  // namespace kit
