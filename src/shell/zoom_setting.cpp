// The zoom factor in the profile, beside the recent-file list.
#include "shell/zoom_setting.h"

#include <QSettings>

namespace pamuri {

namespace {
const QString kZoomKey = QStringLiteral("Settings/Zoom");
}

int rememberedZoom() {
    bool ok = false;
    const int factor = QSettings().value(kZoomKey).toInt(&ok);
    return ok && factor >= 1 && factor <= 3 ? factor : 1;
}

void rememberZoom(int factor) { QSettings().setValue(kZoomKey, factor); }

}  // namespace pamuri
