#include "platform/xbase/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace xbase {
namespace {

struct StrCase {
  double n;
  int width;
  int decimals;
  const char* expected;
};

TEST(NumberTextTest, StrRoundsHalfAwayFromZeroIntoAnExactWidth) {
  const StrCase kCases[] = {
      {2.675, 5, 2, " 2.68"},  // stored as 2.67499999...
      {1.005, 5, 2, " 1.01"},
      {-2.675, 6, 2, " -2.68"},
      {1.15 * 3, 4, 1, " 3.5"},  // computes as 3.4499999999999997
      {2.5, 3, 0, "  3"},
      {-2.5, 3, 0, " -3"},
      {0.5, 1, 0, "1"},
      {2.344, 5, 2, " 2.34"},
      {9.995, 5, 2, "10.00"},
      {0.1, 5, 3, "0.100"},
      {-1.234, 6, 2, " -1.23"},
      {1234567.0, 10, 0, "   1234567"},
      {42.0, 10, 0, "        42"},
      {0.0, 10, 0, "         0"},
      {0.0, 4, 2, "0.00"},
  };
  for (const StrCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.n << " (" << c.width << "," << c.decimals << ")");
    EXPECT_EQ(str(c.n, c.width, c.decimals), c.expected);
  }
}

TEST(NumberTextTest, StrDefaultsToTenPositionsAndNoDecimals) {
  EXPECT_EQ(str(42), "        42");
  EXPECT_EQ(str(2.5), "         3");
}

TEST(NumberTextTest, StrOfANegativeZeroShowsNoSign) {
  EXPECT_EQ(str(-0.004, 5, 2), " 0.00");
  EXPECT_EQ(str(-0.0, 3, 0), "  0");
  EXPECT_EQ(str(-0.4, 2, 0), " 0");
}

TEST(NumberTextTest, StrFillsTheWidthWithAsterisksWhenTheNumberDoesNotFit) {
  const StrCase kCases[] = {
      {12345.0, 4, 0, "****"},
      {123.0, 3, 0, "123"},
      {-123.0, 3, 0, "***"},  // the sign needs a position too
      {-12.0, 3, 0, "-12"},
      {9.995, 4, 2, "****"},  // fits only before rounding
      {1.5, 2, 1, "**"},
      {std::numeric_limits<double>::quiet_NaN(), 5, 0, "*****"},
      {std::numeric_limits<double>::infinity(), 3, 0, "***"},
      {1e300, 20, 0, "********************"},
  };
  for (const StrCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.n << " (" << c.width << "," << c.decimals << ")");
    EXPECT_EQ(str(c.n, c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(str(5.0, 0, 0), "");
}

// Amounts of the exchange's turnover columns run to hundreds of billions: a real fraction just
// under a half still rounds down there, and whole numbers stay exact.
TEST(NumberTextTest, StrKeepsLargeAmountsExact) {
  const StrCase kCases[] = {
      {123456789012.49, 15, 0, "   123456789012"},
      {123456789012.5, 15, 0, "   123456789013"},
      {12345678901234.0, 14, 0, "12345678901234"},
      {99999999999.0, 11, 0, "99999999999"},
      {1234567890.12, 13, 2, "1234567890.12"},
      {4503599627370497.0, 16, 0, "4503599627370497"},
      {1e6, 35, 11, "                1000000.00000000000"},
  };
  for (const StrCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.expected);
    EXPECT_EQ(str(c.n, c.width, c.decimals), c.expected);
  }
}

// Whole numbers of every width, signed or not, written as printf writes them, or asterisks
// when the digits and the sign do not fit; with decimals the digits gain a point and zeros.
TEST(NumberTextTest, StrWritesWholeNumbersAsPrintfDoes) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100'000; ++i) {
    // Up to 16 digits, 15 with the decimals: the scaled value stays an exact double.
    const int decimals = i % 4 == 0 ? static_cast<int>(rng() % 4) : 0;
    const int digits = 1 + static_cast<int>(rng() % (decimals == 0 ? 16 : 15 - decimals));
    auto n = static_cast<double>(rng() % static_cast<uint64_t>(std::pow(10.0, digits)));
    if (rng() % 3 == 0) {
      n = -n;
    }
    const int width = 1 + static_cast<int>(rng() % 20);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, n == 0 ? 0.0 : n);
    const std::string want = std::strlen(expected) == static_cast<size_t>(width)
                                 ? std::string(expected)
                                 : std::string(static_cast<size_t>(width), '*');
    ASSERT_EQ(str(n, width, decimals), want) << n << " (" << width << "," << decimals << ")";
  }
}

TEST(NumberTextTest, RoundToMatchesTheRoundingOfStr) {
  struct Case {
    double n;
    int decimals;
    double expected;
  };
  const Case kCases[] = {
      {2.675, 2, 2.68},     {-2.675, 2, -2.68},
      {2.345, 2, 2.35},     {2.344, 2, 2.34},
      {0.5, 0, 1.0},        {-0.5, 0, -1.0},
      {0.4999, 0, 0.0},     {9.995, 2, 10.0},
      {1250.0, -2, 1300.0}, {123456789012.49, 0, 123456789012.0},
      {7.0, 3, 7.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.n << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(roundTo(c.n, c.decimals), c.expected);
  }
}

TEST(NumberTextTest, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case kCases[] = {
      {"  12.50xyz", 12.5}, {"-1000", -1000.0}, {"+7", 7.0},      {".5", 0.5},
      {"-.5", -0.5},        {"1,234", 1.0},     {"12.3.4", 12.3}, {"12 34", 12.0},
      {"5:", 5.0},          {":5", 0.0},        {"", 0.0},        {"   ", 0.0},
      {"abc", 0.0},         {"1e5", 1.0},       {"0x1A", 0.0},    {"inf", 0.0},
      {"nan", 0.0},         {"- 5", 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(val(c.text), c.expected);
  }
}

// Every bit of the value equals what strtod() reads from the same digits, for numbers of the
// widths and decimals fields hold and for long digit strings past 15 digits.
TEST(NumberTextTest, ValGivesTheCorrectlyRoundedValueOfItsDigits) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200'000; ++i) {
    std::string text = (rng() % 3 == 0) ? "-" : "";
    int whole = static_cast<int>(rng() % 12);
    int decimals = static_cast<int>(rng() % (i % 10 == 0 ? 26 : 6));
    for (int d = 0; d < whole; ++d) {
      text += static_cast<char>('0' + rng() % 10);
    }
    if (decimals > 0 || rng() % 4 == 0) {
      text += '.';
    }
    for (int d = 0; d < decimals; ++d) {
      text += static_cast<char>('0' + rng() % 10);
    }
    double expected = std::strtod(text.c_str(), nullptr);
    double got = val("  " + text + "  ");
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got;
  }
}

}  // namespace
}  // namespace xbase
