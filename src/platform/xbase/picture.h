#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace xbase {

// Display pictures. A picture is an optional function part, "@" and function letters up to
// the first blank, followed by a template; "@Z 999,999" has the function Z and the template
// "999,999", "@!" has no template. The function part takes no width.
//
// Numbers: "9" and "#" are digit positions, the first "." is the decimal point (the value is
// rounded half away from zero to the decimals shown), "," is a thousands separator shown only
// when a digit stands to its left and a blank otherwise; any other character stands as it is.
// The result is exactly as wide as the template, digits right-aligned; the integer position
// next to the point shows 0 for a value below 1. A negative value shows "-" just left of its
// first digit. A value that does not fit, its sign included, shows "*" in every digit position
// with the separators kept ("***,***"). Functions: Z blanks for a value that is zero (one that
// only rounds to zero shows its zero digits); $ a "$" just left of the number (left of its
// first digit, right of its sign) when a blank position is free there; B left-aligned; E "."
// and "," exchanged; C " CR" after a value above zero; X " DB" after a value below zero, which
// then shows no "-". Without a template a whole number takes ten positions and any other
// number ten integer positions and two decimals.
//
// Texts (Big5 bytes): "X", "9", "#", "A", "N", "L", "Y" (and their lower-case forms) copy one
// byte, "!" copies it upper-cased; other template characters stand in the result in place of
// the byte at their position, or with the R function are inserted between the text's bytes.
// The result is as wide as the template: a shorter text is padded with blanks, a longer one
// cut. Functions: ! upper-cases the whole text; S<n> shows at most n bytes. Only ASCII letters
// change case, and a double-byte character is copied whole or not at all: where only one of
// its bytes would fit, the position shows a blank.
//
// Dates show as "dd/mm/yyyy" ("  /  /    " for the empty date), padded to a wider template;
// "99/99/9999" and "DD/MM/YYYY" both give that form. Logicals show "T" or "F", or "Y" or "N"
// when the template starts with "Y", padded to the template's width.
// The int and const char* forms keep a literal 0 or a string literal from being ambiguous.
std::string transform(double n, std::string_view picture);
std::string transform(int n, std::string_view picture);
std::string transform(std::string_view text, std::string_view picture);
std::string transform(const std::string& text, std::string_view picture);
std::string transform(const char* text, std::string_view picture);
std::string transform(Date d, std::string_view picture);
std::string transform(const Value& value, std::string_view picture);

// Logicals only: without this a bool would convert to a number.
template <std::same_as<bool> Logical>
std::string transform(Logical logical, std::string_view picture) {
  return transform(Value(logical), picture);
}

}  // namespace xbase
