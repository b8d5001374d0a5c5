// Which encoding a script file is saved in, as far as its bytes tell: the game reads code page 932
// only.
#pragma once

#include <string_view>

namespace pamuri::check {

enum class ScriptEncoding { Cp932, Utf8, Utf8WithBom, Cp932WithBom, Utf16, NotCp932, NulBytes };

struct EncodingGuess {
    ScriptEncoding encoding = ScriptEncoding::Cp932;
    int line = 0;  // 1-based line of the first byte that tells, 0 for code page 932
};

// UTF-8 is a file whose bytes beyond ASCII all form UTF-8 characters, with a byte-order mark in
// front or not (Utf8WithBom); a byte-order mark in front of code page 932 text (or of ASCII
// alone) is Cp932WithBom, told on line 1. UTF-8 characters: code page 932 text almost never does, as its trail bytes stand where UTF-8 wants
// lead bytes. UTF-16 is told by its byte-order mark or its NUL bytes; NulBytes is a file of NUL
// bytes that no UTF-16 text has either (two of them in one character). NotCp932 is a file with
// bytes that are no character of code page 932.
EncodingGuess guessEncoding(std::string_view bytes);

}  // namespace pamuri::check
