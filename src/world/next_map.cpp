// Moving over the grid of maps: off an edge to the next existing picture along the grid line, and
// through a passage out to a neighbour and back to the remembered spot.
#include "edit/explanation.h"
#include "script/game_texts.h"
#include "view/pamuri_view.h"
#include "world/map_judgement.h"

#include <filesystem>
#include <string_view>

namespace pamuri {

namespace {

int digitValue(char c) {
    const std::size_t at = std::string_view("0123456789").find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The k-th try along the grid line: after 9 comes 1 and before 1 comes 9, so the ninth try of a
// digit from 1 to 9 is the map itself.
int candidateDigit(int direction, int digit, int k) {
    if (direction == 1 || direction == 2) {
        const int d = digit + k;
        return d > 9 ? d - 9 : d;
    }
    const int d = digit - k;
    return d < 1 ? d + 9 : d;
}

MbString deadEndMessage(int direction, bool kind) {
    switch (direction) {
        case 1: return gameText(GameText::DeadEndUp, kind);
        case 2: return gameText(GameText::DeadEndRight, kind);
        case 3: return gameText(GameText::DeadEndDown, kind);
        default: return gameText(GameText::DeadEndLeft, kind);
    }
}

}  // namespace

bool mapPictureExists(const std::string& mapName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(mapName + ".bmp", ec);
}

std::optional<GridName> gridName(const std::string& mapName) {
    if (mapName.size() < 3) return std::nullopt;
    GridName g;
    g.stem = mapName.substr(0, mapName.size() - 3);
    g.cell = mapName.substr(mapName.size() - 3);
    g.x = digitValue(g.cell[0]);
    g.y = digitValue(g.cell[2]);
    if (g.x < 0 || g.y < 0) return std::nullopt;
    return g;
}

EdgeJudgement judgeEdge(const std::string& mapName, int direction,
                        const std::function<bool(const std::string&)>& pictureExists) {
    EdgeJudgement j;
    const std::optional<GridName> here = gridName(mapName);
    if (!here) return j;
    j.hereCell = here->index();
    if (direction < 1 || direction > 4) {
        j.kind = EdgeJudgement::Kind::NoDirection;
        return j;
    }
    // Up and down change the vertical digit, right and left the horizontal one.
    const bool vertical = direction == 1 || direction == 3;
    std::string cell = here->cell;
    for (int k = 1; k <= 9; ++k) {
        const int digit = candidateDigit(direction, vertical ? here->y : here->x, k);
        cell[vertical ? 2 : 0] = static_cast<char>('0' + digit);
        j.searched.push_back(here->stem + cell);
        if (pictureExists(j.searched.back())) {
            j.kind = EdgeJudgement::Kind::Neighbour;
            j.target = j.searched.back();
            j.targetCell = (vertical ? here->x : digit) * 10 + (vertical ? digit : here->y);
            return j;
        }
    }
    j.kind = EdgeJudgement::Kind::NoNeighbour;
    return j;
}

PassageJudgement judgePassage(const GameState& s) {
    // A spot at (0, 0) or beyond the top-left corner counts as no return point.
    if (s.returnX <= 0 && s.returnY <= 0) return {true, false};
    return {false, s.mapBaseName != s.returnMapName};
}

void CPamuriView::NextMLoad(int direction) {
    const EdgeJudgement edge = judgeEdge(s_.mapBaseName, direction, mapPictureExists);
    using Kind = EdgeJudgement::Kind;
    if (edge.kind == Kind::NotGrid) {
        if (s_.editMode == 1) {
            s_.messageText = mb("ふぁいる名：") + toCp932(QString::fromStdString(s_.mapBaseName)) +
                             mb(" では移動できません。");
            MessageBoxDraw();
            s_.speakerTag = mb("蛙");
            StatusPanelDraw(s_.speakerTag);
        }
        return;
    }
    if (edge.kind == Kind::NoDirection) return;
    s_.mapLevels[edge.hereCell] = s_.level;
    if (edge.kind == Kind::NoNeighbour) return;

    // Only the first existing neighbour is tried: a wall at its entry point is a dead end.
    const std::string& fullname = edge.target;
    s_.level = s_.mapLevels[edge.targetCell];
    if (preBmpRead(fullname + ".bmp") == 0) {
        s_.level = s_.mapLevels[edge.hereCell];
        SetTimer(kBlinkTimer, 1000);
        s_.messageText = deadEndMessage(direction, kind_);
        MessageBoxDraw();
        if (s_.editMode == 1) Explain(explainDeadEnd(edge, lastEntry_, s_, s_.mapLevels[edge.targetCell]));
        return;
    }

    s_.mapBaseName = fullname;
    BmpRead(fullname + ".bmp");
    s_.talkCursor = s_.blueCursor = s_.redCursor = s_.yellowCursor = 0;
    FileReadText(fullname + ".txt");
    StatusPanelDraw(s_.speakerTag);
}

void CPamuriView::PassageJump() {
    const PassageJudgement passage = judgePassage(s_);
    if (passage.goesOut) {
        s_.returnMapName = s_.mapBaseName;
        s_.returnX = s_.charX;
        s_.returnY = s_.charY;
        NextMLoad(s_.facing);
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
            s_.mapLevels[here->index()] = s_.level;
        const std::string leaving = s_.mapBaseName;
        s_.mapBaseName = s_.returnMapName;
        if (!BmpRead(s_.mapBaseName + ".bmp")) {
            // The remembered map's picture is gone or broken: she stays where she is, on the
            // map she is on, and the passage still leads back later.
            s_.mapBaseName = leaving;
            s_.charX = fromX;
            s_.charY = fromY;
            s_.returnX = backX;
            s_.returnY = backY;
            MessageBoxDraw();
            StatusPanelDraw(s_.speakerTag);
            return;
        }
        FileReadText(s_.mapBaseName + ".txt");
    }
    Dc window = windowDc();
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, -100, -100);
}

}  // namespace pamuri
