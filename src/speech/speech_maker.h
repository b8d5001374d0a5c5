// Makes lines into sound off the game's thread: a line asked for now, and the lines likely to come
// next made ahead, each looked up in the cache first and kept there after.
#pragma once

#include "speech/speech_cache.h"
#include "speech/synthesiser.h"

#include <QThreadPool>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace pamuri {

struct Made {
    std::vector<std::uint8_t> wave;
    std::string problem;  // why there is no sound
    bool fromCache = false;
};

class SpeechMaker {
public:
    // cache may be null: lines are then made each time they are wanted (the last few are kept).
    SpeechMaker(Synthesiser& synthesiser, SpeechCache* cache);
    ~SpeechMaker();

    // Makes the line, or takes it from the cache; blocks. Any thread.
    Made make(const SpeechRequest& request);
    // The same on a worker; done runs on that worker.
    void makeLater(const SpeechRequest& request, std::function<void(Made)> done);
    // Makes the lines ahead, in order, behind whatever is asked for now.
    void prefetch(const std::vector<SpeechRequest>& requests);
    // Lines made ahead that have not started are not wanted any more.
    void dropPrefetches();
    // Waits until nothing is being made.
    void waitIdle() { pool_.waitForDone(); }
    // How many lines the engine has made so far (a line found in the cache is not one).
    int synthesised() const { return synthesised_.load(); }
    // Told once for each different problem of the cache.
    void setProblemHandler(std::function<void(const std::string&)> handler) { onProblem_ = std::move(handler); }

private:
    std::shared_ptr<std::mutex> lockFor(const std::string& key);
    std::optional<std::vector<std::uint8_t>> remembered(const std::string& key);
    void remember(const std::string& key, const std::vector<std::uint8_t>& wave);
    void tell(const std::string& problem);

    Synthesiser& synthesiser_;
    SpeechCache* cache_;
    SpeechCache keys_{std::string("/nonexistent")};  // names lines when there is no cache
    QThreadPool pool_;
    std::atomic<int> synthesised_{0};
    std::atomic<int> prefetchGeneration_{0};
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<std::mutex>> keyLocks_;
    std::deque<std::pair<std::string, std::vector<std::uint8_t>>> recent_;
    std::vector<std::string> told_;
    std::function<void(const std::string&)> onProblem_;
};

}  // namespace pamuri
