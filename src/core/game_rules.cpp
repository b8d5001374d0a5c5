// The game's operations as rules: each reads in the order its steps happen, and hands what is to
// be shown, heard or timed to the host where the game shows it.
#include "core/game_rules.h"

#include "core/answer.h"
#include "core/answer_key.h"
#include "core/chara_geometry.h"
#include "core/game_texts.h"
#include "core/keys.h"
#include "core/script_parse.h"
#include "core/terrain.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace pamuri {

namespace {

constexpr unsigned kIdlePeriodMs = 20000;
constexpr unsigned kBlinkPeriodMs = 500;
constexpr unsigned kDeadEndBlinkMs = 1000;
constexpr int kLargestTextSizeStep = 5;
constexpr std::size_t kCheckedPictures = 4;  // one neighbour for each direction

// Steps in one direction alternate the two stepping poses; the first step after standing, or
// after a turn from standing, shows pose 0.
void advancePose(PlayState& s) {
    if (s.spriteRowY == s.prevSpriteRowY)
        s.spriteFrameX = s.spriteFrameX < 100 ? 100 : 0;
    else if (s.spriteFrameX == kStandingPose)
        s.spriteFrameX = 0;
}

// A zone's line leaves the box when she moves away; talk lines ("君") and the frog's messages
// stay. Nothing is redrawn: the box and the panel show it at their next redraw.
void clearZoneMessage(PlayState& s) {
    static const MbString player = mb("君"), frog = mb("蛙");
    if (s.speakerTag.empty() || s.speakerTag == player || s.speakerTag == frog) return;
    s.speakerTag.clear();
    s.messageText.clear();
}

MbString deadEndMessage(int direction, bool kind) {
    switch (direction) {
        case kUp: return gameText(GameText::DeadEndUp, kind);
        case kRight: return gameText(GameText::DeadEndRight, kind);
        case kDown: return gameText(GameText::DeadEndDown, kind);
        default: return gameText(GameText::DeadEndLeft, kind);
    }
}

// What identifies a file's present content well enough: a picture saved anew changes its
// modification time.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
};

std::optional<FileStamp> stampOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return FileStamp{size,
                     std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count()};
}

std::vector<COLORREF> rowOf(const PixelView& b, int y) {
    std::vector<COLORREF> out;
    if (y < 0 || y >= b.height()) return out;
    out.reserve(static_cast<std::size_t>(b.width()));
    for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
    return out;
}

std::vector<COLORREF> columnOf(const PixelView& b, int x) {
    std::vector<COLORREF> out;
    if (x < 0 || x >= b.width()) return out;
    out.reserve(static_cast<std::size_t>(b.height()));
    for (int y = 0; y < b.height(); ++y) out.push_back(b.pixel(x, y));
    return out;
}

// A point of a kept line; outside the picture it reads as CLR_INVALID, as from the picture.
COLORREF at(const std::vector<COLORREF>& line, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < line.size() ? line[static_cast<std::size_t>(i)]
                                                               : CLR_INVALID;
}

constexpr unsigned kFirstKeypadDigit = 0x60;

}  // namespace

// Answer mode takes the codes of digits, letters and signs, and the keypad digits.
std::optional<char> answerKeyChar(unsigned nChar) {
    if (nChar < kFirstAnswerKey || nChar > kLastAnswerKey) return std::nullopt;
    return static_cast<char>(nChar >= kFirstKeypadDigit ? nChar - kFirstKeypadDigit + '0' : nChar);
}

void GameRules::keyDown(unsigned vk) {
    host_.killTimer(kIdleTimer);
    host_.setTimer(kIdleTimer, kIdlePeriodMs);

    // The text size keys work in both modes and leave the character alone.
    if (vk == VK_PRIOR || vk == VK_NEXT) {
        s_.textSizeStep =
            vk == VK_PRIOR ? std::min(s_.textSizeStep + 1, kLargestTextSizeStep) : std::max(s_.textSizeStep - 1, 0);
        host_.messageChanged();
        return;
    }

    // An explanation is about the key before: whatever this one does, it goes.
    explain({});

    // While a question waits only an answer key counts; she cannot move until one is typed.
    if (s_.answerMode != 0) {
        if (const std::optional<char> key = answerKeyChar(vk)) answerCheck(*key);
        host_.answerKeyDone();
        return;
    }

    s_.prevCharX = s_.charX;
    s_.prevCharY = s_.charY;
    s_.prevSpriteRowY = s_.spriteRowY;

    if (vk == VK_RETURN)
        nextLine();
    else if (const int direction = stepDirection(vk))
        stepMove(direction);

    // Every normal-mode key ends here, also after a map change or a nested Enter.
    host_.keyDone(vk);

    if (vk == VK_BACK) {
        s_.blueCursor = s_.yellowCursor = s_.redCursor = s_.talkCursor = 0;
        s_.messageText = gameText(GameText::FromTheStart, host_.kindWords());
        host_.messageChanged();
    }
}

void GameRules::stepMove(int direction) {
    const StepJudgement j = judgeStep(s_, host_.scene(), direction);
    host_.stepJudged(j);

    // She turns first, also when the step then leaves the picture or is refused.
    s_.facing = direction;
    s_.spriteRowY = stepRule(direction).spriteRowY;
    if (j.outcome == StepOutcome::LeavesPicture) {
        nextMLoad(direction);
        return;
    }
    s_.prevTerrainCode = s_.terrainCode;

    // Each point read is classified where the author can see it: the code it leaves, and in edit
    // mode the probe report of a refused colour.
    const auto classify = [this](const Probe& p) {
        s_.probeX = p.at.x();
        s_.probeY = p.at.y();
        terrainCheck(p.colour);
    };
    for (int i = 0; i < j.probeCount; ++i) classify(j.probes[static_cast<std::size_t>(i)]);

    if (j.outcome == StepOutcome::Completed) {
        const bool twoPoints = isVertical(direction);
        s_.charX = j.to.x();
        s_.charY = j.to.y();
        // Up and down take the pose before a passage jump, left and right after it.
        if (twoPoints) advancePose(s_);
        if (j.passage) passageJump();
        clearZoneMessage(s_);
        if (!twoPoints) advancePose(s_);
        return;
    }

    // Refused: she stays. Turning towards the obstacle makes her stand.
    if (s_.spriteRowY != s_.prevSpriteRowY) {
        s_.spriteFrameX = kStandingPose;
        clearZoneMessage(s_);
    }
    if (j.reprobes) {
        s_.terrainCode = j.firstProbeCode;
        s_.firstProbeCode = j.firstProbeCode;
        classify(j.reprobe);
        if (j.mixed) {
            s_.terrainCode = 0;
            if (s_.editMode == 1) explain(host_.explainStep(j));
            return;
        }
    }
    if (j.runsEnter) keyDown(VK_RETURN);
    // After what the game itself shows: why, for the map's author.
    if (s_.editMode == 1) explain(host_.explainStep(j));
}

void GameRules::nextLine() {
    if (pamuri::nextLine(s_) == LineStep::Shown) {
        host_.panelChanged();
        host_.messageChanged();
        host_.setTimer(kBlinkTimer, kBlinkPeriodMs);
        return;
    }
    // The conversation is over (or there is none here): the box empties and the blink stops.
    host_.killTimer(kBlinkTimer);
    host_.panelChanged();
    host_.messageChanged();
}

void GameRules::answerCheck(char key) {
    const int levelBefore = s_.level;
    const AnswerOutcome said = pamuri::answerCheck(s_, key, host_.kindWords());
    if (said.verdict == AnswerVerdict::NoZone) return;
    host_.messageChanged();
    host_.soundPlay(said.sound);
    if (said.verdict == AnswerVerdict::Correct) host_.answeredRight(levelBefore, said.questionLine);
}

void GameRules::nextMLoad(int direction) {
    const EdgeJudgement edge = judgeEdge(s_.mapBaseName, direction, mapPictureExists);
    using Kind = EdgeJudgement::Kind;
    if (edge.kind == Kind::NotGrid) {
        if (s_.editMode == 1) {
            s_.messageText = mb("ふぁいる名：") + toCp932(QString::fromStdString(s_.mapBaseName)) +
                             mb(" では移動できません。");
            host_.messageChanged();
            s_.speakerTag = mb("蛙");
            host_.panelChanged();
        }
        return;
    }
    if (edge.kind == Kind::NoDirection) return;
    s_.mapLevels[static_cast<std::size_t>(edge.hereCell)] = s_.level;
    if (edge.kind == Kind::NoNeighbour) return;

    // Only the first existing neighbour is tried: a wall at its entry point is a dead end.
    const std::string& fullname = edge.target;
    const auto targetCell = static_cast<std::size_t>(edge.targetCell);
    s_.level = s_.mapLevels[targetCell];
    const int fromX = s_.charX, fromY = s_.charY;
    leaveRefused_ = false;
    if (preBmpRead(fullname + ".bmp") == 0) {
        s_.level = s_.mapLevels[static_cast<std::size_t>(edge.hereCell)];
        host_.setTimer(kBlinkTimer, kDeadEndBlinkMs);
        s_.messageText = deadEndMessage(direction, host_.kindWords());
        host_.messageChanged();
        if (s_.editMode == 1) explain(host_.explainDeadEnd(edge, lastEntry_, s_.mapLevels[targetCell]));
        return;
    }
    if (!host_.mayLeaveMap()) {
        // She stays where she was, at this map's level.
        leaveRefused_ = true;
        s_.charX = fromX;
        s_.charY = fromY;
        s_.level = s_.mapLevels[static_cast<std::size_t>(edge.hereCell)];
        return;
    }

    s_.mapBaseName = fullname;
    bmpRead(fullname + ".bmp");
    s_.talkCursor = s_.blueCursor = s_.redCursor = s_.yellowCursor = 0;
    fileReadText(fullname + ".txt");
    host_.panelChanged();
}

void GameRules::passageJump() {
    const PassageJudgement passage = judgePassage(s_);
    if (passage.goesOut) {
        const std::string oldReturnMap = s_.returnMapName;
        const int oldReturnX = s_.returnX, oldReturnY = s_.returnY;
        s_.returnMapName = s_.mapBaseName;
        s_.returnX = s_.charX;
        s_.returnY = s_.charY;
        leaveRefused_ = false;
        nextMLoad(s_.facing);
        if (leaveRefused_) {
            // Refused by the host: the way back stays what it was, and she stands where she was
            // before the step onto the passage.
            s_.returnMapName = oldReturnMap;
            s_.returnX = oldReturnX;
            s_.returnY = oldReturnY;
            s_.charX = s_.prevCharX;
            s_.charY = s_.prevCharY;
        }
        return;
    }
    if (passage.changesMap && !host_.mayLeaveMap()) {
        s_.charX = s_.prevCharX;
        s_.charY = s_.prevCharY;
        return;
    }

    const int fromX = s_.charX, fromY = s_.charY, backX = s_.returnX, backY = s_.returnY;
    s_.charX = s_.returnX;
    s_.charY = s_.returnY;
    s_.returnX = -1;
    s_.returnY = -1;
    if (passage.changesMap) {
        // The way back keeps the current level; the map left behind remembers it too.
        if (const std::optional<GridName> here = gridName(s_.mapBaseName))
            s_.mapLevels[static_cast<std::size_t>(here->index())] = s_.level;
        const std::string leaving = s_.mapBaseName;
        s_.mapBaseName = s_.returnMapName;
        if (!bmpRead(s_.mapBaseName + ".bmp")) {
            // The remembered map's picture is gone or broken: she stays where she is, on the
            // map she is on, and the passage still leads back later.
            s_.mapBaseName = leaving;
            s_.charX = fromX;
            s_.charY = fromY;
            s_.returnX = backX;
            s_.returnY = backY;
            host_.messageChanged();
            host_.panelChanged();
            return;
        }
        fileReadText(s_.mapBaseName + ".txt");
    }
    host_.charaPlaced();
}

bool GameRules::bmpRead(const std::string& path) {
    // A map change has decoded the neighbour already to test its entry point; a load never keeps
    // it past itself, whichever picture it loads.
    std::shared_ptr<const PixelView> picture;
    if (keptCandidate_ && keptCandidate_->path == path) picture = std::move(keptCandidate_->picture);
    keptCandidate_.reset();
    if (!picture) picture = host_.readPicture(path);
    if (!picture) {
        // The old scene stays; the frog says which file could not be read.
        s_.messageText = mb("絵ファイル：") + toCp932(QString::fromStdString(path)) + mb(" が、読めないよ。");
        s_.speakerTag = mb("蛙");
        return false;
    }
    s_.sceneWidth = picture->width();
    s_.sceneHeight = picture->height();
    host_.setScene(std::move(picture));
    picturePath_ = path;

    if (s_.placeOnLoad != 0) {
        s_.placeOnLoad = 0;
        s_.charX = s_.stepX * ((s_.sceneWidth / 2 - kCharHalfWidth) / s_.stepX);
        s_.charY = s_.stepY * ((s_.sceneHeight - 85) / s_.stepY - 2);
    }
    host_.sceneLoaded();
    return true;
}

int GameRules::preBmpRead(const std::string& path) {
    keptCandidate_.reset();
    lastEntry_ = {};
    const std::optional<FileStamp> stamp = stampOf(path);
    auto known = std::find_if(checkedPictures_.begin(), checkedPictures_.end(), [&](const CheckedPicture& c) {
        return stamp && c.path == path && c.fileSize == stamp->size && c.modified == stamp->modified &&
               c.stepX == s_.stepX;
    });
    std::shared_ptr<const PixelView> picture;
    if (known == checkedPictures_.end()) {
        // A file that is no readable picture has no ground to stand on: a refused entry.
        picture = host_.readPicture(path);
        std::erase_if(checkedPictures_, [&](const CheckedPicture& c) { return c.path == path; });
        if (stamp) {
            CheckedPicture c;
            c.path = path;
            c.fileSize = stamp->size;
            c.modified = stamp->modified;
            c.readable = picture != nullptr;
            c.stepX = s_.stepX;
            if (picture) {
                const PixelView& p = *picture;
                c.width = p.width();
                c.height = p.height();
                c.bottomRow = rowOf(p, c.height - 2);
                c.row77 = rowOf(p, 77);
                c.column24 = columnOf(p, kCharHalfWidth);
                if (s_.stepX != 0)
                    c.rightColumn = columnOf(p, s_.stepX * ((c.width - kCharWidth) / s_.stepX) + kCharHalfWidth);
            }
            if (checkedPictures_.size() >= kCheckedPictures) checkedPictures_.erase(checkedPictures_.begin());
            checkedPictures_.push_back(std::move(c));
            known = checkedPictures_.end() - 1;
        } else if (!picture) {
            return 0;
        }
    }
    if (!picture && !known->readable) return 0;

    // The entry probes one of four lines of the picture, which a picture checked before keeps.
    const QSize size = picture ? QSize(picture->width(), picture->height()) : QSize(known->width, known->height);
    const EntryJudgement j = judgeEntry(s_, size, [&](QPoint p) {
        if (picture) return picture->pixel(p.x(), p.y());
        switch (s_.facing) {
            case kUp: return at(known->bottomRow, p.x());
            case kRight: return at(known->column24, p.y());
            case kDown: return at(known->row77, p.x());
            case kLeft: return at(known->rightColumn, p.y());
            default: return CLR_INVALID;
        }
    });
    lastEntry_ = j;
    using Kind = EntryJudgement::Kind;
    if (j.kind != Kind::Refused && j.kind != Kind::Accepted) return 0;
    // The entry point is classified as a step's probe is: the code it leaves, and the author's
    // report in edit mode.
    terrainCheck(j.colour);
    if (j.kind == Kind::Refused) return 0;

    s_.charX = j.to.x();
    s_.charY = j.to.y();
    if (picture) keptCandidate_ = KeptPicture{path, std::move(picture)};
    return 1;
}

void GameRules::fileReadText(const std::string& path) {
    const std::optional<std::string> bytes = readScriptBytes(path);
    if (!bytes) {
        scriptReading_ = ScriptReading{};
        if (storeMissingScript(s_, path)) host_.messageChanged();
        return;
    }
    const ParsedScript script = parseScript(*bytes);
    scriptReading_ = script.reading;
    // Talk that the player takes part in starts by itself, its first line at once.
    storeScript(s_, script, [this](bool first) {
        host_.setTimer(kBlinkTimer, kBlinkPeriodMs);
        if (first) keyDown(VK_RETURN);
    });
    if (script.stopLine != 0) host_.messageChanged();
}

int GameRules::terrainCheck(COLORREF colour) {
    const terrain::Verdict verdict = terrain::judge(colour, s_.level);
    s_.terrainCode = verdict.code;
    if (verdict.passable) return 1;
    // Tells the map's author why the step was refused; an answer colour speaks for itself.
    if (verdict.rule != terrain::Rule::Answer && s_.editMode == 1)
        probeReport(mb("次座標="), s_.probeX, s_.probeY, colour);
    return 0;
}

void GameRules::probeReport(const MbString& label, int x, int y, COLORREF colour) {
    // The format is code page 932 as well; its double-byte characters hold no '%', so printf
    // reads it as it reads ASCII.
    static const MbString format = mb("%s（%d，%d）\n色=（Ｒ：%d　Ｇ：%d　Ｂ：%d）：%d");
    // The last number is the whole value read as signed, so CLR_INVALID shows as -1.
    const auto whole = static_cast<std::int32_t>(colour);
    const auto print = [&](char* out, std::size_t size) {
        return std::snprintf(out, size, format.c_str(), label.c_str(), x, y, GetRValue(colour),
                             GetGValue(colour), GetBValue(colour), whole);
    };
    MbString text(static_cast<std::size_t>(print(nullptr, 0)), '\0');
    print(text.data(), text.size() + 1);

    s_.messageText = std::move(text);
    host_.messageChanged();
    s_.speakerTag = mb("蛙");
    host_.panelChanged();
}

void GameRules::explain(MbString text) {
    // Outside edit mode there is nothing to explain, and nothing is drawn for it.
    if (s_.editMode != 1 || text == s_.explanation) return;
    s_.explanation = std::move(text);
    host_.messageChanged();
}

void GameRules::firstDraw() {
    ++s_.firstDrawDone;
    std::error_code ec;
    const std::string picture = s_.mapBaseName + ".bmp";
    // A first map that cannot be read leaves the start screen, with bmpRead's message.
    if (std::filesystem::is_regular_file(picture, ec) && bmpRead(picture)) {
        fileReadText(s_.mapBaseName + ".txt");
        return;
    }
    host_.startScreen();
    s_.charX = (s_.sceneWidth - kCharWidth) / 2;
    s_.charY = s_.sceneHeight / 3;
}

}  // namespace pamuri
