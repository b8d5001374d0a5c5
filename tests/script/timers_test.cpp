// The view's timers: the answer prompt's colour series, the Enter key's blink with its store of the
// corner, and the idle timer's standing pose.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace pamuri::testing {
namespace {

const MbString kPrompt = mb(" 一文字、答えを押す。");

// Where the prompt lands: measured in a fresh context's default font, its bottom right corner 15
// pixels inside the client area's.
QRect promptRect(const ViewFixture& f) {
    Bitmap scratch(1, 1);
    const QSize extent = Dc(scratch).textExtent(kPrompt);
    const QSize client = f.view->clientSize();
    return QRect(client.width() - extent.width() - 15, client.height() - extent.height() - 15, extent.width(),
                 extent.height());
}

int countColour(const Bitmap& b, const QRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += b.pixel(x, y) == colour;
    return n;
}

// Pixels that differ between two pictures of the same size, outside the area.
int changesOutside(const QImage& before, const QImage& after, const QRect& area) {
    int n = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            n += !area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y);
    return n;
}

struct PromptTick {
    int blink, phase;  // before the tick
    COLORREF colour;   // the prompt's colour on this tick
    int blinkAfter, phaseAfter;
};

class AnswerPrompt : public ::testing::TestWithParam<PromptTick> {};

TEST_P(AnswerPrompt, DrawsInTheColourOfItsSeriesAndAdvancesTheCounter) {
    const PromptTick t = GetParam();
    ViewFixture f;
    f.state.answerMode = 1;
    f.state.answerBlink = t.blink;
    f.state.answerPromptPhase = t.phase;
    const QImage before = f.view->surface().image().copy();
    f.view->OnTimer(kBlinkTimer);

    const QRect area = promptRect(f);
    // Antialiased edges blend; the inside of the strokes has the text colour exactly (some 15 pixels
    // of the default 16-pixel font).
    EXPECT_GE(countColour(f.view->surface(), area, t.colour), 10);
    EXPECT_EQ(changesOutside(before, f.view->surface().image(), area), 0);
    EXPECT_EQ(f.state.answerBlink, t.blinkAfter);
    EXPECT_EQ(f.state.answerPromptPhase, t.phaseAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, AnswerPrompt,
    ::testing::Values(PromptTick{0, 0, RGB(0, 0, 255), 1, 1}, PromptTick{1, 1, RGB(1, 254, 0), 2, 0},
                      PromptTick{2, 0, RGB(0, 2, 253), 3, 1}, PromptTick{254, 1, RGB(254, 1, 0), 255, 0},
                      PromptTick{255, 0, RGB(0, 255, 0), 255, 1}, PromptTick{255, 1, RGB(255, 0, 0), 255, 0}),
    [](const auto& info) {
        return "Blink" + std::to_string(info.param.blink) + "Phase" + std::to_string(info.param.phase);
    });

TEST(AnswerPromptSeries, StartsBlueThenRedOneGreen254AndEndsAlternatingGreenAndRed) {
    ViewFixture f;
    f.state.answerMode = 1;
    const QRect area = promptRect(f);
    // Each tick draws over the last one without erasing it: the surface shows the latest colour.
    const auto tickShows = [&](COLORREF colour, COLORREF previous) {
        f.view->OnTimer(kBlinkTimer);
        EXPECT_GE(countColour(f.view->surface(), area, colour), 10);
        EXPECT_EQ(countColour(f.view->surface(), area, previous), 0);
    };
    f.view->OnTimer(kBlinkTimer);
    EXPECT_GE(countColour(f.view->surface(), area, RGB(0, 0, 255)), 10);
    tickShows(RGB(1, 254, 0), RGB(0, 0, 255));
    tickShows(RGB(0, 2, 253), RGB(1, 254, 0));
    for (int i = 3; i < 300; ++i) f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.state.answerBlink, 255);  // however long the question waits
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
    const bool greenNext = f.state.answerPromptPhase == 0;
    tickShows(greenNext ? green : red, greenNext ? red : green);
    tickShows(greenNext ? red : green, greenNext ? green : red);
    tickShows(greenNext ? green : red, greenNext ? red : green);
    EXPECT_EQ(f.state.answerBlink, 255);
}

// Pixels of the area that are not the window colour of the message box.
std::vector<QPoint> inked(const Bitmap& b, const QRect& area) {
    std::vector<QPoint> points;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (b.pixel(x, y) != systemWindowColour()) points.push_back(QPoint(x, y));
    return points;
}

// The prompt is drawn over itself at every tick: however many ticks have passed, it covers the
// same pixels, all in the latest tick's colour, and does not grow into a smear.
TEST(AnswerPromptSeries, TheCornerAfterTwentyOneTicksIsTheCornerAfterOne) {
    ViewFixture f;
    f.view->MessageBoxDraw();
    f.state.answerMode = 1;
    const QRect corner = promptRect(f).adjusted(-4, -4, 4, 4);
    f.view->OnTimer(kBlinkTimer);
    const std::vector<QPoint> afterOne = inked(f.view->surface(), corner);
    ASSERT_GT(afterOne.size(), 50u);
    for (const QPoint& p : afterOne) EXPECT_EQ(f.view->surface().pixel(p.x(), p.y()), RGB(0, 0, 255));
    // Ticks 2 to 21; the 21st has the first series' colour for counter 20 again.
    for (int i = 0; i < 20; ++i) f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(inked(f.view->surface(), corner), afterOne);
    for (const QPoint& p : afterOne) EXPECT_EQ(f.view->surface().pixel(p.x(), p.y()), RGB(0, 20, 235));
}

TEST(AnswerPromptSeries, KeepsTheEnterKeyPhaseAndTheTimers) {
    ViewFixture f;
    f.state.answerMode = 1;
    f.state.enterKeyPhase = 1;
    f.timers.running = {{kBlinkTimer, 500}, {kIdleTimer, 20000}};
    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.state.enterKeyPhase, 1);
    EXPECT_EQ(f.timers.running, (std::map<unsigned, unsigned>{{kBlinkTimer, 500}, {kIdleTimer, 20000}}));
}

// A 60 by 30 Enter-key picture: a pattern in the key's 27 by 27 block, the store black.
Bitmap enterKeyPicture() {
    Bitmap b(60, 30);
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 27; ++x) b.setPixel(x, y, RGB(9 * x, 9 * y, 200));
    return b;
}

// The corner square the key covers, and a little around it, painted with a pattern of its own.
void paintCorner(ViewFixture& f, int seed) {
    const QSize c = f.view->clientSize();
    Dc window = f.view->windowDc();
    for (int y = c.height() - 46; y < c.height() - 11; ++y)
        for (int x = c.width() - 46; x < c.width() - 11; ++x) window.setPixel(x, y, RGB(x + seed, y, seed));
}

QRect keyRect(const ViewFixture& f) {
    const QSize c = f.view->clientSize();
    return QRect(c.width() - 42, c.height() - 42, 27, 27);
}

bool blockEquals(const Bitmap& a, QPoint at, const Bitmap& b, QPoint bt, int size) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (a.pixel(at.x() + x, at.y() + y) != b.pixel(bt.x() + x, bt.y() + y)) return false;
    return true;
}

TEST(EnterKeyBlink, ShowsTheKeyThenRestoresTheCornerExactly) {
    ViewFixture f;
    f.state.enterKeyBitmap = enterKeyPicture();
    paintCorner(f, 3);
    const QImage before = f.view->surface().image().copy();
    const Bitmap key = f.state.enterKeyBitmap;
    const QRect corner = keyRect(f);

    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.state.enterKeyPhase, 1);
    EXPECT_TRUE(blockEquals(f.view->surface(), corner.topLeft(), key, QPoint(0, 0), 27));
    EXPECT_EQ(changesOutside(before, f.view->surface().image(), corner), 0);
    // The store holds what the key covers.
    EXPECT_TRUE(blockEquals(f.state.enterKeyBitmap, QPoint(30, 0), Bitmap(before), corner.topLeft(), 27));
    EXPECT_TRUE(blockEquals(f.state.enterKeyBitmap, QPoint(0, 0), key, QPoint(0, 0), 27));

    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.state.enterKeyPhase, 0);
    EXPECT_EQ(f.view->surface().image(), before);
}

TEST(EnterKeyBlink, AfterARedrawUnderTheKeyPutsBackTheCornerAsItWasBeforeTheKey) {
    ViewFixture f;
    f.state.enterKeyBitmap = enterKeyPicture();
    paintCorner(f, 3);
    const QImage before = f.view->surface().image().copy();
    f.view->OnTimer(kBlinkTimer);
    // The message box drawn again while the key is shown.
    f.view->windowDc().fillRect(
        Rect{keyRect(f).left(), keyRect(f).top(), keyRect(f).right() + 1, keyRect(f).bottom() + 1},
        RGB(255, 255, 255));
    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.view->surface().image(), before);
    // The next tick saves the corner anew and shows the key again.
    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.state.enterKeyPhase, 1);
    EXPECT_TRUE(blockEquals(f.view->surface(), keyRect(f).topLeft(), enterKeyPicture(), QPoint(0, 0), 27));
    f.view->OnTimer(kBlinkTimer);
    EXPECT_EQ(f.view->surface().image(), before);
}

TEST(EnterKeyBlink, FollowsTheClientAreasCornerAtEachTick) {
    ViewFixture f(640, 480);
    f.state.enterKeyBitmap = enterKeyPicture();
    f.view->OnTimer(kBlinkTimer);
    EXPECT_TRUE(
        blockEquals(f.view->surface(), QPoint(640 - 42, 480 - 42), enterKeyPicture(), QPoint(0, 0), 27));
}

TEST(IdleTimer, TakesTheStandingPoseAndStopsItself) {
    ViewFixture f;
    f.timers.running = {{kBlinkTimer, 500}, {kIdleTimer, 20000}};
    f.state.spriteFrameX = 100;
    f.view->OnTimer(kIdleTimer);
    EXPECT_EQ(f.state.spriteFrameX, 200);
    EXPECT_EQ(f.timers.running, (std::map<unsigned, unsigned>{{kBlinkTimer, 500}}));
}

// The tick draws exactly what CharaCompose and CharaDraw draw for the standing pose at the current
// place, restoring the previous one.
TEST(IdleTimer, DrawsTheStandingPoseOnTheWindowAtTheCurrentPlace) {
    const auto prepare = [](ViewFixture& f) {
        f.state.sceneBitmap = Bitmap(300, 300);
        f.state.sceneBitmap.image().fill(qRgb(0, 160, 0));
        f.state.charX = 126;
        f.state.charY = 100;
        f.state.prevCharX = 108;
        f.state.prevCharY = 100;
        f.state.firstDrawDone = 1;
        f.view->Paint();
    };
    ViewFixture ticked, direct;
    prepare(ticked);
    prepare(direct);
    ASSERT_FALSE(ticked.state.spriteSheet.empty());
    const QImage stepping = ticked.view->surface().image().copy();
    ticked.view->OnTimer(kIdleTimer);
    EXPECT_NE(ticked.view->surface().image(), stepping);
    direct.state.spriteFrameX = 200;
    Dc window = direct.view->windowDc();
    direct.view->CharaCompose(window, 126, 100);
    direct.view->CharaDraw(window, 126, 100, 108, 100);
    EXPECT_EQ(ticked.view->surface().image(), direct.view->surface().image());
}

TEST(OtherTimerIds, ChangeNothing) {
    for (unsigned id : {0u, 3u, 42u}) {
        ViewFixture f;
        f.state.enterKeyBitmap = enterKeyPicture();
        f.timers.running = {{kBlinkTimer, 500}, {kIdleTimer, 20000}};
        f.state.answerMode = 1;
        const QImage before = f.view->surface().image().copy();
        f.view->OnTimer(id);
        EXPECT_EQ(f.view->surface().image(), before) << id;
        EXPECT_EQ(f.state.answerBlink, 0) << id;
        EXPECT_EQ(f.state.answerPromptPhase, 0) << id;
        EXPECT_EQ(f.state.enterKeyPhase, 0) << id;
        EXPECT_EQ(f.state.spriteFrameX, 100) << id;
        EXPECT_EQ(f.timers.running.size(), 2u) << id;
    }
}

}  // namespace
}  // namespace pamuri::testing
