// Lines made before, kept as WAVE files under $XDG_CACHE_HOME/pamuri/speech, named by a hash of
// everything that changes their sound: the voice file's contents, style, pitch, speed and text.
// The folder is kept below a size: the files used longest ago go first.
#pragma once

#include "speech/synthesiser.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pamuri {

class SpeechCache {
public:
    // folder empty: $XDG_CACHE_HOME/pamuri/speech (~/.cache/pamuri/speech).
    explicit SpeechCache(std::string folder = {}, std::uint64_t maxBytes = kDefaultMaxBytes);
    static constexpr std::uint64_t kDefaultMaxBytes = 256ull << 20;

    const std::string& folder() const { return folder_; }
    // The name of a request's file, spoken with the voice file.
    std::string key(const SpeechRequest& request, const std::string& voiceFile);
    std::optional<std::vector<std::uint8_t>> get(const std::string& key);
    // Keeps the sound; false with the reason when the folder cannot take it (a file in its place,
    // no room, no rights).
    bool put(const std::string& key, const std::vector<std::uint8_t>& wave, std::string& problem);

private:
    std::string voiceHash(const std::string& voiceFile);
    void trim();

    std::string folder_;
    std::uint64_t maxBytes_;
    std::mutex mutex_;
    std::map<std::string, std::string> voiceHashes_;  // by voice file path
};

}  // namespace pamuri
