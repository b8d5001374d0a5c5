// A player's progress in a world, as kept between starts: the current map, where she stands and
// faces, its level and every map's level, and the passage's way back. The file is versioned JSON;
// reading it is a parser of hostile input: whatever it holds, the result is a progress whose
// every field is in range and whose maps lie inside the world, or one message why not.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace pamuri {

inline constexpr int kProgressVersion = 1;
// No progress file is larger; anything larger is not one.
inline constexpr qint64 kLargestProgressFile = 64 * 1024;

struct Progress {
    QString map;  // relative to the world folder, with '/', without extension
    int charX = 0, charY = 0, facing = 1;
    int spriteRow = 0;  // the sprite sheet's row she shows, which goes with facing
    int level = 0;
    std::array<int, 100> mapLevels{};
    int returnX = -1, returnY = -1;
    QString returnMap;  // relative like map; empty for none
    bool operator==(const Progress&) const = default;
};

QByteArray progressToJson(const Progress& progress);
// The progress in the bytes, or why they are not one (in Japanese, for the player's parent).
std::variant<Progress, QString> progressFromJson(const QByteArray& bytes);
// A map name as the file keeps it: relative, with '/', no "." or ".." piece, no empty piece, no
// control character; nothing when it is not one.
std::optional<QString> safeMapName(const QString& name);

}  // namespace pamuri
