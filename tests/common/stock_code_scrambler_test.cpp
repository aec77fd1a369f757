#include "common/stock_code_scrambler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

#include "common/app_state.h"
#include "platform/text/big5.h"

namespace common {
namespace {

using namespace kit::literals;

bool inAlphabet(unsigned char c) {
  return c >= 0x21 && c <= 0x7E && c != '"' && c != '\'' && c != '\\' && c != ',';
}

std::string randomText(std::mt19937& rng, size_t length) {
  std::string t(length, ' ');
  for (char& c : t) {
    c = static_cast<char>(rng() % 256);
  }
  return t;
}

class StCodeSeedScope {
 public:
  explicit StCodeSeedScope(std::string seed) : saved_(app().pStCodeSeed) {
    app().pStCodeSeed = std::move(seed);
  }
  ~StCodeSeedScope() { app().pStCodeSeed = saved_; }

 private:
  std::string saved_;
};

TEST(StCodeTest, EveryStockCodeHasItsOwnSevenCharactersAndComesBack) {
  for (const char* seed : {kDefaultStCodeSeed, "abcdef"}) {
    SCOPED_TRACE(seed);
    StCodeSeedScope scope(seed);
    std::unordered_set<std::string> seen;
    for (int code = 0; code <= 99999; ++code) {
      const std::string s = STENCODE(code);
      ASSERT_EQ(s.size(), 7u) << code;
      for (char c : s) {
        ASSERT_TRUE(inAlphabet(static_cast<unsigned char>(c))) << code << " " << s;
      }
      ASSERT_TRUE(seen.insert(s).second) << "code " << code << " repeats " << s;
      ASSERT_EQ(STDECODE(s), code) << s;
    }
  }
}

TEST(StCodeTest, EarlierSixCharacterFormDecodes) {
  StCodeSeedScope scope(kDefaultStCodeSeed);
  // 135888 = 1 * 97 + 135791: the unscrambled digits of the code 1 without the leading zero.
  EXPECT_EQ(STDECODE(DFDECODE("135888", app().pStCodeSeed)), 1);
  // A text that STENCODE did not make need not give a whole code.
  EXPECT_NE(STDECODE(DFDECODE("0000001", app().pStCodeSeed)), 0);
}

// Data files and the StCode2 keys of the daily tables are written with these values: a change of
// the scrambler that alters them makes existing data unreadable.
TEST(StCodeTest, StoredFormIsStable) {
  StCodeSeedScope scope(kDefaultStCodeSeed);
  EXPECT_EQ(STENCODE(0), "+jx8]t@");
  EXPECT_EQ(STENCODE(5), "+jxg=j[");
  EXPECT_EQ(STENCODE(99999), "t<x8It!");
  EXPECT_EQ(DFDECODE("CHECKSUM 00005,20190307,12.500", kDefaultDecodeSeed),
            "CHECKSUM l~iXc,]9<EnTJZ,d/Q^n4");
}

TEST(DfdecodeTest, IsItsOwnInverseAndKeepsTheLength) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    const std::string key = randomText(rng, rng() % 13);
    const size_t length = round % 100 == 0 ? 5000 + rng() % 100 : rng() % 300;
    const std::string text = randomText(rng, length);
    const std::string once = DFDECODE(text, key);
    ASSERT_EQ(once.size(), text.size());
    ASSERT_EQ(DFDECODE(once, key), text) << "round " << round;
  }
}

TEST(DfdecodeTest, IsKeyed) {
  const std::string text = "00123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_NE(DFDECODE(text, kDefaultStCodeSeed), DFDECODE(text, kDefaultDecodeSeed));
  EXPECT_NE(DFDECODE(text, "qvtlzr"), DFDECODE(text, "qvtlzs"));
}

// What a scrambled line may and may not contain: only characters of the alphabet change, only
// into characters of the alphabet, and every one of them changes from place 8 on.
TEST(DfdecodeTest, KeepsFilesSafe) {
  std::mt19937 rng(11);
  for (const std::string& key : {std::string(kDefaultStCodeSeed), std::string(kDefaultDecodeSeed),
                                 std::string("k"), std::string()}) {
    SCOPED_TRACE(key);
    for (int round = 0; round < 200; ++round) {
      const std::string text = randomText(rng, 1 + rng() % 200);
      const std::string out = DFDECODE(text, key);
      for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto d = static_cast<unsigned char>(out[i]);
        if (kit::isBig5Lead(c) && i + 1 < text.size()) {
          ASSERT_EQ(out.substr(i, 2), text.substr(i, 2)) << "Big5 character at " << i;
          ++i;
        } else if (!inAlphabet(c)) {
          ASSERT_EQ(d, c) << "at " << i;  // blank, CR, LF, quote, comma, high byte
        } else {
          ASSERT_TRUE(inAlphabet(d)) << "at " << i;
          if (i >= 8) {
            ASSERT_NE(d, c) << "at " << i;
          }
        }
      }
    }
  }
}

// Record lines are mostly plain ASCII with a few Big5 names: every byte at a place changes as
// that byte alone at that place does (there after bytes that are never scrambled), and a Big5
// character stays whole even where its second byte is a letter.
TEST(DfdecodeTest, PlainRunsAndBig5CharactersMixed) {
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const size_t length = 1 + rng() % 200;
    while (text.size() < length) {
      if (rng() % 6 == 0) {
        text += static_cast<char>(0xA4 + rng() % 0x50);  // lead byte
        text += static_cast<char>(0x40 + rng() % 0x3F);  // second byte, a letter or sign
      } else {
        text += static_cast<char>(0x20 + rng() % 0x5F);  // printable ASCII
      }
    }
    const std::string out = DFDECODE(text, kDefaultDecodeSeed);
    ASSERT_EQ(out.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (kit::isBig5Lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
        ASSERT_EQ(out.substr(i, 2), text.substr(i, 2)) << "round " << round << " at " << i;
        ++i;
        continue;
      }
      const std::string alone = DFDECODE(std::string(i, '\xff') + text[i], kDefaultDecodeSeed);
      ASSERT_EQ(out[i], alone[i]) << "round " << round << " at " << i;
    }
  }
}

TEST(DfdecodeTest, BeginsWithChecksumOnlyWhenThePlainTextDoes) {
  const std::string mark = "CHECKSUM";
  for (const std::string& key :
       {std::string(kDefaultStCodeSeed), std::string(kDefaultDecodeSeed), std::string("x1")}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(DFDECODE(mark + " 12345\r\n", key).substr(0, 8), mark);
    for (size_t place = 0; place < mark.size(); ++place) {
      for (int c = 0; c < 256; ++c) {
        std::string text = mark;
        text[place] = static_cast<char>(c);
        const std::string out = DFDECODE(text, key);
        ASSERT_EQ(out[place] == mark[place], c == static_cast<unsigned char>(mark[place]))
            << "place " << place << " char " << c;
      }
    }
  }
}

TEST(DfdecodeTest, LeavesChineseCharactersWhole) {
  // 一 A4 40 and 乙 A4 41: second bytes in the ASCII range of the alphabet.
  const std::string chinese = "一乙長江實業"_b5;
  ASSERT_EQ(chinese.substr(0, 4), std::string("\xA4\x40\xA4\x41"));
  const std::string line = "00001," + chinese + ",ABC";
  const std::string out = DFDECODE(line, kDefaultDecodeSeed);
  EXPECT_EQ(out.substr(6, chinese.size()), chinese);
  EXPECT_EQ(out[5], ',');
  EXPECT_NE(out.substr(0, 5), "00001");
  EXPECT_EQ(DFDECODE(out, kDefaultDecodeSeed), line);
}

}  // namespace
}  // namespace common
