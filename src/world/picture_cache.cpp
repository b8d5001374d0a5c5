// The shared picture store: a file is decoded again only when its size or time has changed.
#include "world/picture_cache.h"

#include "world/picture_file.h"

#include <filesystem>

namespace pamuri {

std::optional<Bitmap> PictureCache::read(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    const Key key{path, static_cast<long long>(size), static_cast<long long>(time.time_since_epoch().count())};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        ++decoded_;
        it = pictures_.emplace(key, readPicture(path)).first;
    }
    return it->second;  // a shared copy: the pixels are not copied until someone paints them
}

}  // namespace pamuri
