// The answer keys: which key codes a waiting question takes, and the character each one types.
#pragma once

#include <optional>

namespace pamuri {

// The first and last key code that answer mode takes.
inline constexpr unsigned kFirstAnswerKey = 0x30, kLastAnswerKey = 0x69;

// The character the key types as an answer (a keypad digit types its digit), or nothing for a key
// that answer mode ignores.
std::optional<char> answerKeyChar(unsigned nChar);

}  // namespace pamuri
