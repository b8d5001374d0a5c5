// "ちいさい こ むけ" in the profile, beside the zoom and the recent-file list.
#include "shell/kind_setting.h"

#include <QSettings>

namespace pamuri {

namespace {
const QString kKey = QStringLiteral("Settings/ForSmallChildren");
}

bool rememberedForSmallChildren() { return QSettings().value(kKey, false).toBool(); }

void rememberForSmallChildren(bool on) { QSettings().setValue(kKey, on); }

}  // namespace pamuri
