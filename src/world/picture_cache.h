// Map pictures read once per file and shared read-only: the checker's views and every tool that
// plays many maps take them from here, keyed by the file's path, size and modification time.
#pragma once

#include "platform/services.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace pamuri {

class PictureCache final : public PictureSource {
public:
    std::optional<Bitmap> read(const std::string& path) override;
    int decoded() const { return decoded_; }

private:
    using Key = std::tuple<std::string, long long, long long>;  // path, size, modification time
    std::map<Key, std::optional<Bitmap>> pictures_;
    int decoded_ = 0;
};

}  // namespace pamuri
