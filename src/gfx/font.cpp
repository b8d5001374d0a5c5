// Font resolution with the cell-height rule of the game's font descriptions.
#include "gfx/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <mutex>

namespace pamuri {

namespace {

QStringList familiesFor(const QString& face) {
    if (face.contains(QStringLiteral("明朝")) || face.contains(QStringLiteral("Mincho")))
        return {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"), face};
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), face};
}

// Pixel size whose ascent plus descent equals the requested cell height, found once per face.
int pixelSizeForCell(const QFont& base, int cell) {
    // The world's questions are counted on a thread of their own, whose headless game may measure
    // text too.
    static std::mutex guard;
    const std::lock_guard lock(guard);
    static QHash<QString, int> cache;
    const QString key = base.families().join(u',') + u'/' + QString::number(cell);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QFont f = base;
    int size = cell;
    for (int round = 0; round < 4; ++round) {
        f.setPixelSize(size);
        const QFontMetrics fm(f);
        const int total = fm.ascent() + fm.descent();
        if (total == cell || total <= 0) break;
        const int next = std::max(1, size + (cell - total));
        if (next == size) break;
        size = next;
    }
    cache.insert(key, size);
    return size;
}

}  // namespace

QFont resolveFont(const LogFont& description) {
    QFont font;
    font.setFamilies(familiesFor(fromCp932(description.lfFaceName)));
    font.setStyleStrategy(QFont::PreferDefault);
    const int cell = description.lfHeight > 0   ? description.lfHeight
                     : description.lfHeight < 0 ? -description.lfHeight
                                                : 16;
    font.setPixelSize(description.lfHeight < 0 ? cell : pixelSizeForCell(font, cell));
    return font;
}

LogFont defaultFont() {
    // Made once: every drawing context starts with it, and a step makes one.
    static const LogFont font{16, 0, 0, mb("IPAPGothic")};
    return font;
}

}  // namespace pamuri
