// What the display shows, read back from the X server, against the window surface after every kind
// of event: steps, blinks, a quiz, a map change, an edit-mode paint and resizes. A partial update
// that leaves out a rectangle the game drew shows here as pixels that differ. Runs under Xvfb.
#include "../support/bmp_writer.h"
#include "shell/commands.h"
#include "shell/pamuri_app.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace pamuri::testing {
namespace {

CPamuriApp* theApp = nullptr;

constexpr int kWidth = 640, kHeight = 480;
constexpr std::uint32_t kOlive = 0x808000, kBlue = 0x0000FF, kWall = 0x404040;

// The first map, olive with a blue pond right of where she starts, its script with talk and the
// pond's quiz; its neighbour to the right, and above that a map of wall: a closed edge.
void writeWorld(const QString& root) {
    QDir().mkpath(root + "/tekku");
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kOlive);
    for (int y = 380; y < 470; ++y)
        for (int x = 360; x < 420; ++x) pixels[std::size_t(y) * kWidth + x] = kBlue;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(root + "/tekku/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    write("tekku1-1.bmp", bmpFile(kWidth, kHeight, 24, {}, pixels));
    write("tekku1-1.txt",
          QByteArray::fromStdString(
              mb("君：こんにちは！\r\n蛙：ケロケロ。\r\n青：いけだよ。\r\n問：１たす１は？　１・２・３\r\n"
                 "答：２\r\n青：せいかい！\r\n")));
    write("tekku2-1.bmp",
          bmpFile(kWidth, kHeight, 24, {}, std::vector<std::uint32_t>(pixels.size(), kOlive)));
    write("tekku2-2.bmp", bmpFile(kWidth, kHeight, 24, {}, std::vector<std::uint32_t>(pixels.size(), kWall)));
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The view's area of the screen, read from the X server.
QImage onScreen() {
    CMainFrame& frame = theApp->frame();
    QWidget* view = frame.viewWidget();
    const QPoint at = view->mapTo(&frame, QPoint(0, 0));
    QScreen* screen = frame.screen();
    return screen->grabWindow(frame.winId(), at.x(), at.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

struct Difference {
    int pixels = 0;
    QRect where;
};

Difference differences(const QImage& screen, const QImage& surface) {
    Difference d;
    if (screen.size() != surface.size()) {
        d.pixels = -1;
        return d;
    }
    for (int y = 0; y < screen.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                ++d.pixels;
                d.where |= QRect(x, y, 1, 1);
            }
    }
    return d;
}

// After the event the screen must come to show the surface; a missed rectangle never does.
void expectScreenShowsSurface(const char* event) {
    Difference d;
    for (int tries = 0; tries < 40; ++tries) {
        settle();
        d = differences(onScreen(), theApp->view().surface().image());
        if (d.pixels == 0) return;
        QTest::qWait(25);
    }
    ADD_FAILURE() << "after " << event << ": " << d.pixels << " pixels differ within (" << d.where.x() << ", "
                  << d.where.y() << ") " << d.where.width() << " x " << d.where.height()
                  << (d.pixels < 0 ? " (the sizes differ)" : "");
}

void press(int qtKey, const QString& text = QString()) {
    QWidget* target = theApp->frame().viewWidget();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void tick(unsigned id) {
    ASSERT_TRUE(theApp->manualTimers()->period(id)) << "timer " << id << " is not set";
    theApp->view().OnTimer(id);
    theApp->frame().viewWidget()->showSurface();
}

struct Event {
    const char* name;
    std::function<void()> run;
};

TEST(Screen, ShowsTheWindowSurfaceAfterEveryEvent) {
    GameState& s = theApp->state();
    ASSERT_EQ(s.sceneWidth, kWidth) << "the first map was not loaded";
    expectScreenShowsSurface("the start");
    const Event events[] = {
        {"a step right", [] { press(Qt::Key_Right); }},
        {"a step left", [] { press(Qt::Key_Left); }},
        {"a step right again", [] { press(Qt::Key_Right); }},
        {"the Enter key shown", [] { tick(kBlinkTimer); }},
        {"the Enter key taken away", [] { tick(kBlinkTimer); }},
        {"the Enter key shown again", [] { tick(kBlinkTimer); }},
        {"the next talk line", [] { press(Qt::Key_Return); }},
        {"a bump into the pond", [] { press(Qt::Key_Right); }},
        {"the question", [] { press(Qt::Key_Return); }},
        {"a prompt tick", [] { tick(kBlinkTimer); }},
        {"another prompt tick", [] { tick(kBlinkTimer); }},
        {"a wrong answer", [] { press(Qt::Key_3, QStringLiteral("3")); }},
        {"the right answer", [] { press(Qt::Key_2, QStringLiteral("2")); }},
        {"a larger text", [] { press(Qt::Key_PageUp); }},
        {"the idle pose", [] { tick(kIdleTimer); }},
        {"a map change",
         [&s] {
             s.charX = kWidth - 48;
             s.charY = 360;
             press(Qt::Key_Right);
         }},
        {"a bump into a closed edge",
         [&s] {
             s.charY = -60;
             press(Qt::Key_Up);
         }},
        {"the Enter key over the dead end", [] { tick(kBlinkTimer); }},
        {"a bump with the Enter key shown", [] { press(Qt::Key_Up); }},
        {"the Enter key taken away over the box", [] { tick(kBlinkTimer); }},
        {"the Enter key shown once more", [] { tick(kBlinkTimer); }},
        {"a bump again", [] { press(Qt::Key_Up); }},
        {"a step back down", [] { press(Qt::Key_Down); }},
        {"the edit mode on", [] { theApp->frame().OnCommand(ID_EDITMODE_TOGGLE); }},
        {"a paint key", [] { press(Qt::Key_R, QStringLiteral("r")); }},
        {"a lighter paint key", [] { press(Qt::Key_C, QStringLiteral("c")); }},
        {"a probe click",
         [] {
             QWidget* target = theApp->frame().viewWidget();
             QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
         }},
        {"the edit mode off", [] { theApp->frame().OnCommand(ID_EDITMODE_TOGGLE); }},
        {"a larger window", [] { theApp->frame().resize(theApp->frame().size() + QSize(120, 60)); }},
        {"a step in the larger window", [] { press(Qt::Key_Down); }},
        // Smaller again, but not below the client area the picture asked for: below it the game
        // keeps that area and the window shows it through the viewport.
        {"a smaller window", [] { theApp->frame().resize(theApp->frame().size() - QSize(100, 50)); }},
        {"a blink in the smaller window", [] { tick(kBlinkTimer); }},
        {"a new document", [] { theApp->frame().OnCommand(ID_FILE_NEW); }},
    };
    for (const Event& e : events) {
        e.run();
        expectScreenShowsSurface(e.name);
    }
    EXPECT_EQ(s.mapBaseName, "tekku/tekku2-1");
    EXPECT_NE(s.answerMark, 0);  // a verdict was drawn
}

}  // namespace
}  // namespace pamuri::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir world;
    if (!world.isValid()) return 1;
    pamuri::testing::writeWorld(world.path());
    QDir::setCurrent(world.path());
    pamuri::CPamuriApp app(argc, argv);
    if (!app.InitInstance({}, pamuri::Surroundings::PlayRunner)) return 1;
    pamuri::testing::theApp = &app;
    if (!QTest::qWaitForWindowExposed(&app.frame())) return 1;
    return RUN_ALL_TESTS();
}
