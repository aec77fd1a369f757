/*
 * Resizes the offscreen platform's first screen by reading its JSON configuration through the
 * platform native interface, setting width and height, and writing it back. The destructor writes
 * back the configuration read at construction. Both the reader and the writer are looked up by
 * name. When either is absent, a read gives an empty object and a write does nothing.
 */
#include "screen_size.h"

#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

namespace testing_support {
namespace {

// The offscreen platform's settings, read and written through its platform interface.
using Get = QJsonObject (*)(QPlatformNativeInterface*);
using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);

// Yields null when there is no native interface or the platform offers no resource of that name.
void* function(const char* name) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  return native != nullptr ? native->nativeResourceForIntegration(name) : nullptr;
}

QJsonObject configuration() {
  auto get = reinterpret_cast<Get>(function("configuration"));
  return get != nullptr ? get(QGuiApplication::platformNativeInterface()) : QJsonObject();
}

void apply(const QJsonObject& settings) {
  if (auto set = reinterpret_cast<Set>(function("setConfiguration"))) {
    set(settings, QGuiApplication::platformNativeInterface());
    QGuiApplication::processEvents();  // the new geometry arrives through the event queue
  }
}

}  // namespace

ScreenSize::ScreenSize(QSize size) : m_before(configuration()) {
  QJsonObject changed = m_before;
  QJsonArray screens = changed[QStringLiteral("screens")].toArray();
  // Fails the test and changes nothing. The destructor later writes back only a configuration that
  // was read as non-empty.
  if (screens.isEmpty()) {
    ADD_FAILURE() << "the platform's screen cannot be resized (not the offscreen platform)";
    return;
  }
  // Only screens[0] changes; other screens and keys are copied unchanged.
  QJsonObject first = screens[0].toObject();
  first[QStringLiteral("width")] = size.width();
  first[QStringLiteral("height")] = size.height();
  screens[0] = first;
  changed[QStringLiteral("screens")] = screens;
  apply(changed);
  QScreen* screen = QGuiApplication::primaryScreen();
  // A missing primary screen compares as an empty size, so the check fails instead of crashing.
  EXPECT_EQ(screen != nullptr ? screen->geometry().size() : QSize(), size);
}

ScreenSize::~ScreenSize() {
  // When no configuration could be read, there is nothing to restore.
  if (!m_before.isEmpty()) {
    apply(m_before);
  }
}

}  // namespace testing_support
