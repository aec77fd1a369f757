#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/picture_window.h"

namespace chart {

// A display without a screen: its window hands out the events of a script, then those the owner
// posted, in the order they were queued, and closes when nothing is left. `onEvent` runs before
// each event is handed out, with the number of events handed out so far.
class ScriptedPictureDisplay : public kit::PictureDisplay {
 public:
  ScriptedPictureDisplay(int width, int height) : m_width(width), m_height(height) {}

  std::deque<kit::PictureEvent> script;
  std::vector<std::string> titles;
  int presented = 0;
  // The wait pointer: shown now, and every change of it in order.
  bool busy = false;
  std::vector<bool> busyChanges;
  std::function<void(int handedOut)> onEvent;
  // The handler of a window fed by events (deliverTo); deliver() hands it the script.
  std::function<void(const kit::PictureEvent&)> handler;
  void deliver() {
    while (!script.empty() && handler) {
      kit::PictureEvent e = script.front();
      script.pop_front();
      std::function<void(const kit::PictureEvent&)> h = handler;
      h(e);
    }
  }
  // The controls of the window opened last, with their state now.
  struct Control {
    kit::PictureControl control;
    bool enabled = true;
  };
  std::vector<Control> controls;
  Control* control(const std::string& id) {
    for (Control& c : controls) {
      if (c.control.id == id) {
        return &c;
      }
    }
    return nullptr;
  }
  void use(const std::string& id, int value = 0) {
    script.push_back({kit::PictureEvent::Kind::kControl, value, 0, 0, id});
  }

  static kit::PictureEvent key(int code) { return {kit::PictureEvent::Kind::kKey, code, 0, 0}; }
  void type(const std::string& text) {
    for (char c : text) {
      script.push_back(key(static_cast<unsigned char>(c)));
    }
  }

  int desktopWidth() const override { return m_width; }
  int desktopHeight() const override { return m_height; }
  std::unique_ptr<kit::PictureWindow> open(const kit::PictureWindowSpec& spec) override {
    titles.push_back(spec.title);
    controls.clear();
    return std::make_unique<Window>(*this);
  }

 private:
  class Window : public kit::PictureWindow {
   public:
    explicit Window(ScriptedPictureDisplay& display) : m_display(display) {}
    void present(const kit::PicturePixels&) override { ++m_display.presented; }
    kit::PictureEvent next() override {
      if (m_display.onEvent) {
        m_display.onEvent(m_handedOut);
      }
      ++m_handedOut;
      if (m_display.script.empty()) {
        return {kit::PictureEvent::Kind::kClose, 0, 0, 0};
      }
      kit::PictureEvent e = m_display.script.front();
      m_display.script.pop_front();
      return e;
    }
    void post(const kit::PictureEvent& event) override { m_display.script.push_back(event); }
    void deliverTo(std::function<void(const kit::PictureEvent&)> handler) override {
      m_display.handler = std::move(handler);
    }
    void setTitle(const std::string&) override {}
    void setBusy(bool busy) override {
      m_display.busy = busy;
      m_display.busyChanges.push_back(busy);
    }
    void addControl(const kit::PictureControl& control) override {
      m_display.controls.push_back({control, true});
    }
    void setControlValue(const std::string& id, int value) override {
      if (Control* c = m_display.control(id)) {
        c->control.value = value;
      }
    }
    void setControlCaption(const std::string& id, const std::string& caption) override {
      if (Control* c = m_display.control(id)) {
        c->control.caption = caption;
      }
    }
    void setControlEnabled(const std::string& id, bool enabled) override {
      if (Control* c = m_display.control(id)) {
        c->enabled = enabled;
      }
    }
    void setControlFont(const std::string& id, const std::string& family, int points) override {
      if (Control* c = m_display.control(id)) {
        c->control.fontFamily = family;
        c->control.fontPoints = points;
      }
    }

   private:
    ScriptedPictureDisplay& m_display;
    int m_handedOut = 0;
  };

  int m_width;
  int m_height;
};

}  // namespace chart
