/*
 * Checks convertPageText, which turns an HTML quotation page into Big5 text with CRLF line ends,
 * and convertPage, which does the same from one file to another. Table-driven cases cover
 * pre-formatted text, entities, charsets, block layout and broken markup. Further tests check
 * three refusals: deep nesting and a tag left open inside the report are refused as corruption
 * with a readable reason, and a failed conversion writes no output file.
 */
#include "download/page_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/big5.h"
#include "test_support.h"

namespace download {
namespace {

using namespace kit::literals;

TEST(PageConverterTest, TurnsPagesIntoReportTextByTheRules) {
  // The head declares Big5 and holds a title, a style and a script whose text, even a <pre> inside
  // a string, must not reach the output.
  const std::string big5Meta =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">"
      "<title>t</title><style>p{}</style><script>var a='<pre>x</pre>';</script></head><body>";
  struct Case {
    const char* what;
    std::string html;
    std::string want;
  } cases[] = {
      {"pre-formatted text kept to the byte, trailing blanks too",
       big5Meta + "<pre>  1 ALPHA   1.20  \r\n\r\n   2 BETA</pre></body></html>",
       "  1 ALPHA   1.20  \r\n\r\n   2 BETA\r\n"},
      {"tags inside pre-formatted text removed, their text kept",
       big5Meta + "<pre>A <b>bold</b>  <a href=x>link</a> end \n</pre>", "A bold  link end \r\n"},
      {"entities give one character each",
       big5Meta + "<pre>&lt;a&gt; &amp; &quot;q&quot; x&nbsp;y &#65;&#x42;</pre>",
       "<a> & \"q\" x y AB\r\n"},
      {"Big5 text passes as it is, HKSCS included",
       big5Meta + "<pre>" + "恆生指數 "_b5 + "\xFA\x40" + "</pre>",
       "恆生指數 "_b5 + "\xFA\x40\r\n"},
      {"a UTF-8 page comes out in Big5",
       "<html><head><meta charset=\"utf-8\"></head><body><pre>報價 OK</pre></body></html>",
       "報價 OK"_b5 + "\r\n"},
      {"a character Big5 cannot hold keeps its width",
       "<html><head><meta charset=\"utf-8\"></head><body><pre>a\xE0\xB8\x81"
       "b\xEA\xB0\x80"
       "c</pre>"
       "</body></html>",
       "a?b??c\r\n"},
      {"bytes that are no Big5 character become \"?\" and the page is read on",
       big5Meta + "<pre>line one\nbad \xFF\xFF here\x81 x\nline three</pre><p>after</p>",
       "line one\r\nbad ?? here? x\r\nline three\r\nafter\r\n"},
      {"a page without a declared charset is read as Big5",
       "<html><body><pre>" + "其他資料"_b5 + "</pre></body></html>", "其他資料"_b5 + "\r\n"},
      {"blocks break lines, white space runs are one blank, cells are blank-separated",
       big5Meta + "<p>one\n   two</p><div>three</div>four<br>five<table><tr><td>a</td><td>b"
                  "</td></tr><tr><td>c</td></tr></table>",
       "one two\r\nthree\r\nfour\r\nfive\r\na b\r\nc\r\n"},
      {"head, script, style and comments give nothing",
       big5Meta + "<!-- <pre>hidden</pre> -->x</body></html>", "x\r\n"},
      {"broken markup is read as far as it goes",
       big5Meta + "<pre>open <b>never closed\nline 2</pre><p>after",
       "open never closed\r\nline 2\r\nafter\r\n"},
  };
  // Every output line, the last included, ends in CRLF, so a pre block closing without a newline
  // still gets one.
  for (const Case& c : cases) {
    auto text = convertPageText(c.html);
    ASSERT_TRUE(text.ok()) << c.what;
    EXPECT_EQ(*text, c.want) << c.what;
  }
}

// Tags nested deeper than any quotation page nests them are refused with the reason (once a
// crash); a page nested less deep is read whole, its text in order.
TEST(PageConverterTest, APageNestedTooDeepIsRefusedAndNoneCrashes) {
  // Builds a page whose report line precedes depth copies of open, then "end", then as many copies
  // of close; an empty close leaves every tag open.
  auto nested = [](int depth, const char* open, const char* close) {
    std::string page = "<html><body><pre>report</pre>";
    for (int i = 0; i < depth; ++i) {
      page += open;
    }
    page += "end";
    for (int i = 0; i < depth; ++i) {
      page += close;
    }
    return page + "</body></html>";
  };
  // 300000 repeats of "<div><b>" open 600000 tags, past the nesting limit, so the page is refused
  // as corruption rather than read to its end.
  auto deep = convertPageText(nested(300000, "<div><b>", ""));
  ASSERT_FALSE(deep.ok());
  EXPECT_TRUE(deep.status().isCorruption());
  EXPECT_NE(deep.status().message().find("nests its tags more than"), std::string::npos);
  // The same depth inside a pre block must be refused as well, so the limit holds inside
  // pre-formatted text too.
  auto deepPre = convertPageText("<pre>" + nested(300000, "<b>", "") + "</pre>");
  EXPECT_FALSE(deepPre.ok());
  // 1000 closed divs stay under the limit; the text keeps its order, the report line first and
  // then "end".
  auto fine = convertPageText(nested(1000, "<div>", "</div>"));
  ASSERT_TRUE(fine.ok()) << fine.status().message();
  EXPECT_EQ(*fine, "report\r\nend\r\n");

  testing_support::TempDir dir;
  std::ofstream(dir.file("deep.htm"), std::ios::binary) << nested(300000, "<div><b>", "");
  // Through files, the refusal names the input path and no output file is created.
  const xbase::Status s = convertPage(dir.file("deep.htm"), dir.file("out.txt"));
  EXPECT_TRUE(s.isCorruption());
  EXPECT_NE(s.message().find(dir.file("deep.htm")), std::string::npos) << s.message();
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
}

// A tag left open in the pre-formatted report takes every line up to its ">" with it, leaving no
// trace in the text: such a page is refused. The "<" of the report's own marks, the markup of a
// page break, tags that run over lines outside the report and comments pass.
TEST(PageConverterTest, ATagLeftOpenInTheReportRefusesThePage) {
  // Markup that closes one pre block and opens the next, as between printed pages; it is not a tag
  // left open.
  const std::string pageBreak = "</font></pre><pre><font size='1'>";
  const std::string head =
      "<html><head><meta http-equiv=\"Content-Type\"\r\n content=\"text/html; charset=big5\">"
      "</head><body><div\r\nclass=x>title</div><pre><font size='1'>\r\n";
  const std::string rows = "    1 ALPHA   1.20\r\n    5 BETA    1.30\r\n    8 GAMMA   1.40\r\n";
  const std::string tail = "</font></pre></body></html>";
  // Inserts what before the first occurrence of at in a page built of head, three rows and tail.
  auto with = [&](const std::string& at, const std::string& what) {
    std::string page = head + rows + tail;
    return page.insert(page.find(at), what);
  };
  struct Case {
    const char* what;
    std::string page;
    bool refused;
  } cases[] = {
      {"a tag left open before a row", with("    5 BETA", "<b "), true},
      {"a tag left open inside a row", with("1.30", "<font "), true},
      {"an end tag left open", with("    5 BETA", "</b "), true},
      {"a tag left open in the report's second block", with("    8 GAMMA", pageBreak + "<b "),
       true},
      {"page-break markup before a row and after a line", with("    5 BETA", pageBreak), false},
      {"the marks of the sales records",
       with("    5 BETA", "  9 DELTA  < 2,000-1.00 <2,000-1.00 > // ]< 1-1\r\n"), false},
      {"a tag closed on its line", with("1.30", "<b>"), false},
      {"a comment across lines", with("    5 BETA", "<!-- a\r\n b -->"), false},
  };
  // A page that converts must still hold its first and last rows whole, so the inserted text
  // swallowed no line; only a refused page is checked for the reason.
  for (const Case& c : cases) {
    auto text = convertPageText(c.page);
    EXPECT_EQ(!text.ok(), c.refused) << c.what;
    if (c.refused && !text.ok()) {
      EXPECT_TRUE(text.status().isCorruption()) << c.what;
      EXPECT_NE(text.status().message().find("damaged page, a tag left open in its report"),
                std::string::npos)
          << c.what << ": " << text.status().message();
    } else if (text.ok()) {
      EXPECT_NE(text->find("    1 ALPHA   1.20\r\n"), std::string::npos) << c.what;
      EXPECT_NE(text->find("    8 GAMMA   1.40\r\n"), std::string::npos) << c.what;
    }
  }
}

// A missing input fails without creating the output; a page holding only a pre block converts to
// its text plus CRLF.
TEST(PageConverterTest, WritesTheTextFileAndRefusesAMissingPage) {
  testing_support::TempDir dir;
  EXPECT_FALSE(convertPage(dir.file("none.htm"), dir.file("out.txt")).ok());
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
  std::ofstream(dir.file("p.htm"), std::ios::binary) << "<pre>x</pre>";
  ASSERT_TRUE(convertPage(dir.file("p.htm"), dir.file("out.txt")).ok());
  std::ifstream in(dir.file("out.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "x\r\n");
}

}  // namespace
}  // namespace download
