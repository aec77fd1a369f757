#include "platform/xbase/ntx_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "platform/xbase/ntx_page_check.h"

namespace xbase {
namespace {

NtxHeader headerFor(int keySize) {
  NtxHeader h;
  h.keySize = static_cast<uint16_t>(keySize);
  h.itemSize = static_cast<uint16_t>(keySize + 8);
  h.maxKeys = static_cast<uint16_t>(ntxMaxKeysPerPage(keySize));
  h.halfPage = static_cast<uint16_t>(h.maxKeys / 2);
  return h;
}

std::string pageWith(const NtxHeader& h, int count) {
  NtxPage page;
  for (int i = 0; i < count; ++i) {
    page.items.push_back(NtxItem{0, static_cast<uint32_t>(i + 1), std::string(h.keySize, 'K')});
  }
  std::string bytes(kNtxPageSize, '\0');
  encodeNtxPage(page, h, bytes.data());
  return bytes;
}

// A slot up to the key count that points into the slot table, past the page (also as an offset
// of 0x8000 and up) or too near its end for a whole item makes the page invalid, wherever that
// slot lies among the others; slots past the key count are not looked at.
TEST(NtxPageViewTest, EverySlotUpToTheCountIsChecked) {
  for (int keySize : {1, 7, 40}) {
    const NtxHeader h = headerFor(keySize);
    for (int count : {0, 6, 7, 8, 15, 16, 17, static_cast<int>(h.maxKeys)}) {
      const std::string good = pageWith(h, count);
      ASSERT_TRUE(NtxPageView(good.data(), h).valid());
      const int tableEnd = 2 + 2 * (count + 1);
      const uint16_t badOffsets[] = {0, static_cast<uint16_t>(tableEnd - 1),
                                     static_cast<uint16_t>(kNtxPageSize - h.itemSize + 1), 0x8000,
                                     0xFFFF};
      for (int slot = 0; slot <= h.maxKeys; ++slot) {
        for (uint16_t bad : badOffsets) {
          SCOPED_TRACE(testing::Message() << "key size " << keySize << ", " << count
                                          << " keys, slot " << slot << " -> " << bad);
          std::string page = good;
          encodeU16(page.data() + 2 + 2 * slot, bad);
          EXPECT_EQ(NtxPageView(page.data(), h).valid(), slot > count);
        }
      }
    }
  }
}

// A page passes only when every entry has a record number, the entries rise strictly (by key,
// then by record number), and the children are all absent or all page offsets other than its
// own; a fault is found in any slot, the first, a middle one, the last and the right child.
TEST(NtxPageCheckTest, EveryEntryAndChildIsChecked) {
  constexpr uint32_t kOffset = 3 * kNtxPageSize;
  for (int keySize : {1, 7, 8, 13, 40}) {
    const NtxHeader h = headerFor(keySize);
    for (bool leaf : {true, false}) {
      for (int count : {1, 2, 17}) {
        NtxPage good;
        for (int i = 0; i < count; ++i) {
          std::string key(static_cast<size_t>(keySize), 'A');
          key.back() = static_cast<char>('A' + i / 2);  // pairs of equal keys
          good.items.push_back(NtxItem{leaf ? 0 : static_cast<uint32_t>(10 + i) * kNtxPageSize,
                                       static_cast<uint32_t>(100 + i), key});
        }
        good.rightChild = leaf ? 0 : 9 * kNtxPageSize;
        auto check = [&](const NtxPage& page) {
          std::string bytes(kNtxPageSize, '\0');
          encodeNtxPage(page, h, bytes.data());
          const NtxPageView view(bytes.data(), h);
          EXPECT_TRUE(view.valid());
          const char* why = checkNtxPage(view, kOffset);
          return std::string(why == nullptr ? "" : why);
        };
        ASSERT_EQ(check(good), "") << keySize << (leaf ? " leaf " : " branch ") << count;
        for (int slot : {0, count / 2, count - 1}) {
          SCOPED_TRACE(testing::Message()
                       << "key size " << keySize << (leaf ? ", leaf" : ", branch") << ", " << count
                       << " keys, slot " << slot);
          const std::pair<const char*, std::function<void(NtxPage&)>> faults[] = {
              {"index entry without a record number",
               [slot](NtxPage& p) { p.items[slot].recno = 0; }},
              {"index keys out of order",
               [slot](NtxPage& p) {
                 if (slot > 0) {
                   p.items[slot].key = p.items[slot - 1].key;
                   p.items[slot].recno = p.items[slot - 1].recno;
                 } else if (p.items.size() > 1) {
                   p.items[0].key.back() = 'z';
                 } else {
                   p.items.push_back(p.items[0]);  // the same entry twice
                 }
               }},
              {"index keys out of order",
               [slot](NtxPage& p) {
                 // Lower in the first byte, whatever the bytes after it.
                 if (p.items.size() == 1) {
                   p.items.push_back(p.items[0]);
                   p.items[1].recno += 1;
                 }
                 const size_t at = slot > 0 ? static_cast<size_t>(slot) : 1;
                 std::string& key = p.items[at].key;
                 key.back() = 'z';
                 key.front() = '@';
               }},
              {"bad child page offset",
               [slot, leaf](NtxPage& p) { p.items[slot].child = leaf ? kNtxPageSize : 0; }},
              {"bad child page offset",
               [leaf](NtxPage& p) { p.rightChild = leaf ? kNtxPageSize : kOffset; }},
          };
          for (const auto& [why, fault] : faults) {
            NtxPage bad = good;
            fault(bad);
            EXPECT_EQ(check(bad), why);
          }
          if (!leaf) {
            for (uint32_t child : {kOffset, uint32_t{kNtxPageSize} + 1}) {
              NtxPage bad = good;
              bad.items[slot].child = child;
              EXPECT_EQ(check(bad), "bad child page offset") << child;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace xbase

namespace xbase {
namespace {

// Key bytes order as unsigned bytes, whatever the length and wherever the first difference
// lies: in a whole word, in the bytes after the last whole word, in a byte from 0x80 up.
TEST(CompareKeyBytesTest, OrdersAsUnsignedBytes) {
  auto sign = [](int c) { return (c > 0) - (c < 0); };
  for (size_t n = 0; n <= 20; ++n) {
    for (size_t at = 0; at < n; ++at) {
      for (auto [lower, higher] : {std::pair<char, char>{'A', 'B'},
                                   {' ', '0'},
                                   {'\x7f', '\x80'},
                                   {'\x00', '\xff'},
                                   {'\xa4', '\xa5'}}) {
        SCOPED_TRACE(testing::Message() << "length " << n << ", difference at " << at);
        std::string a(n, 'K');
        std::string b(n, 'K');
        a[at] = lower;
        b[at] = higher;
        if (at + 1 < n) {  // later bytes order the other way round: only the first one counts
          a[n - 1] = 'Z';
          b[n - 1] = 'A';
        }
        EXPECT_EQ(compareKeyBytes(a.data(), b.data(), n), -1);
        EXPECT_EQ(compareKeyBytes(b.data(), a.data(), n), 1);
        EXPECT_EQ(sign(compareKeyBytes(a.data(), b.data(), n)),
                  sign(std::memcmp(a.data(), b.data(), n)));
        EXPECT_EQ(compareKeyBytes(a.data(), a.data(), n), 0);
      }
    }
  }
  EXPECT_EQ(compareKeyBytes("A", "B", 0), 0);
}

}  // namespace
}  // namespace xbase
