// The key table. Letters, digits and named keys map one to one; a symbol key's code is the code its
// key had on the old platform's layouts (the US layout, and the Japanese one where the two differ
// by character), whatever Shift makes it type.
#include "shell/key_table.h"

#include "view/pamuri_view.h"

namespace pamuri {

namespace {

// X keycodes of the keys that tell two keys with one character apart: the digit row, the Japanese
// '-' key (Shift gives '='), '^' key (Shift gives '~') and '\' key left of the right Shift, and the
// extra key left of Z on ISO keyboards.
constexpr quint32 kXDigit1 = 10, kXDigit0 = 19, kXMinus = 20, kXCaret = 21, kXRo = 97;
constexpr quint32 kXLessGreater = 94;

constexpr unsigned kKeypad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSeparator = 0x6C, kSubtract = 0x6D,
                   kDecimal = 0x6E, kDivide = 0x6F;
constexpr unsigned kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE,
                   kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE,
                   kOem102 = 0xE2;

// The symbol keys, by the character Qt gives. The few characters that two keys can give (on the
// two layouts) are told apart by the key's X keycode. ';' is the one character both layouts give
// from the same key without Shift and with different codes (0xBA on the US layout, 0xBB on the
// Japanese one): it takes the Japanese code, the layout the game was made on.
unsigned symbolKey(int qtKey, bool keypad, quint32 scanCode) {
    switch (qtKey) {
        case Qt::Key_Asterisk: return keypad ? kMultiply : kOem1;  // Japanese Shift+':'
        case Qt::Key_Plus: return keypad ? kAdd : kOemPlus;
        case Qt::Key_Minus: return keypad ? kSubtract : kOemMinus;
        case Qt::Key_Period: return keypad ? kDecimal : kOemPeriod;
        case Qt::Key_Slash: return keypad ? kDivide : kOem2;
        case Qt::Key_Comma: return keypad ? kSeparator : kOemComma;
        case Qt::Key_Less:
        case Qt::Key_Greater:
            return scanCode == kXLessGreater ? kOem102 : (qtKey == Qt::Key_Less ? kOemComma : kOemPeriod);
        case Qt::Key_Question: return kOem2;
        case Qt::Key_Colon: return kOem1;
        case Qt::Key_Semicolon: return kOemPlus;
        case Qt::Key_Equal: return scanCode == kXMinus ? kOemMinus : kOemPlus;
        case Qt::Key_Underscore: return scanCode == kXRo ? kOem102 : kOemMinus;
        case Qt::Key_QuoteLeft:
        case Qt::Key_At: return kOem3;
        case Qt::Key_AsciiTilde: return scanCode == kXCaret ? kOem7 : kOem3;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return kOem4;
        case Qt::Key_Backslash: return scanCode == kXRo ? kOem102 : kOem5;
        case Qt::Key_yen:
        case Qt::Key_Bar: return kOem5;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return kOem6;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
        case Qt::Key_AsciiCircum: return kOem7;
        default: return 0;
    }
}

// Keys with a name, not a character.
unsigned namedKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0x09;  // Shift+Tab is the Tab key with Shift
        case Qt::Key_Clear: return 0x0C;    // keypad 5 without NumLock
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return 0x10;
        case Qt::Key_Control: return 0x11;
        case Qt::Key_Pause: return 0x13;
        case Qt::Key_CapsLock: return 0x14;
        case Qt::Key_Kanji: return 0x19;
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Henkan: return 0x1C;    // convert
        case Qt::Key_Muhenkan: return 0x1D;  // no convert
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Select: return 0x29;
        case Qt::Key_Printer: return 0x2A;
        case Qt::Key_Execute: return 0x2B;
        case Qt::Key_Print: return 0x2C;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Help: return 0x2F;
        case Qt::Key_Meta:
        case Qt::Key_Super_L: return 0x5B;
        case Qt::Key_Super_R: return 0x5C;
        case Qt::Key_Menu: return 0x5D;  // the application key: inside the answer keys, as it was
        case Qt::Key_Sleep: return 0x5F;
        case Qt::Key_NumLock: return 0x90;
        case Qt::Key_ScrollLock: return 0x91;
        case Qt::Key_Back: return 0xA6;
        case Qt::Key_Forward: return 0xA7;
        case Qt::Key_Refresh: return 0xA8;
        case Qt::Key_Stop: return 0xA9;
        case Qt::Key_Search: return 0xAA;
        case Qt::Key_Favorites: return 0xAB;
        case Qt::Key_HomePage: return 0xAC;
        case Qt::Key_VolumeMute: return 0xAD;
        case Qt::Key_VolumeDown: return 0xAE;
        case Qt::Key_VolumeUp: return 0xAF;
        case Qt::Key_MediaNext: return 0xB0;
        case Qt::Key_MediaPrevious: return 0xB1;
        case Qt::Key_MediaStop: return 0xB2;
        case Qt::Key_MediaPlay:
        case Qt::Key_MediaTogglePlayPause: return 0xB3;
        case Qt::Key_LaunchMail: return 0xB4;
        case Qt::Key_LaunchMedia: return 0xB5;
        case Qt::Key_Launch0: return 0xB6;
        case Qt::Key_Launch1: return 0xB7;
        case Qt::Key_Eisu_toggle: return 0xF0;
        case Qt::Key_Hiragana_Katakana: return 0xF2;
        case Qt::Key_Zenkaku_Hankaku: return 0xF3;
        default: return 0;
    }
}

}  // namespace

unsigned virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return kKeypad0 + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + static_cast<unsigned>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + static_cast<unsigned>(qtKey - Qt::Key_0);
    // A digit key with Shift is still its digit key. X keycodes 10 to 19 are the digit row 1 to 9
    // and 0 on every layout.
    if (modifiers & Qt::ShiftModifier && scanCode >= kXDigit1 && scanCode <= kXDigit0)
        return scanCode == kXDigit0 ? 0x30 : 0x31 + (scanCode - kXDigit1);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    if (const unsigned code = symbolKey(qtKey, keypad, scanCode)) return code;
    if (const unsigned code = namedKey(qtKey)) return code;
    return kKeyWithoutCode;
}

}  // namespace pamuri
