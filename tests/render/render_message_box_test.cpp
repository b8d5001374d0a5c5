// The message box: its geometry against the client area, the verdict marks, the font and the
// blink timer that a too small box loses.
#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <functional>

namespace pamuri::testing {
namespace {

constexpr COLORREF kMarker = RGB(1, 2, 3);  // what the window shows before the box is drawn
constexpr COLORREF kFrame = RGB(0, 0, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int h = 300;  // the scene height of a fresh state

struct Box {
    ViewFixture f;
    Box(int w, int height, int mark = 0, MbString text = {}) : f(w, height) {
        f.state.answerMark = mark;
        f.state.messageText = std::move(text);
        f.view->windowDc().fillRect(Rect{0, 0, w, height}, kMarker);
        f.timers.setTimer(kBlinkTimer, 500);
        f.timers.setTimer(kIdleTimer, 20000);
    }
    COLORREF at(int x, int y) const { return f.view->surface().pixel(x, y); }
    bool anyOf(COLORREF c, const QRect& area) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (at(x, y) == c) return true;
        return false;
    }
};

TEST(MessageBoxDraw, FrameAndBackgroundFillTheAreaRightOfThePanelAndBelowTheScene) {
    const int W = 500, H = h + 150;
    Box b(W, H);
    b.f.view->MessageBoxDraw();
    const COLORREF window = systemWindowColour();
    // The background's corners, its edges excluded.
    EXPECT_EQ(b.at(105, h + 20), window);
    EXPECT_EQ(b.at(W - 11, H - 11), window);
    // The 10-pixel frame is centred on its path: 95 to 104 on the left, h + 10 to h + 19 on top.
    for (QPoint p : {QPoint(95, h + 80), QPoint(104, h + 80), QPoint(300, h + 10), QPoint(300, h + 19),
                     QPoint(W - 10, h + 80), QPoint(W - 1, h + 80), QPoint(300, H - 10), QPoint(300, H - 1),
                     QPoint(100, h + 15), QPoint(W - 5, H - 5)})
        EXPECT_EQ(b.at(p.x(), p.y()), kFrame) << p.x() << "," << p.y();
    // Nothing outside the frame: the panel's side and the border band above stay as they were.
    for (QPoint p : {QPoint(93, h + 80), QPoint(300, h + 8), QPoint(50, h + 80), QPoint(300, h - 1)})
        EXPECT_EQ(b.at(p.x(), p.y()), kMarker) << p.x() << "," << p.y();
}

// Drawing the box again when it shows the same already redraws only what was drawn over it; the
// window must come out as if the box had been drawn whole.
struct Overdraw {
    const char* name;
    std::function<void(CPamuriView&, GameState&)> draw;
};

void PrintTo(const Overdraw& o, std::ostream* os) { *os << o.name; }

class BoxDrawnAgain : public ::testing::TestWithParam<Overdraw> {};

TEST_P(BoxDrawnAgain, LooksAsIfDrawnWhole) {
    const int W = 640, H = h + 200;
    const MbString text = mb("行き止まりです。↑");
    Box again(W, H, -1, text), whole(W, H, -1, text);
    again.f.view->MessageBoxDraw();
    GetParam().draw(*again.f.view, again.f.state);
    again.f.view->MessageBoxDraw();
    GetParam().draw(*whole.f.view, whole.f.state);
    whole.f.view->MessageBoxDraw();
    EXPECT_EQ(again.f.view->surface().image(), whole.f.view->surface().image());
}

INSTANTIATE_TEST_SUITE_P(
    Over, BoxDrawnAgain,
    ::testing::Values(Overdraw{"Nothing", [](CPamuriView&, GameState&) {}},
                      Overdraw{"EnterKey", [](CPamuriView& v, GameState&) { v.OnTimer(kBlinkTimer); }},
                      Overdraw{"EnterKeyShownAndTakenAway",
                               [](CPamuriView& v, GameState&) {
                                   v.OnTimer(kBlinkTimer);
                                   v.OnTimer(kBlinkTimer);
                               }},
                      Overdraw{"AnswerPrompt",
                               [](CPamuriView& v, GameState& s) {
                                   s.answerMode = 1;
                                   v.OnTimer(kBlinkTimer);
                                   s.answerMode = 0;
                               }},
                      Overdraw{"StatusPanelBeside",
                               [](CPamuriView& v, GameState&) { v.StatusPanelDraw(mb("蛙")); }},
                      Overdraw{"AFillAcrossTheFrame",
                               [](CPamuriView& v, GameState&) {
                                   v.windowDc().fillRect(Rect{60, h + 5, 130, h + 40}, kRed);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxDraw, DrawnAgainAfterAChangeShowsTheChange) {
    const int W = 640, H = h + 200;
    Box again(W, H, 0, mb("いち")), whole(W, H, 1, mb("に"));
    again.f.view->MessageBoxDraw();
    again.f.state.answerMark = 1;
    again.f.state.messageText = mb("に");
    again.f.view->MessageBoxDraw();
    whole.f.view->MessageBoxDraw();
    EXPECT_EQ(again.f.view->surface().image(), whole.f.view->surface().image());
}

TEST(MessageBoxDraw, TimerOneIsKilledForATooSmallBoxAndNothingDrawnBelowTwentyFiveRows) {
    struct Case {
        int w, rows;
        bool killed, drawn;
    };
    for (const Case c : {Case{800, 60, false, true}, Case{800, 59, true, true}, Case{150, 200, false, true},
                         Case{149, 200, true, true}, Case{800, 25, true, true}, Case{800, 24, true, false},
                         Case{100, 10, true, false}}) {
        Box b(c.w, h + c.rows);
        b.f.view->MessageBoxDraw();
        EXPECT_EQ(b.f.timers.isSet(kBlinkTimer), !c.killed) << c.w << " x h+" << c.rows;
        EXPECT_TRUE(b.f.timers.isSet(kIdleTimer));
        if (c.drawn) {
            EXPECT_EQ(b.at(99, h + 12), kFrame) << c.w << " x h+" << c.rows;
        } else {
            EXPECT_FALSE(b.anyOf(kFrame, QRect(0, 0, c.w, h + c.rows))) << c.w << " x h+" << c.rows;
        }
    }
}

TEST(MessageBoxDraw, CircleMarkIsInscribedInTheSquareOfTheSmallerTextRectangleSide) {
    // d is the text rectangle's height for a wide, low box and its width for a narrow, high one.
    struct Case {
        int w, rows, d;
    };
    for (const Case c : {Case{800, 140, 100}, Case{225, 400, 100}, Case{400, 200, 160}}) {
        Box b(c.w, h + c.rows, 1);
        b.f.view->MessageBoxDraw();
        const int cx = 110 + c.d / 2, cy = h + 25 + c.d / 2;
        const std::string where = std::to_string(c.w) + " x h+" + std::to_string(c.rows);
        const int bottom = h + 25 + c.d - 1, right = 110 + c.d - 1;
        for (QPoint p : {QPoint(cx, h + 25), QPoint(cx, bottom), QPoint(111, cy), QPoint(right, cy)})
            EXPECT_EQ(b.at(p.x(), p.y()), kRed) << where << " at " << p.x() << "," << p.y();
        EXPECT_NE(b.at(cx, cy), kRed) << where;                // hollow
        EXPECT_NE(b.at(cx, h + 25 + c.d + 6), kRed) << where;  // no bigger than d
        EXPECT_NE(b.at(110 + c.d + 6, cy), kRed) << where;
        // A 7-pixel pen: three pixels each side of the path.
        EXPECT_EQ(b.at(cx, h + 25 + 3), kRed) << where;
        EXPECT_NE(b.at(cx, h + 25 + 5), kRed) << where;
    }
}

TEST(MessageBoxDraw, CrossMarkIsTheTwoDiagonalsOfTheMarkSquare) {
    const int d = 100;
    Box b(800, h + 140, -1);
    b.f.view->MessageBoxDraw();
    for (int t = 5; t < d - 5; t += 7) {
        EXPECT_EQ(b.at(110 + t, h + 25 + t), kRed) << t;
        EXPECT_EQ(b.at(110 + d - t, h + 25 + t), kRed) << t;
    }
    EXPECT_NE(b.at(110 + d / 2, h + 25 + 10), kRed);  // between the arms
    EXPECT_NE(b.at(110 + 10, h + 25 + d / 2), kRed);
    EXPECT_FALSE(b.anyOf(kRed, QRect(110 + d + 5, h + 25, 100, d)));
}

TEST(MessageBoxDraw, NoMarkWithoutAVerdict) {
    for (int mark : {0, 2, 3}) {
        Box b(800, h + 140, mark);
        b.f.view->MessageBoxDraw();
        EXPECT_FALSE(b.anyOf(kRed, QRect(95, h + 10, 705, 140))) << mark;
        EXPECT_EQ(b.at(110 + 50, h + 25), systemWindowColour()) << mark;
    }
}

TEST(MessageFontCreate, CellHeightFollowsTheSizeStep) {
    for (int step = 0; step <= 5; ++step) {
        Box b(800, h + 140);
        b.f.state.textSizeStep = step;
        b.f.view->MessageBoxDraw();
        const LogFont& font = b.f.state.messageLogFont;
        EXPECT_EQ(font.lfHeight, step * 5 + 20) << step;
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfCharSet, 128);
        EXPECT_EQ(font.lfFaceName, mb("ＭＳ Ｐ明朝"));
        // The font exists only while the box is drawn.
        EXPECT_FALSE(b.f.state.messageFont.has_value());
        EXPECT_FALSE(b.f.state.savedFont.has_value());
    }
}

// Rows of the box that hold black text pixels.
int inkRows(const Box& b, const QRect& area) {
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x) ink = b.at(x, y) == RGB(0, 0, 0);
        rows += ink;
    }
    return rows;
}

TEST(MessageBoxDraw, TextIsBlackInTheTextRectangleAndGrowsWithTheSizeStep) {
    const QRect textArea(110, h + 25, 800 - 125, 140 - 40);
    Box small(800, h + 140, 0, mb("■"));
    small.f.state.textSizeStep = 0;
    small.f.view->MessageBoxDraw();
    Box large(800, h + 140, 0, mb("■"));
    large.f.state.textSizeStep = 5;
    large.f.view->MessageBoxDraw();
    EXPECT_GT(inkRows(small, textArea), 5);
    EXPECT_GT(inkRows(large, textArea), inkRows(small, textArea) + 10);
}

TEST(MessageBoxDraw, LongTextIsClippedToTheTextRectangle) {
    MbString text;
    for (int i = 0; i < 60; ++i) text += mb("ながい ぶん ");
    Box b(400, h + 120, 0, text + "\r\n");
    b.f.view->MessageBoxDraw();
    const QRect inside(110, h + 25, 400 - 125, 120 - 40);
    EXPECT_GT(inkRows(b, inside), 40);  // several lines, broken at the words
    for (int y = 0; y < h + 120; ++y)
        for (int x = 0; x < 400; ++x)
            if (!inside.contains(x, y)) {
                ASSERT_NE(b.at(x, y), RGB(0, 0, 0)) << x << "," << y;
            }
}

TEST(MessageBoxDraw, TextLiesOverTheMarkWithoutHidingItBetweenTheCharacters) {
    // A blank, then squares: the cross shows through the transparent text background and the
    // squares cover parts of it.
    Box markOnly(800, h + 140, -1);
    markOnly.f.view->MessageBoxDraw();
    Box both(800, h + 140, -1, mb("　■■■"));
    both.f.state.textSizeStep = 5;
    both.f.view->MessageBoxDraw();
    int covered = 0, showing = 0;
    for (int y = h + 25; y < h + 125; ++y)
        for (int x = 110; x < 210; ++x) {
            if (markOnly.at(x, y) != kRed) continue;
            covered += both.at(x, y) == RGB(0, 0, 0);
            showing += both.at(x, y) == kRed;
        }
    EXPECT_GT(covered, 30);
    EXPECT_GT(showing, 300);
    EXPECT_EQ(both.at(115, h + 30), kRed);  // under the blank
}

}  // namespace
}  // namespace pamuri::testing
