// The game's effects on a sound thread with the game's thread in a local event loop, and the
// speech streams.
#include "shell/off_thread_sound.h"

#include "shell/alsa_sound_output.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <alsa/asoundlib.h>
#include <chrono>

namespace pamuri {

namespace {

// Raised and lowered by play() on the game's thread and read by the speech thread, hence atomic.
// It is a count, not a flag, because a timer run by the event loop inside play() may start another
// effect before the first has ended.
std::atomic<int> effectsPlaying{0};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr unsigned kSpeechLatencyUs = 40000;
constexpr unsigned kSliceMs = 10;
constexpr auto kEffectPoll = std::chrono::milliseconds(5);

// Runs f on the game's thread later, unless the receiver is gone.
void onGameThread(std::function<void()> f) {
    // Without an application object f is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

}  // namespace

OffThreadSound::OffThreadSound(std::unique_ptr<SoundOutput> device) : device_(std::move(device)) {}
OffThreadSound::~OffThreadSound() = default;

bool OffThreadSound::effectPlaying() { return effectsPlaying.load() > 0; }

void OffThreadSound::play(std::span<const std::uint8_t> wave) {
    QCoreApplication* app = QCoreApplication::instance();
    // Off the game's thread there is no window to keep alive, so the caller simply blocks. Such a
    // sound is not counted, and speech does not wait for it.
    if (!app || QThread::currentThread() != app->thread()) {
        device_->play(wave);
        return;
    }
    ++effectsPlaying;
    // The span is borrowed, and what the event loop runs below could change or free its memory
    // while the device still reads it.
    const std::vector<std::uint8_t> image(wave.begin(), wave.end());
    QEventLoop loop;
    std::thread player([&] {
        device_->play(image);
        // Queued, so that a device returning before exec() has begun still ends the loop; a direct
        // quit() would then be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paints, timers of the window system and posted events go on; keys and clicks wait for the
    // effect's end, as the game has always taken them.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The thread uses loop and image by reference, so it must have ended before they go out of
    // scope.
    player.join();
    --effectsPlaying;
}

AlsaSpeechOutput::AlsaSpeechOutput() : worker_([this] { run(); }) {}

// The new generation cuts off an utterance being played, so that join() does not wait for its end.
AlsaSpeechOutput::~AlsaSpeechOutput() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_;
    }
    wake_.notify_all();
    worker_.join();
}

void AlsaSpeechOutput::start(std::vector<std::uint8_t> wave, std::function<void()> finished) {
    {
        std::lock_guard lock(mutex_);
        // Makes current() false in the worker for the utterance in progress. There is one slot for
        // the next one: a second start() before the worker wakes replaces the first, whose
        // finished is then never called.
        ++generation_;
        next_ = std::move(wave);
        nextFinished_ = std::move(finished);
        pending_ = true;
        speaking_ = true;
    }
    wake_.notify_all();
}

void AlsaSpeechOutput::stop() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        pending_ = false;
        speaking_ = false;
    }
    wake_.notify_all();
}

void AlsaSpeechOutput::run() {
    for (;;) {
        std::vector<std::uint8_t> wave;
        std::function<void()> finished;
        int generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_; });
            if (quit_) return;
            wave = std::move(next_);
            finished = std::move(nextFinished_);
            pending_ = false;
            // Read under the same lock as the wave, so a later start() or stop() is sure to make
            // this utterance stale.
            generation = generation_.load();
        }
        const auto current = [&] { return generation == generation_.load(); };
        // The game's effect is heard first; speech begins after it.
        while (OffThreadSound::effectPlaying() && current()) std::this_thread::sleep_for(kEffectPoll);
        const auto image = parseWaveImage(wave);
        bool played = false;
        snd_pcm_t* pcm = nullptr;
        // Opening without blocking lets a busy device fail at once; blocking is then restored so
        // that the writes keep pace with the sound.
        if (current() && image && image->frameCount() > 0 &&
            snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0) {
            const snd_pcm_format_t format = image->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
            if (snd_pcm_nonblock(pcm, 0) >= 0 &&
                snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, image->channels, image->sampleRate, 1,
                                   kSpeechLatencyUs) >= 0) {
                // At 22050 Hz a slice is 220 frames, and the generation is looked at between
                // slices.
                const snd_pcm_uframes_t slice = image->sampleRate * kSliceMs / 1000;
                const std::uint8_t* at = image->samples.data();
                snd_pcm_uframes_t left = image->frameCount();
                bool first = true;
                int failures = 0;
                while (left > 0 && current()) {
                    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, at, std::min(left, slice));
                    if (written < 0) {
                        // Failures add up over the whole utterance; the ninth ends it, as does an
                        // error ALSA cannot recover from.
                        if (++failures > 8 || snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) break;
                        continue;
                    }
                    if (first) firstSampleAt_ = nowNs();
                    first = false;
                    // A write may take fewer frames than asked, so the position moves by what was
                    // taken.
                    at += static_cast<std::size_t>(written) * image->blockAlign;
                    left -= static_cast<snd_pcm_uframes_t>(written);
                }
                // The tail still in the device's buffer, given time to be heard unless stopped.
                while (current() && left == 0) {
                    snd_pcm_sframes_t delay = 0;
                    if (snd_pcm_delay(pcm, &delay) < 0 || delay <= 0) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
                }
                played = current();
                // Throws away what is still buffered, which is what silences a stopped utterance
                // at once.
                snd_pcm_drop(pcm);
            }
            snd_pcm_close(pcm);
        } else if (current() && image) {
            firstSampleAt_ = nowNs();  // no device: nothing to wait for
            played = true;
        }
        // A stale utterance leaves the flag to the start() or stop() that replaced it.
        if (current()) speaking_ = false;
        if (played && finished) onGameThread(std::move(finished));
    }
}

void TimedSpeechOutput::start(std::vector<std::uint8_t> wave, std::function<void()> finished) {
    const int generation = ++generation_;
    ++started_;
    const auto image = parseWaveImage(wave);
    // 11025 frames at 22050 Hz last 500 ms; a wave that cannot be parsed lasts 0 ms and finishes
    // from the event loop, not inside start().
    const qint64 ms = image && image->sampleRate ? static_cast<qint64>(image->frameCount()) * 1000 / image->sampleRate : 0;
    endsAt_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count() + ms;
    QTimer::singleShot(static_cast<int>(ms), this, [this, generation, finished = std::move(finished)] {
        // Timers of earlier utterances are not cancelled; they fire and find their generation
        // outdated.
        if (generation != generation_) return;
        // Cleared before the callback, which may call start() and set it anew.
        endsAt_ = 0;
        if (finished) finished();
    });
}

void TimedSpeechOutput::stop() {
    ++generation_;
    endsAt_ = 0;
}

bool TimedSpeechOutput::speaking() const { return endsAt_ != 0; }

}  // namespace pamuri
