#include "chart/window/chart_window.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_load.h"
#include "chart/engine/chart_tables.h"
#include "chart/engine/readouts.h"
#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/language.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

using namespace kit::literals;
using Kind = kit::PictureEvent::Kind;

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kLeft = 19;
constexpr int kRight = 4;
constexpr int kPageUp = 18;
constexpr int kPageDown = 3;
// The fixed layout needs a drawing area this high; a smaller desktop scrolls the window.
constexpr int kSmallestDesktopHeight = 768;

std::atomic<int> g_titleCounter{64};

std::string lastFive(const std::string& text) {
  return text.size() > 5 ? text.substr(text.size() - 5) : text;
}

}  // namespace

ChartWindow::ChartWindow(std::vector<std::string> codes, int codePos)
    : m_codes(std::move(codes)), m_codePos(codePos) {
  if (m_codePos < 0 || m_codePos > static_cast<int>(m_codes.size())) {
    m_codePos = m_codes.empty() ? 0 : 1;
  }
}

char ChartWindow::nextTitleLetter() {
  int expected = g_titleCounter.load();
  int next = 0;
  do {
    next = expected + 1 > 'Z' ? 'A' : expected + 1;
  } while (!g_titleCounter.compare_exchange_weak(expected, next));
  return static_cast<char>(next);
}

void ChartWindow::run(kit::PictureDisplay& display, const std::string& codeText,
                      ChartTables* tables, bool ownThread) {
  std::string title = common::engChi("TolvoStock-Chart", "藍葉林-圖表"_b5);
  gfx::Size desktop{display.desktopWidth(),
                    std::max(display.desktopHeight(), kSmallestDesktopHeight)};
  initChartState(m_state, desktop, readChartSettings());
  if (m_texts != nullptr) {
    m_state.oPs.takeTextsDown(m_texts);
  }
  setDatesAndTrades(m_state);
  if (m_state.xIsTlTrade && tables != nullptr) {
    tables->OPENTLTRADEDBF(m_state);
  }
  if (ownThread) {
    title = common::engChi("Chart ", "圖表 "_b5) + std::string(1, nextTitleLetter());
  }
  m_window = display.open({title, m_state.xOuterX2, m_state.xOuterY2});
  PUSHSCRMISC(m_state);
  DRAWGRID(m_state);
  present();
  std::string code = xbase::allTrim(codeText);
  if (!code.empty()) {
    postCode(code);
  }
  while (handle(m_window->next())) {
    present();
  }
  m_window.reset();
}

bool ChartWindow::handle(const kit::PictureEvent& event) {
  ChartState& s = m_state;
  switch (event.kind) {
    case Kind::kClose:
      return false;
    case Kind::kKey:
      if (event.key == kEsc) {
        return false;
      }
      if (event.key == kLeft || event.key == kRight) {
        MOVELEFTRIGHTKEY(s, event.key == kLeft ? "LEFT" : "RIGHT");
      } else if (!s.xIsSyncChart || s.xSyncChCt <= 4) {
        pressKey(event.key);
        if (!s.xDlyAry.empty()) {
          SAYCLOSEPRICELINE(s, s.xDlyAry.size());
        }
      }
      return true;
    case Kind::kClick:
      if (!s.xIsSyncChart && s.xPenType == "CO") {
        s.xCursorX = event.x;
        s.xCursorY = event.y;
        SAYCLOSEPRICEFULL(s, event.x, event.y);
      }
      return true;
    case Kind::kActivate:
      s.xOldCursorX = 0;
      s.xOldCursorY = 0;
      return true;
    default:
      return true;
  }
}

void ChartWindow::pressKey(int key) {
  ChartState& s = m_state;
  if (key == kPageUp || key == kPageDown) {
    stepStock(key == kPageUp ? -1 : 1);
    return;
  }
  bool enter = false;
  if (key == kEnter) {
    if (m_codeStr.empty() && !m_prevCode.empty()) {
      m_codeStr = m_prevCode;
    }
    enter = true;
  } else if (key > 0 && key < 256 && std::isdigit(key)) {
    m_codeStr += static_cast<char>(key);
    showCode();
  }
  if (!enter) {
    return;
  }
  m_codeStr = lastFive(m_codeStr);
  int code = m_codeStr.empty() ? 0 : std::stoi(m_codeStr);
  s.xMagnifyRatio = 0;
  loadAndDrawStock(s, code);
  showCode();
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
  if (!m_codeStr.empty()) {
    m_prevCode = m_codeStr;
  }
  m_codeStr.clear();
}

void ChartWindow::stepStock(int step) {
  bool up = step < 0;
  if (m_codePos != 0) {
    int count = static_cast<int>(m_codes.size());
    int next = m_codePos + step;
    if (next < 1 || next > count) {
      m_codePos = std::clamp(next, count == 0 ? 0 : 1, count);
      up ? prompt("Top Reach !", "已經是頂部 !"_b5) : prompt("Bottom Reach !", "已經是底部 !"_b5);
      return;
    }
    m_codePos = next;
    postCode(xbase::allTrim(m_codes[static_cast<size_t>(m_codePos - 1)]));
    return;
  }
  xbase::WorkArea* stock = xbase::Workspace::active().find("STMAST");
  if (stock == nullptr) {
    return;
  }
  bool atEnd = !stock->skip(step).ok() || (up ? stock->bof() : stock->eof());
  if (atEnd) {
    if (!up) {
      (void)stock->goBottom();
    }
    up ? prompt("Begin of file !", "已經是頂部 !"_b5) : prompt("End of file !", "已經是底部 !"_b5);
    return;
  }
  xbase::Result<xbase::Value> code = stock->field("StCode");
  if (code.ok() && code->isNumber()) {
    postCode(std::to_string(static_cast<int>(code->number())));
  }
}

void ChartWindow::postCode(const std::string& text) {
  m_codeStr.clear();
  for (char c : text) {
    m_window->post({Kind::kKey, static_cast<unsigned char>(c), 0, 0});
  }
  m_window->post({Kind::kKey, kEnter, 0, 0});
}

void ChartWindow::showCode() {
  ChartState& s = m_state;
  if (!s.oScrCode.isNull()) {
    s.oPs.restore({s.xInnerX2 - 50, s.xInnerY1 - 40}, s.oScrCode);
  }
  s.oPs.setFont(s.font(FontId::k13));
  s.oPs.setColor(s.colors.xBlackYellow);
  s.oPs.text({s.xInnerX2 - 50, s.xInnerY1 - 40},
             lastFive(m_codeStr.empty() ? m_prevCode : m_codeStr));
}

void ChartWindow::prompt(const std::string& english, const std::string& chinese) {
  present();
  kit::ui().box(kit::BoxKind::kInfo, common::engChi("Prompt ", "提示 "_b5),
                common::engChi(english, chinese), {"OK"}, 1);
}

void ChartWindow::present() {
  const QImage& image = m_state.oPs.space().image();
  m_window->present(
      {image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())});
}

void XSTM500(const std::string& codeText) {
  common::AppState& app = common::app();
  ChartTables tables;
  tables.CHKPREOPEN();
  if (tables.OPENDBF()) {
    tables.OPENNTX();
    kit::PictureDisplay* display = kit::pictureDisplay();
    if (display != nullptr) {
      ChartWindow window(app.p500CodeAry, app.p500CodePos);
      window.run(*display, codeText, &tables);
      storeChartSettings(window.state());
    }
  }
  tables.RESPREOPEN();
  tables.CLOSEDBF();
  app.p500CodeAry.clear();
  app.p500CodePos = 0;
}

void installChartWindow() {
  common::chartWindowHook() = [](const std::string& code) { XSTM500(code); };
  kit::ScreenRegistry::global().add("STM500", [] { XSTM500(); });
}

}  // namespace chart
