// The program's resources, compiled in with Qt's resource system.
#pragma once

#include "platform/services.h"

namespace pamuri {

class QtResources final : public Resources {
public:
    Bitmap bitmap(int id) const override;
    std::vector<std::uint8_t> wave(int id) const override;
};

}  // namespace pamuri
