// Sound off the game's thread: the window paints while an effect plays and keys wait for its end;
// speech stops at once when the player goes on.
#include "shell/off_thread_sound.h"
#include "shell/speech_controller.h"
#include "view/pamuri_view.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>
#include <chrono>
#include <thread>

namespace pamuri {
namespace {

// A sound device that takes its time, as PipeWire's does.
struct SlowSound final : SoundOutput {
    std::atomic<bool> playing{false};
    void play(std::span<const std::uint8_t>) override {
        playing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        playing = false;
    }
};

struct Window final : QWidget {
    const SlowSound* sound = nullptr;
    int paintsWhilePlaying = 0;
    int keys = 0;
    void paintEvent(QPaintEvent*) override {
        if (sound->playing) ++paintsWhilePlaying;
    }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST(OffThreadSound, TheWindowPaintsWhileAnEffectPlaysAndKeysComeAfterIt) {
    auto slow = std::make_unique<SlowSound>();
    Window window;
    window.sound = slow.get();
    window.resize(100, 100);
    window.show();
    QCoreApplication::processEvents();
    OffThreadSound sound(std::move(slow));

    QTimer::singleShot(100, &window, [&] { window.update(); });
    QTimer::singleShot(50, &window, [&] {
        EXPECT_TRUE(OffThreadSound::effectPlaying());
        // As the window system hands a key over: queued, for the event loop to deliver.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    });
    const std::uint8_t wave[4] = {};
    sound.play(wave);
    EXPECT_FALSE(OffThreadSound::effectPlaying());
    EXPECT_GT(window.paintsWhilePlaying, 0) << "the window was painted while the effect played";
    EXPECT_EQ(window.keys, 0) << "no key is taken while an effect plays";
    window.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.keys, 1) << "the key pressed meanwhile is handled after it";
}

// Speech that lasts until it is stopped.
struct HeldSpeech final : SpeechOutput {
    std::vector<std::vector<std::uint8_t>> started;
    bool on = false;
    int stops = 0;
    void start(std::vector<std::uint8_t> wave, std::function<void()>) override {
        started.push_back(std::move(wave));
        on = true;
    }
    void stop() override {
        on = false;
        ++stops;
    }
    bool speaking() const override { return on; }
};

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(SpeechController, EnterStopsTheLineAndTheNextLineIsSaid) {
    QTemporaryDir cache;
    GameState s;
    HeldSpeech out;
    std::vector<QString> told;
    SpeechController speech(s, out, [&](const QString& m) { told.push_back(m); });
    speech.setSetup(findSpeechSetup({PAMURI_VOICE_DIR}), std::make_unique<SpeechCache>(cache.path().toStdString()));
    ASSERT_TRUE(speech.available()) << speech.problem();
    speech.setEnabled(true);

    s.messageText = mb("おはよう！　ここは　はじまりの　むら　だよ～");
    s.speakerTag = mb("君");
    speech.lineShown(s.messageText, s.speakerTag);
    ASSERT_TRUE(waitFor([&] { return out.on; }));
    EXPECT_EQ(speech.spokenText(), "おはよう！ここははじまりのむらだよ");
    // Drawn again (a paint, a text size key): not said again.
    speech.lineShown(s.messageText, s.speakerTag);
    EXPECT_TRUE(out.on);
    EXPECT_EQ(out.started.size(), 1u);

    speech.keyPressed(VK_RETURN);
    EXPECT_FALSE(speech.speaking()) << "Enter stops the line at once";
    s.messageText = mb("むらの　みんなが　クイズを　だして　くれるんだって♪");
    speech.lineShown(s.messageText, s.speakerTag);
    ASSERT_TRUE(waitFor([&] { return out.started.size() == 2; }));
    EXPECT_NE(out.started[1], out.started[0]);

    // Space says the line on show again, from what was made.
    const int made = speech.maker()->synthesised();
    speech.keyPressed(0x20);
    ASSERT_TRUE(waitFor([&] { return out.started.size() == 3; }));
    EXPECT_EQ(out.started[2], out.started[1]);
    EXPECT_EQ(speech.maker()->synthesised(), made);

    // The box empties: silence.
    s.messageText.clear();
    speech.lineShown(s.messageText, s.speakerTag);
    EXPECT_FALSE(speech.speaking());
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace pamuri
