// The program's resources as files of the assets folder: bitmaps/<name>.bmp and sounds/<id>.wav,
// below the compiled-in resource root ":/" in the program, or below the source tree's assets/.
#pragma once

#include "platform/services.h"

#include <QString>

namespace pamuri {

class AssetResources final : public Resources {
public:
    explicit AssetResources(QString root) : root_(std::move(root)) {}
    Bitmap bitmap(int id) const override;
    std::vector<std::uint8_t> wave(int id) const override;

private:
    QString root_;  // ends with '/'
};

}  // namespace pamuri
