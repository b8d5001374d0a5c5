// Code page 932 byte strings: conversion to and from Unicode and multibyte-aware searching.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace pamuri {

// A text of the game: bytes in code page 932. Lengths, cuts and comparisons work on bytes.
using MbString = std::string;

// True for a byte that starts a double-byte character.
constexpr bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Unicode to code page 932; a character with no code page 932 form becomes '?'.
MbString toCp932(const QString& text);
// The program's own literal texts, written as UTF-8 in the source.
MbString mb(std::string_view utf8);
// Code page 932 to Unicode. Bytes with no character and a lead byte without its trail byte show as
// the replacement mark U+FFFD instead of vanishing.
QString fromCp932(std::string_view bytes);
std::string cp932ToUtf8(std::string_view bytes);

// Byte position of the first occurrence of needle that starts on a character boundary of text, or
// npos. A match never starts on the trail byte of a double-byte character.
std::size_t findMb(std::string_view text, std::string_view needle);

// The half-width forms, as answers are stored: full-width Latin letters, digits and signs
// (U+FF01 to U+FF5E) become ASCII, the ideographic space a blank, katakana and the Japanese signs
// 。「」、・ー゛゜ their half-width forms (a voiced kana two of them). Every other character, and
// every byte without a character, stays as it is.
MbString toHalfWidth(std::string_view bytes);

// Removes trailing blanks, tabs and line breaks (ASCII white space only).
std::string_view trimTrailingSpace(std::string_view text);

}  // namespace pamuri
