#pragma once

#include <cstddef>
#include <string>

namespace common {

// DFDECODE: the keyed text scrambler. It keeps the length, changes each character into one
// character at the same place, and is its own inverse under the same key:
// DFDECODE(DFDECODE(t, k), k) == t for every text t and key k.
//
// Only the characters of the alphabet A (printable ASCII '!'..'~' without '"', '\'', '\\' and
// ',') are changed, and only into characters of A. So blanks, control characters (CR, LF, TAB),
// the four excluded characters and Big5 characters (a lead byte 0x81..0xFE and the byte after
// it, even when that byte is ASCII) pass unchanged and are never produced from anything else: a
// scrambled line never gains a line end, a blank at either end, a quote, a backslash or a comma,
// and never splits a Chinese character. At places 0..7 the character "CHECKSUM"[i] is kept as it
// is and nothing else becomes it, so a scrambled text begins with "CHECKSUM" exactly when the
// plain text does.
std::string DFDECODE(const std::string& text, const std::string& key);
// DFDECODE of the `size` bytes at `text`, written over them. Each thread keeps its own tables, so
// threads may scramble at the same time.
void scrambleInPlace(char* text, size_t size, const std::string& key);

// The scrambled seven-character form `StCode2` of a stock code 0..99999, keyed by pStCodeSeed:
// the code times a multiplier plus an addend as seven decimal digits, scrambled. Distinct codes
// give distinct texts.
std::string STENCODE(double code);
// The number of a scrambled text: unscrambled with pStCodeSeed, read as a number, less the
// addend, divided by the multiplier (unrounded). STDECODE(STENCODE(n)) == n for 0..99999; other
// texts need not give a whole number.
double STDECODE(const std::string& text);

}  // namespace common
