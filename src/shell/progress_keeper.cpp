// A player's progress between starts, and the family's players.
#include "shell/progress_keeper.h"

#include "shell/main_frame.h"
#include "core/step_geometry.h"
#include "platform/services.h"
#include "view/pamuri_view.h"
#include "world/map_judgement.h"
#include "core/terrain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace pamuri {

namespace {

// Saves and restores one player's place in a world as a JSON file, and keeps the list of players
// in QSettings. offerAtStart() picks the player, sets file_ through keepIn() and may call load();
// from then on follow() writes through save() when the map name differs from followedMap_.
// capture() turns the game state into a Progress and apply() turns one back, both checking map
// names with safeMapName(). apply() paints the map before it restores her place, because its
// checks read the loaded picture.
const QString kPlayersKey = QStringLiteral("players/names");
const QString kFacesKey = QStringLiteral("players/faces");
// Rows of the face strip with the girl's faces: ～, ！, ？ and ♪.
constexpr int kFaceRows[kGirlFaces] = {150, 300, 750, 900};

// A relative name is only tidied, an absolute one is rewritten from the world folder: with world
// /w, /w/a/m becomes a/m, and /x/m becomes ../x/m, which callers must still check.
QString relativeToWorld(const QString& world, const std::string& mapName) {
    const QString name = QString::fromStdString(mapName);
    if (QFileInfo(name).isRelative()) return QDir::cleanPath(name);
    return QDir(world).relativeFilePath(name);
}

}  // namespace

QString stateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QFileInfo(base).isRelative()) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/pamuri");
}

QImage girlFace(const CMainFrame& frame, int which) {
    const CPamuriView* view = const_cast<CMainFrame&>(frame).view();
    if (!view) return {};
    const QImage& strip = view->state().faceStripBitmap.image();
    if (strip.isNull()) return {};
    return strip.copy(0, kFaceRows[std::clamp(which, 0, kGirlFaces - 1)], 95, 150);
}

QList<Player> rememberedPlayers() {
    QSettings profile;
    const QStringList names = profile.value(kPlayersKey).toStringList();
    const QStringList faces = profile.value(kFacesKey).toStringList();
    QList<Player> players;
    for (qsizetype i = 0; i < names.size() && i < 9; ++i)
        players.append({names[i], i < faces.size() ? std::clamp(faces[i].toInt(), 0, kGirlFaces - 1) : 0});
    return players;
}

bool kanaName(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty() || n.size() > 8) return false;
    for (QChar c : n) {
        const char16_t u = c.unicode();
        // The hiragana block from U+3041, the whole katakana block with the long mark U+30FC, and
        // both blanks; half-width katakana lies outside and is refused.
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF) || u == 0x3000 || u == u' ';
        if (!kana) return false;
    }
    return true;
}

ProgressKeeper::ProgressKeeper(CMainFrame& frame, DialogService& dialogs, QString worldFolder, bool remember)
    : QObject(&frame), frame_(frame), dialogs_(dialogs), world_(QDir(worldFolder).absolutePath()), remember_(remember) {}

QString ProgressKeeper::fileOf(int player) const {
    // The canonical path makes a world reached through a link share one file with the world
    // itself; it is empty for a folder that does not exist, and then world_ is used as it stands.
    // Player 0 gets a name ending in -player1.json.
    const QString world = QFileInfo(world_).canonicalFilePath().isEmpty() ? world_ : QFileInfo(world_).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(world.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return stateFolder() + QStringLiteral("/progress/%1-player%2.json").arg(QString::fromLatin1(key)).arg(player + 1);
}

bool ProgressKeeper::mapInWorld(const QString& map) const {
    const std::optional<QString> safe = safeMapName(map);
    if (!safe) return false;
    const QString picture = world_ + u'/' + *safe + QStringLiteral(".bmp");
    if (!mapPictureExists((world_ + u'/' + *safe).toStdString())) return false;
    // A link must not lead out of the world either.
    const QString real = QFileInfo(picture).canonicalFilePath();
    const QString root = QFileInfo(world_).canonicalFilePath();
    // The slash after root matters: without it a picture in /games/world2 would pass for one in
    // /games/world. An empty real path means that the .bmp does not exist.
    return !real.isEmpty() && real.startsWith(root + u'/');
}

std::optional<Progress> ProgressKeeper::capture() const {
    const CPamuriView* view = const_cast<CMainFrame&>(frame_).view();
    if (!view || view->state().sceneWidth <= 0) return std::nullopt;
    const GameState& s = view->state();
    Progress p;
    p.map = relativeToWorld(world_, s.mapBaseName);
    if (!safeMapName(p.map)) return std::nullopt;  // a picture opened from elsewhere
    p.charX = s.charX;
    p.charY = s.charY;
    p.facing = std::clamp(s.facing, 1, 4);
    // Integer division rounds down to a whole row of 100 before the clamp: 250 becomes 200, and
    // 470 becomes 300.
    p.spriteRow = std::clamp(s.spriteRowY / 100 * 100, 0, 300);
    p.level = std::clamp(s.level, 0, 3);
    for (std::size_t i = 0; i < p.mapLevels.size(); ++i) p.mapLevels[i] = std::clamp(s.mapLevels[i], 0, 3);
    // The way back is optional: without a positive coordinate, or with a map name that is refused,
    // it is left out and the rest is still kept.
    if (s.returnX > 0 || s.returnY > 0) {
        const QString back = relativeToWorld(world_, s.returnMapName);
        if (safeMapName(back)) {
            p.returnMap = back;
            p.returnX = s.returnX;
            p.returnY = s.returnY;
        }
    }
    return p;
}

bool ProgressKeeper::save(const QString& file) {
    const std::optional<Progress> p = capture();
    if (!p) return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // write leaves the earlier progress as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(progressToJson(*p));
    return out.commit();
}

void ProgressKeeper::follow() {
    const CPamuriView* view = frame_.view();
    if (!view || file_.isEmpty()) return;
    const std::string& map = view->state().mapBaseName;
    if (map == followedMap_ || view->state().sceneWidth <= 0) return;
    // Noted before the write, so a save that fails is tried again at the next change of map and
    // not at every event.
    followedMap_ = map;
    save(file_);
}

bool ProgressKeeper::load(const QString& file) {
    QFile in(file);
    if (!in.exists()) return false;
    QString why;
    QByteArray bytes;
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
    } else {
        bytes = in.read(kLargestProgressFile + 1);
        in.close();
        auto read = progressFromJson(bytes);
        if (auto* p = std::get_if<Progress>(&read)) {
            apply(*p);
            return true;
        }
        why = std::get<QString>(read);
    }
    // Kept aside, so that nothing is lost and the next start does not trip on it again.
    const QString aside = file + QStringLiteral(".bad");
    // QFile::rename() does not replace an existing file, so an older .bad must go first; only the
    // latest bad file is kept.
    QFile::remove(aside);
    QFile::rename(file, aside);
    dialogs_.alert("Pamuri", QStringLiteral("つづきの ファイルが 読めないので、はじめから 遊びます。\n%1\n（%2 に とっておきました）")
                                 .arg(why, aside)
                                 .toStdString());
    return false;
}

void ProgressKeeper::apply(const Progress& p) {
    CPamuriView* view = frame_.view();
    GameState& s = view->state();
    QStringList changed;

    // Levels of maps the world no longer has are dropped.
    const std::optional<GridName> grid = gridName(p.map.toStdString());
    std::array<int, 100> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (p.mapLevels[i] == 0 || !grid) continue;
        std::string cell = grid->cell;
        // The index holds the two digits of the cell: i = 37 puts 3 in cell[0] and 7 in cell[2],
        // and the character between them stays.
        cell[0] = static_cast<char>('0' + i / 10);
        cell[2] = static_cast<char>('0' + i % 10);
        if (mapInWorld(QString::fromStdString(grid->stem + cell))) levels[i] = p.mapLevels[i];
    }

    const bool mapThere = mapInWorld(p.map);
    const std::string map = mapThere ? p.map.toStdString() : s.mapBaseName;
    if (!mapThere) changed << QStringLiteral("マップ「%1」が なくなったので、さいしょの マップから はじめます。").arg(p.map);

    // As the game starts a map: the picture, the start spot, the script and its talk.
    s.mapBaseName = map;
    s.talkCursor = s.blueCursor = s.redCursor = s.yellowCursor = 0;
    s.firstDrawDone = 0;
    s.placeOnLoad = 1;
    frame_.invalidate(FrameWindow::Erase::Yes);
    // Called directly and not left to a later event: the checks below read sceneWidth and
    // sceneBitmap, which must be those of the new map by then.
    frame_.viewWidget()->paintGame();
    s.mapLevels = levels;
    // When the map is gone, the saved level, place and way back are all passed over, since they
    // belong to the lost map.
    if (mapThere) {
        s.level = p.level;
        // Her feet must stand on ground that lets her at this level, on the picture.
        const QPoint feet(p.charX + kCharWidth / 2, p.charY + kFootRow);
        const bool onPicture = p.charX >= 0 && p.charY >= 0 && p.charX + kCharWidth <= s.sceneWidth &&
                               s.sceneBitmap.rect().contains(feet);
        // s.level is already the restored one here, as the ground is judged by it. onPicture comes
        // first because pixel() is not valid outside the image.
        if (onPicture && terrain::judge(s.sceneBitmap.pixel(feet.x(), feet.y()), s.level).passable) {
            s.charX = p.charX;
            s.charY = p.charY;
            s.facing = p.facing;
            s.spriteRowY = p.spriteRow;
        } else {
            changed << QStringLiteral("前に いた ところに 立てなくなったので、マップの スタートから はじめます。");
        }
        if (!p.returnMap.isEmpty() && mapInWorld(p.returnMap) && (p.returnX > 0 || p.returnY > 0)) {
            s.returnMapName = p.returnMap.toStdString();
            s.returnX = p.returnX;
            s.returnY = p.returnY;
        }
    }
    // Without this, the next follow() would take the restored map for a new one and write the file
    // again.
    followedMap_ = s.mapBaseName;
    frame_.invalidate(FrameWindow::Erase::Yes);
    frame_.viewWidget()->paintGame();
    if (!changed.isEmpty())
        dialogs_.alert("Pamuri", (QStringLiteral("世界が 前と かわりました。\n") + changed.join(u'\n')).toStdString());
}

void ProgressKeeper::offerAtStart() {
    const QList<Player> players = rememberedPlayers();
    int player = 0;
    if (players.size() >= 2) {
        Question who;
        who.title = "Pamuri";
        who.text = "だれが あそぶ？";
        for (qsizetype i = 0; i < players.size(); ++i)
            who.buttons.push_back({"player" + std::to_string(i + 1), players[i].name.toStdString(),
                                   girlFace(frame_, players[i].face).scaled(48, 75, Qt::KeepAspectRatio,
                                                                            Qt::SmoothTransformation)});
        who.escapeButton = 0;
        player = std::max(0, dialogs_.ask(who));
    }
    // Set before the choice to go on or restart: after はじめから, follow() overwrites the old progress
    // at the next map it notes.
    keepIn(fileOf(player));
    if (!QFileInfo::exists(file_)) return;
    Question offer;
    offer.title = "Pamuri";
    offer.text = "つづきから あそぶ？";
    offer.buttons = {{"continue", "つづきから"}, {"restart", "はじめから"}};
    offer.defaultButton = 0;
    offer.escapeButton = 0;
    offer.face = girlFace(frame_, 3);
    if (dialogs_.ask(offer) == 0) load(file_);
}

void ProgressKeeper::addPlayer() {
    QList<Player> players = remember_ ? rememberedPlayers() : added_;
    // The one who played alone so far becomes player 0 and so keeps the file -player1.json; the
    // new player gets the next number.
    if (players.isEmpty()) players.append({QStringLiteral("ひとりめ"), 0});
    TextQuestion name;
    name.title = "あそぶ ひとを ふやす";
    name.text = "なまえを かなで 入れてね（8もじまで）";
    const std::optional<std::string> typed = dialogs_.askText(name);
    if (!typed) return;
    const QString chosen = QString::fromStdString(*typed).trimmed();
    if (!kanaName(chosen)) {
        dialogs_.alert("Pamuri", "なまえは ひらがなか カタカナで、8もじまでです。");
        return;
    }
    Question face;
    face.title = "あそぶ ひとを ふやす";
    face.text = (chosen + QStringLiteral(" の かおを えらんでね")).toStdString();
    for (int i = 0; i < kGirlFaces; ++i)
        face.buttons.push_back({"face" + std::to_string(i + 1), std::to_string(i + 1),
                                girlFace(frame_, i).scaled(48, 75, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
    face.buttons.push_back({"cancel", "キャンセル"});
    const int f = dialogs_.ask(face);
    // The cancel button follows the four faces, so its index is 4 and it ends here, as does a
    // negative answer.
    if (f < 0 || f >= kGirlFaces) return;
    players.append({chosen, f});
    if (!remember_) {
        added_ = players;
        return;
    }
    QStringList names, faces;
    for (const Player& p : players) {
        names << p.name;
        faces << QString::number(p.face);
    }
    // Two lists of equal length in the same order, as rememberedPlayers() joins them by index.
    QSettings profile;
    profile.setValue(kPlayersKey, names);
    profile.setValue(kFacesKey, faces);
}

}  // namespace pamuri
