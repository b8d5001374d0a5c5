// The key table: Qt keys, with and without Shift and on the keypad, on the US and Japanese layouts,
// to the codes the old platform's keyboard gave; keys without such a code get one of their own.
#include "shell/key_table.h"

#include <gtest/gtest.h>
#include <QKeySequence>
#include <ostream>
#include <string>

namespace pamuri {
namespace {

struct KeyCase {
    const char* layout;  // where the key press comes from, for the test's name
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 xKeycode;  // 0: a key press without a scan code, as the play runner sends
    unsigned code;
};

constexpr auto kNone = Qt::NoModifier, kShift = Qt::ShiftModifier, kPad = Qt::KeypadModifier;

// US Shift+? at X keycode 61 becomes USShiftU63At61: the layout, the key as Qt names it (a sign as
// its character code), the keycode.
std::string caseName(const KeyCase& c) {
    const QString key =
        QKeySequence(QKeyCombination(c.modifiers & ~kPad, static_cast<Qt::Key>(c.key))).toString();
    std::string name;
    for (QChar ch : key) {
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            name += static_cast<char>(ch.unicode());
        else if (ch != u'+')
            name += "U" + std::to_string(ch.unicode());
    }
    if (name.empty() || name == "Shift") name += "Key" + std::to_string(c.key);  // Qt has no name for it
    return c.layout + std::string(c.modifiers & kPad ? "Keypad" : "") + name +
           (c.xKeycode ? "At" + std::to_string(c.xKeycode) : std::string());
}

void PrintTo(const KeyCase& c, std::ostream* os) { *os << caseName(c) << " gives 0x" << std::hex << c.code; }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesTheOldPlatformsCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(virtualKey(c.key, c.modifiers, c.xKeycode), c.code) << caseName(c);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        // Letters and digits, Shift or not; the digit row with Shift stays its digit on both layouts.
        KeyCase{"", Qt::Key_A, kNone, 38, 0x41}, KeyCase{"", Qt::Key_Z, kShift, 52, 0x5A},
        KeyCase{"", Qt::Key_0, kNone, 19, 0x30}, KeyCase{"", Qt::Key_9, kNone, 18, 0x39},
        KeyCase{"US", Qt::Key_Exclam, kShift, 10, 0x31}, KeyCase{"US", Qt::Key_At, kShift, 11, 0x32},
        KeyCase{"US", Qt::Key_AsciiCircum, kShift, 15, 0x36},
        KeyCase{"US", Qt::Key_Asterisk, kShift, 17, 0x38},
        KeyCase{"US", Qt::Key_ParenRight, kShift, 19, 0x30},
        KeyCase{"JIS", Qt::Key_QuoteDbl, kShift, 11, 0x32},
        KeyCase{"JIS", Qt::Key_Apostrophe, kShift, 16, 0x37},
        KeyCase{"JIS", Qt::Key_AsciiTilde, kShift, 19, 0x30},
        // The keypad with NumLock on, and its keys without NumLock (5 is Clear).
        KeyCase{"", Qt::Key_0, kPad, 90, 0x60}, KeyCase{"", Qt::Key_9, kPad, 81, 0x69},
        KeyCase{"", Qt::Key_Asterisk, kPad, 63, 0x6A}, KeyCase{"", Qt::Key_Plus, kPad, 86, 0x6B},
        KeyCase{"", Qt::Key_Minus, kPad, 82, 0x6D}, KeyCase{"", Qt::Key_Period, kPad, 91, 0x6E},
        KeyCase{"", Qt::Key_Slash, kPad, 106, 0x6F}, KeyCase{"", Qt::Key_Enter, kPad, 104, 0x0D},
        KeyCase{"", Qt::Key_Clear, kPad, 84, 0x0C}, KeyCase{"", Qt::Key_Up, kPad, 80, 0x26},
        KeyCase{"", Qt::Key_Home, kPad, 79, 0x24}, KeyCase{"", Qt::Key_Insert, kPad, 90, 0x2D},
        // Named keys.
        KeyCase{"", Qt::Key_Return, kNone, 36, 0x0D}, KeyCase{"", Qt::Key_Backspace, kNone, 22, 0x08},
        KeyCase{"", Qt::Key_Tab, kNone, 23, 0x09}, KeyCase{"", Qt::Key_Backtab, kShift, 23, 0x09},
        KeyCase{"", Qt::Key_Escape, kNone, 9, 0x1B}, KeyCase{"", Qt::Key_Space, kNone, 65, 0x20},
        KeyCase{"", Qt::Key_PageUp, kNone, 112, 0x21}, KeyCase{"", Qt::Key_PageDown, kNone, 117, 0x22},
        KeyCase{"", Qt::Key_Left, kNone, 113, 0x25}, KeyCase{"", Qt::Key_Down, kShift, 116, 0x28},
        KeyCase{"", Qt::Key_Delete, kNone, 119, 0x2E}, KeyCase{"", Qt::Key_F1, kNone, 67, 0x70},
        KeyCase{"", Qt::Key_F12, kNone, 96, 0x7B}, KeyCase{"", Qt::Key_Shift, kShift, 50, 0x10},
        KeyCase{"", Qt::Key_Control, kNone, 37, 0x11}, KeyCase{"", Qt::Key_CapsLock, kNone, 66, 0x14},
        KeyCase{"", Qt::Key_Pause, kNone, 127, 0x13}, KeyCase{"", Qt::Key_Menu, kNone, 135, 0x5D},
        KeyCase{"", Qt::Key_NumLock, kNone, 77, 0x90}, KeyCase{"", Qt::Key_ScrollLock, kNone, 78, 0x91},
        KeyCase{"JIS", Qt::Key_Henkan, kNone, 100, 0x1C}, KeyCase{"JIS", Qt::Key_Muhenkan, kNone, 102, 0x1D},
        KeyCase{"JIS", Qt::Key_Hiragana_Katakana, kNone, 101, 0xF2},
        // US symbol keys, without and with Shift.
        KeyCase{"US", Qt::Key_Semicolon, kNone, 47, 0xBB}, KeyCase{"US", Qt::Key_Colon, kShift, 47, 0xBA},
        KeyCase{"US", Qt::Key_Equal, kNone, 21, 0xBB}, KeyCase{"US", Qt::Key_Plus, kShift, 21, 0xBB},
        KeyCase{"US", Qt::Key_Comma, kNone, 59, 0xBC}, KeyCase{"US", Qt::Key_Less, kShift, 59, 0xBC},
        KeyCase{"US", Qt::Key_Minus, kNone, 20, 0xBD}, KeyCase{"US", Qt::Key_Underscore, kShift, 20, 0xBD},
        KeyCase{"US", Qt::Key_Period, kNone, 60, 0xBE}, KeyCase{"US", Qt::Key_Greater, kShift, 60, 0xBE},
        KeyCase{"US", Qt::Key_Slash, kNone, 61, 0xBF}, KeyCase{"US", Qt::Key_Question, kShift, 61, 0xBF},
        KeyCase{"US", Qt::Key_QuoteLeft, kNone, 49, 0xC0},
        KeyCase{"US", Qt::Key_AsciiTilde, kShift, 49, 0xC0},
        KeyCase{"US", Qt::Key_BracketLeft, kNone, 34, 0xDB},
        KeyCase{"US", Qt::Key_BraceLeft, kShift, 34, 0xDB}, KeyCase{"US", Qt::Key_Backslash, kNone, 51, 0xDC},
        KeyCase{"US", Qt::Key_Bar, kShift, 51, 0xDC}, KeyCase{"US", Qt::Key_BracketRight, kNone, 35, 0xDD},
        KeyCase{"US", Qt::Key_BraceRight, kShift, 35, 0xDD},
        KeyCase{"US", Qt::Key_Apostrophe, kNone, 48, 0xDE}, KeyCase{"US", Qt::Key_QuoteDbl, kShift, 48, 0xDE},
        KeyCase{"ISO", Qt::Key_Less, kNone, 94, 0xE2}, KeyCase{"ISO", Qt::Key_Greater, kShift, 94, 0xE2},
        // Japanese symbol keys, without and with Shift.
        KeyCase{"JIS", Qt::Key_Minus, kNone, 20, 0xBD}, KeyCase{"JIS", Qt::Key_Equal, kShift, 20, 0xBD},
        KeyCase{"JIS", Qt::Key_AsciiCircum, kNone, 21, 0xDE},
        KeyCase{"JIS", Qt::Key_AsciiTilde, kShift, 21, 0xDE},
        KeyCase{"JIS", Qt::Key_Backslash, kNone, 132, 0xDC}, KeyCase{"JIS", Qt::Key_yen, kNone, 132, 0xDC},
        KeyCase{"JIS", Qt::Key_Bar, kShift, 132, 0xDC}, KeyCase{"JIS", Qt::Key_At, kNone, 34, 0xC0},
        KeyCase{"JIS", Qt::Key_QuoteLeft, kShift, 34, 0xC0},
        KeyCase{"JIS", Qt::Key_BracketLeft, kNone, 35, 0xDB},
        KeyCase{"JIS", Qt::Key_BraceLeft, kShift, 35, 0xDB},
        KeyCase{"JIS", Qt::Key_Semicolon, kNone, 47, 0xBB}, KeyCase{"JIS", Qt::Key_Plus, kShift, 47, 0xBB},
        KeyCase{"JIS", Qt::Key_Colon, kNone, 48, 0xBA}, KeyCase{"JIS", Qt::Key_Asterisk, kShift, 48, 0xBA},
        KeyCase{"JIS", Qt::Key_BracketRight, kNone, 51, 0xDD},
        KeyCase{"JIS", Qt::Key_BraceRight, kShift, 51, 0xDD},
        KeyCase{"JIS", Qt::Key_Backslash, kNone, 97, 0xE2},
        KeyCase{"JIS", Qt::Key_Underscore, kShift, 97, 0xE2}, KeyCase{"JIS", Qt::Key_Comma, kNone, 59, 0xBC},
        KeyCase{"JIS", Qt::Key_Question, kShift, 61, 0xBF},
        // Without a scan code (the play runner) a character takes the code of its usual key.
        KeyCase{"Play", Qt::Key_Plus, kNone, 0, 0xBB}, KeyCase{"Play", Qt::Key_Underscore, kNone, 0, 0xBD},
        KeyCase{"Play", Qt::Key_AsciiTilde, kNone, 0, 0xC0}, KeyCase{"Play", Qt::Key_Equal, kNone, 0, 0xBB},
        // Keys without a code of their own still reach the game, outside every range it acts on.
        KeyCase{"", Qt::Key_Dead_Grave, kNone, 0, kKeyWithoutCode},
        KeyCase{"", Qt::Key_unknown, kNone, 0, kKeyWithoutCode},
        KeyCase{"", Qt::Key_AltGr, kNone, 108, kKeyWithoutCode},
        KeyCase{"", Qt::Key_Eacute, kNone, 0, kKeyWithoutCode}),
    [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace pamuri
