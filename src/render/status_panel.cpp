// The status panel under the scene: map information, current location, the girl's face or a
// close-up of what lies ahead, chosen by the panel tag.
#include "core/direction.h"
#include "view/pamuri_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pamuri {

namespace {

constexpr int kPanelWidth = 95;
constexpr int kPanelHeight = 150;
constexpr int kDigitSize = 26;

// The largest character boundary of a code page 932 text at or before pos.
std::size_t boundaryAtOrBefore(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + (isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1);
        if (next > pos) break;
        at = next;
    }
    return at;
}

// The first n bytes, cut back so that no double-byte character is split.
std::string_view headBytes(std::string_view text, int n) {
    if (n <= 0) return {};
    return text.substr(0, boundaryAtOrBefore(text, static_cast<std::size_t>(n)));
}

// The first character boundary of a code page 932 text at or after pos.
std::size_t boundaryAtOrAfter(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    while (at < pos && at < text.size()) at += isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    return std::min(at, text.size());
}

// The last three bytes (the grid position of a grid map), starting on a character boundary.
std::string_view gridPart(std::string_view name) {
    if (name.size() <= 3) return name;
    return name.substr(boundaryAtOrAfter(name, name.size() - 3));
}

// A digit's place in "0123456789", or -1.
int digitIndex(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// The star colour of level step k: the powers truncated one by one, red in the lowest byte.
COLORREF starColour(int k) {
    const auto power = static_cast<std::int64_t>(std::pow(255.0, k + 1));
    const auto blend = static_cast<std::int64_t>(510.0 * std::pow(static_cast<double>(k), 6));
    return static_cast<COLORREF>((power + blend) & 0xFFFFFF);
}

// Face strip rows for a message ending in one of these marks; the fairy at row 0 otherwise.
int faceRow(std::string_view message) {
    const std::string_view text = trimTrailingSpace(message);
    if (text.size() < 2) return 0;
    const std::string_view last = text.substr(text.size() - 2);
    static const std::array<const char*, 7> marks = {"～", "！", "；", "ｗ", "？", "♪", "ｚ"};
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (last == mb(marks[i])) return 150 * static_cast<int>(i + 1);
    return 0;
}

// Map information, for the frog's messages: the frog, the file name cut to fit, the grid
// position and the level.
void drawMapInfo(Dc& dc, const GameState& s, const MbString& name) {
    const int H = s.sceneHeight;
    dc.bitBlt(52, H + 10, 42, 37, s.faceStripBitmap, 0, 1200, BlitOp::Copy);
    dc.setBkMode(BkMode::Transparent);
    dc.textOut(10, H + 50, "File Name:");
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view stem =
        slash == MbString::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
    // The stem's last three bytes are the grid position, shown on the line below it.
    int n = static_cast<int>(stem.size()) - 3;
    if (n > 9) {
        dc.textOut(10, H + 90, mb("･･･"));
        n = 9;
    }
    const std::string_view head = headBytes(stem, n);
    if (!head.empty()) dc.textOut(10, H + 70, head);
    dc.textOut(50, H + 90, gridPart(name));
    dc.textOut(10, H + 115, "Lev. " + std::to_string(s.level));
}

// Current location: the grid position as two numeral pictures and the level as stars.
void drawLocation(Dc& dc, const GameState& s, const MbString& name) {
    const int H = s.sceneHeight;
    dc.setBkMode(BkMode::Transparent);
    dc.textOut(10, H + 20, mb("現在地"));
    dc.textOut(30, H + 50, gridPart(name));
    // The numeral pictures cover most of that text; a position that is no digit shows none.
    if (name.size() >= 3) {
        const int x = digitIndex(name[name.size() - 3]);
        const int y = digitIndex(name[name.size() - 1]);
        const Bitmap& digits = s.digitStripBitmap;
        const int size = kDigitSize;
        if (x >= 0) dc.bitBlt(11, H + 45, size, size, digits, size * x, 0, BlitOp::Copy);
        if (y >= 0) dc.bitBlt(49, H + 45, size, size, digits, size * y, 0, BlitOp::Copy);
    }
    dc.textOut(10, H + 80, mb("Ｌｅｖ．"));
    for (int k = 0; k < s.level; ++k) {
        dc.setTextColor(starColour(k));
        dc.textOut(10 + 20 * k, H + 110, mb("★"));
    }
}

// The close-up of the scene ahead of the character, kept inside the picture.
void drawCloseUp(Dc& dc, const GameState& s) {
    const int H = s.sceneHeight;
    const int top = H + 10;
    int sx = 0, sy = 0;
    switch (s.facing) {
        case kUp:
            sx = s.charX - 25;
            sy = s.charY - 100;
            break;
        case kRight:
            sx = s.charX + 50;
            sy = s.charY - 50;
            break;
        case kLeft:
            sx = s.charX - 100;
            sy = s.charY - 50;
            break;
        default:
            sx = s.charX - 25;
            sy = s.charY + 85;
            break;  // down, and before the first arrow key
    }
    if (sx < 0) sx = 0;
    if (sx > s.sceneWidth - kPanelWidth) sx = s.sceneWidth - kPanelWidth;
    if (sy < 0) sy = 0;
    if (sy > H - 50) sy = H - 50;

    // Rows below the picture and columns left of a narrow one show the window background.
    const COLORREF background = systemWindowColour();
    const int bottom = top + kPanelHeight;
    if (sy > H - kPanelHeight) dc.fillRect(Rect{0, top + (H - sy), kPanelWidth, bottom}, background);
    if (sx < 0) dc.fillRect(Rect{0, top, -sx, bottom}, background);
    // Only a picture lower than 50 pixels leaves rows above it; they are cleared too.
    if (sy < 0) dc.fillRect(Rect{0, top, kPanelWidth, top - sy}, background);
    dc.bitBlt(0, top, kPanelWidth, kPanelHeight, s.sceneBitmap, sx, sy, BlitOp::Copy);
}

}  // namespace

void CPamuriView::StatusPanelDraw(MbString tag) {
    Dc dc = windowDc();
    const int top = s_.sceneHeight + 10;
    const Rect panel{0, top, kPanelWidth, top + kPanelHeight};
    // The map's path is a native one; the panel shows it in the game's code page.
    const MbString name = toCp932(QString::fromStdString(s_.mapBaseName));
    if (tag == mb("蛙")) {
        dc.fillRect(panel, systemWindowColour());
        drawMapInfo(dc, s_, name);
    } else if (tag.empty()) {
        dc.fillRect(panel, systemWindowColour());
        drawLocation(dc, s_, name);
    } else if (tag == mb("君")) {
        // The face covers the whole panel, so nothing is cleared first.
        const int row = faceRow(s_.messageText);
        dc.bitBlt(0, top, kPanelWidth, kPanelHeight, s_.faceStripBitmap, 0, row, BlitOp::Copy);
    } else {
        drawCloseUp(dc, s_);
    }
}

}  // namespace pamuri
