#include "common/stock_code_scrambler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "common/app_state.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"

namespace common {
namespace {

// Never change anything in this block: the alphabet, the fixed characters, the hash, the
// generator, the shuffle and the pairing together define which character each character becomes.
// Data files and the StCode2 field of the daily tables depend on it; a change makes every
// scrambled text already written unreadable.
//
// For each place i of a text, the scrambler is an involution of the alphabet A (the printable
// ASCII characters '!'..'~' except '"', '\'', '\\' and ','; 90 characters). The characters of A
// in ascending byte order, without "CHECKSUM"[i] at places 0..7, are shuffled by Fisher-Yates
// (from the last element down, swapping element j with element next() % (j + 1)) with the
// splitmix64 generator seeded by the 64-bit FNV-1a hash of the key's bytes followed by the four
// bytes of i, least significant first. Neighbours of the shuffled order are then swapped in pairs
// (order[0] <-> order[1], order[2] <-> order[3], ...); with an odd count the last one stays.
// Every character outside A maps to itself.
constexpr char kFixedAtStart[] = "CHECKSUM";
constexpr size_t kFixedPlaces = sizeof kFixedAtStart - 1;
constexpr uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x00000100000001B3ull;
constexpr uint64_t kSplitMixIncrement = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kSplitMixMul1 = 0xBF58476D1CE4E5B9ull;
constexpr uint64_t kSplitMixMul2 = 0x94D049BB133111EBull;

// The stock-code affine step: code * kStCodeMultiplier + kStCodeAddend has seven digits at most
// for codes up to 99999 (97 * 99999 + 135791 = 9835694). Never change: StCode2 keys depend on it.
constexpr double kStCodeMultiplier = 97;
constexpr double kStCodeAddend = 135791;
constexpr int kStCodeWidth = 7;

constexpr bool inAlphabet(unsigned char c) {
  return c >= 0x21 && c <= 0x7E && c != '"' && c != '\'' && c != '\\' && c != ',';
}

uint64_t fnv1a(uint64_t hash, const unsigned char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    hash ^= bytes[i];
    hash *= kFnvPrime;
  }
  return hash;
}

uint64_t splitMix64(uint64_t& state) {
  state += kSplitMixIncrement;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * kSplitMixMul1;
  z = (z ^ (z >> 27)) * kSplitMixMul2;
  return z ^ (z >> 31);
}

// What each byte becomes at one place.
using Table = std::array<unsigned char, 256>;

// `keyHash` is the FNV-1a hash of the key's bytes alone; the place's bytes continue it.
Table makeTable(uint64_t keyHash, uint32_t place) {
  const unsigned char placeBytes[4] = {
      static_cast<unsigned char>(place), static_cast<unsigned char>(place >> 8),
      static_cast<unsigned char>(place >> 16), static_cast<unsigned char>(place >> 24)};
  uint64_t state = fnv1a(keyHash, placeBytes, sizeof placeBytes);

  std::array<unsigned char, 94> order{};
  size_t n = 0;
  for (int c = 0x21; c <= 0x7E; ++c) {
    const bool fixed =
        place < kFixedPlaces && c == static_cast<unsigned char>(kFixedAtStart[place]);
    if (inAlphabet(static_cast<unsigned char>(c)) && !fixed) {
      order[n++] = static_cast<unsigned char>(c);
    }
  }
  for (size_t j = n - 1; j >= 1; --j) {
    size_t k = static_cast<size_t>(splitMix64(state) % (j + 1));
    std::swap(order[j], order[k]);
  }
  Table table;
  for (int c = 0; c < 256; ++c) {
    table[static_cast<size_t>(c)] = static_cast<unsigned char>(c);
  }
  for (size_t i = 0; i + 1 < n; i += 2) {
    table[order[i]] = order[i + 1];
    table[order[i + 1]] = order[i];
  }
  return table;
}

// The tables of one key for the first places, made when first needed. Places beyond
// kCachedPlaces (longer than any line of the system's files) are made for each use.
constexpr size_t kCachedPlaces = 4096;
constexpr size_t kCachedKeys = 4;

struct KeyTables {
  std::string key;
  uint64_t hash = 0;
  std::vector<Table> tables;
};

// Each thread keeps its own cache (charts scramble codes in their own threads), most recently
// used key first; the system uses two keys.
KeyTables& tablesFor(const std::string& key) {
  thread_local std::vector<KeyTables> cache;
  for (size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].key == key) {
      if (i != 0) {
        std::swap(cache[0], cache[i]);
      }
      return cache[0];
    }
  }
  if (cache.size() == kCachedKeys) {
    cache.pop_back();
  }
  KeyTables fresh;
  fresh.key = key;
  fresh.hash =
      fnv1a(kFnvOffsetBasis, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  cache.insert(cache.begin(), std::move(fresh));
  return cache[0];
}

}  // namespace

void scrambleInPlace(char* text, size_t size, const std::string& key) {
  KeyTables& kt = tablesFor(key);
  const size_t cached = std::min(size, kCachedPlaces);
  while (kt.tables.size() < cached) {
    kt.tables.push_back(makeTable(kt.hash, static_cast<uint32_t>(kt.tables.size())));
  }
  // A table maps every byte outside the alphabet to itself, so only the double-byte characters
  // need a test of their own.
  const Table* tables = kt.tables.data();
  for (size_t i = 0; i < size; ++i) {
    // Eight bytes at a time while none of them can start a double-byte character.
    while (i + 8 <= cached) {
      uint64_t word;
      std::memcpy(&word, text + i, sizeof word);
      if ((word & 0x8080808080808080ULL) != 0) {
        break;
      }
      auto* b = reinterpret_cast<unsigned char*>(text + i);
      const Table* t = tables + i;
      b[0] = t[0][b[0]];
      b[1] = t[1][b[1]];
      b[2] = t[2][b[2]];
      b[3] = t[3][b[3]];
      b[4] = t[4][b[4]];
      b[5] = t[5][b[5]];
      b[6] = t[6][b[6]];
      b[7] = t[7][b[7]];
      i += 8;
    }
    if (i >= size) {
      break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (kit::isBig5Lead(c)) {
      ++i;  // the whole double-byte character stays
      continue;
    }
    const unsigned char mapped =
        i < cached ? tables[i][c] : makeTable(kt.hash, static_cast<uint32_t>(i))[c];
    text[i] = static_cast<char>(mapped);
  }
}

std::string DFDECODE(const std::string& text, const std::string& key) {
  std::string out = text;
  scrambleInPlace(out.data(), out.size(), key);
  return out;
}

std::string STENCODE(double code) {
  std::string digits = xbase::str(code * kStCodeMultiplier + kStCodeAddend, kStCodeWidth, 0);
  for (char& ch : digits) {
    if (ch != ' ') {
      break;
    }
    ch = '0';
  }
  scrambleInPlace(digits.data(), digits.size(), app().pStCodeSeed);
  return digits;
}

double STDECODE(const std::string& text) {
  const double n = xbase::val(DFDECODE(text, app().pStCodeSeed));
  return (n - kStCodeAddend) / kStCodeMultiplier;
}

}  // namespace common
