// The workers that make speech: a line asked for now goes before the lines made ahead, and two
// requests for the same line make it once.
#include "speech/speech_maker.h"

#include <algorithm>

namespace pamuri {

namespace {
constexpr int kWorkers = 2;
constexpr std::size_t kRecentLines = 24;
// The priority orders only jobs still waiting in the pool; a line already being made ahead is not
// interrupted.
constexpr int kNowPriority = 1, kAheadPriority = 0;
}  // namespace

SpeechMaker::SpeechMaker(Synthesiser& synthesiser, SpeechCache* cache) : synthesiser_(synthesiser), cache_(cache) {
    pool_.setMaxThreadCount(kWorkers);
}

// Jobs hold this, so running ones must end before any member goes. Jobs still queued are dropped,
// and their done callbacks never run.
SpeechMaker::~SpeechMaker() {
    pool_.clear();
    pool_.waitForDone();
}

// Callers with the same key share one mutex for as long as any of them holds it. The map keeps
// only weak pointers, so locks no longer in use expire and are swept out on the next call.
std::shared_ptr<std::mutex> SpeechMaker::lockFor(const std::string& key) {
    std::lock_guard lock(mutex_);
    std::erase_if(keyLocks_, [](const auto& entry) { return entry.second.expired(); });
    auto& weak = keyLocks_[key];
    auto strong = weak.lock();
    if (!strong) weak = strong = std::make_shared<std::mutex>();
    return strong;
}

std::optional<std::vector<std::uint8_t>> SpeechMaker::remembered(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, wave] : recent_)
        if (k == key) return wave;
    return std::nullopt;
}

// The line put in first is dropped first; a hit in remembered() does not move it back.
void SpeechMaker::remember(const std::string& key, const std::vector<std::uint8_t>& wave) {
    std::lock_guard lock(mutex_);
    recent_.emplace_back(key, wave);
    while (recent_.size() > kRecentLines) recent_.pop_front();
}

void SpeechMaker::tell(const std::string& problem) {
    {
        std::lock_guard lock(mutex_);
        if (std::ranges::find(told_, problem) != told_.end()) return;
        told_.push_back(problem);
    }
    // Called after mutex_ is released, so a slow handler does not hold up the other workers.
    if (onProblem_) onProblem_(problem);
}

Made SpeechMaker::make(const SpeechRequest& request) {
    if (request.text.text.empty()) return {{}, "読む言葉がありません", false};
    // Without a cache, keys_ only computes the name; nothing is read from or written to its
    // folder.
    const std::string key = (cache_ ? *cache_ : keys_).key(request, synthesiser_.voiceFile(request.text.style));
    // One line is made once, even when it is asked for while being made ahead.
    const auto keyLock = lockFor(key);
    // A second caller for the same line waits here, then finds the wave in recent_. Declared after
    // keyLock, so it unlocks before the shared mutex can be freed.
    std::lock_guard making(*keyLock);
    if (auto wave = remembered(key)) return {std::move(*wave), {}, true};
    if (cache_)
        if (auto wave = cache_->get(key)) {
            remember(key, *wave);
            return {std::move(*wave), {}, true};
        }
    Synthesis made = synthesiser_.synthesise(request);
    // A failure is not remembered, so the next request tries again.
    if (made.wave.empty()) return {{}, made.problem, false};
    ++synthesised_;
    remember(key, made.wave);
    std::string problem;
    // The sound is still returned when the cache cannot store it.
    if (cache_ && !cache_->put(key, made.wave, problem)) tell(problem);
    return {std::move(made.wave), {}, false};
}

void SpeechMaker::makeLater(const SpeechRequest& request, std::function<void(Made)> done) {
    pool_.start([this, request, done = std::move(done)] { done(make(request)); }, kNowPriority);
}

void SpeechMaker::prefetch(const std::vector<SpeechRequest>& requests) {
    // Each job carries the generation of its call. If three lines are queued at 4 and
    // dropPrefetches() makes it 5, those not yet started see the difference and return without
    // making anything.
    const int generation = prefetchGeneration_.load();
    for (const SpeechRequest& request : requests) {
        if (request.text.text.empty()) continue;
        pool_.start(
            [this, request, generation] {
                // The result is discarded here; make() has already left the wave where a later
                // request will find it.
                if (generation == prefetchGeneration_.load()) make(request);
            },
            kAheadPriority);
    }
}

void SpeechMaker::dropPrefetches() { ++prefetchGeneration_; }

}  // namespace pamuri
