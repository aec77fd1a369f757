/*
 * Checks conversion between Big5 bytes and UTF-8. A byte that cannot start a Big5 pair, including
 * a lead byte at the end or before a control character, decodes as its code page 437 glyph.
 * Encoding writes "?" for anything Big5 lacks and for broken UTF-8.
 */
#include "platform/text/big5.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

using namespace kit::literals;

struct Decoding {
  const char* name;
  std::string bytes;
  std::string utf8;
};

TEST(Big5Test, BytesThatStartNoBig5CharacterShowAsCodePage437) {
  const Decoding cases[] = {
      {"ordinal before a full stop", "Unable to lock Record n\247.", "Unable to lock Record nº."},
      {"degree before a blank", "2\370 control", "2° control"},
      {"accent at the end", "Alt+\212", "Alt+è"},
      {"squares around a word", "\376 Tables \376", "■ Tables ■"},
      {"byte below the lead range", "\200A", "ÇA"},
      {"lead byte cut at the end", "總共"_b5 + "\244", "總共ñ"},
      {"lead byte before a control", std::string("\244\n") + "總"_b5, "ñ\n總"},
      {"Chinese and ASCII", "總共 12 股"_b5, "總共 12 股"},
      {"composed character", "\210\142", "Ê̄"},
  };
  for (const Decoding& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(big5ToUtf8(c.bytes), c.utf8);
  }
}

TEST(Big5Test, EncodingKeepsComposedCharactersAndMarksTheOnesBig5Lacks) {
  // A letter with a combining mark encodes to one pair that differs from the pair for the bare
  // letter.
  EXPECT_EQ(utf8ToBig5("Ê̄"), "\210\142");
  EXPECT_EQ(utf8ToBig5("Ê"), "\210\146");
  EXPECT_EQ(utf8ToBig5("總共 A"), "\301\140\246\100 A");
  EXPECT_EQ(utf8ToBig5("n\u00BA."), "n?.");
  EXPECT_EQ(utf8ToBig5("a\xFF"
                       "b"),
            "a?b");  // broken UTF-8
}

TEST(Big5Test, LongTextsConvertWhole) {
  std::string utf8;
  std::string mixed;
  std::string mixedUtf8;
  // 3000 repetitions make inputs far longer than any single case above, so a conversion that
  // stopped early would fail.
  for (int i = 0; i < 3000; ++i) {
    utf8 += "總共 é ";
    mixed += "總"_b5 + "\370 ";  // a lead byte before a blank pairs with nothing
    mixedUtf8 += "總° ";
  }
  EXPECT_TRUE(big5ToUtf8(utf8ToBig5(utf8)) == utf8);
  EXPECT_TRUE(big5ToUtf8(mixed) == mixedUtf8);
}

}  // namespace
}  // namespace kit
