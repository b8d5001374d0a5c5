// The progress file's format and its careful reader.
#include "shell/progress_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace pamuri {

namespace {

// Her corner never lies this far off any picture a map can have.
constexpr int kLargestCoordinate = 1 << 16;

// Thrown by the field readers and checks below and turned into the returned message in
// progressFromJson, so one bad field ends the reading at once.
struct Refused {
    QString why;
};

// JSON numbers arrive as doubles, so 3.0 passes and 2.5 is refused. Both bounds are inclusive, and
// the range is checked before the cast because converting a double that does not fit an int is
// undefined. A missing key is refused as not a number.
int integer(const QJsonObject& o, const char* key, int lo, int hi) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble()) throw Refused{QStringLiteral("「%1」が 数では ありません").arg(QLatin1String(key))};
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi)
        throw Refused{QStringLiteral("「%1」の 値 %2 が 範囲の 外です").arg(QLatin1String(key)).arg(d)};
    return static_cast<int>(d);
}

// mayBeEmpty allows an empty string, not a missing key: the key must be there as a string either
// way.
QString mapName(const QJsonObject& o, const char* key, bool mayBeEmpty) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) throw Refused{QStringLiteral("「%1」が ありません").arg(QLatin1String(key))};
    const QString name = v.toString();
    if (name.isEmpty() && mayBeEmpty) return name;
    const std::optional<QString> safe = safeMapName(name);
    if (!safe) throw Refused{QStringLiteral("マップの 名前「%1」が 世界の 外を 指しています").arg(name.left(80))};
    return *safe;
}

}  // namespace

// Judges the text alone and never looks at the disk. "maps/town" passes; "maps//town", "maps/" and
// "maps/../town" each have a refused piece. Only whole pieces count as dots, so "town..old"
// passes.
std::optional<QString> safeMapName(const QString& name) {
    if (name.isEmpty() || name.size() > 400 || name.startsWith(u'/') || name.contains(u'\\')) return std::nullopt;
    // Refuses drive forms such as "C:town", which have no leading slash to give them away.
    if (name.size() >= 2 && name[1] == u':') return std::nullopt;
    for (const QString& piece : name.split(u'/')) {
        if (piece.isEmpty() || piece == u"." || piece == u"..") return std::nullopt;
        for (QChar c : piece)
            if (c.category() == QChar::Other_Control || c.isNull()) return std::nullopt;
    }
    return name;
}

// Writes the values unchecked, so a field out of range here is refused at the next reading. The
// keys must match those progressFromJson asks for.
QByteArray progressToJson(const Progress& p) {
    QJsonArray levels;
    for (int v : p.mapLevels) levels.append(v);
    const QJsonObject o{
        {"version", kProgressVersion}, {"map", p.map},         {"charX", p.charX},
        {"charY", p.charY},            {"facing", p.facing},   {"spriteRow", p.spriteRow}, {"level", p.level},
        {"mapLevels", levels},         {"returnX", p.returnX}, {"returnY", p.returnY},
        {"returnMap", p.returnMap},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::variant<Progress, QString> progressFromJson(const QByteArray& bytes) {
    // Checked before parsing, so the parser never works through an oversized input.
    if (bytes.size() > kLargestProgressFile) return QStringLiteral("ファイルが 大きすぎます");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("JSON として 読めません（途中で 切れているか、こわれています）");
    const QJsonObject o = doc.object();
    try {
        // The version comes before every other field, so a file of another version gets its own
        // message rather than a complaint about some field.
        if (!o.value(QLatin1String("version")).isDouble() ||
            o.value(QLatin1String("version")).toDouble() != kProgressVersion)
            throw Refused{QStringLiteral("ちがう 版の ファイルです")};
        Progress p;
        p.map = mapName(o, "map", false);
        p.charX = integer(o, "charX", -kLargestCoordinate, kLargestCoordinate);
        p.charY = integer(o, "charY", -kLargestCoordinate, kLargestCoordinate);
        p.facing = integer(o, "facing", 1, 4);
        p.spriteRow = integer(o, "spriteRow", 0, 300);
        // Within 0 to 300 this leaves 0, 100, 200 and 300; 150 is in range but refused.
        if (p.spriteRow % 100 != 0) throw Refused{QStringLiteral("「spriteRow」が 絵の 行では ありません")};
        p.level = integer(o, "level", 0, 3);
        const QJsonValue levels = o.value(QLatin1String("mapLevels"));
        // The exact size keeps every index in the loop below inside both the JSON array and
        // p.mapLevels.
        if (!levels.isArray() || levels.toArray().size() != 100)
            throw Refused{QStringLiteral("「mapLevels」が 100 個の 数では ありません")};
        const QJsonArray a = levels.toArray();
        for (int i = 0; i < 100; ++i) {
            const double d = a[i].toDouble(-1);
            if (!a[i].isDouble() || d != std::floor(d) || d < 0 || d > 3)
                throw Refused{QStringLiteral("「mapLevels」に 0 から 3 で ない 値が あります")};
            p.mapLevels[static_cast<std::size_t>(i)] = static_cast<int>(d);
        }
        p.returnX = integer(o, "returnX", -kLargestCoordinate, kLargestCoordinate);
        p.returnY = integer(o, "returnY", -kLargestCoordinate, kLargestCoordinate);
        p.returnMap = mapName(o, "returnMap", true);
        return p;
    } catch (const Refused& refused) {
        // The half-filled p is gone by now: a caller gets a complete Progress or a message, never
        // a part.
        return refused.why;
    }
}

}  // namespace pamuri
