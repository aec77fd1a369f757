#include "download/page_converter.h"

#include <iconv.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace download {
namespace {

bool isWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// The code point of the UTF-8 sequence at `p` (at most `left` bytes) and its length.
uint32_t decodeUtf8(const unsigned char* p, size_t left, size_t& length) {
  const unsigned char c = p[0];
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (n > left) {
    n = left;
  }
  uint32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  length = n;
  return cp;
}

// UTF-8 into Big5-HKSCS; a character it cannot hold becomes "?" or, when wide, "??".
std::string toBig5(const std::string& utf8) {
  iconv_t cd = iconv_open("BIG5-HKSCS", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return std::string(utf8.size(), '?');
  }
  std::string out;
  out.reserve(utf8.size());
  char buf[16384];
  char* src = const_cast<char*>(utf8.data());
  size_t srcLeft = utf8.size();
  bool flushing = false;
  for (;;) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    const size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                              : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    const int error = errno;
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r != static_cast<size_t>(-1)) {
      if (flushing) {
        break;
      }
      flushing = true;
      continue;
    }
    if (error == E2BIG) {
      continue;
    }
    // A character Big5-HKSCS does not hold, or a cut sequence at the end.
    size_t length = 1;
    const uint32_t cp = decodeUtf8(reinterpret_cast<const unsigned char*>(src), srcLeft, length);
    out += isWide(cp) ? "??" : "?";
    src += length;
    srcLeft -= length;
  }
  iconv_close(cd);
  return out;
}

bool named(const xmlNode* node, const char* name) {
  return node->name != nullptr &&
         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool isBlock(const xmlNode* node) {
  static const char* const blocks[] = {
      "p",       "div",     "tr",         "table",   "h1",   "h2",      "h3",
      "h4",      "h5",      "h6",         "li",      "ul",   "ol",      "dl",
      "dt",      "dd",      "hr",         "center",  "form", "title",   "tbody",
      "thead",   "tfoot",   "blockquote", "address", "body", "caption", "fieldset",
      "section", "article", "header",     "footer",  "nav"};
  for (const char* b : blocks) {
    if (named(node, b)) {
      return true;
    }
  }
  return false;
}

// Deeper than this a page is no quotation page (they nest a few levels).
constexpr size_t kMaxTagDepth = 4096;

bool isDropped(const xmlNode* node) {
  return named(node, "head") || named(node, "script") || named(node, "style");
}

// Builds the text in UTF-8; converted to Big5 once at the end. The document tree is walked
// without recursion, so a page of any depth cannot exhaust the stack; a page nested deeper than
// kMaxTagDepth is refused all the same, as no quotation page is built like that.
class TextBuilder {
 public:
  // False when the tree is deeper than kMaxTagDepth.
  bool walk(const xmlNode* first) {
    // Each level: the next node to visit, and whether the element whose children they are is a
    // block (its end ends the line).
    struct Level {
      const xmlNode* next;
      bool block;
    };
    std::vector<Level> levels{{first, false}};
    while (!levels.empty()) {
      const xmlNode* node = levels.back().next;
      if (node == nullptr) {
        const bool block = levels.back().block;
        levels.pop_back();
        if (block) {
          endLine(false);
        }
        continue;
      }
      levels.back().next = node->next;
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        addText(reinterpret_cast<const char*>(node->content));
        continue;
      }
      if (node->type != XML_ELEMENT_NODE || isDropped(node)) {
        continue;
      }
      if (named(node, "pre") || named(node, "xmp") || named(node, "plaintext") ||
          named(node, "listing")) {
        endLine(false);
        std::string pre;
        if (!collect(node->children, pre, levels.size())) {
          return false;
        }
        // A line end right after the opening tag belongs to the markup, not to the text.
        addPre(pre.compare(0, 2, "\r\n") == 0 ? pre.substr(2)
               : pre.compare(0, 1, "\n") == 0 ? pre.substr(1)
                                              : pre);
        continue;
      }
      if (named(node, "br")) {
        endLine(true);
        continue;
      }
      const bool block = isBlock(node);
      if (block) {
        endLine(false);
      }
      if ((named(node, "td") || named(node, "th")) && m_cellsInRow++ > 0) {
        m_pendingBlank = true;
      }
      if (named(node, "tr")) {
        m_cellsInRow = 0;
      }
      if (levels.size() >= kMaxTagDepth) {
        return false;
      }
      levels.push_back({node->children, block});
    }
    return true;
  }

  std::string finish() {
    endLine(false);
    return toBig5(m_out);
  }

 private:
  static bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }

  void addText(const char* text) {
    if (text == nullptr) {
      return;
    }
    for (const char* p = text; *p != 0; ++p) {
      if (isSpace(*p)) {
        m_pendingBlank = true;
        continue;
      }
      if (m_pendingBlank && !m_line.empty()) {
        m_line += ' ';
      }
      m_pendingBlank = false;
      // U+00A0 (no-break space) is a blank of its own.
      if (static_cast<unsigned char>(p[0]) == 0xC2 && static_cast<unsigned char>(p[1]) == 0xA0) {
        m_line += ' ';
        ++p;
        continue;
      }
      m_line += *p;
    }
  }

  void endLine(bool always) {
    size_t end = m_line.find_last_not_of(' ');
    size_t start = m_line.find_first_not_of(' ');
    if (start != std::string::npos) {
      m_out.append(m_line, start, end - start + 1);
      m_out += "\r\n";
    } else if (always) {
      m_out += "\r\n";
    }
    m_line.clear();
    m_pendingBlank = false;
  }

  // The text of pre-formatted content, tags removed, <br> a line end; false when it nests
  // deeper than kMaxTagDepth counted from `depth`.
  static bool collect(const xmlNode* first, std::string& out, size_t depth) {
    std::vector<const xmlNode*> next{first};
    while (!next.empty()) {
      const xmlNode* node = next.back();
      if (node == nullptr) {
        next.pop_back();
        continue;
      }
      next.back() = node->next;
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (node->content != nullptr) {
          out += reinterpret_cast<const char*>(node->content);
        }
      } else if (node->type == XML_ELEMENT_NODE && !isDropped(node)) {
        if (named(node, "br")) {
          out += '\n';
        } else {
          if (depth + next.size() >= kMaxTagDepth) {
            return false;
          }
          next.push_back(node->children);
        }
      }
    }
    return true;
  }

  void addPre(const std::string& pre) {
    std::string line;
    for (size_t i = 0; i < pre.size(); ++i) {
      const char c = pre[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < pre.size() && pre[i + 1] == '\n') {
          ++i;
        }
        m_out += line;
        m_out += "\r\n";
        line.clear();
      } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < pre.size() &&
                 static_cast<unsigned char>(pre[i + 1]) == 0xA0) {
        line += ' ';
        ++i;
      } else {
        line += c;
      }
    }
    if (!line.empty()) {
      m_out += line;
      m_out += "\r\n";
    }
  }

  std::string m_out;
  std::string m_line;
  bool m_pendingBlank = false;
  int m_cellsInRow = 0;
};

// The charset the page declares, as libxml2 should read it.
std::string declaredCharset(std::string_view html) {
  std::string head(html.substr(0, 4096));
  for (char& c : head) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  std::string name;
  for (const char* key : {"charset=", "encoding="}) {
    size_t at = head.find(key);
    if (at == std::string::npos) {
      continue;
    }
    at += std::strlen(key);
    while (at < head.size() && (head[at] == '"' || head[at] == '\'' || head[at] == ' ')) {
      ++at;
    }
    while (at < head.size() && (std::isalnum(static_cast<unsigned char>(head[at])) ||
                                head[at] == '-' || head[at] == '_')) {
      name += head[at++];
    }
    break;
  }
  if (name.empty() || name.find("big5") != std::string::npos || name == "big-5" ||
      name == "cp950") {
    return "BIG5-HKSCS";
  }
  if (name == "utf8") {
    return "UTF-8";
  }
  return name;
}

// The page with every byte that does not begin a character of `charset` replaced by "?", so
// that the parser, which stops at the first such byte, reads the whole page; a broken two-byte
// character becomes "??" and keeps its width.
std::string readableIn(std::string_view page, const std::string& charset) {
  std::string bytes(page);
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return bytes;  // a charset iconv does not know: the parser says what it makes of it
  }
  char out[16384];
  size_t at = 0;
  while (at < bytes.size()) {
    char* src = bytes.data() + at;
    size_t left = bytes.size() - at;
    char* dst = out;
    size_t room = sizeof out;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    const int error = errno;
    at = static_cast<size_t>(src - bytes.data());
    if (r == static_cast<size_t>(-1) && error != E2BIG && at < bytes.size()) {
      bytes[at++] = '?';
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return bytes;
}

bool isTagLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A tag left open in the pre-formatted report: a tag within <pre> whose ">" stands on a later
// line. The parser takes everything up to that ">" for the tag, so the lines of the report in
// between are lost without a trace in the text. The start of the tag, or "" when there is none.
// ("<" and ">" are never the second byte of a Big5 character, so the bytes of the page can be
// searched as they are.)
std::string_view tagLeftOpenInReport(std::string_view html) {
  int pre = 0;
  size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.compare(at, 4, "<!--") == 0) {
      // A comment: to its end. One never closed hides the rest of the page, which the report's
      // own checks find.
      const size_t end = html.find("-->", at + 4);
      if (end == std::string_view::npos) {
        return {};
      }
      at = end + 3;
      continue;
    }
    size_t name = at + 1;
    const bool closing = name < html.size() && html[name] == '/';
    name += closing ? 1 : 0;
    if (name >= html.size() || !isTagLetter(html[name])) {
      ++at;  // a "<" of the text
      continue;
    }
    const size_t end = std::min(html.find('>', name), html.size());
    const std::string_view tag = html.substr(at, end - at);
    if (pre > 0 && tag.find_first_of("\r\n") != std::string_view::npos) {
      return tag.substr(0, tag.find_first_of("\r\n"));
    }
    std::string tagName;
    for (size_t k = name; k < end && isTagLetter(html[k]); ++k) {
      tagName += static_cast<char>(html[k] | 0x20);
    }
    if (tagName == "pre") {
      pre = closing ? std::max(pre - 1, 0) : pre + 1;
    }
    at = end;
  }
  return {};
}

}  // namespace

xbase::Result<std::string> convertPageText(std::string_view page) {
  if (const std::string_view tag = tagLeftOpenInReport(page); !tag.empty()) {
    return xbase::Status::Corruption(
        "damaged page, a tag left open in its report takes the lines behind it: " +
        std::string(tag.substr(0, 60)));
  }
  const std::string charset = declaredCharset(page);
  const std::string html = readableIn(page, charset);
  const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                      HTML_PARSE_NONET | XML_PARSE_HUGE;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, charset.c_str(), options),
      xmlFreeDoc);
  if (!doc) {
    return std::string();
  }
  TextBuilder builder;
  if (!builder.walk(xmlDocGetRootElement(doc.get()))) {
    return xbase::Status::Corruption("the page nests its tags more than " +
                                     std::to_string(kMaxTagDepth) +
                                     " deep: it is no daily quotation page");
  }
  return builder.finish();
}

xbase::Status convertPage(const std::string& pagePath, const std::string& textPath) {
  std::ifstream in(pagePath, std::ios::binary);
  if (!in) {
    return xbase::Status::NotFound(pagePath + ": cannot find the page");
  }
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (html.size() > static_cast<size_t>(INT32_MAX)) {
    return xbase::Status::InvalidArgument(pagePath + ": the page is too large");
  }
  const xbase::Result<std::string> converted = convertPageText(html);
  if (!converted.ok()) {
    return xbase::Status::Corruption(pagePath + ": " + converted.status().message());
  }
  const std::string& text = converted.value();
  const std::string temp = textPath + ".~part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      out.close();
      std::remove(temp.c_str());
      return xbase::Status::IoError(textPath + ": cannot write");
    }
  }
  if (std::rename(temp.c_str(), textPath.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    return xbase::Status::IoError(textPath + ": cannot write: " + why);
  }
  return xbase::Status::Ok();
}

}  // namespace download
